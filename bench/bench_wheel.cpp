// Smooth wheel scrolling over a scroll area of 2000 rows: wheel events reaching the scroll bar,
// repaints and processor time per notch with OrbWheelAnimator, next to the same area scrolled by
// Qt alone; and how soon the spread steps drain after the event loop was blocked for 100 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

#include "animators/orbwheelanimator.h"

namespace {

constexpr int rowCount = 2000;
constexpr int rowHeight = 24;
constexpr int rounds = 7;
// One notch takes 24 steps of 8 ms.
constexpr int stepMs = 8;
constexpr int stepsPerNotch = 24;

// Paints the rows that an update exposes, as a list view would.
class Rows : public QWidget
{
public:
    Rows() { setFixedSize(380, rowCount * rowHeight); }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter painter(this);
        const int first = event->rect().top() / rowHeight;
        const int last = qMin(rowCount - 1, event->rect().bottom() / rowHeight);
        for (int row = first; row <= last; ++row) {
            const QRect rect(0, row * rowHeight, width(), rowHeight);
            painter.fillRect(rect, row % 2 ? QColor(245, 245, 245) : Qt::white);
            painter.drawText(rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter,
                             QStringLiteral("Row %1").arg(row));
        }
    }
};

// Counts the wheel events that reach the scroll bar and when the last one came.
class BarCounter : public QObject
{
public:
    explicit BarCounter(QScrollBar *bar) { bar->installEventFilter(this); }

    int events = 0;
    QElapsedTimer clock;
    qint64 lastEventMs = 0;
    std::function<void()> onEvent;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel) {
            ++events;
            lastEventMs = clock.elapsed();
            if (onEvent)
                onEvent();
        }
        return false;
    }
};

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void blockEventLoop(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

struct Bench
{
    explicit Bench(bool smooth)
    {
        rows = new Rows;
        area.setWidget(rows);
        area.setGeometry(smooth ? 0 : 420, 0, 400, 600);
        area.show();
        if (!QTest::qWaitForWindowExposed(&area))
            std::fprintf(stderr, "The scroll area was not shown\n");
        if (smooth)
            animator = new OrbWheelAnimator(&area);
        counter = std::make_unique<BarCounter>(area.verticalScrollBar());
    }

    void wheel()
    {
        const QPoint pos = area.viewport()->rect().center();
        QWheelEvent event(pos, area.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area.viewport(), &event);
    }

    // Runs the event loop until every notch is sent and scrolled, then lets the last repaint
    // happen. The loop sleeps in the event dispatcher, so the animator's ticks come on time.
    void waitUntilIdle(const int &sent, int notches)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (sent == notches && !(animator && animator->isScrolling()))
                loop.quit();
        });
        poll.start(2);
        loop.exec();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QScrollArea area;
    Rows *rows;
    OrbWheelAnimator *animator = nullptr;
    std::unique_ptr<BarCounter> counter;
};

struct PerNotch
{
    double events = 0;
    double paints = 0;
    double cpuMs = 0;
};

PerNotch scroll(bool smooth, int notches, int spanMs)
{
    std::vector<PerNotch> runs;
    for (int round = 0; round < rounds; ++round) {
        Bench bench(smooth);
        bench.area.verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        bench.rows->paints = 0;
        const double cpuBefore = processCpuMs();
        int sent = 0;
        for (int i = 0; i < notches; ++i) {
            const int at = notches > 1 ? i * spanMs / (notches - 1) : 0;
            QTimer::singleShot(at, &bench.area, [&] {
                bench.wheel();
                ++sent;
            });
        }
        bench.waitUntilIdle(sent, notches);
        runs.push_back({double(bench.counter->events) / notches,
                        double(bench.rows->paints) / notches,
                        (processCpuMs() - cpuBefore) / notches});
    }
    std::sort(runs.begin(), runs.end(),
              [](const PerNotch &a, const PerNotch &b) { return a.cpuMs < b.cpuMs; });
    return runs[runs.size() / 2];
}

struct Drain
{
    double afterBlockMs = 0;
    double goalMs = 0;
};

// One notch; after its third step the loop is blocked for 100 ms. The goal: the steps left are
// done by the time they were due without the block (or by the first tick after it).
Drain drainAfterBlock()
{
    std::vector<Drain> runs;
    for (int round = 0; round < rounds; ++round) {
        Bench bench(true);
        qint64 blockEnd = -1;
        int stepsBefore = 0;
        bench.counter->onEvent = [&] {
            if (bench.counter->events != 3)
                return;
            QTimer::singleShot(0, [&] {
                stepsBefore = bench.counter->events;
                blockEventLoop(100);
                blockEnd = bench.counter->clock.elapsed();
            });
        };
        bench.counter->clock.start();
        bench.wheel();
        int sent = 1;
        bench.waitUntilIdle(sent, 1);
        const double stepsLeftMs = (stepsPerNotch - stepsBefore) * stepMs;
        runs.push_back({double(bench.counter->lastEventMs - blockEnd),
                        qMax(double(stepMs), stepsLeftMs - 100.0)});
    }
    std::sort(runs.begin(), runs.end(),
              [](const Drain &a, const Drain &b) { return a.afterBlockMs < b.afterBlockMs; });
    return runs[runs.size() / 2];
}

void printRow(const char *name, double ours, double qt)
{
    std::printf("%-40s %10.2f %10.2f %8.2f\n", name, ours, qt, qt > 0 ? ours / qt : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWheelScrollLines(3);

    std::printf("Smooth wheel over %d rows, median of %d runs\n", rowCount, rounds);
    std::printf("%-40s %10s %10s %8s\n", "per notch", "animator", "Qt alone", "ratio");
    const PerNotch oneSmooth = scroll(true, 1, 0);
    const PerNotch oneQt = scroll(false, 1, 0);
    printRow("1 notch: wheel events", oneSmooth.events, oneQt.events);
    printRow("1 notch: repaints", oneSmooth.paints, oneQt.paints);
    printRow("1 notch: processor ms", oneSmooth.cpuMs, oneQt.cpuMs);
    const PerNotch manySmooth = scroll(true, 15, 500);
    const PerNotch manyQt = scroll(false, 15, 500);
    printRow("15 notches in 500 ms: wheel events", manySmooth.events, manyQt.events);
    printRow("15 notches in 500 ms: repaints", manySmooth.paints, manyQt.paints);
    printRow("15 notches in 500 ms: processor ms", manySmooth.cpuMs, manyQt.cpuMs);

    const Drain drain = drainAfterBlock();
    std::printf("\nLoop blocked 100 ms after the 3rd step of a notch:\n");
    std::printf("%-40s %10.1f\n", "drained after the block (ms)", drain.afterBlockMs);
    std::printf("%-40s %10.1f\n", "steps left were due within (ms)", drain.goalMs);
    std::printf("%-40s %10s\n", "goal met",
                drain.afterBlockMs <= drain.goalMs + stepMs ? "yes" : "no");
    return 0;
}
