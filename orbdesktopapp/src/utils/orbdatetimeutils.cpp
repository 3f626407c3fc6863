#include "utils/orbdatetimeutils.h"

#include <QDateTime>
#include <QTimeZone>

qint64 OrbUtils::msecsToNextDayChange(const QDateTime &now)
{
    constexpr qint64 minimum = 1000;
    const QDate tomorrow = now.date().addDays(1);
    QDateTime next = now;
    next.setDate(tomorrow);
    next.setTime(QTime(0, 1));
    // Where the clocks skip midnight for daylight saving time, 00:01 does not exist that day:
    // the day then changes one minute after its first moment.
    if (!next.isValid()) {
        next = now.timeSpec() == Qt::TimeZone
                       ? tomorrow.startOfDay(now.timeZone())
                       : tomorrow.startOfDay(now.timeSpec(), now.offsetFromUtc());
        next = next.addSecs(60);
    }
    return qMax(now.msecsTo(next), minimum);
}
