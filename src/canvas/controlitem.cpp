#include "canvas/controlitem.h"

ControlItem::ControlItem(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ControlItem::boundingRect() const
{
    return QRectF();
}

void ControlItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
