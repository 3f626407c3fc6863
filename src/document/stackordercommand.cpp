#include "document/stackordercommand.h"

#include "core/variantprinter.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"
#include "toolpanels/layerwidget.h"

StackOrderCommand::StackOrderCommand(LayerWidget *list, GraphicsItem *item, int rowBefore,
                                     int rowAfter, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_list(list)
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
    if (!m_item)
        return;
    m_list->placeItem(m_item, row);
    applyUndoCommandText(this, QLatin1String("StackOrderCommand::") + QLatin1String(operation) +
                                       QLatin1String("\titem: ") + m_item->name() +
                                       QLatin1String(" row: ") + variantToString(row));
}
