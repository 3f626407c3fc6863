// A rectangle shape with optionally rounded corners.
#pragma once

#include "graphics/graphicspainterpathitem.h"

class GraphicsRectItem : public GraphicsPainterPathItem
{
public:
    GraphicsRectItem(GraphicsObject *object, QObject *parent);

    GraphicsItem *clone() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
