// Placeholder until the collage layer lands: only what the scene calls.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsCollageLayer : public GraphicsLayer
{
public:
    explicit GraphicsCollageLayer(QObject *parent = nullptr);
};
