// The canvas controls under load, each beside a plain reference in the same run:
// - latency per mouse move of a corner-handle drag on a 4000x3000 picture item turned 30 degrees
//   with a shadow, against dragging a plain movable QGraphicsRectItem of that size in the same
//   scene; every move is followed by a repaint of the view. The same resize set straight on the
//   item, with the control hidden, shows what the picture's own repaint costs;
// - paint time of the crop control over a 6000x4000 picture at zoom 1, 0.25 and 1.5 (it draws the
//   whole picture on every paint), against a plain QGraphicsPixmapItem of that picture;
// - removing a 2000-point lasso selection from the 6000x4000 picture, against the floor of one
//   QImage::copy and one QPainter fill of the same path.
//
//   bench_controls [drag] [crop] [remove]
//
//   bench_controls [drag] [crop] [remove]
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "canvas/controlareaselection.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "graphics/shadow.h"

namespace {

// Each drag and the direct resize loop make this many moves, and their totals are divided by it to
// give milliseconds per move.
constexpr int kControlMoves = 100;
// Paints timed after one untimed warm-up paint; the result is their mean.
constexpr int kControlPaints = 10;
// Removal runs per side; with 5 the median read at index size / 2 is the third of the sorted
// times.
constexpr int kControlRemovals = 5;
// Used both as the size of the view and as the target picture of controlPaintMs, so a paint covers
// what one screen of the view would.
const QSize kControlView(1200, 900);

// Builds a busy RGB32 picture, a diagonal gradient under 60 ellipses, so painting and filling work
// on varied pixels instead of one flat colour.
QImage controlPhoto(const QSize &size)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(240, 200, 150));
    painter.fillRect(photo.rect(), sky);
    for (int i = 0; i < 60; ++i) {
        // The hue steps by 6 degrees, so the 60 ellipses cover the circle once, from 0 to 354.
        painter.setBrush(QColor::fromHsv(i * 6 % 360, 160, 200));
        // Centres wrap modulo the picture size, so each one lies inside it; for i = 10 on
        // 6000x4000 the centre is (670, 1510) and the radii 130 by 100.
        painter.drawEllipse(QPointF(i * 67 % size.width(), i * 151 % size.height()), 120 + i,
                            90 + i);
    }
    return photo;
}

void controlMouse(QGraphicsView *view, QEvent::Type type, const QPointF &scenePos)
{
    QWidget *viewport = view->viewport();
    const QPoint local = view->mapFromScene(scenePos);
    // A move reports no changing button but still holds the left one, so the view sees a drag
    // rather than a hover; a release reports the left button with none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // mapFromScene rounds to whole view pixels, so a scene step smaller than one pixel would give
    // the same position twice.
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    // sendEvent dispatches at once, so the handlers have run before the next repaint is timed.
    QApplication::sendEvent(viewport, &event);
}

// Milliseconds per move of a drag from the point along the step, each move painted at once.
double controlDragMs(QGraphicsView *view, const QPointF &from, const QPointF &step)
{
    // Press and the first repaint happen before the timer starts, so taking hold of the handle is
    // not counted.
    controlMouse(view, QEvent::MouseButtonPress, from);
    view->viewport()->repaint();
    QElapsedTimer timer;
    timer.start();
    for (int move = 1; move <= kControlMoves; ++move) {
        controlMouse(view, QEvent::MouseMove, from + step * move);
        // repaint paints right away, unlike update, so each move's paint falls inside the timed
        // loop.
        view->viewport()->repaint();
    }
    const double ms = timer.nsecsElapsed() / 1e6 / kControlMoves;
    // Released at the last position after the timer has read its time, so the release and anything
    // it records stay out of the figure.
    controlMouse(view, QEvent::MouseButtonRelease, from + step * kControlMoves);
    return ms;
}

// Milliseconds per paint of one item into a view-sized picture at that zoom, centred on it.
double controlPaintMs(QGraphicsItem *item, double zoom)
{
    // The target's contents are never read, so it is not cleared.
    QImage target(kControlView, QImage::Format_ARGB32_Premultiplied);
    const QPointF centre = item->sceneBoundingRect().center();
    QStyleOptionGraphicsItem option;
    const auto paintOnce = [&] {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(kControlView.width() / 2.0, kControlView.height() / 2.0);
        painter.scale(zoom, zoom);
        // With the item's scene centre moved to the middle of the target and the zoom applied, the
        // sceneTransform that follows puts the painter in item coordinates.
        painter.translate(-centre);
        painter.setTransform(item->sceneTransform(), true);
        // The target rectangle mapped back into item coordinates and clipped to the item; at zoom
        // 0.25 it spans 4800x3600 item units, at 1.5 only 800x600.
        option.exposedRect = painter.transform()
                                     .inverted()
                                     .mapRect(QRectF(QPointF(0, 0), QSizeF(kControlView)))
                                     .intersected(item->boundingRect());
        item->paint(&painter, &option, nullptr);
    };
    // The untimed first paint fills caches, such as a scaled pixmap, that later paints reuse.
    paintOnce();
    QElapsedTimer timer;
    timer.start();
    for (int paint = 0; paint < kControlPaints; ++paint)
        paintOnce();
    return timer.nsecsElapsed() / 1e6 / kControlPaints;
}

