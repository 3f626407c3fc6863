/*
 * Records a finished pen stroke as an undo step. The constructor copies the pen layer's last
 * stroke. Redo appends that copy, and undo drops the layer's last stroke. Each call rewrites the
 * step text with the layer name and the stroke's path element count.
 */
#include "document/addchangeimagelayercommand.h"

#include "core/variantprinter.h"
#include "document/undocommandtext.h"

AddChangeImageLayerCommand::AddChangeImageLayerCommand(GraphicsPenLayer *penLayer,
                                                       QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_penLayer(penLayer)
{
    if (!penLayer->strokes().isEmpty())
        m_stroke = penLayer->strokes().constLast();
    applyText("AddChangeImageLayerCommand", "count element: ");
}

void AddChangeImageLayerCommand::redo()
{
    m_penLayer->addStroke(m_stroke);
    applyText("redo", "count element: ");
}

void AddChangeImageLayerCommand::undo()
{
    // This drops whatever stroke is last rather than looking for this one, so it relies on the
    // stack undoing steps in reverse order.
    m_penLayer->removeLastStroke();
    applyText("undo", " count element: ");
}

void AddChangeImageLayerCommand::applyText(const char *operation, const char *countLabel)
{
    applyUndoCommandText(this, QLatin1String("AddChangeImageLayerCommand::") +
                                       QLatin1String(operation) + QLatin1String("\t\titem: ") +
                                       m_penLayer->name() + QLatin1String(countLabel) +
                                       variantToString(m_stroke.path.elementCount()));
}
