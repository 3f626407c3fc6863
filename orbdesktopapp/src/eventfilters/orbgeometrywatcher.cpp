/*
 * Filters the widget, and in window or screen mode also its top-level window, and turns their
 * show, hide, move, resize, parent and window-state events into change signals. Each check
 * compares with a cached value and emits only when it differs. The constructor seeds the
 * visibility and parent caches before m_initialised opens the filter. The geometry caches start as
 * null rectangles, so the first geometry check after construction usually emits.
 */
#include "eventfilters/orbgeometrywatcher.h"

#include <QEvent>
#include <QWidget>

OrbGeometryWatcher::OrbGeometryWatcher(QWidget *widget, int mode)
    : QObject(widget)
    , m_mode(mode)
    , m_widget(widget)
{
    m_widget->installEventFilter(this);
    m_visible = m_widget->isVisible();
    // Seeded here, so later checks compare against the state at construction instead of reporting
    // it.
    m_parent = m_widget->parentWidget();
    updateWindowFilter();
    // Set last: until then eventFilter passes every event on, which keeps construction silent.
    m_initialised = true;
}

OrbGeometryWatcher::~OrbGeometryWatcher() = default;

void OrbGeometryWatcher::checkParent()
{
    QWidget *parent = m_widget->parentWidget();
    if (parent == m_parent)
        return;
    m_parent = parent;
    emit parentWidgetChanged(parent);
}

void OrbGeometryWatcher::checkVisibility()
{
    const bool visible = m_widget->isVisible();
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

void OrbGeometryWatcher::checkGeometry()
{
    switch (m_mode) {
    case ParentMode: {
        const QRect geometry = m_widget->geometry();
        if (geometry != m_lastGeometry) {
            m_lastGeometry = geometry;
            emit geometryChanged(geometry);
        }
        break;
    }
    case WindowMode: {
        // A top-level widget sits at its own window's origin. For a child, its origin is mapped
        // into the window: a 100x20 child at (10,30) in the window gives QRect(10,30,100,20).
        const QRect rect = m_widget->isWindow()
                                   ? m_widget->rect()
                                   : QRect(m_widget->mapTo(m_widget->window(), QPoint(0, 0)),
                                           m_widget->size());
        if (rect != m_lastWindowRect) {
            m_lastWindowRect = rect;
            emit windowGeometryChanged(rect);
        }
        break;
    }
    case ScreenMode: {
        const QRect rect = m_widget->isWindow()
                                   ? m_widget->geometry()
                                   : QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
        if (rect != m_lastScreenRect) {
            m_lastScreenRect = rect;
            emit screenGeometryChanged(rect);
        }
        break;
    }
    default:
        break;
    }
}

void OrbGeometryWatcher::updateWindowFilter()
{
    // Parent-relative geometry does not depend on where the window is, so no window filter is
    // kept.
    if (m_mode == ParentMode) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = nullptr;
        return;
    }
    QWidget *window = m_widget->window();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
    // A widget that is its own window is filtered directly, so m_window stays null then.
    if (window && window != m_widget) {
        m_window = window;
        m_window->installEventFilter(this);
    }
}

bool OrbGeometryWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Events from objects this filter no longer tracks, or that arrive before construction ends,
    // pass through untouched.
    if (!m_initialised || (watched != m_widget && watched != m_window))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Hide:
        checkVisibility();
        break;
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
        checkParent();
        // The window can change with the parent, so the filter is moved before geometry is
        // recomputed against it.
        updateWindowFilter();
        checkVisibility();
        checkGeometry();
        break;
    case QEvent::Show:
    case QEvent::ShowToParent:
        checkVisibility();
        checkGeometry();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        checkGeometry();
        break;
    case QEvent::WindowStateChange:
        // The widget's own state changes are ignored here; only the window's state change can
        // shift the widget without a move of the widget itself.
        if (watched == m_window)
            checkGeometry();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
