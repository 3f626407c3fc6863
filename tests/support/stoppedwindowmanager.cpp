#include "support/stoppedwindowmanager.h"

#include <QTest>
#include <csignal>

#include "support/processstat.h"
#include "support/windowmanager.h"

StoppedWindowManager::StoppedWindowManager()
{
    const qint64 pid = WindowManager::processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return;
    m_pid = pid;
    // The signal takes effect once the kernel next runs the process, late on a busy machine.
    const auto stopped = [pid] {
        const std::optional<ProcessStat> stat = processStat(pid);
        return stat && stat->state == 'T';
    };
    if (!QTest::qWaitFor(stopped, 10000))
        resume();
}

StoppedWindowManager::~StoppedWindowManager()
{
    resume();
}

void StoppedWindowManager::resume()
{
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
    m_pid = 0;
}
