// The Draw tool's arrow: turned to point from its start to its end point, sized from the picture
// and its "ArrowSize", painted as a rounded outline with an optional stroke outside the body.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsArrowItem : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsArrowItem(GraphicsObject *object, QObject *parent);

    void setRectFromPoints(const QPointF &start, const QPointF &end,
                           Qt::KeyboardModifiers modifiers) override;
    GraphicsItem *clone() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Scene coordinates of the last drag, for the end-point control and the undo step.
    QPointF startPoint() const;
    QPointF endPoint() const;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    double headLength() const;

    // One unit of arrow size for the picture it was drawn on.
    double m_scale = 1.0;
    double m_headFactor = 1.0;
    double m_strokeWidth = 0;
    QPointF m_startPoint{-1, -1};
    QPointF m_endPoint{0, 0};
    Enums::ArrowType m_arrowType = Enums::ArrowType::Medium;
};
