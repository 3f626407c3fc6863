/*
 * A transparent square by one corner of its parent that the user drags to rotate. It turns its
 * cursor with the angle and reports presses, moves and releases as signals, leaving the rotating
 * itself to whoever listens. The zone index picks where the square sits and which cursor it shows.
 */
#include "canvas/rotationitemhandle.h"

#include <QGraphicsSceneMouseEvent>
#include <iterator>

#include "theme/style.h"

namespace {

// Side of each zone square. With ItemIgnoresTransformations the square stays this size on screen
// at any zoom.
constexpr double rotationZoneSize = 30;

struct RotationZone
{
    double x;
    double y;
    int cursorKind;
};

// Index 0 puts the square above and left of the handle's origin, 1 above and right, 2 below and
// left, and 3 below and right.
constexpr RotationZone rotationZones[] = {
        {-rotationZoneSize, -rotationZoneSize, 7},
        {0, -rotationZoneSize, 8},
        {-rotationZoneSize, 0, 9},
        {0, 0, 10},
};

} // namespace

RotationItemHandle::RotationItemHandle(QGraphicsItem *parentItem, QObject *parent)
    : QObject(parent)
    , QGraphicsRectItem(parentItem)
{
    setFlag(ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
    setBrush(Qt::NoBrush);
    setPen(Qt::NoPen);
}

void RotationItemHandle::setIndex(int index)
{
    m_index = index;
    // An index outside the table keeps the previous cursor and rect.
    if (index >= 0 && index < int(std::size(rotationZones))) {
        const RotationZone &zone = rotationZones[index];
        m_cursor = Style::cursor(zone.cursorKind);
        setRect(zone.x, zone.y, rotationZoneSize, rotationZoneSize);
    }
    m_cursorPixmap = m_cursor.pixmap();
}

int RotationItemHandle::index() const
{
    return m_index;
}

QPointF RotationItemHandle::previousPosition() const
{
    return m_previousPosition;
}

void RotationItemHandle::setHandleEnabled(bool on)
{
    m_enabled = on;
    if (on)
        setCursor(m_cursor);
    else
        unsetCursor();
}

void RotationItemHandle::setAngle(double angle)
{
    setRotation(angle);
    // A disabled handle only turns. Its cursor stays unset until it is enabled again, which then
    // shows the unturned cursor.
    if (m_cursorPixmap.isNull() || !m_enabled)
        return;
    const QPixmap turned =
            m_cursorPixmap.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    // The hotspot is the centre of the turned pixmap, whose size grows as the turn widens its box.
    setCursor(QCursor(turned, turned.width() / 2, turned.height() / 2));
}

void RotationItemHandle::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_enabled) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    // The signal fires only when the press lands somewhere new.
    if (event->scenePos() != m_previousPosition) {
        m_previousPosition = event->scenePos();
        emit previousPositionChanged();
    }
    // Not calling the base class keeps the press accepted, so this handle grabs the mouse and
    // receives the moves and the release.
    emit pressEvent();
}

void RotationItemHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_enabled) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    emit moveEvent(this, event->modifiers(), event->scenePos());
}

void RotationItemHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The release is reported even from a disabled handle or a button other than the left one.
    emit releaseEvent();
    QGraphicsRectItem::mouseReleaseEvent(event);
}
