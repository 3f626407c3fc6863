/*
 * Undo step for the collage frame width. SelectorCommand's redo or undo runs first, then the new
 * or old value is set as an int on the render engine's current collage layer. Steps with the
 * CollageSize id can merge, so a run of width changes stays one step.
 */
#include "document/collagesizecommand.h"

#include "canvas/renderengine.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicscollagelayer.h"

CollageSizeCommand::CollageSizeCommand(Document *document, UndoableEditor *selector,
                                       QUndoCommand *parent)
    : SelectorCommand(selector, parent)
    , m_renderEngine(document ? document->renderEngine() : nullptr)
{}

void CollageSizeCommand::redo()
{
    SelectorCommand::redo();
    applySize(newValue(), "redo");
}

void CollageSizeCommand::undo()
{
    SelectorCommand::undo();
    applySize(oldValue(), "undo");
}

int CollageSizeCommand::id() const
{
    return UndoCommandId::CollageSize;
}

bool CollageSizeCommand::mergeWith(const QUndoCommand *other)
{
    // SelectorCommand decides whether the steps merge; only the text is rewritten here. The layer
    // already holds the later width, because QUndoStack::push runs the later step's redo before
    // trying the merge.
    if (!SelectorCommand::mergeWith(other))
        return false;
    applyUndoCommandText(this, QLatin1String("CollageSizeCommand::mergeWith\tsize: ") +
                                       variantToString(newValue()));
    return true;
}

void CollageSizeCommand::applySize(const QVariant &size, const char *operation)
{
    // The layer is looked up each time: without one the selector alone shows the value.
    GraphicsCollageLayer *layer = m_renderEngine ? m_renderEngine->collageLayer() : nullptr;
    if (!layer)
        return;
    layer->setFrameSize(size.toInt());
    applyUndoCommandText(this, QLatin1String("CollageSizeCommand::") + QLatin1String(operation) +
                                       QLatin1String("\tsize: ") + variantToString(size));
}
