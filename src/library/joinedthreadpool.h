// A thread pool whose destruction returns only once its threads have ended. Qt's pool threads are
// detached: waitForDone returns when their work is done, while the threads may still be on their
// way out, and a process that ends meanwhile takes them down halfway (LeakSanitizer's tracer
// crashes on such a thread).
#pragma once

#include <QThreadPool>

class JoinedThreadPool : public QThreadPool
{
    Q_OBJECT

public:
    using QThreadPool::QThreadPool;
    // Waits for every queued and running task, then for the threads themselves.
    ~JoinedThreadPool() override;
};
