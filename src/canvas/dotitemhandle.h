// The round grip of the resize frame and of the arrow's end points. It never moves itself: it
// reports presses, drags and releases and its owner places it. A dead zone after a modifier is
// released keeps the frame from jumping when the locked proportions are let go.
#pragma once

#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QObject>
#include <QPixmap>
#include <cmath>

class DotItemHandle : public QObject, public QGraphicsEllipseItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    DotItemHandle(QGraphicsItem *parentItem, QObject *parent);

    // 0-3 the middles of the top, bottom, left and right edges, 4-7 the corners clockwise from
    // the top-left, 8 a free point.
    void setIndex(int index);
    int index() const;
    QPointF previousPosition() const;
    // Enabling governs only whether the handle shows its cursor; it reports either way.
    void setHandleEnabled(bool on);
    void setCursorRotation(double angle);
    // A transparent handle stays in place and still takes the mouse.
    void setFilled(bool on);

signals:
    void previousPositionChanged();
    void releaseEvent();
    void pressEvent();
    void moveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers, QPointF pos);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void refreshPreviousPosition();

    QCursor m_cursor;
    int m_index = -1;
    QPointF m_previousPosition;
    QPointF m_lastScenePos;
    double m_deadZone = 0;
    // Where the pointer was on screen while a modifier was held: the handle moves with the
    // frame, so a place in its own coordinates would shift under the pointer.
    QPointF m_deadZoneAnchor;
    bool m_hasDeadZoneAnchor = false;
    bool m_pressed = false;
    bool m_modifierHeld = false;
    QPixmap m_cursorPixmap;
    // The angle the stored cursor was turned by; NaN until it is turned.
    double m_cursorAngle = std::nan("");
    bool m_enabled = false;
};
