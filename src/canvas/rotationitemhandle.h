// The invisible square zone diagonally outside a corner of the selection that turns it. Its
// rotation cursor shows where to grab; a disabled zone lets the mouse through.
#pragma once

#include <QCursor>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPixmap>

class RotationItemHandle : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    RotationItemHandle(QGraphicsItem *parentItem, QObject *parent);

    // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    void setIndex(int index);
    int index() const;
    // The pointer's scene position at the last effective press.
    QPointF previousPosition() const;
    void setHandleEnabled(bool on);
    // The zone ignores its frame's rotation, so it turns itself to stay aligned with it.
    void setAngle(double angle);

signals:
    void previousPositionChanged();
    void releaseEvent();
    void pressEvent();
    void moveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers, QPointF pos);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QCursor m_cursor;
    int m_index = -1;
    QPixmap m_cursorPixmap;
    QPointF m_previousPosition;
    bool m_enabled = false;
};
