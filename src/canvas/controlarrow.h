// The two end-point handles of the current arrow: dragging one moves that end, releasing it
// records the change in the undo history.
#pragma once

#include <QVector>

#include "canvas/abstractcontrol.h"

class DotItemHandle;

class ControlArrow : public AbstractControl
{
public:
    ControlArrow(int id, QObject *parent);

    // Anything but an arrow detaches the control.
    void setItem(GraphicsItem *item) override;
    QPainterPath sceneShape() const override;
    // Puts the handles on the middles of the arrow's left and right edges, turned with it.
    void updateHandles();
    DotItemHandle *startHandle() const;
    DotItemHandle *endHandle() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void onHandlePressed();
    void onHandleMoved(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers,
                       const QPointF &pos);
    void onHandleReleased();

    DotItemHandle *m_startHandle;
    DotItemHandle *m_endHandle;
    QVector<QPointF> m_pointsAtPress;
};
