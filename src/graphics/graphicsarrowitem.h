// Placeholder until the arrow item lands: an item between a start and an end point.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsArrowItem : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsArrowItem(GraphicsObject *object, QObject *parent);

    void setRectFromPoints(const QPointF &start, const QPointF &end,
                           Qt::KeyboardModifiers modifiers) override;

    QPointF startPoint() const;
    QPointF endPoint() const;

private:
    QPointF m_startPoint{-1, -1};
    QPointF m_endPoint{0, 0};
};
