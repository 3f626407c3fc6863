#include "canvas/controlcrop.h"

#include "graphics/graphicsitem.h"

ControlCrop::ControlCrop(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QRectF ControlCrop::cropRect() const
{
    return m_cropRect;
}

void ControlCrop::setCropRect(const QRectF &rect)
{
    m_cropRect = rect;
}

void ControlCrop::resetRect()
{
    m_cropRect = item() ? QRectF(QPointF(0, 0), item()->size()) : QRectF();
}

QRectF ControlCrop::boundingRect() const
{
    return QRectF();
}

void ControlCrop::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
