// Scope object that logs entering and leaving an operation and indents the lines logged inside.
#pragma once

#include <QElapsedTimer>
#include <QString>

class TraceLogger
{
public:
    TraceLogger(const char *functionName, const QString &description);
    ~TraceLogger();

    TraceLogger(const TraceLogger &) = delete;
    TraceLogger &operator=(const TraceLogger &) = delete;

private:
    void log(const QString &text) const;

    const char *m_functionName;
    QString m_description;
    QElapsedTimer m_timer;
};
