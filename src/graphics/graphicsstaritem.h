// A star shape; "Count" is the number of points.
#pragma once

#include "graphics/graphicspolygonitem.h"

class GraphicsStarItem : public GraphicsPolygonItem
{
public:
    GraphicsStarItem(GraphicsObject *object, QObject *parent);

    GraphicsItem *clone() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
