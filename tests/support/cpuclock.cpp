/*
 * Subtracts two CLOCK_PROCESS_CPUTIME_ID readings and truncates the nanoseconds to whole
 * milliseconds.
 */
#include "support/cpuclock.h"

#include <time.h>

CpuClock::CpuClock()
    : m_start(nowNs())
{}

qint64 CpuClock::elapsedMs() const
{
    return (nowNs() - m_start) / 1000000;
}

qint64 CpuClock::nowNs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}
