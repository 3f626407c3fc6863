#include "graphics/graphicspenlayer.h"

GraphicsPenLayer::GraphicsPenLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Pen layer"), parent)
{}

void GraphicsPenLayer::clear() {}

void GraphicsPenLayer::setCanvasSize(const QSize &size)
{
    setRect(QRectF(QPointF(0, 0), size));
}
