/*
 * Undo step for a drag of an arrow's end points. The caller passes the points before the drag, and
 * the constructor reads the arrow's current start and end as the points after. Redo and undo set
 * the arrow from one pair or the other, and the step text always shows the pair after the drag.
 */
#include "document/changearrowcommand.h"

#include <QLineF>

#include "core/variantprinter.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsarrowitem.h"

ChangeArrowCommand::ChangeArrowCommand(GraphicsArrowItem *arrow,
                                       const QVector<QPointF> &pointsBefore, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_arrow(arrow)
    , m_pointsBefore(pointsBefore)
    , m_pointsAfter{arrow->startPoint(), arrow->endPoint()}
{
    // The drag has already been shown, so the constructor only records text. The redo that
    // QUndoStack::push runs sets the same points again.
    applyText("ChangeArrowCommand");
}

void ChangeArrowCommand::redo()
{
    applyPoints(m_pointsAfter);
    applyText("redo");
}

void ChangeArrowCommand::undo()
{
    applyPoints(m_pointsBefore);
    applyText("undo");
}

void ChangeArrowCommand::applyPoints(const QVector<QPointF> &points)
{
    // The control hands over [start, end]; anything shorter has nothing to restore.
    if (points.size() >= 2)
        m_arrow->setRectFromPoints(points.at(0), points.at(1), Qt::NoModifier);
}

void ChangeArrowCommand::applyText(const char *operation)
{
    applyUndoCommandText(this,
                         QLatin1String("ChangeArrowCommand::") + QLatin1String(operation) +
                                 QLatin1String("\tarrow: ") + m_arrow->name() +
                                 QLatin1String(" points: ") +
                                 variantToString(QLineF(m_pointsAfter.at(0), m_pointsAfter.at(1))));
}
