// The shared part of the vector shapes: fill, outline and opacity, painted along a path that each
// shape builds from its size at every paint.
#pragma once

#include <QColor>
#include <QPainterPath>

#include "document/graphicsobject.h"
#include "graphics/graphicsitem.h"

class GraphicsPainterPathItem : public GraphicsItem
{
public:
    GraphicsPainterPathItem(GraphicsObject *object, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

    // The local rectangle the shape fills; empty until the item has a size.
    QRectF shapeRect() const;
    void setPath(const QPainterPath &path);

    // A copy of an item of the concrete class over a copy of the object, at the same place.
    template <class Item>
    GraphicsItem *cloneAs()
    {
        auto *copy = new Item(new GraphicsObject(*object()), nullptr);
        copy->setRect(rect());
        copy->setRotation(rotation());
        copy->setTransform(transform());
        return copy;
    }

private:
    void applyProperty(QLatin1String property, const QVariant &value);

    double m_outlineWidth = 0;
    QColor m_fillColor;
    QColor m_outlineColor;
    double m_opacity = 1.0;
    QPainterPath m_path;
};
