#include "graphics/graphicscollagelayer.h"

GraphicsCollageLayer::GraphicsCollageLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Collage layer"), parent)
{}
