/*
 * Adds an item to the document or takes it out as an undo step. Redo does what the mode says and
 * undo does the reverse, each through the document's insertItem or removeItem, and then each sets
 * the step's text. The item is held by a guard pointer, so insert, remove and the text are skipped
 * once the item is gone.
 */
#include "document/graphicsitemcommand.h"

#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"

GraphicsItemCommand::GraphicsItemCommand(Document *document, GraphicsItem *item, int mode,
                                         QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_item(item)
    , m_document(document)
    , m_mode(mode)
{}

GraphicsItemCommand::~GraphicsItemCommand()
{
    // The guard is null when the scene or an older step already deleted the item.
    if (m_mode == Add)
        delete m_item.data();
}

void GraphicsItemCommand::redo()
{
    QUndoCommand::redo();
    if (m_mode == Add)
        insert();
    else
        remove();
    // The properties are dumped only when the item has just been put into the document, which is
    // after redo of an Add or undo of a Del.
    applyText("redo", m_mode == Add);
}

void GraphicsItemCommand::undo()
{
    QUndoCommand::undo();
    if (m_mode == Add)
        remove();
    else
        insert();
    applyText("undo", m_mode == Del);
}

int GraphicsItemCommand::id() const
{
    // The id is the mode, 0 or 1. mergeWith is not overridden, so QUndoStack never joins these
    // steps.
    return m_mode;
}

GraphicsItem *GraphicsItemCommand::item() const
{
    return m_item.data();
}

int GraphicsItemCommand::mode() const
{
    return m_mode;
}

void GraphicsItemCommand::insert()
{
    if (m_item)
        m_document->insertItem(m_item);
}

void GraphicsItemCommand::remove()
{
    if (m_item)
        m_document->removeItem(m_item);
}

void GraphicsItemCommand::applyText(const char *operation, bool inserted)
{
    if (!m_item)
        return;
    // Example: undo of an Add step on an item named Star gives "GraphicsItemCommand::undo", two
    // tabs, "Add item: Star (", then the pointer and a closing parenthesis.
    QString text = QLatin1String("GraphicsItemCommand::") + QLatin1String(operation) +
                   QLatin1String("\t\t") + QLatin1String(m_mode == Add ? "Add " : "Del ") +
                   QLatin1String("item: ") + m_item->name() + QLatin1String(" (") +
                   pointerToString(m_item.data()) + QLatin1Char(')');
    if (inserted)
        text += undoPropertiesDump(m_item->object());
    applyUndoCommandText(this, text);
}
