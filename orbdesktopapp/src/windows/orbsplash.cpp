/*
 * Drives the splash with one single-shot timer that is restarted after each tick. Each tick
 * rebuilds the dotted progress text, repaints, and checks whether the minimum duration has passed.
 * The first tick past that point decides how the splash ends: it closes when no main window is
 * wanted, hands over to a main window that already exists, or keeps ticking until
 * setMainWindowIsReady reports one. The splash deletes itself when closed.
 */
#include "windows/orbsplash.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "orbui.h"
#include "windows/orbwindow.h"

class OrbSplash::Private
{
public:
    void tick();
    // False once the splash has finished: no further tick then.
    bool onMinDurationReached();
    void finishWith(OrbWindow *window);

    QPointer<OrbSplash> q;
    QString progressText;
    QColor textColor;
    QRect textRect;
    QString versionText;
    QColor versionColor;
    QRect versionRect;
    QTimer tickTimer;
    QElapsedTimer elapsed;
    int tickInterval = 0;
    int minDuration = 0;
    int firstDotCount = 0;
    int maxDotCount = 0;
    // The number of dots the next tick draws. With first 1 and max 3 the text runs "Loading.",
    // "Loading..", "Loading...", then back to one dot.
    int dotCount = 0;
    bool showMainWindow = false;
    bool minDurationReached = false;
};

void OrbSplash::Private::tick()
{
    // qMax keeps a negative firstDotCount from giving a negative repeat count.
    progressText = QCoreApplication::translate("Application", "Loading%1")
                           .arg(QString(qMax(0, dotCount), QLatin1Char('.')));
    if (++dotCount > maxDotCount)
        dotCount = firstDotCount;
    // repaint draws immediately instead of queueing an update.
    q->repaint();
    // minDurationReached makes this check fire once; after that, ticks only animate.
    if (elapsed.elapsed() >= minDuration && !minDurationReached) {
        minDurationReached = true;
        if (!onMinDurationReached())
            return;
    }
    // Restarted by hand rather than repeating, so no tick follows a close or a finish.
    tickTimer.start(tickInterval);
}

void OrbSplash::Private::finishWith(OrbWindow *window)
{
    tickTimer.stop();
    OrbWindow::showWithStrategy(window, OrbWindow::NoChange);
    // The splash closes through finish once the main window is shown.
    q->finish(window);
}

bool OrbSplash::Private::onMinDurationReached()
{
    if (!showMainWindow) {
        qInfo() << "Splash min wait time is reached and app is ready. No need to show mainwindow, "
                   "simply close splash";
        tickTimer.stop();
        q->close();
        return false;
    }
    qInfo() << "Splash min wait time is reached and app is ready. Show existing mainWindow or "
               "create it";
    OrbUi *ui = OrbUi::instance();
    if (OrbWindow *window = ui ? ui->mainWindow() : nullptr) {
        qInfo().noquote() << "Main window already exists. Finish splash using"
                          << orbWindowLogName(window);
        // A window that came up early (a picture handed over by a second start) and was closed
        // since stays closed: the user's close must not be undone by the splash's timer.
        if (window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            tickTimer.stop();
            q->close();
        } else {
            finishWith(window);
        }
        return false;
    }
    qInfo() << "Main window still not exists";
    // No main window yet, so ticking continues and setMainWindowIsReady ends the splash.
    return true;
}

OrbSplash::OrbSplash(QRect screenGeometry, QPixmap pixmap, QString version, int minDurationMs,
                     int tickIntervalMs, int firstDotCount, int maxDotCount, bool showMainWindow,
                     QPoint textOffset, QPoint versionOffset, QColor textColor, QColor versionColor)
    : QSplashScreen(pixmap)
    , d(std::make_unique<Private>())
{
    d->q = this;
    QScreen *screen = nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The screen holding the centre of the requested geometry sets the scale; without such a
    // screen, the primary screen's available area replaces the geometry.
    for (QScreen *candidate : screens) {
        if (candidate->availableGeometry().contains(screenGeometry.center())) {
            screen = candidate;
            break;
        }
    }
    double ratio = 1.0;
    if (screen) {
        ratio = screen->devicePixelRatio();
    } else if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screenGeometry = primary->availableGeometry();
        ratio = primary->devicePixelRatio();
    }
    // The pixmap's size in logical pixels: a 1000x600 pixmap at ratio 2 gives a 500x300 area.
    const QRect area =
            QRectF(0, 0, pixmap.width() / ratio, pixmap.height() / ratio).toAlignedRect();

    d->textColor = textColor.isValid() ? textColor : QColor(Qt::white);
    if (textOffset.isNull())
        textOffset = QPoint(105, 46);
    // The progress rect starts textOffset.x in from the left edge and ends textOffset.y above the
    // bottom, and the text is drawn at its bottom-left.
    d->textRect = area.adjusted(textOffset.x(), 0, 0, -textOffset.y());
    d->versionText = QStringLiteral("v%1").arg(version);
    d->versionColor = versionColor.isValid() ? versionColor : QColor(Qt::white);
    if (versionOffset.isNull())
        versionOffset = QPoint(20, 20);
    // The version is drawn at the bottom-right, versionOffset in from the right and bottom edges.
    d->versionRect = area.adjusted(0, 0, -versionOffset.x(), -versionOffset.y());

    d->tickInterval = tickIntervalMs;
    d->minDuration = minDurationMs;
    d->firstDotCount = firstDotCount;
    d->maxDotCount = maxDotCount;
    d->dotCount = firstDotCount;
    d->showMainWindow = showMainWindow;

    d->elapsed.start();
    d->tickTimer.setSingleShot(true);
    // The first tick runs on the next loop turn; later ticks are spaced by tickInterval.
    d->tickTimer.start(0);
    // Closing deletes the splash, so nothing may use it after a close or a finish.
    setAttribute(Qt::WA_DeleteOnClose);
    // An invalid geometry leaves the splash where QSplashScreen placed it.
    if (screenGeometry.isValid()) {
        QRect rect = geometry();
        rect.moveCenter(screenGeometry.center());
        move(rect.topLeft());
    }
    // Connecting after start is enough, because the timeout cannot fire before control returns to
    // the event loop.
    connect(&d->tickTimer, &QTimer::timeout, this, [this] { d->tick(); });
}

OrbSplash::~OrbSplash() = default;

void OrbSplash::setMainWindowIsReady(OrbWindow *mainWindow)
{
    // Before the minimum time the tick that reaches it finds the main window itself.
    if (!d->minDurationReached)
        return;
    qInfo().noquote() << "Main window was created. Finish splash using"
                      << orbWindowLogName(mainWindow);
    // A null window means none will come, so the splash just closes.
    if (mainWindow) {
        d->finishWith(mainWindow);
    } else {
        d->tickTimer.stop();
        close();
    }
}

QString OrbSplash::progressText() const
{
    return d->progressText;
}

QRect OrbSplash::textRect() const
{
    return d->textRect;
}

QRect OrbSplash::versionRect() const
{
    return d->versionRect;
}

void OrbSplash::drawContents(QPainter *painter)
{
    // A fully transparent colour suppresses that text.
    if (d->textColor.alpha() > 0) {
        painter->setPen(d->textColor);
        painter->drawText(d->textRect, Qt::AlignLeft | Qt::AlignBottom, d->progressText);
    }
    if (d->versionColor.alpha() > 0) {
        painter->setPen(d->versionColor);
        painter->drawText(d->versionRect, Qt::AlignRight | Qt::AlignBottom, d->versionText);
    }
}
