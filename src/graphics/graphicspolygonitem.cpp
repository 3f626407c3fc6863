/*
 * Draws a regular polygon whose corner count comes from the object's Count property. The count is
 * read at construction, updated on each change and clamped when drawn. The path is rebuilt from
 * the current shape rectangle at every paint and handed to the shared base to fill and outline.
 */
#include "graphics/graphicspolygonitem.h"

#include "core/utils.h"
#include "document/propertykeys.h"

namespace {

constexpr int polygonItemMinCorners = 3;
constexpr int polygonItemMaxCorners = 100;

} // namespace

GraphicsPolygonItem::GraphicsPolygonItem(GraphicsObject *object, QObject *parent)
    : GraphicsPainterPathItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::PolygonDrawing));
    const QVariant count = object->value(PropertyKey::Count);
    // An object without Count keeps the default of three corners.
    if (count.isValid())
        m_count = count.toInt();
}

GraphicsItem *GraphicsPolygonItem::clone()
{
    return cloneAs<GraphicsPolygonItem>();
}

void GraphicsPolygonItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                         const QVariant &oldValue)
{
    if (property == PropertyKey::Count)
        m_count = newValue.toInt();
    GraphicsPainterPathItem::onValueChanged(property, newValue, oldValue);
}

int GraphicsPolygonItem::corners() const
{
    // Count 2 draws a triangle and 250 draws 100 corners; m_count itself stays unclamped.
    return qBound(polygonItemMinCorners, m_count, polygonItemMaxCorners);
}

void GraphicsPolygonItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                QWidget *widget)
{
    setPath(regularPolygonPath(corners(), shapeRect(), 1.0));
    GraphicsPainterPathItem::paint(painter, option, widget);
}
