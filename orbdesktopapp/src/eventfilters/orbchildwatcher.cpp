#include "eventfilters/orbchildwatcher.h"

#include <QChildEvent>
#include <QWidget>

namespace {

// A child being destroyed is a widget only by its widget flag: its QWidget part is gone, so no
// checked cast applies. Its address is announced all the same, for comparison only; QObject is
// QWidget's first base, so the addresses agree.
QWidget *departingWidget(QObject *child)
{
    return reinterpret_cast<QWidget *>(child);
}

} // namespace

OrbChildWatcher::OrbChildWatcher(int flags, QObject *watched, QObject *parent)
    : QObject(parent)
    , m_flags(flags)
{
    if (flags & (WatchAdded | WatchRemoved | WatchEnter | WatchLeave))
        m_eventTypes << QEvent::ChildAdded << QEvent::ChildRemoved;
    if (flags & (WatchEnter | WatchLeave))
        m_eventTypes << QEvent::Enter << QEvent::Leave;
    setWatchedObject(watched);
}

OrbChildWatcher::~OrbChildWatcher() = default;

void OrbChildWatcher::setWatchedObject(QObject *object)
{
    if (m_watched) {
        m_watched->removeEventFilter(this);
        for (const QPointer<QObject> &child : qAsConst(m_children)) {
            if (child)
                child->removeEventFilter(this);
        }
    }
    m_children.clear();
    m_watched = nullptr;
    if (m_eventTypes.isEmpty() || !object)
        return;
    m_watched = object;
    object->installEventFilter(this);
    if (m_flags & Recursive) {
        const QList<QWidget *> descendants = object->findChildren<QWidget *>();
        for (QWidget *descendant : descendants)
            addChild(descendant);
    }
}

void OrbChildWatcher::addChild(QObject *child)
{
    m_children.insert(child, child);
    child->installEventFilter(this);
}

void OrbChildWatcher::removeChild(QObject *child)
{
    if (m_children.remove(child) == 0)
        return;
    child->removeEventFilter(this);
    // A subtree moved elsewhere takes its filtered descendants along; they would dangle here
    // once deleted, since their removal is announced to a parent that is no longer filtered.
    if (m_flags & Recursive) {
        const QList<QWidget *> descendants = child->findChildren<QWidget *>();
        for (QWidget *descendant : descendants) {
            if (m_children.remove(descendant) != 0)
                descendant->removeEventFilter(this);
        }
    }
}

bool OrbChildWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_eventTypes.contains(type))
        return QObject::eventFilter(watched, event);

    const bool isChild = watched->isWidgetType() && m_children.contains(watched);
    if (isChild && type == QEvent::Enter)
        emit childWidgetEntered(static_cast<QWidget *>(watched));
    else if (isChild && type == QEvent::Leave)
        emit childWidgetLeaved(static_cast<QWidget *>(watched));

    if ((type == QEvent::ChildAdded || type == QEvent::ChildRemoved) &&
        (watched == m_watched || ((m_flags & Recursive) && isChild))) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The widget flag, not a cast: a child being destroyed no longer casts to QWidget.
        if (child->isWidgetType()) {
            if (type == QEvent::ChildAdded) {
                addChild(child);
                emit childWidgetAdded(static_cast<QWidget *>(child));
            } else {
                removeChild(child);
                emit childWidgetRemoved(departingWidget(child));
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
