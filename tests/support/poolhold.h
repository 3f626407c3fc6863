// Keeps every thread of a pool busy from its construction to its destruction, so no task queued
// meanwhile starts.
#pragma once

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <memory>

class PoolHold
{
public:
    explicit PoolHold(QThreadPool *pool)
        : m_threads(pool->maxThreadCount())
    {
        // The tasks share the semaphores, as they may still be waking when the hold is gone.
        for (int index = 0; index < m_threads; ++index) {
            pool->start(QRunnable::create([gates = m_gates] {
                gates->running.release();
                gates->release.acquire();
            }));
        }
        m_gates->running.acquire(m_threads);
    }
    ~PoolHold() { m_gates->release.release(m_threads); }
    Q_DISABLE_COPY_MOVE(PoolHold)

private:
    struct Gates
    {
        QSemaphore running;
        QSemaphore release;
    };
    const int m_threads;
    const std::shared_ptr<Gates> m_gates = std::make_shared<Gates>();
};
