/*
 * Writes the text's UTF-8 bytes to standard error with raw write. It loops over partial writes and
 * retries after EINTR, and any other failure or zero-byte write drops the rest without notice.
 */
#include "platform/debugoutput.h"

#include <QByteArray>
#include <cerrno>
#include <unistd.h>

namespace OrbPlatform {

void outputDebugString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

} // namespace OrbPlatform
