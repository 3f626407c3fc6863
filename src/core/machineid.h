// The stable per-machine identifier the usage metrics and the update check carry.
#pragma once

#include <QString>

// 32 lower-case hexadecimal digits, the same on every run on one machine. The raw system id
// never leaves the process: only its salted digest does.
QString stableMachineId();
