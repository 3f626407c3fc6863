/*
 * Turns drags on four corner zones into an absolute angle for the handler. A press fixes the scene
 * centre of the frame's bounding rect and reports the starting angle. Each move measures the
 * signed angle between the zone's previous position and the pointer, as seen from that centre,
 * adds it to the angle at press and reports the sum. Release makes that sum the base for the next
 * drag. The item's bounding rect and shape both come from the zones, and painting shows only debug
 * outlines.
 */
#include "canvas/controlrotate.h"

#include <QGraphicsView>
#include <QPainter>
#include <QVector3D>
#include <cmath>

#include "canvas/canvasviewscale.h"
#include "canvas/renderdebug.h"
#include "canvas/rotatehandler.h"
#include "canvas/rotationitemhandle.h"

ControlRotate::ControlRotate(RotateHandler *handler, QObject *parent)
    : QObject(parent)
    , m_handler(handler)
{
    // The handler keeps a pointer back to this control; with a null handler every report below is
    // skipped.
    if (handler)
        handler->m_rotateControl = this;
    setAcceptHoverEvents(true);
    // With false, each zone gets its own mouse events and this item does not take them over.
    setHandlesChildEvents(false);
    for (int index = 0; index < int(m_zones.size()); ++index) {
        auto *zone = new RotationItemHandle(this, nullptr);
        zone->setIndex(index);
        connect(zone, &RotationItemHandle::pressEvent, this, &ControlRotate::onHandlePressed);
        connect(zone, &RotationItemHandle::moveEvent, this, &ControlRotate::onHandleMoveEvent);
        connect(zone, &RotationItemHandle::releaseEvent, this, &ControlRotate::onHandleReleased);
        zone->setZValue(-1);
        m_zones[index] = zone;
    }
}

ControlRotate::~ControlRotate() = default;

void ControlRotate::setHandlesEnabled(bool on)
{
    m_handlesEnabled = on;
    for (RotationItemHandle *zone : m_zones)
        zone->setHandleEnabled(on);
}

void ControlRotate::setFrameRect(QRectF rect)
{
    // A rect dragged up or left gets a positive size: (10, 10, -4, -6) becomes (6, 4, 4, 6), so
    // the position is (6, 4) and m_rect is (0, 0, 4, 6).
    rect = rect.normalized();
    // boundingRect is built from the zone positions, and updateHandles moves them, so the scene
    // must be warned first.
    prepareGeometryChange();
    m_rect = QRectF(0, 0, rect.width(), rect.height());
    setPos(rect.topLeft());
    updateHandles();
}

QRectF ControlRotate::frameRect() const
{
    return m_rect;
}

void ControlRotate::setFrameRotation(double angle)
{
    // Setting the base too means the next drag starts from this angle, not from the one in force
    // before.
    m_angleAtPress = m_angle = angle;
    setRotation(angle);
    updateHandles();
}

double ControlRotate::angle() const
{
    return m_angle;
}

RotationItemHandle *ControlRotate::zone(int index) const
{
    return index >= 0 && index < int(m_zones.size()) ? m_zones[index] : nullptr;
}

void ControlRotate::updateHandles()
{
    // Zone order: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, in the item's own
    // coordinates; setRotation turns them with the item.
    m_zones[0]->setPos(m_rect.topLeft());
    m_zones[1]->setPos(m_rect.topRight());
    m_zones[2]->setPos(m_rect.bottomLeft());
    m_zones[3]->setPos(m_rect.bottomRight());
    for (RotationItemHandle *zone : m_zones)
        zone->setAngle(m_angle);
}

void ControlRotate::onHandlePressed()
{
    // The centre is taken once per drag, so every move step measures around the same scene point.
    m_centre = sceneBoundingRect().center();
    if (m_handler)
        m_handler->rotationStarted(m_angle);
}

void ControlRotate::onHandleMoveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers,
                                      const QPointF &pos)
{
    // Only a move from one of this control's own zones counts; a signal from any other item is
    // ignored.
    const RotationItemHandle *zone = nullptr;
    for (const RotationItemHandle *candidate : m_zones) {
        if (candidate == signalOwner)
            zone = candidate;
    }
    if (!zone)
        return;
    // The turn is measured from the zone's previous position, not the last pointer step, and is
    // added to the angle at press rather than to the running angle.
    const QPointF from = zone->previousPosition() - m_centre;
    const QPointF to = pos - m_centre;
    const QVector3D u0 = QVector3D(float(from.x()), float(from.y()), 0).normalized();
    const QVector3D u1 = QVector3D(float(to.x()), float(to.y()), 0).normalized();
    // Rounding may take the product of two unit vectors just past 1, where acos has no value.
    const float cosine = std::clamp(QVector3D::dotProduct(u0, u1), -1.0f, 1.0f);
    const float turn = std::acos(cosine);
    // The sign of the cross product's z picks the direction. Example: from (1, 0) to (0, 1) gives
    // cosine 0, turn pi/2 and side +1, so a base of 30 becomes 120. Parallel or zero vectors give
    // side 0, and the angle stays at the base.
    const float side = QVector3D::crossProduct(u0, u1).normalized().z();
    m_angle = double(turn * side) * 180.0 / M_PI + m_angleAtPress;

    if (QGraphicsView *view = CanvasViewScale::view(this)) {
        m_savedCursor = view->viewport()->cursor();
        // The viewport shows the zone's cursor for the drag; release puts back the cursor saved
        // here.
        view->viewport()->setCursor(zone->cursor());
    }
    if (m_handler)
        m_handler->rotating(m_angle);
}

void ControlRotate::onHandleReleased()
{
    if (QGraphicsView *view = CanvasViewScale::view(this))
        view->viewport()->setCursor(m_savedCursor);
    // The finished angle becomes the base for the next drag.
    m_angleAtPress = m_angle;
    if (m_handler)
        m_handler->rotationFinished(m_angle);
}

QRectF ControlRotate::boundingRect() const
{
    // The zones sit on the frame corners, so after updateHandles this equals m_rect.
    QPolygonF corners;
    for (const RotationItemHandle *zone : m_zones)
        corners << zone->pos();
    return corners.boundingRect();
}

QPainterPath ControlRotate::shape() const
{
    // Each zone is a fixed number of view pixels, whatever the zoom.
    const QTransform toScene = CanvasViewScale::viewTransform(this).inverted();
    QPainterPath path;
    // Each zone rect in view pixels is mapped to scene size and then moved to its corner; at zoom
    // 2, a 20-pixel rect spans 10 units.
    for (const RotationItemHandle *zone : m_zones)
        path.addRect(toScene.mapRect(zone->rect()).translated(zone->pos()));
    return path;
}

void ControlRotate::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Without the debug switches, nothing is painted.
    if (RenderDebug::rotateBoundingRect())
        RenderDebug::paintBoundingRect(painter, this);
    if (RenderDebug::rotateShape())
        RenderDebug::paintShape(painter, this);
}
