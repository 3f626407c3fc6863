/*
 * Shows the start-up splash with an endless dot animation and throttles event processing while it
 * is up. showSplash starts the timer that processEvents shares and reads. processEvents does
 * nothing while no splash is visible. Between two passes at least the interval goes by, so
 * frequent calls from start-up work mostly cost a timer check.
 */
#include "app/splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include "orbapplication.h"
#include "tracelogger.h"
#include "widgets/metroprogressbar.h"
#include "windows/orbsplash.h"

namespace {

// About 30 passes a second, however often start-up calls in.
constexpr qint64 pumpIntervalMs = 33;

QElapsedTimer &pumpTimer()
{
    // A function-local static, so both calls share one timer; it stays invalid until showSplash
    // starts it.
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

OrbSplash *Splash::showSplash(int minDurationMs, bool handOver)
{
    TraceLogger trace("Splash::showSplash", QStringLiteral("Show splash"));
    OrbApplication *app = OrbApplication::instance();
    if (!app)
        return nullptr;
    // The transparent caption keeps the framework's "Loading" text out; the bar animates instead.
    OrbSplash *splash = app->showSplash(QStringLiteral(":/splash.svg"), minDurationMs, 0, 0, 0,
                                        QStringLiteral("Segoe UI"), 24, handOver, QPoint(0, 0),
                                        QPoint(40, 124), Qt::transparent, Qt::white);
    if (splash) {
        auto *layout = new QVBoxLayout(splash);
        layout->setContentsMargins(80, 0, 80, 22);
        layout->addStretch();
        auto *progress = new MetroProgressBar(splash);
        progress->setColor(Qt::white);
        progress->setDotRadius(4.25);
        // A range of 0 to 0 puts the bar in its endless busy mode.
        progress->setRange(0, 0);
        layout->addWidget(progress);
    }
    pumpTimer().start();
    return splash;
}

void Splash::processEvents()
{
    if (!isSplashVisible())
        return;
    QElapsedTimer &timer = pumpTimer();
    // A pump that never ran is overdue.
    if (timer.isValid() && timer.elapsed() <= pumpIntervalMs)
        return;
    // User input and socket notifiers are held back, so a pass cannot act on clicks or network
    // activity in the middle of start-up work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    // Restarted after the pass, so the interval counts from its end. With 33 ms, calls at 0, 20
    // and 40 ms after a pass pump only at 40, since 40 > 33.
    timer.start();
}