QPainterPath controlLasso(const QPointF &centre, double radius)
{
    QPainterPath lasso;
    for (int point = 0; point < 2000; ++point) {
        // 2000 points evenly spread over one turn.
        const double angle = point * 2 * M_PI / 2000;
        // Nine lobes: the radius swings between 0.5 and 1 times the given radius, so for 1500
        // around (3000, 2000) the lasso stays within x 1500..4500 and y 500..3500.
        const double r = radius * (0.75 + 0.25 * std::sin(angle * 9));
        const QPointF at = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        if (point == 0)
            lasso.moveTo(at);
        else
            lasso.lineTo(at);
    }
    return lasso;
}

void controlReport(const char *name, double ours, double reference)
{
    // A ratio above 1 means our code is slower than the reference.
    std::printf("%-46s ours %9.3f ms   reference %9.3f ms   ours/reference %6.2fx\n", name, ours,
                reference, ours / reference);
}

Document *controlDocument(WorkplaceView *view, const QImage &picture)
{
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(view);
    // The picture becomes the project, so the scene is sized after it.
    document->createProject(QStringLiteral("/tmp/bench.png"), picture, false);
    document->setTool(Enums::Tool::Select);
    return document;
}

void benchDrag(WorkplaceView *view)
{
    // A 9000x4000 project leaves room for both the picture item at x 1500 and the plain rectangle
    // at x 4800 side by side.
    Document *document = controlDocument(view, controlPhoto(QSize(9000, 4000)));
    RenderEngine *scene = document->renderEngine();
    GraphicsItem *item = document->addImage(controlPhoto(QSize(4000, 3000)),
                                            Enums::ImageSource::Clipboard, QString());
    Shadow::Data shadow;
    shadow.enabled = true;
    item->object()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    item->setRotation(30);
    item->setRect(QRectF(1500, 200, 4000, 3000));
    // Selecting the item is what gives the control item its handles to drag.
    item->setSelected(true);

    auto *plain = new QGraphicsRectItem(0, 0, 4000, 3000);
    plain->setBrush(QColor(120, 160, 90));
    plain->setFlag(QGraphicsItem::ItemIsMovable);
    plain->setPos(4800, 500);
    plain->setZValue(5);
    scene->addItem(plain);

    // Fitting 9000 scene units into 1200 pixels gives a scale of about 0.13, so one view pixel is
    // about 7.5 scene units.
    view->fitInView(QRectF(0, 0, 9000, 4000), Qt::KeepAspectRatio);
    // Lets the selection and the fit settle before the control is looked up.
    QApplication::processEvents();
    auto *control = qobject_cast<ControlItem *>(scene->control(RenderEngine::ControlItemId));
    // About three view pixels a move, inwards along the picture's diagonal.
    const double pixel = 1 / view->transform().m11();
    // The step keeps the picture's 4:3 ratio, 3.75 view pixels long, and is turned 30 degrees to
    // follow the picture; 100 moves give 375 view pixels.
    const QPointF step = QTransform().rotate(30).map(QPointF(-3, -2.25)) * pixel;
    const double ours = controlDragMs(view, control->resizeControl()->handle(6)->scenePos(), step);
    const double reference =
            controlDragMs(view, plain->mapToScene(QPointF(3500, 2500)), QPointF(-3, -2.25) * pixel);

    // From the same full size as the drag: the cost grows with the picture's shown size.
    control->hide();
    // The drag left the picture smaller; resetting the rect makes the direct loop start from the
    // same size.
    item->setRect(QRectF(1500, 200, 4000, 3000));
    QApplication::processEvents();
    const QRectF start = item->rect();
    QElapsedTimer timer;
    timer.start();
    for (int move = 1; move <= kControlMoves; ++move) {
        // Blocks the item's signals for this move only, so nothing connected to them runs while
        // the rect is set.
        const QSignalBlocker blocker(item);
        // The top-left stays put and the size shrinks by the same 3 by 2.25 view pixels per move
        // as the drag.
        item->setRect(QRectF(start.topLeft(), start.size() - QSizeF(3, 2.25) * pixel * move));
        view->viewport()->repaint();
    }
    const double direct = timer.nsecsElapsed() / 1e6 / kControlMoves;
    std::printf("%d moves, 4000x3000 picture turned 30 degrees with a shadow, view %dx%d at %.3f\n",
                kControlMoves, kControlView.width(), kControlView.height(),
                view->transform().m11());
    controlReport("corner-handle drag, per move", ours, reference);
    controlReport("same resize set on the item, no control", direct, reference);
    std::printf("  undo steps recorded by the drag: %d\n",
                document->undoHistory()->mainStack()->count());
}

