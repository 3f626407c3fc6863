#include "graphics/graphicspenlayer.h"

GraphicsPenLayer::GraphicsPenLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Pen layer"), parent)
{
    // Lets presses through to the items below while nobody draws.
    setAcceptedMouseButtons(Qt::NoButton);
}

void GraphicsPenLayer::clear() {}

void GraphicsPenLayer::setCanvasSize(const QSize &size)
{
    setRect(QRectF(QPointF(0, 0), size));
}

bool GraphicsPenLayer::isEmpty() const
{
    return true;
}
