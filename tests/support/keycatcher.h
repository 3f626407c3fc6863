// A widget that takes the keyboard and records the keys that reach it.
#pragma once

#include <QKeyEvent>
#include <QList>
#include <QWidget>

class KeyCatcher : public QWidget
{
public:
    explicit KeyCatcher(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    QList<int> keys;
    // The keys let go of; a held key's repeats are not among them.
    QList<int> released;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!event->isAutoRepeat())
            released.append(event->key());
        QWidget::keyReleaseEvent(event);
    }
};
