// The canvas pipette over a 6000x4000 picture: the cost of one 10 ms tick of the magnifier
// beside a plain QGraphicsScene::render of the same 11x11 region (no checkerboard switch, no
// background invalidation), the canvas frame time while picking beside the frame time without
// it, and the process's CPU share while the pipette runs beside an idle event loop.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "widgets/pipettedialog.h"
#include "widgets/pipettepreview.h"

namespace {

constexpr int pipetteBenchRounds = 5;
constexpr int pipetteBenchTicks = 100;
constexpr int pipetteBenchLoopMs = 2000;

QImage photoLikePicture(const QSize &size)
{
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    return photo;
}

// Best of the rounds, in milliseconds per call.
double perCall(const std::function<void()> &work, int calls)
{
    double best = 1e300;
    for (int round = 0; round < pipetteBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            work();
        best = std::min(best, timer.nsecsElapsed() / 1e6 / calls);
    }
    return best;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU time over wall time while the event loop runs for a while.
double cpuShareOfLoop()
{
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(pipetteBenchLoopMs, &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The document's progress lines would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    WorkplaceView *view = WorkplaceView::instance();
    Document document;
    document.createRenderEngine(view);
    document.createProject(QStringLiteral("/tmp/bench_pipette.png"),
                           photoLikePicture(QSize(6000, 4000)), false);
    view->resize(1200, 800);
    view->show();
    QApplication::processEvents();
    RenderEngine *engine = view->renderEngine();
    const QPoint centre = view->viewport()->rect().center();
    QCursor::setPos(view->viewport()->mapToGlobal(centre));

    PipetteDialog pipette;
    PipettePreview *preview = pipette.preview();
    const QPoint scenePoint = view->mapToScene(centre).toPoint();
    const QRect sampleRect(scenePoint - QPoint(5, 5), QSize(11, 11));

    const double tick = perCall([&] { preview->updateFromCursor(); }, pipetteBenchTicks);
    QImage sample(11, 11, QImage::Format_ARGB32);
    const double plain = perCall(
            [&] {
                sample.fill(Qt::transparent);
                QPainter painter(&sample);
                engine->render(&painter, QRectF(sample.rect()), sampleRect, Qt::IgnoreAspectRatio);
            },
            pipetteBenchTicks);

    const double frameIdle = perCall([&] { view->viewport()->repaint(); }, 20);
    const double framePicking = perCall(
            [&] {
                preview->updateFromCursor();
                view->viewport()->repaint();
            },
            20);

    const double idleShare = cpuShareOfLoop();
    pipette.start();
    const double pickingShare = cpuShareOfLoop();
    pipette.stop();

    std::printf("pipette tick (6000x4000 scene):      %8.3f ms\n", tick);
    std::printf("plain scene render of 11x11:         %8.3f ms   ratio %.2f\n", plain,
                tick / plain);
    std::printf("canvas frame, not picking:           %8.3f ms\n", frameIdle);
    std::printf("canvas frame + tick while picking:   %8.3f ms   ratio %.2f\n", framePicking,
                framePicking / frameIdle);
    std::printf("CPU share, idle loop:                %8.1f %%\n", idleShare * 100);
    std::printf("CPU share while picking (10 ms tick):%8.1f %%\n", pickingShare * 100);
    return 0;
}
