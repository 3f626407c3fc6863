/*
 * Turns a left-button drag on the canvas into a new shape of the document's drawing type, and a
 * press without a drag into a click that selects. A press clears the selection. A move past the
 * start distance creates the item through the document, and later moves stretch it from the press
 * point. A release or focus loss ends the gesture.
 */
#include "canvas/draweventfilter.h"

#include <QGraphicsSceneMouseEvent>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"

namespace {

// A drag shorter than this on either axis is a click, not a shape.
constexpr qreal drawFilterStartDistance = 2;

} // namespace

bool DrawEventFilter::filter(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // The release may never come: the shape ends where the pointer last was.
        return m_started && finishGesture();
    case QEvent::GraphicsSceneMousePress:
        return press(static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseMove:
        return move(static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseDoubleClick:
        // A double-click is consumed and starts no shape.
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        return finishGesture();
    default:
        return false;
    }
}

bool DrawEventFilter::press(const QGraphicsSceneMouseEvent *event)
{
    if (!beginLeftPress(event))
        return false;
    m_scene->deselectAll();
    m_drawnItem = nullptr;
    return true;
}

bool DrawEventFilter::move(const QGraphicsSceneMouseEvent *event)
{
    if (!m_leftPressed)
        return false;
    if (m_started) {
        if (!m_drawnItem)
            return false;
        m_drawnItem->setRectFromPoints(m_pressPoint, event->scenePos(), event->modifiers());
        return true;
    }
    const QPointF distance = event->scenePos() - m_pressPoint;
    // Both axes must pass the distance: a drag of (40, 1) still counts as a click.
    if (qAbs(distance.x()) <= drawFilterStartDistance ||
        qAbs(distance.y()) <= drawFilterStartDistance)
        return false;
    m_started = true;
    // With no document the gesture still starts; later moves then return false.
    m_drawnItem = m_document ? m_document->addDrawing() : nullptr;
    return true;
}

bool DrawEventFilter::finishGesture()
{
    // A press that never became a drag selects the topmost item under it.
    if (!m_started && m_leftPressed)
        selectTopItemAt(m_pressPoint);
    resetPressPoint();
    m_leftPressed = false;
    if (!m_started || !m_drawnItem)
        return false;
    m_drawnItem->setState(GraphicsItem::Created);
    m_started = false;
    return true;
}
