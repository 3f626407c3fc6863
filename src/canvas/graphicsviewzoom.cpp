#include "canvas/graphicsviewzoom.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "canvas/workplaceview.h"

namespace {

// Pointer moves this small keep the anchor, so a shaking hand does not move the zoom centre.
constexpr double zoomAnchorSlack = 5;
// The scene rect must fit inside the view with this much room on every side to count as small.
constexpr int zoomFitMargin = 2;

} // namespace

GraphicsViewZoom::GraphicsViewZoom(QGraphicsView *view)
    : QObject(view)
    , m_view(view)
{
    m_view->viewport()->installEventFilter(this);
    m_view->setMouseTracking(true);
}

bool GraphicsViewZoom::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (event->type() == QEvent::MouseMove) {
        const QPointF pos = static_cast<QMouseEvent *>(event)->localPos();
        const QPointF moved = pos - m_anchorView;
        if (std::abs(moved.x()) > zoomAnchorSlack || std::abs(moved.y()) > zoomAnchorSlack) {
            m_anchorView = pos;
            m_anchorScene = m_view->mapToScene(pos.toPoint());
        }
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;

    auto *wheel = static_cast<QWheelEvent *>(event);
    m_anchorView = wheel->position();
    m_anchorScene = m_view->mapToScene(m_anchorView.toPoint());
    if (QGuiApplication::keyboardModifiers() != m_modifiers)
        return false;
    // A huge delta only drives the factor to infinity or zero, which the limits catch.
    const double factor = std::pow(m_base, wheel->angleDelta().y());
    applyScale(m_view->transform().m11() * factor);
    keepAnchorUnderPointer();
    reportScale();
    return true;
}

void GraphicsViewZoom::keepAnchorUnderPointer()
{
    m_view->centerOn(m_anchorScene);
    const QPointF onView = m_view->mapFromScene(m_anchorScene);
    const QRect viewport = m_view->viewport()->geometry();
    const QPointF centre(viewport.width() * 0.5, viewport.height() * 0.5);
    m_view->centerOn(m_view->mapToScene((onView - (m_anchorView - centre)).toPoint()));
}

void GraphicsViewZoom::zoomBy(double step, bool transformationAnchor)
{
    applyScale(m_view->transform().m11() * (1 + step));
    if (!transformationAnchor)
        keepAnchorUnderPointer();
    reportScale();
}

void GraphicsViewZoom::setScale(double scale)
{
    applyScale(scale);
    reportScale();
}

void GraphicsViewZoom::fitInView()
{
    m_view->resetTransform();
    m_view->fitInView(m_view->sceneRect(), Qt::KeepAspectRatio);
    reportScale();
}

void GraphicsViewZoom::setMinScale(double scale)
{
    m_minScale = scale;
}

void GraphicsViewZoom::setMaxScale(double scale)
{
    m_maxScale = scale;
}

void GraphicsViewZoom::setDragMode(bool isHand)
{
    if (WorkplaceView *view = workplace())
        view->setDragMode(isHand ? WorkplaceView::ScrollHandDrag : WorkplaceView::NoDrag);
}

void GraphicsViewZoom::applyScale(double scale)
{
    // Not a number would slip through every comparison below.
    if (std::isnan(scale))
        return;
    const double current = m_view->transform().m11();
    if (scale > m_maxScale && qFuzzyCompare(current, m_maxScale))
        return;
    if (scale < m_minScale && qFuzzyCompare(current, m_minScale))
        return;
    const double clamped = std::max(m_minScale, std::min(scale, m_maxScale));
    // A scale of zero (limits set to it) would leave a transform that cannot be inverted.
    if (!(clamped > 0))
        return;
    m_view->resetTransform();
    m_view->scale(clamped, clamped);

    const QRectF room =
            QRectF(m_view->rect())
                    .adjusted(zoomFitMargin, zoomFitMargin, -zoomFitMargin, -zoomFitMargin);
    const QRectF scene = m_view->sceneRect();
    const double fit = std::min(room.width() / scene.width(), room.height() / scene.height());
    if (fit > clamped)
        m_view->centerOn(scene.center());
}

void GraphicsViewZoom::reportScale()
{
    if (WorkplaceView *view = workplace())
        view->onZoomChanged(m_view->transform().m11());
}

WorkplaceView *GraphicsViewZoom::workplace() const
{
    return qobject_cast<WorkplaceView *>(m_view);
}
