#include "canvas/controlareaselection.h"

ControlAreaSelection::ControlAreaSelection(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ControlAreaSelection::boundingRect() const
{
    return QRectF();
}

void ControlAreaSelection::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
