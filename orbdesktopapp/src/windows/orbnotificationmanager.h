// Short, non-modal notifications in the bottom-right corner of the primary screen: a title, a
// text that may hold links and a close button in a small frameless window. They stack upwards,
// slide in while fading in, stay for the display time (paused while the pointer rests on them)
// and fade out. They never take the focus.
#pragma once

#include <QObject>

class OrbNotificationManager : public QObject
{
    Q_OBJECT

public:
    explicit OrbNotificationManager(QObject *parent = nullptr);
    // Closes the windows still shown.
    ~OrbNotificationManager() override;

    // seconds <= 0 takes the system's display time. Returns the notification's id, unique in the
    // process.
    int showNotification(const QString &title, const QString &text, int seconds);

    // The display time for seconds <= 0: "MessageDuration" of the settings file, in seconds, when
    // it lies in 1..600, else 5000 ms.
    static int systemDisplayTime();

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void clicked(int notificationId);

private:
    class Private;
    Private *d;
};
