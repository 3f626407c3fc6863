/*
 * Undo step for exchanging the pictures of two collage cells. Redo calls swapImages with from and
 * to, and undo calls it with the two indices reversed; the step text shows the order used. If the
 * layer has been destroyed, both do nothing.
 */
#include "document/collageitemmovecommand.h"

#include "core/variantprinter.h"
#include "document/undocommandtext.h"
#include "graphics/graphicscollagelayer.h"

CollageItemMoveCommand::CollageItemMoveCommand(GraphicsCollageLayer *layer, int from, int to,
                                               QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_layer(layer)
    , m_from(from)
    , m_to(to)
{}

void CollageItemMoveCommand::redo()
{
    swap(m_from, m_to, "redo");
}

void CollageItemMoveCommand::undo()
{
    swap(m_to, m_from, "undo");
}

void CollageItemMoveCommand::swap(int from, int to, const char *operation)
{
    if (!m_layer)
        return;
    m_layer->swapImages(from, to);
    applyUndoCommandText(this, QLatin1String("CollageItemMoveCommand::") +
                                       QLatin1String(operation) + QLatin1String("\tmove: ") +
                                       variantToString(from) + QLatin1String("->") +
                                       variantToString(to));
}
