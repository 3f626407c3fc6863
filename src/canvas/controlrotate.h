// Turns the selected item by a drag just outside one of its corners: four invisible zones turn
// pointer movement around the frame's centre into an absolute angle for the handler. It draws
// nothing itself; the zones' rotation cursors show where to grab.
#pragma once

#include <QCursor>
#include <QGraphicsItem>
#include <QObject>
#include <array>

class RotateHandler;
class RotationItemHandle;

class ControlRotate : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ControlRotate(RotateHandler *handler, QObject *parent);
    ~ControlRotate() override;

    void setHandlesEnabled(bool on);
    // The rect's top-left becomes the frame's position.
    void setFrameRect(QRectF rect);
    QRectF frameRect() const;
    void setFrameRotation(double angle);
    double angle() const;
    // Zones 0-3; null for any other index.
    RotationItemHandle *zone(int index) const;
    void updateHandles();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void onHandlePressed();
    void onHandleMoveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers,
                           const QPointF &pos);
    void onHandleReleased();

    bool m_handlesEnabled = false;
    RotateHandler *m_handler;
    double m_angleAtPress = 0;
    double m_angle = 0;
    QRectF m_rect;
    QPointF m_centre;
    QCursor m_savedCursor;
    std::array<RotationItemHandle *, 4> m_zones{};
};
