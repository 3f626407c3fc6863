#include "library/joinedthreadpool.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWaitCondition>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A thread that is slow to end must not hold up the program's exit for good.
constexpr int endingLimitMs = 2000;

pid_t currentThreadId()
{
    return pid_t(::syscall(SYS_gettid));
}

bool threadExists(pid_t id)
{
    return ::syscall(SYS_tgkill, ::getpid(), id, 0) == 0 || errno != ESRCH;
}

} // namespace

JoinedThreadPool::~JoinedThreadPool()
{
    // One call per thread the pool may hold: each waits until all have told their thread, so no
    // two of them share one and every thread of the pool is named.
    const int count = maxThreadCount();
    QMutex mutex;
    QWaitCondition gathered;
    QVector<pid_t> threads;
    for (int call = 0; call < count; ++call) {
        start([&] {
            QMutexLocker locker(&mutex);
            threads.append(currentThreadId());
            gathered.wakeAll();
            while (threads.size() < count)
                gathered.wait(&mutex);
        });
    }
    waitForDone();
    const QDeadlineTimer deadline(endingLimitMs);
    for (const pid_t thread : qAsConst(threads)) {
        while (threadExists(thread) && !deadline.hasExpired())
            QThread::usleep(50);
    }
}
