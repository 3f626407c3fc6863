#include "graphics/graphicsenhancementlayer.h"

GraphicsEnhancementLayer::GraphicsEnhancementLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Enhancement layer"), parent)
{}

void GraphicsEnhancementLayer::setRootItem(GraphicsItem *) {}
