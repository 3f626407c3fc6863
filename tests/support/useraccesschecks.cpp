#include "support/useraccesschecks.h"

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
constexpr uid_t nobodyUid = 65534;
constexpr long unchangedUid = -1;
} // namespace

// The raw calls act on the calling thread only; the C library's would change every thread.
UserAccessChecks::UserAccessChecks()
{
    if (getuid() == 0)
        m_changed = syscall(SYS_setresuid, long(nobodyUid), unchangedUid, unchangedUid) == 0;
}

UserAccessChecks::~UserAccessChecks()
{
    if (m_changed)
        syscall(SYS_setresuid, 0L, unchangedUid, unchangedUid);
}
