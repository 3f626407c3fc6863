#include "graphics/graphicsitem.h"

#include "document/graphicsobject.h"

GraphicsItem::GraphicsItem(GraphicsObject *object, QObject *parent)
    : QObject(parent)
    , m_object(object)
{}

GraphicsItem::~GraphicsItem()
{
    delete m_object;
}

GraphicsObject *GraphicsItem::object() const
{
    return m_object;
}

QRectF GraphicsItem::boundingRect() const
{
    return QRectF();
}

void GraphicsItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
