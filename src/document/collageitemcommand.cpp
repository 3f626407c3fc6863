/*
 * Undo step for a picture put into a collage cell or taken out of it. Redo does what the mode says
 * and undo does the opposite. An Add step adds the picture from m_path at m_index on redo and
 * removes it on undo, and a Del step does the reverse. If the layer has been destroyed, both do
 * nothing.
 */
#include "document/collageitemcommand.h"

#include "core/variantprinter.h"
#include "document/undocommandtext.h"
#include "graphics/graphicscollagelayer.h"

CollageItemCommand::CollageItemCommand(GraphicsCollageLayer *layer, int index, const QString &path,
                                       int mode, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_layer(layer)
    , m_mode(mode)
    , m_index(index)
    , m_path(path)
{}

void CollageItemCommand::redo()
{
    apply(m_mode == Add, "redo");
}

void CollageItemCommand::undo()
{
    apply(m_mode != Add, "undo");
}

void CollageItemCommand::apply(bool add, const char *operation)
{
    if (!m_layer)
        return;
    if (add)
        m_layer->addImage(m_index, m_path);
    else
        m_layer->removeImage(m_index);
    applyUndoCommandText(this, QLatin1String("CollageItemCommand::") + QLatin1String(operation) +
                                       QLatin1Char('\t') +
                                       QLatin1String(m_mode == Add ? "Add " : "Del ") +
                                       QLatin1String(" id: ") + variantToString(m_index) +
                                       QLatin1String(" path:\t") + m_path);
}
