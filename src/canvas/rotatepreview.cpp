#include "canvas/rotatepreview.h"

RotatePreview::RotatePreview(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF RotatePreview::boundingRect() const
{
    return QRectF();
}

void RotatePreview::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
