// One freehand stroke on the pen layer; made once the stroke is drawn.
#pragma once

#include <QUndoCommand>

#include "graphics/graphicspenlayer.h"

class AddChangeImageLayerCommand : public QUndoCommand
{
public:
    explicit AddChangeImageLayerCommand(GraphicsPenLayer *penLayer, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void applyText(const char *operation, const char *countLabel);

    GraphicsPenLayer *m_penLayer;
    PenStroke m_stroke;
};
