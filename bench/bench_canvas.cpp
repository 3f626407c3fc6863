// Paint time of the canvas view while panning a 24-megapixel picture, against the floor Qt itself
// reaches: a plain QGraphicsPixmapItem of the same picture in a plain QGraphicsView. Then an added
// picture and a sticker of that size with a drop shadow, against the same item without its
// shadow: repaints that show nothing new, zoom steps, hovers and pans, at zooms where the item is
// larger than the view, in time and in pages faulted in. Last, a shadowed sticker panned into the
// view and out over the shadowed picture.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLoggingCategory>
#include <QScrollBar>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

#include "canvas/graphicsviewzoom.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsiconitem.h"
#include "graphics/graphicsimageitem.h"
#include "graphics/shadow.h"

namespace {

constexpr QSize benchViewSize(1280, 800);
constexpr int benchFrames = 40;
constexpr int benchRounds = 3;
// Pages a repaint may fault in over the same item without its shadow. A shadow kept between
// frames allocates nothing of its own; what remains is what Qt's qt_blurImage allocates for itself
// for what it blurs: two images of a quarter of it (one of all of it below a radius of 4). For a
// pan that is the strips that come into view, a quarter of the view's 1000 pages at most; for a
// shadow made anew (a zoom step, a hover) the whole view and its margin.
constexpr int benchStillFaults = 16;
constexpr int benchPanFaults = 250;
constexpr int benchRemakeFaults = 1250;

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

// Moves the view along a fixed path, bouncing off the ends of the scroll ranges, and back the way
// it came after `turnAfter` steps when that is given.
class PanPath
{
public:
    explicit PanPath(QGraphicsView *view, int turnAfter = -1)
        : m_view(view)
        , m_turnAfter(turnAfter)
    {}

