// Holds a UI action back until the main window is free: present, active, not being moved or
// resized by the user, with no modal dialog or popup open. Tries again every delay period for as
// long as it takes, then runs the action once and deletes itself.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class NotAnnoyingMessageTimer : public QObject
{
    Q_OBJECT

public:
    NotAnnoyingMessageTimer(QObject *parent, const QString &name, int delayMs,
                            std::function<void()> action);

private:
    void onTimeout();

    QTimer m_timer;
    QString m_name;
    std::function<void()> m_action;
};
