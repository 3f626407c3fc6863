#include "support/stoppedwindowmanager.h"

#include <QFile>
#include <QTest>
#include <csignal>

#include "support/windowmanager.h"

namespace {

// The state letter of /proc/<pid>/stat: 'T' once a stop signal has taken effect.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

} // namespace

StoppedWindowManager::StoppedWindowManager()
{
    const qint64 pid = WindowManager::processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return;
    m_pid = pid;
    // The signal takes effect once the kernel next runs the process, late on a busy machine.
    if (!QTest::qWaitFor([pid] { return processState(pid) == 'T'; }, 10000))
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
