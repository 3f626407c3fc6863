#include "hoverleaveworkaround.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/orbenterleave.h"
#include "utils/orbhooks.h"

HoverLeaveWorkaround::HoverLeaveWorkaround(QObject *parent)
    : QObject(parent)
{
    m_recheckTimer.setSingleShot(true);
    m_recheckTimer.setInterval(0);
    connect(&m_recheckTimer, &QTimer::timeout, this, &HoverLeaveWorkaround::recheck);
}

HoverLeaveWorkaround::~HoverLeaveWorkaround()
{
    setCurrentWidget(nullptr);
}

QWidget *HoverLeaveWorkaround::widgetUnderMove(QWindow *window, const QPoint &localPos) const
{
    // Without a pointer grab the window that gets the move is the top-level under the cursor,
    // so its own children answer, with the rules of QApplication::widgetAt and without the
    // window-system round trip that costs more than the whole delivery. A grabbing window gets
    // moves from outside itself, or under other windows while a button is down.
    QWidget *topLevel = QGuiApplication::mouseButtons() == Qt::NoButton && !QWidget::mouseGrabber()
                                ? QWidget::find(window->winId())
                                : nullptr;
    if (topLevel && topLevel->rect().contains(localPos) &&
        !topLevel->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        QWidget *child = topLevel->childAt(localPos);
        return child ? child : topLevel;
    }
    return OrbUtils::widgetAt(m_lastGlobalPos);
}

void HoverLeaveWorkaround::mouseMoved(QObject *receiver, const QMouseEvent &event)
{
    // Without its native window (not shown yet, or being destroyed) a window is under no
    // cursor; asking for its id would create one.
    if (OrbPlatform::isBeingDestroyed(receiver))
        return;
    auto *window = qobject_cast<QWindow *>(receiver);
    if (!window || !window->handle())
        return;
    m_tracking = true;
    m_lastGlobalPos = window->mapToGlobal(event.localPos().toPoint());

    QWidget *widget = event.type() == QEvent::MouseMove
                              ? widgetUnderMove(window, event.localPos().toPoint())
                              : nullptr;
    QWidget *current = m_current;
    const bool enter = widget && !widget->testAttribute(Qt::WA_UnderMouse) && widget->isVisible();
    const bool leave = widget != current && current && current->testAttribute(Qt::WA_UnderMouse) &&
                       !(widget && current->isAncestorOf(widget));
    if (widget != current)
        setCurrentWidget(widget);
    if (enter || leave) {
        if (leave)
            current->setAttribute(Qt::WA_UnderMouse, false);
        if (enter)
            widget->setAttribute(Qt::WA_UnderMouse, true);
        OrbPlatform::dispatchEnterLeave(enter ? widget : nullptr, leave ? current : nullptr,
                                        QCursor::pos());
    }
}

bool HoverLeaveWorkaround::isTracking() const
{
    return m_tracking;
}

QPoint HoverLeaveWorkaround::lastGlobalPos() const
{
    return m_lastGlobalPos;
}

QWidget *HoverLeaveWorkaround::currentWidget() const
{
    return m_current;
}

bool HoverLeaveWorkaround::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_current) {
        if (event->type() == QEvent::Leave) {
            m_pending = m_current;
            m_recheckTimer.start();
        } else if (event->type() == QEvent::Hide) {
            m_current->setAttribute(Qt::WA_UnderMouse, false);
            setCurrentWidget(nullptr);
        }
    }
    return QObject::eventFilter(watched, event);
}

void HoverLeaveWorkaround::setCurrentWidget(QWidget *widget)
{
    if (m_current)
        m_current->removeEventFilter(this);
    m_current = widget;
    if (widget)
        widget->installEventFilter(this);
}

void HoverLeaveWorkaround::recheck()
{
    QWidget *pending = m_pending;
    m_pending = nullptr;
    // Gone, hidden or left for another widget since the Leave: nothing to take back.
    if (!pending || pending != m_current || pending->testAttribute(Qt::WA_UnderMouse))
        return;
    const QPoint cursor = QCursor::pos();
    if (!pending->rect().contains(pending->mapFromGlobal(cursor)))
        return;
    pending->setAttribute(Qt::WA_UnderMouse, true);
    OrbPlatform::dispatchEnterLeave(pending, nullptr, cursor);
}
