#include "support/processstat.h"

#include <QFile>
#include <QList>

std::optional<ProcessStat> processStat(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (command) state ppid ...": the command may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() < 2 || rest.at(0).size() != 1)
        return std::nullopt;
    return ProcessStat{line.mid(open + 1, close - open - 1), rest.at(0).at(0),
                       rest.at(1).toLongLong()};
}
