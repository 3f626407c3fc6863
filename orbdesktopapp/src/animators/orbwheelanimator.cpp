/*
 * Intercepts wheel events on a viewport and turns each notch into a queue entry. The entry's delta
 * is scaled by the system's lines per notch, boosted when notches come quickly and paid out over a
 * fixed number of timer ticks. Each tick of stepTimer sums the due part of every queued notch
 * along a cosine curve. It sends that sum as a synthetic wheel event to the bar of the notch's
 * orientation, or to the other bar if that one cannot move. The last real event supplies position,
 * buttons and modifiers, and the timer runs until the queue drains or stopScroll clears it.
 */
#include "animators/orbwheelanimator.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

class OrbWheelAnimator::Private : public QObject
{
public:
    Private(QObject *viewport, QScrollBar *horizontal, QScrollBar *vertical);

    void addWheel(const QWheelEvent &event);
    void doScroll();

    // The part of a notch's delta that falls due when it has stepsLeft steps left.
    double stepPart(double delta, int stepsLeft) const;
    QScrollBar *targetBar(Qt::Orientation *orientation) const;

    struct Step
    {
        double delta;
        int stepsLeft;
    };

    QObject *viewport;
    QPointer<QScrollBar> horizontalBar;
    QPointer<QScrollBar> verticalBar;
    std::unique_ptr<QWheelEvent> lastWheelEvent;
    QTimer stepTimer;
    QElapsedTimer tickClock;
    int fps = 120;
    int duration = 200;
    bool orientationSwapped = false;
    double acceleration = 2.5;
    // One divided by the platform's wheel scroll lines; with three lines a 120-unit notch becomes
    // 40.
    double stepRatio;
    int totalSteps = 0;
    QList<Step> stepQueue;
    // Times of recent notches, oldest first, trimmed to the acceleration window on each new notch.
    QList<qint64> wheelStamps;
};

namespace {

// Notches within this many milliseconds count towards the acceleration; 15 of them give the
// full acceleration.
constexpr qint64 AccelerationWindowMs = 501;
constexpr double FullAccelerationNotches = 15.0;

Qt::Orientation wheelOrientation(const QPoint &angleDelta)
{
    return qAbs(angleDelta.x()) > qAbs(angleDelta.y()) ? Qt::Horizontal : Qt::Vertical;
}

bool canScroll(const QScrollBar *bar)
{
    return bar && bar->maximum() >= 1;
}

} // namespace

OrbWheelAnimator::Private::Private(QObject *viewport, QScrollBar *horizontal, QScrollBar *vertical)
    : viewport(viewport)
    , horizontalBar(horizontal)
    , verticalBar(vertical)
    , stepRatio(1.0 / QApplication::wheelScrollLines())
{
    connect(&stepTimer, &QTimer::timeout, this, &Private::doScroll);
}

void OrbWheelAnimator::Private::addWheel(const QWheelEvent &event)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    wheelStamps.append(now);
    // The stamp just appended is never older than the window, so the list never empties here.
    while (now - wheelStamps.first() >= AccelerationWindowMs)
        wheelStamps.removeFirst();
    // E.g. 3 notches within the window give 0.2, so the delta grows by 2.5 * 0.2 = 50%; 15 or more
    // give the full 3.5 times.
    const double accelerationRatio = qMin(wheelStamps.size() / FullAccelerationNotches, 1.0);

    lastWheelEvent = std::make_unique<QWheelEvent>(event);
    // With the defaults a notch lasts 200 * 120 / 1000 = 24 ticks, each 1000 / 120 = 8 ms apart.
    totalSteps = duration * fps / 1000;

    const QPoint angle = event.angleDelta();
    double delta = (wheelOrientation(angle) == Qt::Horizontal ? angle.x() : angle.y()) * stepRatio;
    delta += acceleration * delta * accelerationRatio;

    // A fresh burst starts with an invalid clock, so its first tick runs a single pass instead of
    // catching up from a stale time.
    if (stepQueue.isEmpty())
        tickClock.invalidate();
    stepQueue.append({delta, totalSteps});
    // Starting the timer again on every notch also postpones the next tick by a full interval.
    stepTimer.start(1000 / fps);
}

double OrbWheelAnimator::Private::stepPart(double delta, int stepsLeft) const
{
    const double middle = totalSteps / 2.0;
    const double x = qAbs(totalSteps - stepsLeft - middle);
    // Weights follow 1 + cos: zero at the edges and highest mid-way. With 24 steps, stepsLeft 24
    // gives x = 12 and a part of 0, and stepsLeft 12 gives delta / 12. The 24 ticks from 24 down
    // to 1 add up to exactly delta.
    return delta * (std::cos(x * M_PI / middle) + 1.0) / (2.0 * middle);
}

