#include "graphics/graphicsframelayer.h"

#include "graphics/graphicsrootitem.h"

GraphicsFrameLayer::GraphicsFrameLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Frame layer"), parent)
{
    hide();
}

void GraphicsFrameLayer::setRootItem(GraphicsRootItem *rootItem)
{
    prepareGeometryChange();
    m_rootItem = rootItem;
}

QRectF GraphicsFrameLayer::boundingRect() const
{
    return m_rootItem ? m_rootItem->rect().adjusted(-1, -1, 1, 1) : QRectF();
}
