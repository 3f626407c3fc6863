#include "support/residentmemory.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// A line of /proc/self/status in kilobytes, as bytes; -1 when absent.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

// Lowers the recorded peak to what is resident now.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           clearRefs.write("5") == 1;
}

} // namespace

qint64 ResidentMemory::peakGrowth(const std::function<void()> &work)
{
    const qint64 before = statusBytes("VmRSS");
    const bool reset = before >= 0 && resetPeak();
    work();
    const qint64 peak = statusBytes("VmHWM");
    return reset && peak >= 0 ? qMax<qint64>(0, peak - before) : -1;
}
