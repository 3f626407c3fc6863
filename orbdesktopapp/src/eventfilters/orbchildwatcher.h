// Reports child widgets of an object as they are added and removed, and the cursor entering and
// leaving them; with Recursive, for every level of descendants.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

class OrbChildWatcher : public QObject
{
    Q_OBJECT

public:
    enum Flag {
        WatchAdded = 1,
        WatchRemoved = 2,
        WatchEnter = 4,
        WatchLeave = 8,
        Recursive = 4096,
    };

    OrbChildWatcher(int flags, QObject *watched, QObject *parent);
    ~OrbChildWatcher() override;

    // Stops watching the previous object and its children; null watches nothing.
    void setWatchedObject(QObject *object);

signals:
    void childWidgetAdded(QWidget *child);
    void childWidgetEntered(QWidget *child);
    void childWidgetLeaved(QWidget *child);
    void childWidgetRemoved(QWidget *child);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addChild(QObject *child);
    void removeChild(QObject *child);

    int m_flags;
    QVector<int> m_eventTypes;
    QPointer<QObject> m_watched;
    // The widgets filtered besides the watched object. Guarded, because a widget deleted with
    // its parent is not announced to this filter.
    QHash<QObject *, QPointer<QObject>> m_children;
};
