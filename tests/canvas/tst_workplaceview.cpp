/*
 * Tests the canvas view. It covers rendering parts of an editor scene into pixmaps and images, the
 * size it proposes for new items, and tool cursors that follow zoom and screen contrast. It also
 * covers middle-button panning, drag modes, edge scrolling, scrolling to a rect, its signals,
 * theme style sheets, key forwarding and its single shared instance. PictureCanvas attaches a view
 * to a render engine whose root object holds a gradient picture. PlainCanvas shows a view over a
 * bare 4000 x 3000 scene with scroll bars off, so the viewport keeps its full size. Tests that
 * read screen pixels or move the real pointer wait for the window to be exposed first.
 */
#include "support/testenvironment.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QScreen>
#include <QScrollBar>

#include <memory>

#include "canvas/abstractcontrol.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "styles/orbstylemanager.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"
#include "theme/style.h"

namespace {

// Size of the test picture in pixels; render rects, item rects and expected sizes below are
// measured against it.
constexpr QSize pictureSize(200, 100);

// Every pixel differs from its neighbours, so a shifted or stretched picture never matches.
QImage gradientPicture()
{
    QImage picture(pictureSize, QImage::Format_ARGB32);
    // For 200 x 100 every channel stays in range: red runs 0 to 199, green 0 to 198 in steps of
    // two, and blue falls from 255 to 156 as x grows.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, 2 * y, 255 - x / 2));
    }
    return picture;
}

// A pixmap's native format depends on the platform, so results are brought to ARGB32 before they
// are compared with the ARGB32 expectations.
QImage plain(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the picture looks like through a window onto the scene.
QImage pictureThrough(const QImage &picture, const QRect &window)
{
    // Scene point window.topLeft() lands on pixel (0, 0), and whatever lies outside the picture
    // stays transparent. For (-30, -20, 260, 140) the picture sits at (30, 20), leaving 30-pixel
    // bands left and right and 20-pixel bands above and below.
    QImage expected(window.size(), QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.drawImage(-window.topLeft(), picture);
    return expected;
}

// The canvas view over an editor scene that holds one picture.
class PictureCanvas
{
public:
    // The root object carries the picture both as its image and, through its size, as its
    // resolution; the view is attached to the engine before newProject builds the scene from that
    // root.
    explicit PictureCanvas(const QImage &image = gradientPicture())
        : picture(image)
        , engine(std::make_unique<RenderEngine>(nullptr))
    {
        view.setRenderEngine(engine.get());
        auto *root = new GraphicsObject(GraphicsObject::Root, QStringLiteral("Root"));
        root->setValue(PropertyKey::Image, picture);
        root->setValue(PropertyKey::Resolution, picture.size());
        engine->newProject(root);
    }

    GraphicsItem *root() const { return engine->rootItem(); }

    // Members are destroyed in reverse order, so the engine goes before the view that was given a
    // pointer to it.
    QImage picture;
    WorkplaceView view;
    std::unique_ptr<RenderEngine> engine;
};

// A shown view over a large plain scene, without scroll bars eating into the viewport.
class PlainCanvas
{
public:
    // The scene is far larger than the view so scrolling has room in every direction; with scroll
    // bars off a 400 x 300 view has its centre at viewport point (200, 150), which later tests
    // rely on.
    explicit PlainCanvas(const QSize &viewSize = QSize(400, 300))
        : scene(0, 0, 4000, 3000)
    {
        view.setScene(&scene);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(viewSize);
        view.move(40, 40);
        view.show();
    }

    // Scroll position read from the scroll bar values, so tests can compare before and after as a
    // pixel offset.
    QPoint scroll() const
    {
        return QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    }

    // Sends a synthetic move straight to the viewport with the given buttons held; the event's own
    // button is NoButton because a move triggers no button.
    void moveTo(const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

    QGraphicsScene scene;
    WorkplaceView view;
};

// The widget around the view: records the keys the view passes on.
class KeyWitness : public QWidget
{
public:
    // Key codes in the order the page received them.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// The colour of the most opaque pixel of a cursor: the colour it is drawn in.
QColor cursorInk(const QCursor &cursor)
{
    // Scans rows top to bottom and keeps the first pixel of highest alpha; a cursor without a
    // pixmap yields an invalid colour.
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!ink.isValid() || pixel.alpha() > ink.alpha())
                ink = pixel;
        }
    }
    return ink;
}

} // namespace

