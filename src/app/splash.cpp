#include "app/splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "orbapplication.h"
#include "windows/orbsplash.h"

namespace {

// About 30 passes a second, however often start-up calls in.
constexpr qint64 pumpIntervalMs = 33;

QElapsedTimer &pumpTimer()
{
    static QElapsedTimer timer;
    return timer;
}

bool isSplashVisible()
{
    OrbApplication *app = OrbApplication::instance();
    OrbSplash *splash = app ? app->splash() : nullptr;
    return splash && splash->isVisible();
}

} // namespace

void Splash::processEvents()
{
    if (!isSplashVisible())
        return;
    QElapsedTimer &timer = pumpTimer();
    // A pump that never ran is overdue.
    if (timer.isValid() && timer.elapsed() <= pumpIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    timer.start();
}
