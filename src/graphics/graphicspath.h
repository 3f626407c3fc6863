// A path item that always paints smooth: the collage's cell outlines and its hover highlight.
#pragma once

#include <QGraphicsPathItem>

class GraphicsPath : public QGraphicsPathItem
{
public:
    using QGraphicsPathItem::QGraphicsPathItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
