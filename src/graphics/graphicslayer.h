// The base of the whole-picture layers of the canvas, each over a layer object of its own.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsLayer : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsLayer(const QString &name, QObject *parent);
};
