// Makes writes beyond a size fail while it lives, as a full disk does: the process's file size
// limit is lowered, and the signal that would end the process at the limit is ignored so the
// write reports the error instead.
#pragma once

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_handlerSet = false;
    bool m_active = false;
};
