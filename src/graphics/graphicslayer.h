// The base of the whole-picture layers of the canvas, each over a layer object of its own.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsLayer : public GraphicsItem
{
    Q_OBJECT

public:
    // What the photo frame layer draws around the picture.
    enum FrameType { NoFrame = 0, PresetFrame = 1, ColorFrame = 2, ImageFrame = 3 };
    Q_ENUM(FrameType)

    GraphicsLayer(const QString &name, QObject *parent);
};
