// How a message box writes a path that came from outside (a command line, a second start, a
// folder listing): control characters such as a line break or a tab as visible marks, and a long
// path cut in the middle to its start and its end, so that the box stays on the screen and lays
// out at once whatever the path holds.
#pragma once

#include <QString>

namespace ShownPath {

// Paths up to this many characters show whole; a longer one keeps about half of it at either end.
constexpr int maxLength = 240;

QString of(const QString &path);

} // namespace ShownPath
