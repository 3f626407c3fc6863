#include "eventfilters/orbclearfocusonclickfilter.h"

#include <QEvent>
#include <QWidget>

#include "eventfilters/orbglobalmousewatcher.h"

OrbClearFocusOnClickFilter::OrbClearFocusOnClickFilter(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
}

OrbClearFocusOnClickFilter::~OrbClearFocusOnClickFilter() = default;

void OrbClearFocusOnClickFilter::mousePressed(const QPoint &devicePos)
{
    if (!m_widget)
        return;
    const QPointF globalPos = QPointF(devicePos) / m_widget->devicePixelRatioF();
    if (!m_widget->rect().contains(m_widget->mapFromGlobal(globalPos.toPoint())))
        m_widget->clearFocus();
}

bool OrbClearFocusOnClickFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && m_mouseWatcher) {
        // The focus may be lost inside the watcher's own signal (the press above), while the
        // dispatch still runs: the watcher goes on the next event-loop turn, silenced now.
        OrbGlobalMouseWatcher *watcher = m_mouseWatcher;
        m_mouseWatcher = nullptr;
        watcher->disconnect(this);
        watcher->deleteLater();
    } else if (event->type() == QEvent::FocusIn && !m_mouseWatcher) {
        m_mouseWatcher = new OrbGlobalMouseWatcher(this);
        connect(m_mouseWatcher, &OrbGlobalMouseWatcher::mousePressed, this,
                [this](const QPoint &pos) { mousePressed(pos); });
    }
    return QObject::eventFilter(watched, event);
}
