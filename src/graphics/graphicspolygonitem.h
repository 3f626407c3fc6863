// A regular polygon shape; "Count" is the number of corners.
#pragma once

#include "graphics/graphicspainterpathitem.h"

class GraphicsPolygonItem : public GraphicsPainterPathItem
{
public:
    GraphicsPolygonItem(GraphicsObject *object, QObject *parent);

    GraphicsItem *clone() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

    // The count as drawn: at least a triangle, at most as many corners as can still be told apart.
    int corners() const;

private:
    int m_count = 3;
};
