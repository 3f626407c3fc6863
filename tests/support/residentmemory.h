// How far the process's resident memory rises while a piece of work runs: what a paint or a
// cache really takes, whatever Qt or the allocator does on the way.
#pragma once

#include <QtGlobal>

#include <functional>

namespace ResidentMemory {

// The peak of the resident memory during work, in bytes above what was resident before it;
// -1 when the system does not tell (no /proc, or a peak that cannot be reset).
qint64 peakGrowth(const std::function<void()> &work);
// What work leaves resident, in bytes above what was resident before it, once the allocator has
// given back what was freed: what the work keeps. -1 when the system does not tell.
qint64 keptGrowth(const std::function<void()> &work);

} // namespace ResidentMemory
