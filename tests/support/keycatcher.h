// A widget that takes the keyboard and records the keys that reach it.
#pragma once

#include <QKeyEvent>
#include <QList>
#include <QMetaEnum>
#include <QStringList>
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

    // The keys that reached it by name, a held key's repeats marked, for a failure message.
    QString pressed() const { return m_pressed.join(QLatin1String(", ")); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.append(event->key());
        m_pressed.append(QLatin1String(QMetaEnum::fromType<Qt::Key>().valueToKey(event->key())) +
                         QLatin1String(event->isAutoRepeat() ? " (repeat)" : ""));
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!event->isAutoRepeat())
            released.append(event->key());
        QWidget::keyReleaseEvent(event);
    }

private:
    QStringList m_pressed;
};
