// Paint time of the canvas view while panning a 24-megapixel picture, against the floor Qt itself
// reaches: a plain QGraphicsPixmapItem of the same picture in a plain QGraphicsView. Then an added
// picture of that size with a drop shadow, against the same picture without its shadow: repaints
// that show nothing new and pans, at zooms where the item is larger than the view.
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
#include "graphics/graphicsimageitem.h"
#include "graphics/shadow.h"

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

    // False when the view could not move: a frame that pans nothing measures nothing.
    bool step()
    {
        const bool horizontal = advance(m_view->horizontalScrollBar(), m_dx);
        const bool vertical = advance(m_view->verticalScrollBar(), m_dy);
        return horizontal || vertical;
    }

private:
    static bool advance(QScrollBar *bar, int &delta)
    {
        if (bar->maximum() == bar->minimum())
            return false;
        int next = bar->value() + delta;
        if (next > bar->maximum() || next < bar->minimum()) {
            delta = -delta;
            next = bar->value() + delta;
        }
        const int before = bar->value();
        bar->setValue(next);
        return bar->value() != before;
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

// Milliseconds of a run of repaints: per repaint, and the slowest one.
struct Repaints
{
    double mean;
    double slowest;
};

Repaints timedRepaints(const std::function<void()> &repaint)
{
    Repaints times{0, 0};
    for (int i = 0; i < benchFrames; ++i) {
        QElapsedTimer timer;
        timer.start();
        repaint();
        const double ms = millisecondsSince(timer);
        times.mean += ms / benchFrames;
        times.slowest = std::max(times.slowest, ms);
    }
    return times;
}

Repaints fasterOf(const Repaints &a, const Repaints &b)
{
    return {std::min(a.mean, b.mean), std::min(a.slowest, b.slowest)};
}

struct StillAndPan
{
    Repaints still; // repaints of the whole view that show nothing new
    Repaints spot;  // a 16 x 16 spot repainted, as hovering a handle does
    Repaints pan;   // frames of a pan
    int panned;     // pan frames that moved the view
};

// Repaints once the zoom is set and painted, best of several rounds.
StillAndPan stillAndPan(QGraphicsView *view, const ZoomTo &zoomTo, double scale)
{
    QWidget *viewport = view->viewport();
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const QRegion spot(QRect(viewport->width() / 2, viewport->height() / 2, 16, 16));
    StillAndPan best{};
    for (int round = 0; round < benchRounds; ++round) {
        zoomTo(scale * 1.05);
        viewport->render(&frame);
        zoomTo(scale);
        view->centerOn(view->sceneRect().center());
        viewport->render(&frame);
        StillAndPan run{};
        run.still = timedRepaints([&] { viewport->render(&frame); });
        run.spot = timedRepaints(
                [&] { viewport->render(&frame, spot.boundingRect().topLeft(), spot); });
        PanPath path(view);
        run.pan = timedRepaints([&] {
            run.panned += path.step() ? 1 : 0;
            viewport->render(&frame);
        });
        best = round == 0 ? run
                          : StillAndPan{fasterOf(best.still, run.still),
                                        fasterOf(best.spot, run.spot), fasterOf(best.pan, run.pan),
                                        std::min(best.panned, run.panned)};
        QCoreApplication::processEvents();
    }
    return best;
}

void printShadowRow(double scale, const char *name, double ours, double reference, const char *goal)
{
    std::printf("zoom %4.2f  %-22s shadow %8.3f  reference %8.3f  ratio %6.2fx  goal %s\n", scale,
                name, ours, reference, ours / reference, goal);
}

// The same picture added over the canvas's own with a drop shadow, against the same item without
// its shadow, at zooms where the item is larger than the view.
void benchShadowedPicture(WorkplaceView *canvas, RenderEngine *engine, const ZoomTo &zoomTo,
                          const QImage &picture)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    object->setValue(PropertyKey::Image, picture);
    object->setValue(PropertyKey::Opacity, 100);
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::RectangleShape));
    engine->addGraphicsItem(new GraphicsImageItem(object, nullptr));
    Shadow::Data shadow;
    const auto setShadow = [&](bool enabled) {
        shadow.enabled = enabled;
        object->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
        QCoreApplication::processEvents();
    };

    std::printf("\n6000x4000 picture item with a drop shadow (blur %d, offset 8,8) in the %dx%d "
                "view, ms per repaint; reference: the same item without its shadow\n",
                shadow.blurRadius, benchViewSize.width(), benchViewSize.height());
    double worstStill = 0;
    double worstPan = 0;
    bool measuredAll = true;
    for (const double scale : {0.25, 1.0, 2.0, 4.0}) {
        setShadow(true);
        const StillAndPan ours = stillAndPan(canvas, zoomTo, scale);
        setShadow(false);
        const StillAndPan reference = stillAndPan(canvas, zoomTo, scale);
        printShadowRow(scale, "still frame", ours.still.mean, reference.still.mean, "<= 2x");
        printShadowRow(scale, "16x16 spot", ours.spot.mean, reference.spot.mean, "<= 2x");
        printShadowRow(scale, "pan, per frame", ours.pan.mean, reference.pan.mean, "<= 16 ms");
        printShadowRow(scale, "pan, slowest frame", ours.pan.slowest, reference.pan.slowest,
                       "<= 16 ms");
        std::printf("zoom %4.2f  pan frames that moved the view: %d and %d of %d\n", scale,
                    ours.panned, reference.panned, benchFrames);
        measuredAll = measuredAll && ours.panned > 0 && reference.panned > 0 &&
                      reference.still.mean > 0 && reference.spot.mean > 0;
        worstStill = std::max({worstStill, ours.still.mean / reference.still.mean,
                               ours.spot.mean / reference.spot.mean});
        worstPan = std::max(worstPan, ours.pan.slowest);
    }
    if (!measuredAll)
        std::printf("FAULT: a row measured nothing\n");
    std::printf("shadowed picture still: worst ratio of a repaint that shows nothing new (whole "
                "view or spot) to the same without the shadow, zooms 0.25 to 4, goal <= 2x: "
                "%.2fx\n",
                worstStill);
    std::printf("shadowed picture pan: worst ms per pan frame (the slowest frame), zooms 0.25 to "
                "4, goal <= 16: %.2f\n",
                worstPan);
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
    benchShadowedPicture(&canvas, &engine, zoomCanvas, picture);
    return 0;
}
