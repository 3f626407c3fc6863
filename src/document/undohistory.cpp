#include "document/undohistory.h"

#include "canvas/renderengine.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"

UndoHistory::UndoHistory(Document *document)
    : m_document(document)
{}

void UndoHistory::pushAddItem(GraphicsItem *item)
{
    if (RenderEngine *scene = m_document->renderEngine())
        scene->addGraphicsItem(item);
    else
        delete item;
}
