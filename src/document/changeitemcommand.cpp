/*
 * Undo step for a move, resize or rotation of an item. The caller passes the angle and rectangle
 * from before the gesture, and the constructor reads the item's current ones as the state after.
 * Redo and undo set the rotation and then the rectangle from one side. extendTo lets a subclass
 * fold a later change into this step by taking only that change's after state.
 */
#include "document/changeitemcommand.h"

#include "core/variantprinter.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"

namespace {

// Qt's fuzzy comparison is relative and never matches zero to anything else, so a zero
// coordinate is compared with an absolute tolerance instead.
bool changeItemSameCoordinate(double a, double b)
{
    // For example, 0 and 1e-13 count as the same here, while qFuzzyCompare(0.0, 1e-13) would
    // report them as different.
    if (a == 0.0 || b == 0.0)
        return qAbs(a - b) <= 1e-12;
    return qFuzzyCompare(a, b);
}

} // namespace

ChangeItemCommand::ChangeItemCommand(GraphicsItem *item, double angleBefore,
                                     const QRectF &rectBefore, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_item(item)
    , m_angleBefore(angleBefore)
    , m_angleAfter(item->rotation())
    , m_rectBefore(rectBefore)
    , m_rectAfter(item->rect())
{
    // The kind is checked in order, and each later match overrides the earlier one. A gesture that
    // both moved and resized is labelled Resize, and any angle change makes it Rotate. When
    // nothing matched, m_kind stays empty.
    if (!changeItemSameCoordinate(m_rectAfter.x(), m_rectBefore.x()) ||
        !changeItemSameCoordinate(m_rectAfter.y(), m_rectBefore.y()))
        m_kind = QStringLiteral("Move ");
    if (!qFuzzyCompare(m_rectAfter.width(), m_rectBefore.width()) ||
        !qFuzzyCompare(m_rectAfter.height(), m_rectBefore.height()))
        m_kind = QStringLiteral("Resize ");
    if (m_angleAfter != m_angleBefore)
        m_kind = QStringLiteral("Rotate ");
    applyText("ChangeItemCommand", m_rectAfter, m_angleAfter);
}

void ChangeItemCommand::redo()
{
    m_item->setRotation(m_angleAfter);
    m_item->setRect(m_rectAfter);
    applyText("redo", m_rectAfter, m_angleAfter);
}

void ChangeItemCommand::undo()
{
    m_item->setRotation(m_angleBefore);
    m_item->setRect(m_rectBefore);
    applyText("undo", m_rectBefore, m_angleBefore);
}

int ChangeItemCommand::id() const
{
    return UndoCommandId::ChangeItem;
}

GraphicsItem *ChangeItemCommand::item() const
{
    return m_item;
}

void ChangeItemCommand::extendTo(const ChangeItemCommand &later)
{
    m_angleAfter = later.m_angleAfter;
    m_rectAfter = later.m_rectAfter;
    // Only the after state is taken, so this step's before state stays the start of the whole run.
    applyText("mergeWith", m_rectAfter, m_angleAfter);
}

void ChangeItemCommand::applyText(const char *operation, const QRectF &rect, double angle)
{
    applyUndoCommandText(this, QLatin1String("ChangeItemCommand::") + QLatin1String(operation) +
                                       QLatin1Char('\t') + m_kind + QLatin1String("item: ") +
                                       m_item->name() + QLatin1String(" pos: ") +
                                       variantToString(rect.topLeft()) + QLatin1String(" size: ") +
                                       variantToString(rect.size()) + QLatin1String(" angle: ") +
                                       variantToString(angle));
}
