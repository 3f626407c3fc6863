/*
 * Provides a round white handle with a shadow that keeps its screen size, reports left-button
 * drags to its frame as press, move and release signals, and shows a cursor picked by its index.
 * Holding Shift or Control during a drag re-sends the last position with that modifier at once.
 * After the modifier is let go, pointer moves are swallowed until they leave a dead zone around
 * where the pointer was while the modifier was held. previousPosition holds the scene position at
 * press and at release.
 */
#include "canvas/dotitemhandle.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <iterator>

#include "theme/style.h"

namespace {

constexpr double dotHandleSize = 13;
constexpr double dotHandleDeadZone = 5.0;
// Index 8 is the only handle that shows a closed-hand cursor while pressed.
constexpr int dotHandleFreePoint = 8;
constexpr int dotHandleClosedHand = 1;

// Cursor kinds of the application cursor set by handle index.
constexpr int dotHandleCursorKinds[] = {4, 4, 3, 3, 6, 5, 6, 5, 2};

bool dotHandleLocksAspect(Qt::KeyboardModifiers modifiers)
{
    // True when Shift or Control is down, alone or together with other keys.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

} // namespace

DotItemHandle::DotItemHandle(QGraphicsItem *parentItem, QObject *parent)
    : QObject(parent)
    , QGraphicsEllipseItem(parentItem)
{
    // Ignoring transformations keeps the dot 13 view pixels wide and unrotated at any zoom; focus
    // lets it get key events during a drag.
    setFlags(ItemIgnoresTransformations | ItemIsFocusable);
    setAcceptHoverEvents(true);
    setBrush(QBrush(Qt::white, Qt::SolidPattern));
    setPen(Qt::NoPen);
    // Centred on the origin, so setPos puts the dot's centre on the given point.
    setRect(-dotHandleSize / 2, -dotHandleSize / 2, dotHandleSize, dotHandleSize);
    setOpacity(1.0);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);
}

void DotItemHandle::setIndex(int index)
{
    m_index = index;
    // An index outside 0-8 keeps the earlier cursor, and the pixmap is taken from whichever cursor
    // results.
    if (index >= 0 && index <= dotHandleFreePoint)
        m_cursor = Style::cursor(dotHandleCursorKinds[index]);
    m_cursorPixmap = m_cursor.pixmap();
    // NaN equals no angle, so the next setCursorRotation always builds a new cursor.
    m_cursorAngle = std::nan("");
}

int DotItemHandle::index() const
{
    return m_index;
}

QPointF DotItemHandle::previousPosition() const
{
    return m_previousPosition;
}

void DotItemHandle::setHandleEnabled(bool on)
{
    m_enabled = on;
    // A disabled handle shows no cursor of its own, and setCursorRotation leaves it alone.
    if (on)
        setCursor(m_cursor);
    else
        unsetCursor();
}

void DotItemHandle::setCursorRotation(double angle)
{
    // Frames lay their handles out on every drag step; the cursor only changes with the angle.
    if (m_cursorPixmap.isNull() || !m_enabled || angle == m_cursorAngle)
        return;
    const QPixmap turned =
            m_cursorPixmap.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    // The hotspot is the centre of the turned pixmap, which is larger than the source at angles
    // that are not right angles.
    m_cursor = QCursor(turned, turned.width() / 2, turned.height() / 2);
    m_cursorAngle = angle;
    setCursor(m_cursor);
}

void DotItemHandle::setFilled(bool on)
{
    setBrush(QBrush(on ? Qt::white : Qt::transparent, Qt::SolidPattern));
}

void DotItemHandle::refreshPreviousPosition()
{
    const QPointF position = scenePos();
    // The signal is emitted only when the handle has really moved.
    if (position == m_previousPosition)
        return;
    m_previousPosition = position;
    emit previousPositionChanged();
}

void DotItemHandle::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Only a press with the left button alone starts a drag; any other press goes to the base
    // class.
    if (event->buttons() != Qt::LeftButton) {
        QGraphicsEllipseItem::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    // A modifier let go after an earlier drag ended leaves nothing behind for this one.
    m_modifierHeld = false;
    m_hasDeadZoneAnchor = false;
    m_lastScenePos = event->scenePos();
    if (m_enabled && m_index == dotHandleFreePoint)
        setCursor(Style::cursor(dotHandleClosedHand));
    // The press position is stored before pressEvent, so the frame's press slot already reads it.
    refreshPreviousPosition();
    emit pressEvent();
}

void DotItemHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Screen pixels are the handle's own units: it ignores the view's zoom.
    const QPointF pointer = event->screenPos();
    // While the modifier is held, each move moves the anchor to the pointer, so the dead zone is
    // centred where the pointer was last.
    if (m_modifierHeld) {
        m_deadZoneAnchor = pointer;
        m_hasDeadZoneAnchor = true;
    }
    if (!m_pressed) {
        QGraphicsEllipseItem::mouseMoveEvent(event);
        return;
    }
    if (!m_modifierHeld && m_hasDeadZoneAnchor) {
        const QPointF distance = pointer - m_deadZoneAnchor;
        // A move is swallowed until it is at least the dead zone away on both axes. With anchor
        // (100, 100) and a dead zone of 5, (108, 102) is held back and (106, 107) goes through.
        if (m_deadZone > std::abs(distance.x()) || m_deadZone > std::abs(distance.y())) {
            QGraphicsEllipseItem::mouseMoveEvent(event);
            return;
        }
        m_hasDeadZoneAnchor = false;
    }
    m_lastScenePos = event->scenePos();
    emit moveEvent(this, event->modifiers(), event->scenePos());
}

void DotItemHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // buttons() leaves out the released button, so this runs only for a drag in progress with the
    // left button up.
    if (!m_pressed || event->buttons() == Qt::LeftButton) {
        QGraphicsEllipseItem::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (m_enabled)
        setCursor(m_cursor);
    m_lastScenePos = event->scenePos();
    refreshPreviousPosition();
    emit releaseEvent();
}

void DotItemHandle::keyPressEvent(QKeyEvent *event)
{
    // Any key press clears the dead zone; only letting go of the locking modifier mid-drag sets it
    // back to 5 pixels.
    m_deadZone = 0;
    if (m_pressed && dotHandleLocksAspect(event->modifiers())) {
        m_modifierHeld = true;
        // The frame re-applies the drag with the new modifier at once.
        emit moveEvent(this, event->modifiers(), m_lastScenePos);
    }
    QGraphicsEllipseItem::keyPressEvent(event);
}

void DotItemHandle::keyReleaseEvent(QKeyEvent *event)
{
    // Let go while still dragging, with neither Shift nor Control down, the lock ends and the dead
    // zone applies to the next moves.
    if (m_pressed && m_modifierHeld && !dotHandleLocksAspect(event->modifiers())) {
        m_modifierHeld = false;
        m_deadZone = dotHandleDeadZone;
    }
    QGraphicsEllipseItem::keyReleaseEvent(event);
}

void DotItemHandle::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget)
{
    // Antialiasing keeps the small circle's edge smooth.
    painter->setRenderHint(QPainter::Antialiasing);
    QGraphicsEllipseItem::paint(painter, option, widget);
}
