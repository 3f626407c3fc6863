// Text of the last system error for log lines: errno and its message stand in for the Win32
// last-error code.
#pragma once

#include <QString>

// Empty when errno is 0, else "<message> (<code>)".
QString lastWinApiErrorText();
