// The test display's window manager held up as on a busy desktop: its process is stopped, so what
// the program and the hand ask of it waits, and it takes all of that at once when it goes on.
#pragma once

#include <QtGlobal>

class StoppedWindowManager
{
public:
    // Stops the manager and waits until it has stopped.
    StoppedWindowManager();
    // The manager goes on at the latest here, so a failing test leaves it running.
    ~StoppedWindowManager();
    StoppedWindowManager(const StoppedWindowManager &) = delete;
    StoppedWindowManager &operator=(const StoppedWindowManager &) = delete;

    // False when no manager runs or it could not be stopped.
    bool isStopped() const { return m_pid > 0; }
    void resume();

private:
    qint64 m_pid = 0;
};
