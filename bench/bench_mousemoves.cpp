// Mouse-move delivery: synthetic moves over a framework window holding 500 child widgets, through
// OrbApplication::notify (whole-pixel copy plus the hover workaround's widget lookup) next to
// plain QApplication delivery of the same moves to the same widget tree in the same run. Needs an
// X server (xvfb-run -a).
#include <QElapsedTimer>
#include <QGridLayout>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    return 0;
}
