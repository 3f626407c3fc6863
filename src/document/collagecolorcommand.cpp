/*
 * Undo step for a collage colour pick. SelectorCommand's own redo or undo runs first. Then the
 * matching value, newValue on redo and oldValue on undo, is set on the render engine's current
 * collage layer.
 */
#include "document/collagecolorcommand.h"

#include <QColor>

#include "canvas/renderengine.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "document/undocommandtext.h"
#include "graphics/graphicscollagelayer.h"

CollageColorCommand::CollageColorCommand(Document *document, UndoableEditor *selector,
                                         QUndoCommand *parent)
    : SelectorCommand(selector, parent)
    , m_renderEngine(document ? document->renderEngine() : nullptr)
{}

void CollageColorCommand::redo()
{
    SelectorCommand::redo();
    applyColour(newValue(), "redo");
}

void CollageColorCommand::undo()
{
    SelectorCommand::undo();
    applyColour(oldValue(), "undo");
}

void CollageColorCommand::applyColour(const QVariant &colour, const char *operation)
{
    // The layer is looked up each time: without one the selector alone shows the value.
    GraphicsCollageLayer *layer = m_renderEngine ? m_renderEngine->collageLayer() : nullptr;
    if (!layer)
        return;
    // The variant is converted to a QColor. The step text is rewritten only when a layer took the
    // colour.
    layer->setColor(qvariant_cast<QColor>(colour));
    applyUndoCommandText(this, QLatin1String("CollageColorCommand::") + QLatin1String(operation) +
                                       QLatin1String("\tcolor: ") + variantToString(colour));
}
