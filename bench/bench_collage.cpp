// Photo frames and collages on large pictures: the frame layer's paint and recompute times on a
// 24-megapixel picture beside a plain drawImage of it (the floor), and a 15-cell collage of
// 12-megapixel pictures beside 15 plain pixmap items of the same pictures scaled to the cells.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/collagecellgeometry.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsrootitem.h"
#include "graphics/shadow.h"
#include "residentmemory.h"

namespace {

// fitted maps a picture into this target: 6000x4000 gives min(1200/6000, 800/4000) = 0.2.
constexpr QSize benchTarget(1200, 800);
// bestOf runs its work this many times and keeps the fastest; the first run counts as well.
constexpr int benchRounds = 3;

// The seed shifts the red gradient by seed*40 columns and mixes into the blue texture, so the 15
// collage pictures differ; % 256 wraps the shifted red, e.g. x 3999 with seed 14 at width 4000
// gives 290 % 256 = 34.
QImage photoLikePicture(const QSize &size, int seed)
{
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x + seed * 40) * 255 / photo.width() % 256, y * 255 / photo.height(),
                           (x ^ y ^ seed) & 0xFF);
    }
    return photo;
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double bestOf(const std::function<void()> &work)
{
    double best = millisecondsOf(work);
    for (int round = 1; round < benchRounds; ++round)
        best = std::min(best, millisecondsOf(work));
    return best;
}

// The whole picture fitted into the target, as the canvas shows it at a low zoom.
QTransform fitted(const QSizeF &picture)
{
    const double scale = std::min(benchTarget.width() / picture.width(),
                                  benchTarget.height() / picture.height());
    return QTransform::fromScale(scale, scale);
}

