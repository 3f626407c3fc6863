#include "document/undohistory.h"

#include "canvas/renderengine.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"

UndoHistory::UndoHistory(Document *document)
    : m_document(document)
{
    m_group.addStack(&m_mainStack);
    m_group.addStack(&m_collageStack);
    m_group.setActiveStack(&m_mainStack);
}

void UndoHistory::clear()
{
    m_mainStack.clear();
    m_collageStack.clear();
}

bool UndoHistory::isClean() const
{
    return m_group.activeStack() && m_group.activeStack()->isClean();
}

void UndoHistory::setClean()
{
    if (QUndoStack *stack = m_group.activeStack())
        stack->setClean();
}

QUndoGroup *UndoHistory::undoGroup()
{
    return &m_group;
}

QUndoStack *UndoHistory::mainStack()
{
    return &m_mainStack;
}

QUndoStack *UndoHistory::collageStack()
{
    return &m_collageStack;
}

void UndoHistory::pushAddItem(GraphicsItem *item)
{
    if (RenderEngine *scene = m_document->renderEngine())
        scene->addGraphicsItem(item);
    else
        delete item;
}
