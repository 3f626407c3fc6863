// An ellipse shape.
#pragma once

#include "graphics/graphicspainterpathitem.h"

class GraphicsEllipseItem : public GraphicsPainterPathItem
{
public:
    GraphicsEllipseItem(GraphicsObject *object, QObject *parent);

    // Returns a copy made through cloneAs with this class, so the copy still draws an ellipse.
    GraphicsItem *clone() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
