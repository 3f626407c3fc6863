// Time arithmetic of the UI's day-change signal.
#pragma once

#include <QtGlobal>

class QDateTime;

namespace OrbUtils {

// Milliseconds from now to one minute after the next day begins in now's time zone, also on days
// that begin inside a daylight-saving gap; never less than a second, so no clock change makes the
// timer fire in a burst.
qint64 msecsToNextDayChange(const QDateTime &now);

} // namespace OrbUtils
