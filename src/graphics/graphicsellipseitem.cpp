/*
 * Draws an ellipse by rebuilding the inherited painter path from the shape rectangle on every
 * paint and then letting the path item draw it.
 */
#include "graphics/graphicsellipseitem.h"

#include "document/propertykeys.h"

GraphicsEllipseItem::GraphicsEllipseItem(GraphicsObject *object, QObject *parent)
    : GraphicsPainterPathItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::EllipseDrawing));
}

GraphicsItem *GraphicsEllipseItem::clone()
{
    return cloneAs<GraphicsEllipseItem>();
}

void GraphicsEllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                QWidget *widget)
{
    const QRectF rect = shapeRect();
    QPainterPath path;
    // An empty rectangle leaves the path empty, so nothing is drawn.
    if (!rect.isEmpty())
        path.addEllipse(rect);
    setPath(path);
    GraphicsPainterPathItem::paint(painter, option, widget);
}
