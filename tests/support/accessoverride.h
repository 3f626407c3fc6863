// Lets a test running as root meet file permissions as a user does: while it lives, the calling
// thread works without the capabilities that bypass read, write and search permissions. Does
// nothing for a process that lacks them anyway.
#pragma once

#include <cstdint>

class NoAccessOverride
{
public:
    NoAccessOverride();
    ~NoAccessOverride();

    NoAccessOverride(const NoAccessOverride &) = delete;
    NoAccessOverride &operator=(const NoAccessOverride &) = delete;

private:
    bool m_dropped = false;
    std::uint32_t m_effective = 0;
};