void benchCropPaint(WorkplaceView *view)
{
    const QImage picture = controlPhoto(QSize(6000, 4000));
    Document *document = controlDocument(view, picture);
    RenderEngine *scene = document->renderEngine();
    GraphicsItem *item = document->addImage(picture, Enums::ImageSource::Clipboard, QString());
    // The item covers the whole project from the origin.
    item->setRect(QRectF(0, 0, 6000, 4000));
    item->setSelected(true);
    // The crop control is looked up only after the control item's crop signal has been emitted.
    emit qobject_cast<ControlItem *>(scene->control(RenderEngine::ControlItemId))->crop();
    auto *crop = qobject_cast<ControlCrop *>(scene->control(RenderEngine::ControlCropId));

    QGraphicsScene plainScene;
    QGraphicsPixmapItem *pixmapItem = plainScene.addPixmap(QPixmap::fromImage(picture));
    // Smooth scaling on the plain side matches the SmoothPixmapTransform hint that controlPaintMs
    // sets.
    pixmapItem->setTransformationMode(Qt::SmoothTransformation);

    std::printf("crop control over a 6000x4000 picture, %dx%d view, %d paints\n",
                kControlView.width(), kControlView.height(), kControlPaints);
    for (const double zoom : {1.0, 0.25, 1.5}) {
        const QByteArray name =
                QByteArrayLiteral("crop control paint, zoom ") + QByteArray::number(zoom);
        controlReport(name.constData(), controlPaintMs(crop, zoom),
                      controlPaintMs(pixmapItem, zoom));
    }
}

void benchRemove(WorkplaceView *view)
{
    const QImage picture = controlPhoto(QSize(6000, 4000));
    Document *document = controlDocument(view, picture);
    auto *area = qobject_cast<ControlAreaSelection *>(
            document->renderEngine()->control(RenderEngine::ControlAreaSelectionId));
    area->setSelectionType(int(Enums::SelectionType::LassoSelection));
    area->setFillColor(Qt::white);
    const QPainterPath lasso = controlLasso(QPointF(3000, 2000), 1500);
    QUndoStack *stack = document->undoHistory()->mainStack();

    std::vector<double> ours;
    for (int run = 0; run < kControlRemovals; ++run) {
        // The selection is built point by point outside the timer; only removeSelection is timed.
        area->beginSelection(lasso.elementAt(0));
        for (int point = 1; point < lasso.elementCount(); ++point)
            area->extendSelection(lasso.elementAt(point), Qt::NoModifier);
        area->finishSelection();
        QElapsedTimer timer;
        timer.start();
        area->removeSelection();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        // Undoing each removal puts the original picture back, so every run removes from the same
        // pixels.
        stack->undo();
    }
    std::vector<double> floor;
    for (int run = 0; run < kControlRemovals; ++run) {
        QElapsedTimer timer;
        timer.start();
        // copy makes a deep copy, standing in for the copy our removal makes before it paints.
        QImage result = picture.copy();
        QPainter painter(&result);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(lasso);
        // Ending the painter before the time is read keeps the whole fill inside the measured
        // span.
        painter.end();
        floor.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Sorted so the middle element is the median.
    std::sort(ours.begin(), ours.end());
    std::sort(floor.begin(), floor.end());
    std::printf("2000-point lasso on a 6000x4000 picture, median of %d\n", kControlRemovals);
    controlReport("removeSelection with its undo step", ours[ours.size() / 2],
                  floor[floor.size() / 2]);
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // The OpenGL context is made before the view is used.
    app.createOpenGLContext();
    WorkplaceView *view = WorkplaceView::instance();
    view->resize(kControlView);
    view->show();
    QApplication::processEvents();

    // A name runs only that part: drag, crop or remove.
    const QStringList parts = QCoreApplication::arguments().mid(1);
    const auto wanted = [&parts](const char *part) {
        // No names runs all three parts; names that match no part run nothing.
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
    if (wanted("drag"))
        benchDrag(view);
    if (wanted("crop"))
        benchCropPaint(view);
    if (wanted("remove"))
        benchRemove(view);
    Application::instance()->createDocument();
    return 0;
}
