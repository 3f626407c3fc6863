#include "canvas/controlresize.h"

ControlResize::ControlResize(ResizeHandler *, QObject *parent)
    : QObject(parent)
{}

void ControlResize::setFrameGeometry(const QRectF &rect)
{
    const QRectF normalized = rect.normalized();
    m_rect = QRectF(0, 0, normalized.width(), normalized.height());
    setPos(rect.topLeft());
}

QRectF ControlResize::frameRect() const
{
    return m_rect;
}

QRectF ControlResize::frameGeometry() const
{
    return QRectF(pos(), m_rect.size());
}

QRectF ControlResize::boundingRect() const
{
    return m_rect;
}

void ControlResize::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
