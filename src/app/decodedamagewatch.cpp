#include "app/decodedamagewatch.h"

#include <atomic>

namespace {

// The innermost watch of this thread: a decoder on another thread reports to none.
thread_local DecodeDamageWatch *currentDecodeDamageWatch = nullptr;
// The handler that was installed before the outermost watch; every message goes on to it.
std::atomic<QtMessageHandler> decodeDamageNextHandler{nullptr};

// libjpeg's warnings about the coded data itself; its others (an unknown JFIF revision, a
// thumbnail of another size) leave the picture whole.
bool decodeDamageIsReport(const QString &message)
{
    return message.startsWith(QLatin1String("Corrupt JPEG data")) ||
           message.startsWith(QLatin1String("Premature end of JPEG file"));
}

} // namespace

DecodeDamageWatch::DecodeDamageWatch()
    : m_outer(currentDecodeDamageWatch)
{
    m_previousHandler = qInstallMessageHandler(&DecodeDamageWatch::handle);
    if (m_previousHandler != &DecodeDamageWatch::handle)
        decodeDamageNextHandler.store(m_previousHandler);
    currentDecodeDamageWatch = this;
}

DecodeDamageWatch::~DecodeDamageWatch()
{
    currentDecodeDamageWatch = m_outer;
    // The handlers are left as they were found.
    qInstallMessageHandler(m_previousHandler);
}

QString DecodeDamageWatch::report() const
{
    return m_report;
}

void DecodeDamageWatch::handle(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    DecodeDamageWatch *watch = currentDecodeDamageWatch;
    if (watch && type == QtWarningMsg && watch->m_report.isEmpty() && decodeDamageIsReport(message))
        watch->m_report = message;
    // The log still gets every line.
    if (const QtMessageHandler next = decodeDamageNextHandler.load())
        next(type, context, message);
}
