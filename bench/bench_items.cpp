// Dragging the resize handle of a large picture item with a drop shadow, frame by frame, against
// a plain pixmap item with Qt's drop shadow effect. The resize frame moves the item's geometry
// directly at every step with its signals blocked; this does the same without the frame.
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <functional>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsimageitem.h"
#include "graphics/shadow.h"

namespace {

// Each move shrinks the picture by 10 by 7.5, so after 100 moves it is 3000x2250, still 4:3.
constexpr int kBenchMoves = 100;
const QSize kBenchPictureSize(4000, 3000);

QImage benchPhoto()
{
    QImage photo(kBenchPictureSize, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, photo.height());
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(240, 200, 150));
    painter.fillRect(photo.rect(), sky);
    // Sixty coloured ellipses over the gradient give the picture edges and detail; the centres
    // step by 67 and 151 modulo the picture's size, so they spread across it.
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(i * 6 % 360, 160, 200));
        painter.drawEllipse(QPointF(i * 67 % 4000, i * 151 % 3000), 120 + i, 90 + i);
    }
    return photo;
}

// The handle at the bottom-right corner, pulled inwards a little at every move.
QSizeF benchSizeAt(int move)
{
    // For example, move 40 gives 3600x2700; the width and height steps keep the 4:3 shape of the
    // picture at every move.
    return QSizeF(kBenchPictureSize.width() - 10.0 * move, kBenchPictureSize.height() - 7.5 * move);
}

// Milliseconds per frame: every move changes the geometry and repaints the view at once.
double benchFramesMs(QGraphicsView &view, const std::function<void(int)> &move)
{
    // A first move and paint before the timer starts, so one-off work of the first frame is not
    // counted.
    move(0);
    view.viewport()->repaint();
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= kBenchMoves; ++i) {
        move(i);
        view.viewport()->repaint();
    }
    // The average over kBenchMoves frames, not a median, so a single slow frame raises it.
    return timer.nsecsElapsed() / 1e6 / kBenchMoves;
}

double benchStillFramesMs(QGraphicsView &view)
{
    // The geometry never changes here; update() only marks the viewport, and the repaint() that
    // follows paints the unchanged scene.
    return benchFramesMs(view, [&view](int) { view.viewport()->update(); });
}

void benchReport(const char *name, double ours, double reference)
{
    // The ratio is reference over ours, so a value above 1 means ours took less time per frame.
    std::printf("%-38s ours %8.2f ms   reference %8.2f ms   ratio %6.2fx\n", name, ours, reference,
                reference / ours);
}

void benchPrepareView(QGraphicsView &view, QGraphicsScene &scene)
{
    view.setScene(&scene);
    view.resize(1200, 900);
    view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A margin of 100 around the 4000x3000 picture keeps its shadow inside the scene; fitting that
    // into the 1200x900 view scales it to roughly 0.28.
    scene.setSceneRect(-100, -100, 4200, 3200);
    view.fitInView(scene.sceneRect(), Qt::KeepAspectRatio);
    view.show();
    // Lets the shown view finish its first layout and paint before any timing.
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QImage photo = benchPhoto();
    // Only enabled is set; the blur, offset and opacity keep their defaults and are copied below
    // into Qt's effect, so both shadows match.
    Shadow::Data shadow;
    shadow.enabled = true;

    QGraphicsScene ourScene;
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    object->setValue(PropertyKey::Image, photo);
    object->setValue(PropertyKey::Opacity, 100);
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::RectangleShape));
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    auto *item = new GraphicsImageItem(object, nullptr);
    ourScene.addItem(item);
    QGraphicsView ourView;
    benchPrepareView(ourView, ourScene);

    QGraphicsScene referenceScene;
    auto *pixmapItem = referenceScene.addPixmap(QPixmap::fromImage(photo));
    pixmapItem->setTransformationMode(Qt::SmoothTransformation);
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(shadow.blurRadius);
    effect->setOffset(shadow.offset);
    QColor colour(Qt::black);
    // setAlphaF takes a value from 0 to 1.
    colour.setAlphaF(shadow.opacity);
    effect->setColor(colour);
    pixmapItem->setGraphicsEffect(effect);
    QGraphicsView referenceView;
    benchPrepareView(referenceView, referenceScene);

    const double oursDrag = benchFramesMs(ourView, [item](int move) {
        // Blocks the item's signals only for this move, ending with the lambda.
        const QSignalBlocker blocker(item);
        item->setRect(QRectF(QPointF(0, 0), benchSizeAt(move)));
    });
    const double referenceDrag = benchFramesMs(referenceView, [pixmapItem](int move) {
        const QSizeF size = benchSizeAt(move);
        // The reference keeps its pixmap and scales it instead, e.g. 0.75 on both axes at move
        // 100.
        pixmapItem->setTransform(QTransform::fromScale(size.width() / kBenchPictureSize.width(),
                                                       size.height() / kBenchPictureSize.height()));
    });
    std::printf("%d moves of the resize handle, 4000x3000 picture, shadow blur %d offset 8,8, "
                "view 1200x900\n",
                kBenchMoves, shadow.blurRadius);
    benchReport("frame while resizing", oursDrag, referenceDrag);
    benchReport("frame without a change", benchStillFramesMs(ourView),
                benchStillFramesMs(referenceView));
    return 0;
}
