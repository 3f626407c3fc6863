#include "canvas/controlitem.h"

ControlItem::ControlItem(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

void ControlItem::setFramesEnabled(bool) {}

QRectF ControlItem::boundingRect() const
{
    return QRectF();
}

void ControlItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
