// Placeholder until the blur layer lands: only what the scene calls.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsBlurLayer : public GraphicsLayer
{
public:
    explicit GraphicsBlurLayer(QObject *parent);

    void setRootItem(GraphicsItem *rootItem);
};