// Allocates and clears a fresh target on each call, as drawPlain does, so both sides of a ratio
// pay the same setup. The exposed rect is the whole bounding rect, so the item paints all of
// itself.
void paintItem(QGraphicsItem *item, const QTransform &transform)
{
    QImage target(benchTarget, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setTransform(transform);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
}

void drawPlain(const QImage &picture, const QTransform &transform)
{
    QImage target(benchTarget, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setTransform(transform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Smooth scaling makes the floor a filtered draw of the whole picture.
    painter.drawImage(QPointF(0, 0), picture);
}

// Maps the scene's source rect onto the whole target; the collage and its reference go through the
// same call.
void renderScene(QGraphicsScene *scene, const QRectF &source)
{
    QImage target(benchTarget, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    scene->render(&painter, QRectF(QPointF(0, 0), benchTarget), source);
}

void frameBenchmark()
{
    const QImage picture = photoLikePicture({6000, 4000}, 1);
    GraphicsRootItem root(new GraphicsObject(GraphicsObject::Root, QStringLiteral("Root")),
                          nullptr);
    root.object()->setValue(PropertyKey::Resolution, picture.size());
    root.object()->setValue(PropertyKey::Image, picture);
    root.setRect(QRectF(QPointF(0, 0), picture.size()));
    GraphicsFrameLayer layer(nullptr);
    // The layer takes its picture from the root item, which holds the 6000x4000 image and spans
    // its size.
    layer.setRootItem(&root);
    GraphicsObject *frame = layer.object();
    frame->setValue(PropertyKey::Size, 300);
    frame->setValue(PropertyKey::Blur, 50);
    frame->setValue(PropertyKey::RoundedCorners, 30);
    frame->setValue(PropertyKey::OutlineColor, QColor(240, 236, 228));

    const QTransform transform = fitted(picture.size());
    const double floor = bestOf([&] { drawPlain(picture, transform); });
    std::printf("Frame layer on 6000x4000, whole picture in %dx%d, ms; floor: a plain drawImage "
                "of the picture %.1f\n",
                benchTarget.width(), benchTarget.height(), floor);

    Shadow::Data shadow;
    shadow.enabled = true;
    const struct
    {
        const char *name;
        GraphicsLayer::FrameType type;
        bool withShadow;
    } kinds[] = {{"type 1 (frame_2)", GraphicsLayer::PresetFrame, false},
                 {"type 2 + shadow", GraphicsLayer::ColorFrame, true},
                 {"type 3 + shadow", GraphicsLayer::ImageFrame, true}};
    // Set once for all three kinds; each kind then changes only the shadow and the frame type.
    frame->setValue(PropertyKey::FramePreset, QStringLiteral(":/frames/preview/frame_2.png"));
    for (const auto &kind : kinds) {
        frame->setValue(PropertyKey::Shadow,
                        QVariant::fromValue(kind.withShadow ? shadow : Shadow::Data()));
        frame->setValue(PropertyKey::FrameType, QVariant::fromValue(kind.type));
        // The first paint after a change builds the frame (and blur and shadow when needed).
        const double first = millisecondsOf([&] { paintItem(&layer, transform); });
        const double repaint = bestOf([&] { paintItem(&layer, transform); });
        std::printf("  %-18s first paint %8.1f  repaint %6.2f  ratio to floor %5.2fx\n", kind.name,
                    first, repaint, repaint / floor);
    }

    // Each change is paid at the next paint of the picture frame.
    int blur = 50;
    const double blurChange = bestOf([&] {
        frame->setValue(PropertyKey::Blur, blur = blur == 50 ? 60 : 50);
        paintItem(&layer, transform);
    });
    // Toggles the shared shadow's radius 8 and 16, the first round setting 16; `enabled` stays
    // true from above.
    int radius = 8;
    const double shadowChange = bestOf([&] {
        shadow.blurRadius = radius = radius == 8 ? 16 : 8;
        frame->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
        paintItem(&layer, transform);
    });
    std::printf("  change of \"Blur\" and the next paint   %8.1f  (%5.1fx the floor)\n", blurChange,
                blurChange / floor);
    std::printf("  change of \"Shadow\" and the next paint %8.1f  (%5.1fx the floor)\n",
                shadowChange, shadowChange / floor);
}

void collageBenchmark()
{
    // The temporary folder and its 15 JPEGs are removed when `folder` leaves scope at the end of
    // this function.
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < 15; ++i) {
        const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(i));
        photoLikePicture({4000, 3000}, i).save(path, "JPEG", 90);
        files << path;
    }
    // Template 7, read with at(), which requires the index to exist; its cell geometry is looked
    // up below under the name "collage_07" at the same size.
    const Collage::Setting grid = collageTemplates().at(7);
    const QRectF canvas(QPointF(0, 0), grid.size);

    // Resident memory before the scene is built, so `loaded` counts what the layer keeps for its
    // 15 pictures.
    const qint64 before = residentBytes();
    QGraphicsScene scene;
    auto *layer = new GraphicsCollageLayer();
    scene.addItem(layer);
    layer->setSetting(grid);
    const double loading = millisecondsOf([&] {
        for (int i = 0; i < files.size(); ++i)
            layer->addImage(i, files.at(i));
    });
    const qint64 loaded = residentBytes() - before;
    // The layout pass that switching to the template runs, then the first repaint at the new
    // outlines, which makes each picture's copy at the shown size.
    const double switching = millisecondsOf([&] {
        layer->setSetting(grid);
        renderScene(&scene, canvas);
    });
    const double repaint = bestOf([&] { renderScene(&scene, canvas); });

    // The reference: the same pictures scaled to cover their cells, as plain pixmap items.
    const CollageCellGeometry cells = collageCellGeometry(QStringLiteral("collage_07"), grid.size);
    // Decoded outside any timing, so the reference switch covers only scaling, pixmap creation and
    // the first render.
    QVector<QImage> decoded;
    for (const QString &file : files)
        decoded.append(QImage(file));
    QGraphicsScene plain;
    const double plainSwitching = millisecondsOf([&] {
        for (int i = 0; i < decoded.size(); ++i) {
            const QRectF cell = cells.value(i).first.boundingRect();
            // Covers the cell: a 4000x3000 picture in a 300x400 cell becomes 533x400
            // (400*4000/3000 = 533 ≥ 300).
            const QSize cover = decoded.at(i).size().scaled(cell.size().toSize(),
                                                            Qt::KeepAspectRatioByExpanding);
            auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(
                    decoded.at(i).scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            // Centred on the cell, so any overflow falls evenly on both sides.
            item->setPos(cell.center() - QPointF(cover.width(), cover.height()) / 2);
            plain.addItem(item);
        }
        renderScene(&plain, canvas);
    });
    const double plainRepaint = bestOf([&] { renderScene(&plain, canvas); });

    std::printf("Collage of 15 pictures of 4000x3000 on the 15-cell template, ms; reference: 15 "
                "plain pixmap items of the pictures scaled to the cells\n");
    std::printf("  loading the 15 files                 %8.1f\n", loading);
    std::printf("  switch to the template + one repaint %8.1f  reference %8.1f  ratio %5.2fx\n",
                switching, plainSwitching, switching / plainSwitching);
    std::printf("  repaint                              %8.2f  reference %8.2f  ratio %5.2fx\n",
                repaint, plainRepaint, repaint / plainRepaint);
    // The raw size is 15 * 4000 * 3000 * 4 = 720,000,000 bytes, about 686.6 MB; this still fits in
    // an int.
    std::printf("  resident memory after loading        %8.1f MB  raw pictures %8.1f MB  "
                "ratio %5.2fx\n",
                loaded / 1048576.0, 15 * 4000 * 3000 * 4 / 1048576.0,
                loaded / (15 * 4000.0 * 3000 * 4));
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    app.createOpenGLContext();
    // The layers log every change; the figures are what this prints.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    frameBenchmark();
    collageBenchmark();
    return 0;
}