QScrollBar *OrbWheelAnimator::Private::targetBar(Qt::Orientation *orientation) const
{
    // A bar counts only when its maximum is at least 1. If the wanted one cannot scroll, the other
    // is used and orientation is rewritten, so the synthetic event moves along that bar's axis.
    const bool horizontalFirst = *orientation == Qt::Horizontal;
    QScrollBar *first = horizontalFirst ? horizontalBar.data() : verticalBar.data();
    QScrollBar *second = horizontalFirst ? verticalBar.data() : horizontalBar.data();
    if (canScroll(first))
        return first;
    if (canScroll(second)) {
        *orientation = horizontalFirst ? Qt::Vertical : Qt::Horizontal;
        return second;
    }
    return nullptr;
}

void OrbWheelAnimator::Private::doScroll()
{
    if (!lastWheelEvent) {
        stepQueue.clear();
        stepTimer.stop();
        qWarning("Something wrong, null lastWheelEvent");
        return;
    }

    // A late tick catches up with the steps that fell due meanwhile, never with more than a
    // whole notch, so a blocked event loop drains within the remaining steps' time.
    int passes = 1;
    if (tickClock.isValid()) {
        // E.g. a tick 40 ms after the last, at 8 ms intervals, runs 5 passes; the interval is held
        // at 1 or more so the division cannot be by zero.
        const qint64 due = tickClock.elapsed() / qMax(1, stepTimer.interval());
        passes = int(qBound<qint64>(1, due, qMax(1, totalSteps)));
    }

    double sum = 0.0;
    for (int pass = 0; pass < passes; ++pass) {
        for (Step &step : stepQueue) {
            sum += stepPart(step.delta, step.stepsLeft);
            // A step stops counting at 0 and then contributes nothing, so extra passes cannot
            // overpay a notch.
            if (step.stepsLeft > 0)
                --step.stepsLeft;
        }
    }
    // Every notch gets the same step count and older ones have counted down further, so finished
    // entries are always at the front.
    while (!stepQueue.isEmpty() && stepQueue.first().stepsLeft == 0)
        stepQueue.removeFirst();

    Qt::Orientation orientation = wheelOrientation(lastWheelEvent->angleDelta());
    // Swapping applies to the direction taken from the last real event, before the fallback to the
    // other bar.
    if (orientationSwapped)
        orientation = orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    // With neither bar scrollable, the tick's sum is dropped, though its steps are still consumed.
    if (QScrollBar *bar = targetBar(&orientation)) {
        // Held inside int, so that even a flood of extreme notches rounds without overflow.
        const int delta = qRound(qBound<double>(-INT_MAX, sum, INT_MAX));
        const QPoint angle = orientation == Qt::Horizontal ? QPoint(delta, 0) : QPoint(0, delta);
        // The synthetic event has no pixel delta and no scroll phase, only the summed angle delta
        // on one axis.
        QWheelEvent wheel(lastWheelEvent->position(), lastWheelEvent->globalPosition(), QPoint(),
                          angle, lastWheelEvent->buttons(), lastWheelEvent->modifiers(),
                          Qt::NoScrollPhase, false);
        // A handler of the scroll may delete the area, and this object with it.
        QPointer<Private> self = this;
        QCoreApplication::sendEvent(bar, &wheel);
        if (!self)
            return;
    }

    // A drained queue stops the timer; otherwise the clock restarts, so the next tick measures its
    // lateness from now.
    if (stepQueue.isEmpty()) {
        stepTimer.stop();
        tickClock.invalidate();
    } else {
        tickClock.restart();
    }
}

OrbWheelAnimator::OrbWheelAnimator(QAbstractScrollArea *area)
    : OrbWheelAnimator(area->viewport(), area->horizontalScrollBar(), area->verticalScrollBar())
{}

OrbWheelAnimator::OrbWheelAnimator(QWidget *viewport, QScrollBar *horizontal, QScrollBar *vertical)
    : QObject(viewport)
    , d(std::make_unique<Private>(viewport, horizontal, vertical))
{
    // Parented to the viewport, so it is destroyed with it; the filter sees wheel events before
    // the viewport handles them.
    viewport->installEventFilter(this);
}

OrbWheelAnimator::~OrbWheelAnimator()
{
    // Stops the timer and drops the queue before Private goes away.
    if (d->stepTimer.isActive())
        stopScroll();
}

void OrbWheelAnimator::setOrientationSwapped(bool swapped)
{
    d->orientationSwapped = swapped;
}

bool OrbWheelAnimator::isScrolling() const
{
    return d->stepTimer.isActive();
}

void OrbWheelAnimator::stopScroll()
{
    qWarning("STOP SCROLL");
    d->stepTimer.stop();
    d->stepQueue.clear();
}

bool OrbWheelAnimator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || watched != d->viewport)
        return QObject::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    // Without an angle (pixel deltas only, or nothing at all) there is no notch to spread:
    // Qt's own scrolling handles the event.
    if (wheel->angleDelta().isNull())
        return false;
    // Consumed, so the viewport never sees the original event; the bars get only the spread-out
    // steps.
    d->addWheel(*wheel);
    return true;
}
