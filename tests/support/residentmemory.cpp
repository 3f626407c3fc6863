#include "support/residentmemory.h"

#include <QFile>
#include <QRegularExpression>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define RESIDENT_MEMORY_TRIMS
#include <malloc.h>
#endif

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

qint64 ResidentMemory::keptGrowth(const std::function<void()> &work)
{
#ifdef RESIDENT_MEMORY_TRIMS
    malloc_trim(0);
    const qint64 before = statusBytes("VmRSS");
    work();
    malloc_trim(0);
    const qint64 after = statusBytes("VmRSS");
    return before >= 0 && after >= 0 ? after - before : -1;
#else
    // Another allocator (the sanitizer's holds freed blocks back) may keep what was freed
    // resident, which would count as kept.
    work();
    return -1;
#endif
}
