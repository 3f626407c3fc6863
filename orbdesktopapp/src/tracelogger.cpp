/*
 * Logs an "Entering" line and ">" on construction and "<" plus a "Leaving" line with the elapsed
 * milliseconds on destruction, each at info level under the traced function's name.
 */
#include "tracelogger.h"

#include <QDebug>

TraceLogger::TraceLogger(const char *functionName, const QString &description)
    : m_functionName(functionName)
    , m_description(QString(description).remove(QStringLiteral("__thiscall ")))
{
    m_timer.start();
    log(QStringLiteral("Entering '%1'").arg(m_description));
    log(QStringLiteral(">"));
}

TraceLogger::~TraceLogger()
{
    log(QStringLiteral("<"));
    log(QStringLiteral("Leaving '%1'. Elapsed time: %2")
                .arg(m_description, QString::number(m_timer.elapsed())));
}

void TraceLogger::log(const QString &text) const
{
    // The line carries the traced function's name, not this class's.
    QMessageLogger(nullptr, 0, m_functionName).info().noquote() << text;
}
