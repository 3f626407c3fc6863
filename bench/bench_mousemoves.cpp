// Mouse-move delivery: synthetic moves over a framework window holding 500 child widgets, through
// OrbApplication::notify (whole-pixel copy plus the hover workaround's widget lookup) next to
// plain QApplication delivery of the same moves to the same widget tree in the same run. Also the
// time from a worker thread's OrbUi::messageBox call to the box's first paint, next to the same
// call made on the GUI thread. Needs an X server (xvfb-run -a).
#include <QElapsedTimer>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "orbapplication.h"
#include "orbui.h"
#include "widgets/orbwidget.h"
#include "windows/orbwindow.h"

namespace {

constexpr int columns = 25;
constexpr int rows = 20;
constexpr int cell = 20;
constexpr int moveCount = 10000;
constexpr int rounds = 5;

// Each move lands on a fractional position, walking the grid so that it crosses a child
// widget every few steps.
std::vector<QPointF> movePath(const QPoint &origin)
{
    std::vector<QPointF> path;
    path.reserve(moveCount);
    for (int i = 0; i < moveCount; ++i) {
        const double x = (i * 7.3);
        const double y = (i / 71) * 3.7;
        path.emplace_back(origin.x() + std::fmod(x, columns * cell - 1) + 0.4,
                          origin.y() + std::fmod(y, rows * cell - 1) + 0.6);
    }
    return path;
}

template <typename Deliver>
double microsecondsPerMove(QWindow *window, const std::vector<QPointF> &path, Deliver deliver)
{
    QElapsedTimer timer;
    timer.start();
    for (const QPointF &pos : path) {
        QMouseEvent move(QEvent::MouseMove, pos, pos, window->mapToGlobal(pos.toPoint()),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        deliver(window, &move);
    }
    return timer.nsecsElapsed() / 1e3 / path.size();
}

// Milliseconds from the call to the end of the box's first paint; the box is then answered.
class FirstBoxPaint : public QObject
{
public:
    FirstBoxPaint() { qApp->installEventFilter(this); }
    ~FirstBoxPaint() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && ms < 0 &&
            watched->objectName() == QLatin1String("OrbMessageBox")) {
            ms = timer.nsecsElapsed() / 1e6;
            auto *box = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        }
        return false;
    }

    QElapsedTimer timer;
    double ms = -1;
};

double messageBoxFirstPaint(bool fromWorker)
{
    FirstBoxPaint paint;
    auto ask = [] {
        OrbUi::instance()->messageBox(QStringLiteral("A question from the bench"));
    };
    paint.timer.start();
    if (fromWorker) {
        std::unique_ptr<QThread> worker(QThread::create(ask));
        worker->start();
        while (!worker->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worker->wait();
    } else {
        ask();
    }
    return paint.ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    OrbApplication app(argc, argv);
    OrbUi::instance();

    OrbWindow window(OrbWindow::TitleBar);
    auto *grid = new QGridLayout(window.centralWidget());
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *child = new OrbWidget;
            child->setFixedSize(cell, cell);
            child->setMouseTracking(true);
            grid->addWidget(child, row, column);
        }
    }
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();

    QWindow *handle = window.windowHandle();
    const std::vector<QPointF> path =
            movePath(window.centralWidget()->mapTo(&window, QPoint(0, 0)));
    std::vector<double> ours;
    std::vector<double> plain;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(microsecondsPerMove(handle, path, [&](QObject *receiver, QEvent *event) {
            app.QApplication::notify(receiver, event);
        }));
        ours.push_back(microsecondsPerMove(handle, path, [&](QObject *receiver, QEvent *event) {
            app.notify(receiver, event);
        }));
    }
    const double oursBest = *std::min_element(ours.begin(), ours.end());
    const double plainBest = *std::min_element(plain.begin(), plain.end());
    std::printf("mouse moves over %d widgets, %d moves, best of %d rounds\n", rows * columns,
                moveCount, rounds);
    std::printf("  OrbApplication::notify   %8.2f us/move\n", oursBest);
    std::printf("  QApplication::notify     %8.2f us/move\n", plainBest);
    std::printf("  ratio                    %8.2fx (goal: at most 2x)\n", oursBest / plainBest);

    constexpr int boxRuns = 9;
    std::vector<double> worker;
    std::vector<double> gui;
    for (int run = 0; run < boxRuns; ++run) {
        worker.push_back(messageBoxFirstPaint(true));
        gui.push_back(messageBoxFirstPaint(false));
    }
    std::printf("message box, call to first paint, median of %d\n", boxRuns);
    std::printf("  from a worker thread     %8.2f ms\n", median(worker));
    std::printf("  on the GUI thread        %8.2f ms\n", median(gui));
    std::printf("  ratio                    %8.2fx\n", median(worker) / median(gui));
    return 0;
}