class TestWorkplaceView : public QObject
{
    Q_OBJECT

private slots:
    void renderShowsTheRectAndLeavesThePictureAlone_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("whole picture") << QRect(QPoint(0, 0), pictureSize);
        QTest::newRow("inner part") << QRect(50, 25, 100, 50);
        QTest::newRow("corner part") << QRect(120, 0, 80, 40);
        // Reaches 30 and 20 pixels past every edge of the picture, so the parts outside must come
        // out transparent.
        QTest::newRow("beyond the picture") << QRect(-30, -20, 260, 140);
    }

    // Besides the exact crop, the test checks that the render leaves the root item rect and scene
    // rect as they were, and that a later full render still returns the whole picture.
    void renderShowsTheRectAndLeavesThePictureAlone()
    {
        QFETCH(QRect, rect);
        PictureCanvas canvas;
        // Taken before rendering so any change the render leaves behind in the scene rect shows
        // up.
        const QRectF sceneRect = canvas.engine->sceneRect();

        const QImage rendered = plain(canvas.view.renderToPixmap(rect));

        QCOMPARE(rendered, pictureThrough(canvas.picture, rect));
        QCOMPARE(canvas.root()->rect(), QRectF(QPointF(0, 0), pictureSize));
        QCOMPARE(canvas.engine->sceneRect(), sceneRect);
        QCOMPARE(plain(canvas.view.renderImage()), canvas.picture);
    }

    void renderHidesEditingStateAndRestoresIt_data()
    {
        QTest::addColumn<bool>("rootVisible");
        QTest::newRow("picture shown") << true;
        QTest::newRow("picture hidden") << false;
    }

    // The item control is shown and the root maybe hidden before rendering. The image must still
    // equal the picture even when the root is hidden. Afterwards the controls, the root's
    // visibility and the editing-aids flag must be as before, and the crop control stays hidden.
    void renderHidesEditingStateAndRestoresIt()
    {
        QFETCH(bool, rootVisible);
        PictureCanvas canvas;
        AbstractControl *itemControl = canvas.engine->control(RenderEngine::ControlItemId);
        AbstractControl *cropControl = canvas.engine->control(RenderEngine::ControlCropId);
        itemControl->show();
        canvas.root()->setVisible(rootVisible);

        const QImage rendered = plain(canvas.view.renderImage());

        QCOMPARE(rendered, canvas.picture);
        QVERIFY(itemControl->isVisible());
        QVERIFY(!cropControl->isVisible());
        QCOMPARE(canvas.root()->isVisible(), rootVisible);
        QVERIFY(canvas.engine->editingAidsVisible());
    }

    // A red 20 x 20 mark above the root (z 1). Rendering items only must keep it, here (20, 20),
    // and leave transparent both its surroundings (5, 5) and the area the picture covers (150,
    // 80).
    void renderItemsLeavesOutThePicture()
    {
        PictureCanvas canvas;
        auto *mark = new QGraphicsRectItem(10, 10, 20, 20);
        mark->setPen(Qt::NoPen);
        mark->setBrush(Qt::red);
        mark->setZValue(1);
        canvas.engine->addItem(mark);

        const QImage rendered = plain(canvas.view.renderItemsToPixmap(canvas.root()->rect()));

        QCOMPARE(rendered.size(), pictureSize);
        QCOMPARE(rendered.pixelColor(5, 5).alpha(), 0);
        QCOMPARE(rendered.pixelColor(20, 20), QColor(Qt::red));
        QCOMPARE(rendered.pixelColor(150, 80).alpha(), 0);
        QVERIFY(canvas.root()->isVisible());
    }

    // A fully transparent picture: the rendered image must have alpha 0 everywhere, while the
    // shown viewport still paints the checker grey behind it.
    void checkerboardStaysOffThePixmapButReturnsToTheCanvas()
    {
        QImage clear(pictureSize, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        PictureCanvas canvas(clear);
        canvas.view.resize(300, 200);
        canvas.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));

        const QImage rendered = plain(canvas.view.renderImage());
        bool allClear = true;
        for (int y = 0; y < rendered.height(); ++y) {
            for (int x = 0; x < rendered.width(); ++x)
                allClear = allClear && rendered.pixelColor(x, y).alpha() == 0;
        }
        QVERIFY(allClear);

        // The viewport grab is only meaningful once the window is exposed, which was waited for
        // above.
        const QImage shown = canvas.view.viewport()->grab().toImage();
        const QPoint pictureOrigin = canvas.view.mapFromScene(QPointF(0, 0));
        bool grey = false;
        // Any of six pixels along row 2 may carry the expected grey, starting two pixels right of
        // where scene (0, 0) appears.
        for (int x = 2; x < 8; ++x)
            grey = grey ||
                   shown.pixelColor(pictureOrigin + QPoint(x, 2)) == QColor(0xB3, 0xB3, 0xB3);
        QVERIFY(grey);
    }

    void renderRefusesWhatCannotBeDrawn_data()
    {
        QTest::addColumn<bool>("withScene");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("no scene") << false << QRectF(0, 0, 10, 10);
        QTest::newRow("empty rect") << true << QRectF();
        QTest::newRow("no width") << true << QRectF(10, 10, 0, 50);
        QTest::newRow("negative size") << true << QRectF(10, 10, -20, -20);
        // A 1e6 x 1e6 rect is far beyond what a pixmap can be allocated for.
        QTest::newRow("too large to allocate") << true << QRectF(0, 0, 1e6, 1e6);
    }

    void renderRefusesWhatCannotBeDrawn()
    {
        QFETCH(bool, withScene);
        QFETCH(QRectF, rect);
        PictureCanvas canvas;
        WorkplaceView bare;
        // A view never given an engine stands in the no-scene row; every other row uses the
        // picture canvas.
        WorkplaceView &view = withScene ? canvas.view : bare;
        const QRectF sceneRect = canvas.engine->sceneRect();

        QVERIFY(view.renderToPixmap(rect).isNull());
        QVERIFY(view.renderItemsToPixmap(rect).isNull());
        // A refused render must not touch the scene rect either.
        QCOMPARE(canvas.engine->sceneRect(), sceneRect);
        QVERIFY(bare.renderImage().isNull());
    }

    void initialItemSize_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("expected");
        // These rows are measured against a view showing 1600 x 1000 scene units (400 x 250 at
        // quarter scale).
        QTest::newRow("small: a fifth of the height") << QSize(100, 100) << QSize(200, 200);
        QTest::newRow("medium: its own width") << QSize(400, 300) << QSize(300, 225);
        QTest::newRow("tall: half the height") << QSize(1000, 2000) << QSize(500, 1000);
        QTest::newRow("huge and wide") << QSize(100000, 100000) << QSize(500, 500);
        // The view shows 1600 x 1000: a shape beyond it is brought into it, a unit across at least.
        QTest::newRow("taller than the view") << QSize(1000, 2500) << QSize(400, 1000);
        // Scaled to 1000 high, the width is 20 x 1000 / 3000 ≈ 6.7, expected as 7; the 1-wide rows
        // would fall below one unit but stay 1.
        QTest::newRow("20 x 3000") << QSize(20, 3000) << QSize(7, 1000);
        QTest::newRow("1 x 3000") << QSize(1, 3000) << QSize(1, 1000);
        QTest::newRow("1 x 10000") << QSize(1, 10000) << QSize(1, 1000);
        // Expected 200 wide; the height 20 x 200 / 3000 ≈ 1.3 is expected as 1, and thinner rows
        // are held at 1.
        QTest::newRow("3000 x 20") << QSize(3000, 20) << QSize(200, 1);
        QTest::newRow("10000 x 1") << QSize(10000, 1) << QSize(200, 1);
        QTest::newRow("a unit high and a billion wide") << QSize(1000000000, 1) << QSize(200, 1);
        QTest::newRow("a unit wide and a billion high") << QSize(1, 1000000000) << QSize(1, 1000);
        // Empty, zero-width and negative sizes all expect an invalid QSize.
        QTest::newRow("empty") << QSize(0, 0) << QSize();
        QTest::newRow("no width") << QSize(0, 300) << QSize();
        QTest::newRow("invalid") << QSize(-5, 10) << QSize();
    }

    void initialItemSize()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, expected);
        // 250 pixels at a quarter scale show 1000 scene units.
        PlainCanvas canvas(QSize(400, 250));
        // A 10000 x 10000 scene keeps the quarter-scale view from being clamped by the scene rect;
        // the visible height is checked first because every expected size depends on it.
        canvas.scene.setSceneRect(0, 0, 10000, 10000);
        canvas.view.scale(0.25, 0.25);
        QCOMPARE(canvas.view.visibleSceneRect().toRect().height(), 1000);

        QCOMPARE(canvas.view.initialItemSize(image), expected);
    }

    void toolCursorShapes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("expected");
        // Types 1, 2 and 3 are the cross, pen circle and blur circle named in the rows. The pen
        // circle is size times scale, at least 8 (50 x 0.1 = 5 gives 8) and at most 4096 (30 x 3 =
        // 90). The blur circle ignores scale and is also at least 8.
        QTest::newRow("cross ignores the size") << 1 << 50 << 2.0 << QSize(15, 15);
        QTest::newRow("pen circle at the minimum") << 2 << 50 << 0.1 << QSize(8, 8);
        QTest::newRow("pen circle at full scale") << 2 << 50 << 1.0 << QSize(50, 50);
        QTest::newRow("pen circle zoomed in") << 2 << 30 << 3.0 << QSize(90, 90);
        QTest::newRow("pen circle of a huge brush") << 2 << 1000000000 << 10.0 << QSize(4096, 4096);
        QTest::newRow("blur circle is not zoomed") << 3 << 50 << 4.0 << QSize(50, 50);
        QTest::newRow("blur circle at the minimum") << 3 << 2 << 1.0 << QSize(8, 8);
        QTest::newRow("blur circle of a negative size") << 3 << -40 << 1.0 << QSize(8, 8);
    }

    // The spy is attached after scale(), so only the onZoomChanged call counts. That call must
    // rebuild the cursor for the new scale and emit zoomChanged exactly once with it. The hot spot
    // is the integer centre, e.g. (7, 7) for 15 x 15.
    void toolCursorShapes()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(double, scale);
        QFETCH(QSize, expected);
        PlainCanvas canvas;
        canvas.view.setToolCursorType(type);
        canvas.view.setToolCursorSize(size);
        canvas.view.scale(scale, scale);
        QSignalSpy zoomed(&canvas.view, &WorkplaceView::zoomChanged);

        canvas.view.onZoomChanged(scale);

        const QCursor cursor = canvas.view.viewport()->cursor();
        QCOMPARE(cursor.pixmap().size(), expected);
        QCOMPARE(cursor.hotSpot(), QPoint(expected.width() / 2, expected.height() / 2));
        QCOMPARE(zoomed.count(), 1);
        QCOMPARE(zoomed.first().first().toDouble(), scale);
    }

    // A 50-pixel pen circle has an opaque centre pixel (25, 25); an 18-pixel one leaves its centre
    // (9, 9) transparent.
    void penCircleHasACentreCrossWhenLarge()
    {
        PlainCanvas canvas;
        canvas.view.setToolCursorType(2);
        canvas.view.setToolCursorSize(50);
        const QImage large = canvas.view.viewport()->cursor().pixmap().toImage();
        QVERIFY(qAlpha(large.pixel(25, 25)) > 0);

        canvas.view.setToolCursorSize(18);
        const QImage small = canvas.view.viewport()->cursor().pixmap().toImage();
        QCOMPARE(qAlpha(small.pixel(9, 9)), 0);
    }

    // Qt keeps WA_SetCursor set while a widget has its own cursor and clears it on unsetCursor, so
    // type 0 must unset the viewport cursor, not just change it.
    void toolCursorTypeNoneUnsetsTheCursor()
    {
        PlainCanvas canvas;
        canvas.view.setToolCursorType(2);
        QVERIFY(canvas.view.viewport()->testAttribute(Qt::WA_SetCursor));

        canvas.view.setToolCursorType(0);

        QVERIFY(!canvas.view.viewport()->testAttribute(Qt::WA_SetCursor));
    }

    // The real pointer is put over viewport point (100, 100). QTRY waits until the repainted
    // background reaches the screen, and the move then makes the view recolour the cursor: white
    // ink over a dark pixel, black over a light one. Only rgb() is compared, so alpha is ignored.
    void toolCursorContrastsWithTheScreen()
    {
        PlainCanvas canvas;
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
        canvas.view.setToolCursorType(2);
        canvas.view.setToolCursorSize(40);
        const QPoint pointer(100, 100);
        const QPoint global = canvas.view.viewport()->mapToGlobal(pointer);
        QCursor::setPos(global);
        QScreen *screen = QGuiApplication::primaryScreen();
        const auto screenPixel = [screen, global] {
            return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
        };

        canvas.scene.setBackgroundBrush(QColor(20, 20, 30));
        QTRY_COMPARE(screenPixel(), QColor(20, 20, 30));
        canvas.moveTo(pointer);
        QCOMPARE(cursorInk(canvas.view.viewport()->cursor()).rgb(), QColor(Qt::white).rgb());

        canvas.scene.setBackgroundBrush(QColor(230, 230, 220));
        QTRY_COMPARE(screenPixel(), QColor(230, 230, 220));
        canvas.moveTo(pointer);
        QCOMPARE(cursorInk(canvas.view.viewport()->cursor()).rgb(), QColor(Qt::black).rgb());
    }

    void middleButtonPans_data()
    {
        QTest::addColumn<bool>("handMode");
        QTest::newRow("from the plain mode") << false;
        QTest::newRow("passed through in the hand mode") << true;
    }

    // Middle press at (200, 150) and a move to (150, 110) drag 50 left and 40 up. In plain mode
    // this must scroll by (50, 40) under hand drag and the Style::cursor(1) cursor, then restore
    // NoDrag, interactivity and the 15 x 15 cross on release. In hand mode the middle button
    // leaves scrolling alone. A final move without buttons must not scroll further in either mode.
    void middleButtonPans()
    {
        QFETCH(bool, handMode);
        PlainCanvas canvas;
        // Centred in the scene so scrolling has room both ways.
        canvas.view.centerOn(2000, 1500);
        canvas.view.setToolCursorType(1);
        if (handMode)
            canvas.view.setDragMode(WorkplaceView::ScrollHandDrag);
        const QPoint start = canvas.scroll();
        QWidget *viewport = canvas.view.viewport();

        QTest::mousePress(viewport, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 150));
        if (!handMode) {
            QCOMPARE(canvas.view.dragMode(), QGraphicsView::ScrollHandDrag);
            QVERIFY(!canvas.view.isInteractive());
            QCOMPARE(viewport->cursor().hotSpot(), Style::cursor(1).hotSpot());
            QCOMPARE(viewport->cursor().pixmap().size(), Style::cursor(1).pixmap().size());
        }
        canvas.moveTo(QPoint(150, 110), Qt::MiddleButton);
        QCOMPARE(canvas.scroll(), handMode ? start : start + QPoint(50, 40));
        QTest::mouseRelease(viewport, Qt::MiddleButton, Qt::NoModifier, QPoint(150, 110));

        QCOMPARE(canvas.view.dragMode(),
                 handMode ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
        QCOMPARE(canvas.view.isInteractive(), !handMode);
        if (!handMode) {
            // The tool cursor in force before the pan is back.
            QCOMPARE(viewport->cursor().pixmap().size(), QSize(15, 15));
        }
        canvas.moveTo(QPoint(100, 100));
        QCOMPARE(canvas.scroll(), handMode ? start : start + QPoint(50, 40));
    }

    void dragModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<int>("qtMode");
        // An unknown mode (7) must leave the hand mode set beforehand in place and the view
        // non-interactive; edge scroll disables interaction but uses no Qt drag.
        QTest::newRow("none") << int(WorkplaceView::NoDrag) << true << int(QGraphicsView::NoDrag);
        QTest::newRow("hand") << int(WorkplaceView::ScrollHandDrag) << false
                              << int(QGraphicsView::ScrollHandDrag);
        QTest::newRow("edge scroll")
                << int(WorkplaceView::AutoScrollDrag) << false << int(QGraphicsView::NoDrag);
        QTest::newRow("unknown leaves the hand")
                << 7 << false << int(QGraphicsView::ScrollHandDrag);
    }

    void dragModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, interactive);
        QFETCH(int, qtMode);
        PlainCanvas canvas;
        canvas.view.setDragMode(WorkplaceView::ScrollHandDrag);

        canvas.view.setDragMode(WorkplaceView::DragMode(mode));

        QCOMPARE(canvas.view.isInteractive(), interactive);
        QCOMPARE(int(canvas.view.dragMode()), qtMode);
    }

    void edgeScrollFollowsThePointer()
    {
        PlainCanvas canvas;
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
        canvas.view.centerOn(2000, 1500);
        const QPoint start = canvas.scroll();
        // Inside the right band (6 % of 400 pixels), in the middle vertically.
        QCursor::setPos(canvas.view.mapToGlobal(QPoint(390, 150)));

        canvas.view.setDragMode(WorkplaceView::AutoScrollDrag);
        QTRY_VERIFY(canvas.scroll().x() >= start.x() + 30);
        QCOMPARE(canvas.scroll().y(), start.y());

        // Leaving edge-scroll mode must stop the scrolling; 50 ms later the position has not
        // moved.
        canvas.view.setDragMode(WorkplaceView::NoDrag);
        const QPoint stopped = canvas.scroll();
        QTest::qWait(50);
        QCOMPARE(canvas.scroll(), stopped);
    }

    void scrollToRect_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("scale");
        QTest::newRow("small rect only scrolls") << QRectF(100, 100, 200, 150) << 1.0;
        // A 1200 x 900 rect in the 400 x 300 view needs 300 / 900 with half again as much room:
        // about 0.222, the same as 400 / 1200 / 1.5.
        QTest::newRow("large rect zooms out with room")
                << QRectF(1000, 1000, 1200, 900) << 300.0 / 900 / 1.5;
        // At 0.1 the whole 4000 x 3000 scene exactly fills 400 x 300, so a larger rect zooms out
        // no further.
        QTest::newRow("never beyond the whole scene")
                << QRectF(-48000, -36000, 100000, 75000) << 0.1;
        QTest::newRow("empty rect") << QRectF(3000, 2000, 0, 0) << 1.0;
    }

    // zoomChanged must fire exactly once, even when the scale stays 1. The rect's centre must end
    // within 2 viewport pixels of the viewport centre (200, 150), converted from scene units by
    // m11. QTRY allows the centring to finish later.
    void scrollToRect()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, scale);
        PlainCanvas canvas;
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
        canvas.view.centerOn(2000, 1500);
        QSignalSpy zoomed(&canvas.view, &WorkplaceView::zoomChanged);

        canvas.view.scrollToRect(rect);

        QVERIFY(qFuzzyCompare(canvas.view.transform().m11(), scale));
        QCOMPARE(zoomed.count(), 1);
        QVERIFY(qFuzzyCompare(zoomed.first().first().toDouble(), scale));
        const auto centreDistance = [&canvas, &rect] {
            const QPointF shown = canvas.view.mapToScene(QPoint(200, 150));
            return QLineF(shown, rect.center()).length() * canvas.view.transform().m11();
        };
        QTRY_VERIFY(centreDistance() <= 2.0);
    }

    void reportsItsEvents()
    {
        PlainCanvas canvas;
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
        QSignalSpy resized(&canvas.view, &WorkplaceView::resized);
        QSignalSpy visible(&canvas.view, &WorkplaceView::visibleSceneChanged);
        QSignalSpy entered(&canvas.view, &WorkplaceView::entered);
        QSignalSpy leaved(&canvas.view, &WorkplaceView::leaved);

        // The resize signal arrives only after event processing, hence QTRY; the scroll change is
        // expected to emit visibleSceneChanged without waiting.
        canvas.view.resize(420, 320);
        QTRY_VERIFY(resized.count() >= 1);
        canvas.view.verticalScrollBar()->setValue(canvas.view.verticalScrollBar()->value() + 30);
        QVERIFY(visible.count() >= 1);
        // Enter and Leave go to the view itself, not its viewport, and each must emit its signal
        // once.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&canvas.view, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&canvas.view, &leave);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(leaved.count(), 1);
    }

    void followsTheApplicationTheme()
    {
        // Both styles are parented to the style manager. The view is created while the dark style
        // is current, then must update its own style sheet when the light style becomes current;
        // each check looks for the colour string the test expects.
        auto *dark = new DarkStyle(styleManager());
        auto *light = new LightStyle(styleManager());
        styleManager()->registerStyle(dark);
        styleManager()->registerStyle(light);
        QVERIFY(styleManager()->setCurrentStyle(dark->id()));
        PlainCanvas canvas;
        QVERIFY(canvas.view.styleSheet().contains(QLatin1String("#141415")));

        QVERIFY(styleManager()->setCurrentStyle(light->id()));

        QVERIFY(canvas.view.styleSheet().contains(QLatin1String("#f9f9f9")));
    }

    void keysTheSceneLeaves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passedOn");
        QTest::addColumn<bool>("scrolls");
        // Stepping through the folder is the editor page's, also with the picture zoomed in.
        QTest::newRow("Right: a hotkey") << int(Qt::Key_Right) << true << false;
        QTest::newRow("Left: a hotkey") << int(Qt::Key_Left) << true << false;
        QTest::newRow("Down: no hotkey") << int(Qt::Key_Down) << false << true;
    }

    void keysTheSceneLeaves()
    {
        QFETCH(int, key);
        QFETCH(bool, passedOn);
        QFETCH(bool, scrolls);
        KeyWitness page;
        PlainCanvas canvas;
        // Keys a Qt widget ignores propagate to its parent, so the page sees only the keys the
        // view lets go.
        canvas.view.setParent(&page);
        canvas.view.centerOn(2000, 1500);
        const QPoint before = canvas.scroll();

        QTest::keyClick(&canvas.view, Qt::Key(key));

        QCOMPARE(page.keys.contains(key), passedOn);
        QCOMPARE(canvas.scroll() != before, scrolls);
    }

    // instance() returns the same parentless view until it is deleted, and then builds a new one;
    // the second is deleted as well.
    void instanceIsOneViewUntilDestroyed()
    {
        WorkplaceView *first = WorkplaceView::instance();
        QCOMPARE(WorkplaceView::instance(), first);
        QVERIFY(!first->parent());
        delete first;
        WorkplaceView *second = WorkplaceView::instance();
        QVERIFY(second);
        delete second;
    }
};

// The moc file included after this is needed because TestWorkplaceView is declared with Q_OBJECT
// in this source file.
LUMOGRAPH_TEST_MAIN(TestWorkplaceView)
#include "tst_workplaceview.moc"