    // False when the view could not move: a frame that pans nothing measures nothing.
    bool step()
    {
        if (m_steps++ == m_turnAfter) {
            m_dx = -m_dx;
            m_dy = -m_dy;
        }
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
    int m_turnAfter;
    int m_steps = 0;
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

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A run of repaints: milliseconds per repaint and of the slowest one, and the pages faulted in
// per repaint, each a fresh page the system zeroes: what memory not kept from the last frame costs.
struct Repaints
{
    double mean;
    double slowest;
    double faults;
};

Repaints timedRepaints(const std::function<void()> &repaint)
{
    Repaints times{0, 0, 0};
    const long faultsBefore = minorPageFaults();
    for (int i = 0; i < benchFrames; ++i) {
        QElapsedTimer timer;
        timer.start();
        repaint();
        const double ms = millisecondsSince(timer);
        times.mean += ms / benchFrames;
        times.slowest = std::max(times.slowest, ms);
    }
    times.faults = double(minorPageFaults() - faultsBefore) / benchFrames;
    return times;
}

Repaints fasterOf(const Repaints &a, const Repaints &b)
{
    return {std::min(a.mean, b.mean), std::min(a.slowest, b.slowest), std::min(a.faults, b.faults)};
}

struct ItemRepaints
{
    Repaints still; // repaints of the whole view that show nothing new
    Repaints spot;  // a 16 x 16 spot repainted, as hovering a handle does
    Repaints zoom;  // first frames after a step of the zoom
    Repaints hover; // frames after the item repaints, as the pointer coming onto it makes it
    Repaints pan;   // frames of a pan
    int panned;     // pan frames that moved the view
};

// Frames of a pan along `path`; `panned` counts those that moved the view.
Repaints panRepaints(PanPath path, const std::function<void()> &render, int *panned)
{
    return timedRepaints([&] {
        *panned += path.step() ? 1 : 0;
        render();
    });
}

ItemRepaints fasterOf(const ItemRepaints &a, const ItemRepaints &b)
{
    ItemRepaints faster{};
    faster.still = fasterOf(a.still, b.still);
    faster.spot = fasterOf(a.spot, b.spot);
    faster.zoom = fasterOf(a.zoom, b.zoom);
    faster.hover = fasterOf(a.hover, b.hover);
    faster.pan = fasterOf(a.pan, b.pan);
    faster.panned = std::min(a.panned, b.panned);
    return faster;
}

// Repaints of the item once the zoom is set and painted, best of several rounds.
ItemRepaints itemRepaints(QGraphicsView *view, QGraphicsItem *item, const ZoomTo &zoomTo,
                          double scale)
{
    QWidget *viewport = view->viewport();
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const QRegion spot(QRect(viewport->width() / 2, viewport->height() / 2, 16, 16));
    const auto render = [&] {
        viewport->render(&frame);
    };
    ItemRepaints best{};
    for (int round = 0; round < benchRounds; ++round) {
        zoomTo(scale * 1.05);
        render();
        zoomTo(scale);
        view->centerOn(view->sceneRect().center());
        render();
        ItemRepaints run{};
        run.still = timedRepaints(render);
        run.spot = timedRepaints(
                [&] { viewport->render(&frame, spot.boundingRect().topLeft(), spot); });
        bool zoomed = false;
        run.zoom = timedRepaints([&] {
            zoomed = !zoomed;
            zoomTo(zoomed ? scale * 1.05 : scale);
            render();
        });
        zoomTo(scale);
        render();
        run.hover = timedRepaints([&] {
            // What the pointer coming onto the item does: Qt's hover repaints it.
            item->update();
            QCoreApplication::processEvents();
            render();
        });
        run.pan = panRepaints(PanPath(view), render, &run.panned);
        best = round == 0 ? run : fasterOf(best, run);
        QCoreApplication::processEvents();
    }
    return best;
}

// Frames of a pan that takes the view from where `start` places it along half the frames and
// back, best of several rounds; `panned` is the fewest frames of a round that moved the view.
Repaints toAndFroRepaints(QGraphicsView *view, const std::function<void()> &start, int *panned)
{
    QWidget *viewport = view->viewport();
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const auto render = [&] {
        viewport->render(&frame);
    };
    Repaints best{};
    *panned = benchFrames;
    for (int round = 0; round < benchRounds; ++round) {
        start();
        render();
        int moved = 0;
        const Repaints run = panRepaints(PanPath(view, benchFrames / 2), render, &moved);
        best = round == 0 ? run : fasterOf(best, run);
        *panned = std::min(*panned, moved);
        QCoreApplication::processEvents();
    }
    return best;
}

void setShadow(GraphicsObject *object, bool enabled)
{
    Shadow::Data shadow;
    shadow.enabled = enabled;
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    QCoreApplication::processEvents();
}

// Says how many pan frames moved the view, with and without the shadow; false when either moved
// it in none, as such a run measures nothing.
bool printPanned(double scale, int ours, int reference)
{
    std::printf("zoom %4.2f  pan frames that moved the view: %d and %d of %d\n", scale, ours,
                reference, benchFrames);
    return ours > 0 && reference > 0;
}

void printRow(double scale, const char *name, const char *figure, double ours, double reference,
              const char *goal)
{
    std::printf("zoom %4.2f  %-22s %-6s shadow %8.3f  reference %8.3f  ratio %6.2fx  goal %s\n",
                scale, name, figure, ours, reference, ours / reference, goal);
}

// Pages faulted in per step: the reference may fault none, so the ratio is taken to at least one.
void printFaultRow(double scale, const char *name, double ours, double reference,
                   const QByteArray &goal)
{
    std::printf("zoom %4.2f  %-22s %-6s shadow %8.1f  reference %8.1f  ratio %6.2fx  goal %s\n",
                scale, name, "faults", ours, reference, ours / std::max(reference, 1.0),
                goal.constData());
}

// An item larger than the view with a drop shadow, against the same item without its shadow, at
// zooms where the item is larger than the view.
void benchShadowedItem(WorkplaceView *canvas, const ZoomTo &zoomTo, GraphicsItem *item,
                       GraphicsObject *object, const char *name,
                       std::initializer_list<double> scales)
{
    struct FaultGoal
    {
        const char *steps;
        int pages;
        double worst;
    };
    FaultGoal goals[] = {{"still frames", benchStillFaults, 0},
                         {"pan frames", benchPanFaults, 0},
                         {"zoom steps and hovers", benchRemakeFaults, 0}};
    struct Row
    {
        const char *name;
        Repaints ItemRepaints::*repaints;
        const char *timeGoal;
        FaultGoal *faultGoal;
    };
    const Row rows[] = {{"still frame", &ItemRepaints::still, "<= 2x", &goals[0]},
                        {"16x16 spot", &ItemRepaints::spot, "<= 2x", &goals[0]},
                        {"zoom step", &ItemRepaints::zoom, "<= 16 ms", &goals[2]},
                        {"hover onto the item", &ItemRepaints::hover, "<= 16 ms", &goals[2]},
                        {"pan, per frame", &ItemRepaints::pan, "<= 16 ms", &goals[1]}};

    std::printf("\n%s with a drop shadow (blur %d, offset 8,8) in the %dx%d view, ms and pages "
                "faulted in per repaint; reference: the same item without its shadow\n",
                name, Shadow::Data().blurRadius, benchViewSize.width(), benchViewSize.height());
    double worstStill = 0;
    double worstPan = 0;
    bool measuredAll = true;
    for (const double scale : scales) {
        setShadow(object, true);
        const ItemRepaints ours = itemRepaints(canvas, item, zoomTo, scale);
        setShadow(object, false);
        const ItemRepaints reference = itemRepaints(canvas, item, zoomTo, scale);
        for (const Row &row : rows) {
            const Repaints &a = ours.*row.repaints;
            const Repaints &b = reference.*row.repaints;
            printRow(scale, row.name, "ms", a.mean, b.mean, row.timeGoal);
            printFaultRow(scale, row.name, a.faults, b.faults,
                          "<= reference + " + QByteArray::number(row.faultGoal->pages));
            measuredAll = measuredAll && b.mean > 0;
            row.faultGoal->worst = std::max(row.faultGoal->worst, a.faults - b.faults);
        }
        printRow(scale, "pan, slowest frame", "ms", ours.pan.slowest, reference.pan.slowest,
                 "<= 16 ms");
        measuredAll = printPanned(scale, ours.panned, reference.panned) && measuredAll;
        worstStill = std::max({worstStill, ours.still.mean / reference.still.mean,
                               ours.spot.mean / reference.spot.mean});
        worstPan = std::max(worstPan, ours.pan.slowest);
    }
    if (!measuredAll)
        std::printf("FAULT: a row measured nothing\n");
    std::printf("%s still: worst ratio of a repaint that shows nothing new (whole view or spot) "
                "to the same without the shadow, goal <= 2x: %.2fx\n",
                name, worstStill);
    std::printf("%s pan: worst ms per pan frame (the slowest frame), goal <= 16: %.2f\n", name,
                worstPan);
    for (const FaultGoal &goal : goals) {
        std::printf("%s faults: most pages faulted in per repaint over the same without the "
                    "shadow, %s, goal <= %d: %.1f\n",
                    name, goal.steps, goal.pages, goal.worst);
    }
}

// A sticker larger than the view coming into it over a picture item, both with a drop shadow,
// against the same without their shadows: at every frame of the pan the view shows more of the
// sticker, then less again on the way back.
void benchComingIntoView(WorkplaceView *canvas, const ZoomTo &zoomTo, GraphicsItem *sticker,
                         std::initializer_list<GraphicsObject *> shadowed)
{
    const double scale = 1.0;
    // Where the sticker's top left corner starts in the view: half the pan's frames take it past
    // the view's top left, so the sticker fills the view at the turn.
    const QPointF cornerInView(700, 440);
    const auto start = [&] {
        zoomTo(scale);
        const QPointF corner = sticker->mapToScene(QPointF(0, 0));
        const QPointF centre = QRectF(canvas->viewport()->rect()).center();
        canvas->centerOn(corner + (centre - cornerInView) / scale);
    };
    const auto setShadows = [&](bool enabled) {
        for (GraphicsObject *object : shadowed)
            setShadow(object, enabled);
    };
    std::printf("\n%.0fx%.0f sticker coming into the %dx%d view and leaving it, over a picture "
                "item, both with a drop shadow, ms and pages faulted in per pan frame; reference: "
                "the same without their shadows\n",
                sticker->size().width(), sticker->size().height(), benchViewSize.width(),
                benchViewSize.height());
    int oursPanned = 0;
    int referencePanned = 0;
    setShadows(true);
    const Repaints ours = toAndFroRepaints(canvas, start, &oursPanned);
    setShadows(false);
    const Repaints reference = toAndFroRepaints(canvas, start, &referencePanned);
    printRow(scale, "pan, per frame", "ms", ours.mean, reference.mean, "<= 16 ms");
    printRow(scale, "pan, slowest frame", "ms", ours.slowest, reference.slowest, "<= 16 ms");
    // What the view keeps of the sticker grows into memory kept for it, so a frame faults in no
    // more than a still one. The goal counts all pages, not those over the reference: without
    // its shadow the sticker keeps its pixels the same way and would miss the goal as much.
    printFaultRow(scale, "pan, per frame", ours.faults, reference.faults,
                  "<= " + QByteArray::number(benchStillFaults));
    if (!printPanned(scale, oursPanned, referencePanned) || reference.mean <= 0)
        std::printf("FAULT: a row measured nothing\n");
    std::printf("sticker coming into view: slowest pan frame, goal <= 16 ms: %.2f; pages faulted "
                "in per pan frame, goal <= %d: %.1f\n",
                ours.slowest, benchStillFaults, ours.faults);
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

    // From here on the allocator keeps the thresholds it starts with, instead of raising them as
    // blocks are freed: a block over 128 kB comes fresh from the system and goes back once freed,
    // as in a program whose heap is given back. Every page a repaint allocates anew is then
    // faulted in and counted, whatever ran before.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);

    // The same picture and a sticker of its size over the canvas's own picture, one at a time.
    auto *pictureObject = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    pictureObject->setValue(PropertyKey::Image, picture);
    pictureObject->setValue(PropertyKey::Opacity, 100);
    pictureObject->setValue(PropertyKey::ShapeType,
                            QVariant::fromValue(Enums::ShapeType::RectangleShape));
    auto *pictureItem = new GraphicsImageItem(pictureObject, nullptr);
    engine.addGraphicsItem(pictureItem);
    benchShadowedItem(&canvas, zoomCanvas, pictureItem, pictureObject, "6000x4000 picture item",
                      {0.25, 1.0, 2.0, 4.0});
    pictureItem->setVisible(false);

    auto *stickerObject = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Sticker 1"));
    stickerObject->setValue(PropertyKey::SourcePath, QStringLiteral(":/svg/stickers/star.svg"));
    stickerObject->setValue(PropertyKey::Opacity, 100);
    auto *stickerItem = new GraphicsIconItem(stickerObject, nullptr);
    engine.addGraphicsItem(stickerItem);
    stickerItem->setRect(QRectF(QPointF(0, 0), picture.size()));
    benchShadowedItem(&canvas, zoomCanvas, stickerItem, stickerObject, "6000x4000 sticker",
                      {1.0, 4.0});

    // The sticker within the picture item, its top left corner where the view can pan past it.
    stickerItem->setRect(QRectF(QPointF(1000, 700), QSizeF(4000, 2600)));
    pictureItem->setVisible(true);
    benchComingIntoView(&canvas, zoomCanvas, stickerItem, {pictureObject, stickerObject});
    return 0;
}
