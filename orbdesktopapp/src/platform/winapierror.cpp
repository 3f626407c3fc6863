/*
 * Reads errno into code before anything else, since the later calls that build the text may change
 * errno.
 */
#include "platform/winapierror.h"

#include <cerrno>
#include <cstring>

QString lastWinApiErrorText()
{
    const int code = errno;
    if (code == 0)
        return QString();
    return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(std::strerror(code))).arg(code);
}
