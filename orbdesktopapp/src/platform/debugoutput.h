// Debugger output of the log lines; on Linux the process's standard error stream.
#pragma once

#include <QString>

namespace OrbPlatform {

// Writes the text in one piece, so lines of different threads do not mix.
void outputDebugString(const QString &text);

} // namespace OrbPlatform
