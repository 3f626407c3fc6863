// Opening times as a user feels them: from the call to the end of the widget's first paint.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

// Milliseconds from open() to the end of the widget's first paint, waiting at most limitMs.
inline double timeToFirstPaint(QWidget *painted, const std::function<void()> &open,
                               int limitMs = 5000)
{
    FirstPaint watcher(painted);
    QElapsedTimer timer;
    timer.start();
    open();
    while (!watcher.painted && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return timer.nsecsElapsed() / 1e6;
}
