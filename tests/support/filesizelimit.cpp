/*
 * The constructor saves the current limit, ignores SIGXFSZ and lowers only the soft limit. The
 * destructor undoes only the steps that succeeded, as recorded in m_active and m_handlerSet.
 */
#include "support/filesizelimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // If the limit cannot be read, nothing is changed and isActive stays false.
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_handlerSet = m_previousHandler != SIG_ERR;
    rlimit lowered = m_previous;
    // Only the soft limit is lowered; the hard limit stays as it was, so the old soft limit can be
    // set again.
    lowered.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_previous);
    if (m_handlerSet)
        std::signal(SIGXFSZ, m_previousHandler);
}

bool FileSizeLimit::isActive() const
{
    return m_active;
}
