// Placeholder until the layers land: the base of the whole-picture layers, over an object of its
// own.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsLayer : public GraphicsItem
{
public:
    GraphicsLayer(const QString &name, QObject *parent);
};
