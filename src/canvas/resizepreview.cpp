#include "canvas/resizepreview.h"

ResizePreview::ResizePreview(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ResizePreview::boundingRect() const
{
    return QRectF();
}

void ResizePreview::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
