/*
 * Turns on mouse tracking for every descendant of the scroll area, both now and as new ones are
 * added. A filter on the viewport keeps m_hovered pointing at the widget under the cursor. When
 * the content moves under a still cursor, syncHover runs again: on a scroll bar value change, or
 * on a layout request deferred one event-loop turn by the zero-interval timer. It re-resolves the
 * widget under QCursor::pos and sends synthetic Leave and Enter events to the widgets the cursor
 * left and entered.
 */
#include "eventfilters/orbscrollareawatcher.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "eventfilters/orbchildwatcher.h"

OrbScrollAreaWatcher::OrbScrollAreaWatcher(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
{
    const QList<QWidget *> descendants = area->findChildren<QWidget *>();
    for (QWidget *descendant : descendants)
        descendant->setMouseTracking(true);
    // Later descendants, at any depth, get tracking from this watcher. It is parented to the area,
    // so it lives as long as the area does.
    auto *childWatcher = new OrbChildWatcher(
            OrbChildWatcher::WatchAdded | OrbChildWatcher::Recursive, area, area);
    connect(childWatcher, &OrbChildWatcher::childWidgetAdded, this,
            [](QWidget *child) { child->setMouseTracking(true); });
    area->viewport()->installEventFilter(this);

    // Single-shot with zero interval: several layout requests in one turn collapse into one
    // syncHover on the next turn.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &OrbScrollAreaWatcher::syncHover);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrbScrollAreaWatcher::syncHover);
    connect(&m_timer, &QTimer::timeout, this, &OrbScrollAreaWatcher::syncHover);
}

OrbScrollAreaWatcher::~OrbScrollAreaWatcher() = default;

QWidget *OrbScrollAreaWatcher::contentWidget() const
{
    auto *scrollArea = qobject_cast<QScrollArea *>(m_area);
    // Any other scroll area has no content widget. Then the chains in syncHover climb up to the
    // top-level window.
    return scrollArea ? scrollArea->widget() : nullptr;
}

void OrbScrollAreaWatcher::updateHovered(const QPoint &globalPos)
{
    if (!m_area) {
        m_hovered = nullptr;
        return;
    }
    QWidget *child = m_area->childAt(m_area->mapFromGlobal(globalPos));
    // Neither the content widget nor the viewport counts as hovered; only widgets inside them do.
    if (child == contentWidget() || child == m_area->viewport())
        child = nullptr;
    m_hovered = child;
}

void OrbScrollAreaWatcher::syncHover()
{
    const QPoint pos = QCursor::pos();
    // Guarded, because the old hovered widget may have been deleted since it was stored.
    QPointer<QWidget> oldHovered = m_hovered;
    updateHovered(pos);
    if (oldHovered == m_hovered)
        return;

    // Both chains run from the widget up to, not including, the content widget; outermost first.
    QWidget *content = contentWidget();
    auto chain = [content](QWidget *widget) {
        QList<QPointer<QWidget>> widgets;
        for (; widget && widget != content; widget = widget->parentWidget())
            widgets.prepend(widget);
        return widgets;
    };
    QList<QPointer<QWidget>> oldChain = chain(oldHovered);
    QList<QPointer<QWidget>> newChain = chain(m_hovered);
    // Shared ancestors stay entered. For example, old [A,B,C] and new [A,B,D] leave C to get Leave
    // and D to get Enter. Both are sent outermost first.
    while (!oldChain.isEmpty() && !newChain.isEmpty() && oldChain.first() == newChain.first()) {
        oldChain.removeFirst();
        newChain.removeFirst();
    }

    // Receivers may delete widgets of either chain.
    for (const QPointer<QWidget> &widget : qAsConst(oldChain)) {
        if (!widget)
            continue;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
    for (const QPointer<QWidget> &widget : qAsConst(newChain)) {
        if (!widget)
            continue;
        const QPointF local = widget->mapFromGlobal(pos);
        const QPointF windowPos = widget->window()->mapFromGlobal(pos);
        // Local, window and screen positions all come from the one cursor position read above.
        QEnterEvent enter(local, windowPos, pos);
        QCoreApplication::sendEvent(widget, &enter);
    }
}

bool OrbScrollAreaWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Only remembered here. Real moves already bring Qt's own Enter and Leave events.
        updateHovered(static_cast<QMouseEvent *>(event)->globalPos());
        break;
    case QEvent::Leave:
        if (m_hovered) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(m_hovered, &leave);
        }
        // Cleared, so the next syncHover compares against nothing being hovered.
        m_hovered = nullptr;
        break;
    case QEvent::LayoutRequest:
        m_timer.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
