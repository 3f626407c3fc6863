// A file path built in a fixed buffer, for code that runs inside a signal handler and so may not
// allocate.
#pragma once

#include <climits>
#include <cstring>

class SignalSafePath
{
public:
    explicit SignalSafePath(const char *start = "") { append(start); }

    // False once the path no longer fits; the path is then unusable.
    bool append(const char *text)
    {
        const size_t length = std::strlen(text);
        if (!m_valid || m_length + length >= sizeof m_text) {
            m_valid = false;
            return false;
        }
        std::memcpy(m_text + m_length, text, length + 1);
        m_length += length;
        return true;
    }

    bool join(const char *name) { return append("/") && append(name); }

    bool isValid() const { return m_valid; }
    const char *path() const { return m_text; }

private:
    char m_text[PATH_MAX] = {};
    size_t m_length = 0;
    bool m_valid = true;
};
