/*
 * Removes the two capabilities that bypass file read, write and search permission checks from the
 * calling thread's effective set on construction, and restores the saved set on destruction,
 * through raw capget and capset calls. The destructor acts only when the removal succeeded.
 */
#include "support/accessoverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Both bits are below 32, so they sit in the first of the two data words.
constexpr std::uint32_t accessOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The raw calls act on the calling thread only, which is what a test of the GUI thread wants.
bool accessOverrideGet(__user_cap_data_struct *data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool accessOverrideSet(__user_cap_data_struct *data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}
} // namespace

NoAccessOverride::NoAccessOverride()
{
    // Version 3 of the interface uses two data structs to cover 64 capabilities.
    __user_cap_data_struct data[2] = {};
    if (!accessOverrideGet(data) || !(data[0].effective & accessOverrideBits))
        return;
    m_effective = data[0].effective;
    data[0].effective &= ~accessOverrideBits;
    m_dropped = accessOverrideSet(data);
}

NoAccessOverride::~NoAccessOverride()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2] = {};
    if (accessOverrideGet(data)) {
        data[0].effective = m_effective;
        accessOverrideSet(data);
    }
}
