#include "canvas/controlcrop.h"

ControlCrop::ControlCrop(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ControlCrop::boundingRect() const
{
    return QRectF();
}

void ControlCrop::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
