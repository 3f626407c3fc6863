#include "core/decodedamagewatch.h"

#include <QMutex>
#include <atomic>

namespace {

// The innermost watch of this thread: a decoder on another thread reports to none.
thread_local DecodeDamageWatch *currentDecodeDamageWatch = nullptr;
// Guards the count of living watches and the handler's install and removal, so a watch ending
// on one thread never takes the handler away from one still decoding on another.
QBasicMutex decodeDamageMutex;
int decodeDamageWatchCount = 0;
// The handler found when the first watch began; every message goes on to it.
std::atomic<QtMessageHandler> decodeDamageNextHandler{nullptr};

} // namespace

DecodeDamageWatch::DecodeDamageWatch()
    : m_outer(currentDecodeDamageWatch)
{
    {
        const QMutexLocker lock(&decodeDamageMutex);
        if (decodeDamageWatchCount++ == 0) {
            const QtMessageHandler found = qInstallMessageHandler(&DecodeDamageWatch::handle);
            if (found != &DecodeDamageWatch::handle)
                decodeDamageNextHandler.store(found);
        }
    }
    currentDecodeDamageWatch = this;
}

DecodeDamageWatch::~DecodeDamageWatch()
{
    currentDecodeDamageWatch = m_outer;
    const QMutexLocker lock(&decodeDamageMutex);
    // The handlers are left as the first watch found them.
    if (--decodeDamageWatchCount == 0)
        qInstallMessageHandler(decodeDamageNextHandler.load());
}

QString DecodeDamageWatch::report() const
{
    return m_report;
}

bool DecodeDamageWatch::isDamageReport(const QString &message)
{
    return message.startsWith(QLatin1String("Corrupt JPEG data")) ||
           message.startsWith(QLatin1String("Premature end of JPEG file"));
}

void DecodeDamageWatch::handle(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    DecodeDamageWatch *watch = currentDecodeDamageWatch;
    if (watch && type == QtWarningMsg && watch->m_report.isEmpty() && isDamageReport(message))
        watch->m_report = message;
    // The log still gets every line.
    if (const QtMessageHandler next = decodeDamageNextHandler.load())
        next(type, context, message);
}
