/*
 * Draws the normal bar while the range is non-empty and, when maximum equals minimum, a row of
 * dots moving left to right. The first busy paint starts a frame timer and a clock; each tick only
 * calls update, and each paint places every dot from the clock alone, so no position is kept
 * between frames. The timer stops at the first paint after the range becomes non-empty.
 */
#include "widgets/metroprogressbar.h"

#include <algorithm>
#include <cmath>

#include <QBasicTimer>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimerEvent>

namespace {

// Far beyond any screen, and small enough that twice it still fits an int.
constexpr double kLargestRadius = 1000.0;

QEasingCurve dotEasing()
{
    // The dots rush in, crawl through the middle and rush out.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.05, 0.47), QPointF(0.05, 0.47), QPointF(0.5, 0.5));
    curve.addCubicBezierSegment(QPointF(0.95, 0.53), QPointF(0.95, 0.53), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

class MetroProgressBar::Private
{
public:
    QColor dotColor = QColor(0, 120, 215);
    double dotRadius = 2.0;
    int framesPerSecond = 60;
    int travelTime = 3000;
    int pauseTime = 500;
    int dotDelay = 250;
    int dotSpacing = 10;
    int dotCount = 5;
    QEasingCurve easing = dotEasing();
    QBasicTimer frameTimer;
    QElapsedTimer clock;
};

MetroProgressBar::MetroProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , d(std::make_unique<Private>())
{}

MetroProgressBar::~MetroProgressBar() = default;

void MetroProgressBar::setColor(const QColor &color)
{
    d->dotColor = color;
}

void MetroProgressBar::setDotRadius(double radius)
{
    // A negative or not-a-number radius draws nothing rather than sizing the bar by garbage.
    d->dotRadius = radius > 0.0 ? std::min(radius, kLargestRadius) : 0.0;
    // A radius of 2.5 gives a fixed height of 5 pixels.
    setFixedHeight(int(std::ceil(2.0 * d->dotRadius)));
}

bool MetroProgressBar::isAnimating() const
{
    return d->frameTimer.isActive();
}

void MetroProgressBar::paintEvent(QPaintEvent *event)
{
    if (maximum() != minimum()) {
        d->frameTimer.stop();
        QProgressBar::paintEvent(event);
        return;
    }
    if (!d->frameTimer.isActive()) {
        d->clock.start();
        // At the default 60 frames per second the interval is 1000 / 60 = 16 ms.
        d->frameTimer.start(1000 / d->framesPerSecond, this);
    }

    // Distance outside each edge where dots wait: 10 × 5 = 50 by default, or the radius if that is
    // larger.
    const double travel = std::max(double(d->dotSpacing * d->dotCount), d->dotRadius);
    const double w = width();
    // One cycle is travel plus pause, 3500 ms by default.
    const double t = double(d->clock.elapsed() % (d->pauseTime + d->travelTime));
    // Time each dot takes to cross: 3000 − 5 × 250 = 1750 ms, so the last dot, starting at 1000
    // ms, is through at 2750.
    const double crossing = d->travelTime - d->dotCount * d->dotDelay;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(d->dotColor);
    for (int i = 0; i < d->dotCount; ++i) {
        // Dot i starts i × dotDelay later; valueForProgress clamps progress outside 0 to 1, so a
        // dot waits off the left edge before its start and off the right edge after. At t = 1375,
        // dot 2 has progress 0.5.
        const double progress = (t - i * d->dotDelay) / crossing;
        const double u = d->easing.valueForProgress(progress);
        // Each dot trails the one before by dotSpacing; with u = 0.5 and width w, dot 2 is at w /
        // 2 − 20.
        const QPointF centre(-travel + (w + 2.0 * travel) * u - i * d->dotSpacing, height() * 0.5);
        painter.drawEllipse(centre, d->dotRadius, d->dotRadius);
    }
}

void MetroProgressBar::timerEvent(QTimerEvent *event)
{
    // Only the frame timer repaints; other timers go to QProgressBar.
    if (event->timerId() == d->frameTimer.timerId())
        update();
    else
        QProgressBar::timerEvent(event);
}
