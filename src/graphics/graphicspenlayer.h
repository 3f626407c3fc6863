// Placeholder until the pen layer lands: only what the scene and the document call.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsPenLayer : public GraphicsLayer
{
public:
    explicit GraphicsPenLayer(QObject *parent);

    void clear();
    void setCanvasSize(const QSize &size);
    // No strokes can be drawn yet.
    bool isEmpty() const;
};
