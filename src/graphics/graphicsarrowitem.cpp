#include "graphics/graphicsarrowitem.h"

#include "document/enums.h"
#include "document/propertykeys.h"

GraphicsArrowItem::GraphicsArrowItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::ArrowDrawing));
}

void GraphicsArrowItem::setRectFromPoints(const QPointF &start, const QPointF &end,
                                          Qt::KeyboardModifiers)
{
    m_startPoint = start;
    m_endPoint = end;
    setRect(QRectF(start, end).normalized());
}

QPointF GraphicsArrowItem::startPoint() const
{
    return m_startPoint;
}

QPointF GraphicsArrowItem::endPoint() const
{
    return m_endPoint;
}
