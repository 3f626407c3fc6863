// Paint time of the canvas view while panning a 24-megapixel picture, against the floor Qt itself
// reaches: a plain QGraphicsPixmapItem of the same picture in a plain QGraphicsView.
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLoggingCategory>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "canvas/graphicsviewzoom.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"

namespace {

constexpr QSize benchViewSize(1280, 800);
constexpr int benchFrames = 40;
constexpr int benchRounds = 3;

// A photo-like picture as a JPEG decoder delivers it: smooth gradients with fine texture.
QImage photoLikePicture()
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    return photo;
}

// Moves the view along a fixed path, bouncing off the ends of the scroll ranges.
class PanPath
{
public:
    explicit PanPath(QGraphicsView *view)
        : m_view(view)
    {}

    void step()
    {
        advance(m_view->horizontalScrollBar(), m_dx);
        advance(m_view->verticalScrollBar(), m_dy);
    }

private:
    static void advance(QScrollBar *bar, int &delta)
    {
        if (bar->maximum() == bar->minimum())
            return;
        int next = bar->value() + delta;
        if (next > bar->maximum() || next < bar->minimum()) {
            delta = -delta;
            next = bar->value() + delta;
        }
        bar->setValue(next);
    }

    QGraphicsView *m_view;
    int m_dx = 37;
    int m_dy = 23;
};

using ZoomTo = std::function<void(double)>;

struct FrameTimes
{
    double first;   // the first frame at a new zoom, which pays for any per-zoom cache
    double panning; // every further frame while panning
};

double millisecondsSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Frames painted as the view paints itself, into an image so the screen transfer stays out;
// best of several rounds.
FrameTimes frameTimes(QGraphicsView *view, const ZoomTo &zoomTo, double scale)
{
    QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    FrameTimes best{0, 0};
    for (int round = 0; round < benchRounds; ++round) {
        // A slightly other zoom first, so the timed frame is a fresh zoom every round.
        zoomTo(scale * 1.05);
        view->viewport()->render(&frame);
        zoomTo(scale);
        QElapsedTimer timer;
        timer.start();
        view->viewport()->render(&frame);
        const double first = millisecondsSince(timer);

        PanPath path(view);
        timer.restart();
        for (int i = 0; i < benchFrames; ++i) {
            path.step();
            view->viewport()->render(&frame);
        }
        const double panning = millisecondsSince(timer) / benchFrames;
        best = round == 0
                       ? FrameTimes{first, panning}
                       : FrameTimes{std::min(best.first, first), std::min(best.panning, panning)};
        QCoreApplication::processEvents();
    }
    return best;
}

void showView(QGraphicsView *view)
{
    view->resize(benchViewSize);
    view->show();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The scene logs every property and rect change; the figures are what this prints.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const QImage picture = photoLikePicture();

    WorkplaceView canvas;
    RenderEngine engine(nullptr);
    canvas.setRenderEngine(&engine);
    auto *rootObject = new GraphicsObject(GraphicsObject::Root, QStringLiteral("Root"));
    rootObject->setValue(PropertyKey::Image, picture);
    rootObject->setValue(PropertyKey::Resolution, picture.size());
    engine.newProject(rootObject);
    auto *zoom = new GraphicsViewZoom(&canvas);
    zoom->setMinScale(0.05);
    zoom->setMaxScale(10);
    showView(&canvas);

    QGraphicsScene plainScene;
    plainScene.addItem(new QGraphicsPixmapItem(QPixmap::fromImage(picture)));
    QGraphicsView plainView(&plainScene);
    plainView.setSceneRect(engine.sceneRect());
    showView(&plainView);

    std::printf("6000x4000 picture in a %dx%d view, ms per frame; floor: a plain pixmap item in a "
                "plain view\n",
                benchViewSize.width(), benchViewSize.height());
    const ZoomTo zoomCanvas = [zoom](double scale) {
        zoom->setScale(scale);
    };
    const ZoomTo zoomPlainView = [&plainView](double scale) {
        plainView.resetTransform();
        plainView.scale(scale, scale);
    };
    for (const double scale : {1.0, 0.25, 0.05}) {
        const FrameTimes ours = frameTimes(&canvas, zoomCanvas, scale);
        const FrameTimes floor = frameTimes(&plainView, zoomPlainView, scale);
        std::printf("zoom %4.2f panning: canvas %7.3f  floor %7.3f  ratio %5.2fx   "
                    "first frame: canvas %8.3f  floor %8.3f\n",
                    scale, ours.panning, floor.panning, ours.panning / floor.panning, ours.first,
                    floor.first);
    }
    return 0;
}
