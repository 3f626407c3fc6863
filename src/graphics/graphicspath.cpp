/*
 * Paints a stock path item with antialiasing and smooth pixmap scaling turned on, then restores
 * the painter's earlier hints afterwards.
 */
#include "graphics/graphicspath.h"

#include <QPainter>

void GraphicsPath::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QGraphicsPathItem::paint(painter, option, widget);
    painter->restore();
}
