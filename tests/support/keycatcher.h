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

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};
