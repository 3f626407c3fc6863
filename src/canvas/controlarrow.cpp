#include "canvas/controlarrow.h"

ControlArrow::ControlArrow(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ControlArrow::boundingRect() const
{
    return QRectF();
}

void ControlArrow::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
