// Runs work once no modal window is up and no hold is on: at once when none is and nothing waits,
// otherwise in the order given after the last modal window has closed and the code that ran it
// has gone on, or once the hold is released.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class ModalWait : public QObject
{
public:
    explicit ModalWait(QObject *parent = nullptr);

    void run(std::function<void()> work);
    // From hold until release no work runs; release runs what waits unless a modal window is up.
    void hold();
    void release();
    // Whether work waits for a modal window to close or for the release.
    bool hasWaiting() const { return !m_waiting.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runWaiting();
    // Follows the modal window until it hides or goes; null stops following.
    void watch(QWidget *modal);
    void runWaitingLater();

    QList<std::function<void()>> m_waiting;
    QPointer<QWidget> m_watched;
    bool m_running = false;
    bool m_held = false;
};
