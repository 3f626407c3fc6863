// What /proc/<pid>/stat tells of a process.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

struct ProcessStat
{
    QByteArray command;
    // 'T' once a stop signal has taken effect.
    char state = 0;
    qint64 parent = 0;
};

// Empty when the process is gone or the system does not tell.
std::optional<ProcessStat> processStat(qint64 pid);
