// Placeholder until the enhancement layer lands: only what the scene calls.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsEnhancementLayer : public GraphicsLayer
{
public:
    explicit GraphicsEnhancementLayer(QObject *parent);

    void setRootItem(GraphicsItem *rootItem);
};
