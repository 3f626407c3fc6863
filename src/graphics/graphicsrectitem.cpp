/*
 * Draws a rectangle over the shape rectangle, rounded by the object's RoundedCorners percentage,
 * and hands the path to the shared base to fill and outline.
 */
#include "graphics/graphicsrectitem.h"

#include "document/propertykeys.h"

GraphicsRectItem::GraphicsRectItem(GraphicsObject *object, QObject *parent)
    : GraphicsPainterPathItem(object, parent)
{
    setProperty(PropertyKey::DrawingType,
                QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
}

GraphicsItem *GraphicsRectItem::clone()
{
    return cloneAs<GraphicsRectItem>();
}

void GraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    const QRectF rect = shapeRect();
    QPainterPath path;
    // An item with no size yet gets an empty path, so nothing is painted.
    if (!rect.isEmpty()) {
        // "RoundedCorners" is a percentage: 100 makes the short sides fully round.
        const int percent = qBound(0, object()->value(PropertyKey::RoundedCorners).toInt(), 100);
        // The radius is the given percent of half the short side: 50 on a 200x100 rect gives
        // 50*100/200 = 25.
        const double radius = percent * qMin(rect.width(), rect.height()) / 200;
        path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    }
    setPath(path);
    GraphicsPainterPathItem::paint(painter, option, widget);
}
