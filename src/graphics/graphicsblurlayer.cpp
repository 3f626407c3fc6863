#include "graphics/graphicsblurlayer.h"

GraphicsBlurLayer::GraphicsBlurLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Blur layer"), parent)
{}

void GraphicsBlurLayer::setRootItem(GraphicsItem *rootItem)
{
    if (rootItem)
        setParentItem(rootItem);
}
