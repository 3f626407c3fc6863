/*
 * Moves one item to a stored row of the stacking order, the after row on redo and the before row
 * on undo. It uses placeItem, so the move is not reported as the user's again. Each run rewrites
 * the step's text with the item's name and the row.
 */
#include "document/stackordercommand.h"

#include "core/variantprinter.h"
#include "document/document.h"
#include "document/stackingorder.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"

StackOrderCommand::StackOrderCommand(Document *document, GraphicsItem *item, int rowBefore,
                                     int rowAfter, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_item(item)
    , m_rowBefore(rowBefore)
    , m_rowAfter(rowAfter)
{}

void StackOrderCommand::redo()
{
    place(m_rowAfter, "redo");
}

void StackOrderCommand::undo()
{
    place(m_rowBefore, "undo");
}

void StackOrderCommand::place(int row, const char *operation)
{
    // The order is looked up each time: the list that keeps it may have gone.
    StackingOrder *order = m_document ? m_document->stackingOrder() : nullptr;
    // m_item is a QPointer and turns null once the item is deleted; then neither the order nor the
    // text changes.
    if (!m_item || !order)
        return;
    order->placeItem(m_item, row);
    applyUndoCommandText(this, QLatin1String("StackOrderCommand::") + QLatin1String(operation) +
                                       QLatin1String("\titem: ") + m_item->name() +
                                       QLatin1String(" row: ") + variantToString(row));
}
