/*
 * Draws a star using the clamped point count inherited from the polygon item. The star path is
 * rebuilt from the shape rectangle at each paint.
 */
#include "graphics/graphicsstaritem.h"

#include "core/utils.h"
#include "document/propertykeys.h"

GraphicsStarItem::GraphicsStarItem(GraphicsObject *object, QObject *parent)
    : GraphicsPolygonItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::StarDrawing));
}

GraphicsItem *GraphicsStarItem::clone()
{
    return cloneAs<GraphicsStarItem>();
}

void GraphicsStarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    setPath(starPath(corners(), shapeRect(), 1.0));
    // Calls the painter-path base directly, skipping the polygon's paint, which would set a
    // polygon path instead.
    GraphicsPainterPathItem::paint(painter, option, widget);
}
