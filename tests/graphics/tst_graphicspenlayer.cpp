/*
 * Tests a freehand pen layer that records strokes and rasterises them onto a canvas image scaled
 * up from the picture size, within bounds on side length and pixel count. Mouse input goes through
 * StrokeInput. A drawn stroke is painted live during the drag and written to the canvas at
 * release, while eraser strokes clear the canvas as they move. The layer reads pen size, colour,
 * opacity and permission from its object, so tests change those values between gestures.
 * PenFixture supplies a 200x100 layer with a 6-wide opaque red pen that is allowed to draw, and
 * canvasAlpha samples the canvas at a point given in layer coordinates.
 */
#include <QGraphicsScene>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicspenlayer.h"
#include "support/canvastest.h"
#include "support/strokeinput.h"
#include "support/testenvironment.h"

// Needed for the Qt::MouseButton column in badStrokes_data.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Alpha of the canvas at a point of the layer.
int canvasAlpha(const GraphicsPenLayer &layer, const QPointF &point)
{
    // A layer point is multiplied by the canvas scale and clamped to the canvas edges, so points
    // outside the picture read the nearest edge pixel. At scale 40, the point (70,50) reads canvas
    // pixel (2800,2000).
    const QImage canvas = layer.canvas().toImage();
    const QPoint pixel = (point * layer.scale()).toPoint();
    return qAlpha(canvas.pixel(qBound(0, pixel.x(), canvas.width() - 1),
                               qBound(0, pixel.y(), canvas.height() - 1)));
}

// Antialiasing and the scaled canvas may shift a half-transparent value by a step.
bool nearly(int value, int expected)
{
    // Allows up to 2 steps either way, so an opacity of 50 is accepted as anything from 126 to 130
    // around 128.
    return qAbs(value - expected) <= 2;
}

// A pen layer over a picture of the given size, switched on, drawing opaque red.
struct PenFixture
{
    explicit PenFixture(const QSize &size = QSize(200, 100))
        : layer(nullptr)
    {
        layer.setCanvasSize(size);
        // The size is in picture units; penFollowsObject shows the pen width is this value times
        // the canvas scale.
        layer.object()->setValue(PropertyKey::Size, 6);
        layer.object()->setValue(PropertyKey::FillColor, QColor(Qt::red));
        layer.object()->setValue(PropertyKey::PenAllowed, true);
    }

    GraphicsPenLayer layer;
};

} // namespace

class TestGraphicsPenLayer : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    void canvasSize_data();
    void canvasSize();
    void emptyPicture();
    void strokeRasterisedAtRelease();
    void eraser_data();
    void eraser();
    void undoOfEraserRestores();
    void clearDropsStrokes();
    void penFollowsObject();
    void widthIgnoresZoom();
    void offLayerIgnoresMouse();
    void leavingToolDropsGesture();
    void badStrokes_data();
    void badStrokes();
    void hitTestFollowsPenAllowed();
};

void TestGraphicsPenLayer::cleanupTestCase()
{
    // Deletes the view singleton that widthIgnoresZoom zooms, once, after all tests.
    delete WorkplaceView::instance();
}

// In the first three rows the scale is 4000 divided by the shorter side. For example, 1000x500
// gives 8 and so 8000x4000, and 8000x6000 gives 0.667 and so 5333x4000. The thin strip and the
// very wide row are cut so the long side is 16384: 16384/100 = 163.84 and 16384/40000 = 0.4096.
void TestGraphicsPenLayer::canvasSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<double>("scale");
    QTest::newRow("landscape") << QSize(1000, 500) << QSize(8000, 4000) << 8.0;
    QTest::newRow("large") << QSize(8000, 6000) << QSize(5333, 4000) << 4000.0 / 6000;
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(4000, 4000) << 4000.0;
    // Without a bound these would ask for 40000 x 4000 and 4000000 x 4000 pixels.
    QTest::newRow("thin strip") << QSize(100, 10) << QSize(16384, 1638) << 163.84;
    QTest::newRow("very wide") << QSize(40000, 40) << QSize(16384, 16) << 0.4096;
    QTest::newRow("tall thread") << QSize(2, 30000) << QSize(1, 4000) << 4000.0 / 30000;
}

void TestGraphicsPenLayer::canvasSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, canvas);
    QFETCH(double, scale);
    GraphicsPenLayer layer(nullptr);
    layer.setCanvasSize(picture);
    // The layer rect stays the picture itself in layer units, whatever the canvas size.
    QCOMPARE(layer.rect(), QRectF(QPointF(0, 0), picture));
    QCOMPARE(layer.canvas().size(), canvas);
    QCOMPARE(layer.scale(), scale);
    QVERIFY(qMax(canvas.width(), canvas.height()) <= GraphicsPenLayer::MaxCanvasSide);
    // The product is formed in 64 bits so it cannot wrap before it is compared.
    QVERIFY(qint64(canvas.width()) * canvas.height() <= GraphicsPenLayer::MaxCanvasPixels);
    QVERIFY(layer.isEmpty());

    // The pen keeps working on every canvas.
    layer.object()->setValue(PropertyKey::Size, qMax(1, picture.height() / 4));
    layer.object()->setValue(PropertyKey::PenAllowed, true);
    const QPointF middle(picture.width() / 2.0, picture.height() / 2.0);
    StrokeInput::stroke(&layer, {middle});
    QVERIFY(!layer.isEmpty());
}

void TestGraphicsPenLayer::emptyPicture()
{
    // A zero picture gives a null canvas and scale 1. The stroke is still recorded, yet nothing is
    // inked and the rendered item shows no colour.
    PenFixture f(QSize(0, 0));
    QVERIFY(f.layer.canvas().isNull());
    QCOMPARE(f.layer.scale(), 1.0);
    StrokeInput::stroke(&f.layer, {QPointF(0, 0), QPointF(10, 10)});
    QCOMPARE(f.layer.strokes().size(), 1);
    QVERIFY(f.layer.isEmpty());
    QVERIFY(CanvasTest::renderItem(&f.layer, QSize(20, 20)).allGray());
}

void TestGraphicsPenLayer::strokeRasterisedAtRelease()
{
    PenFixture f;
    // Opacity 50 should come out as alpha near 128. The pixel at (70,56) is 6 below the line,
    // outside half of the 6-wide pen, so it stays 0.
    f.layer.object()->setValue(PropertyKey::Opacity, 50);
    QVERIFY(StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(20, 50)));
    QVERIFY(StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseMove, QPointF(120, 50)));

    // While drawing the stroke is painted live and the canvas is untouched.
    QVERIFY(f.layer.isEmpty());
    const QImage live = CanvasTest::renderItem(&f.layer, QSize(200, 100));
    QVERIFY(nearly(qAlpha(live.pixel(70, 50)), 128));
    QCOMPARE(qAlpha(live.pixel(70, 56)), 0);

    QVERIFY(StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseRelease, QPointF(120, 50)));
    QVERIFY(!f.layer.isEmpty());
    QCOMPARE(f.layer.strokes().size(), 1);
    const PenStroke &done = f.layer.strokes().constFirst();
    QCOMPARE(done.color, QColor(Qt::red));
    QCOMPARE(done.width, 6.0);
    QCOMPARE(done.opacity, 0.5);
    QVERIFY(!done.eraser);
    QVERIFY(nearly(canvasAlpha(f.layer, QPointF(70, 50)), 128));
    QCOMPARE(canvasAlpha(f.layer, QPointF(70, 56)), 0);
    QVERIFY(nearly(qAlpha(CanvasTest::renderItem(&f.layer, QSize(200, 100)).pixel(70, 50)), 128));
}

void TestGraphicsPenLayer::eraser_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("button");
    // Either the right button or a fully transparent fill colour turns the gesture into an eraser.
    QTest::newRow("right button, opaque colour") << QColor(Qt::red) << int(Qt::RightButton);
    QTest::newRow("left button, transparent colour") << QColor(0, 0, 0, 0) << int(Qt::LeftButton);
}

void TestGraphicsPenLayer::eraser()
{
    QFETCH(QColor, colour);
    QFETCH(int, button);
    PenFixture f;
    f.layer.object()->setValue(PropertyKey::Size, 20);
    // A 20-wide horizontal stroke along y=50. The later vertical eraser at x=100 crosses it only
    // there, so (50,50) stays fully opaque.
    StrokeInput::stroke(&f.layer, {QPointF(20, 50), QPointF(180, 50)});

    f.layer.object()->setValue(PropertyKey::FillColor, colour);
    f.layer.object()->setValue(PropertyKey::Size, 10);
    // The eraser clears the canvas while it moves, before the release.
    StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(100, 0),
                       Qt::MouseButton(button));
    StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseMove, QPointF(100, 100),
                       Qt::MouseButton(button));
    QCOMPARE(canvasAlpha(f.layer, QPointF(100, 50)), 0);
    StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseRelease, QPointF(100, 100),
                       Qt::MouseButton(button));

    QVERIFY(f.layer.strokes().last().eraser);
    QCOMPARE(canvasAlpha(f.layer, QPointF(100, 50)), 0);
    QCOMPARE(canvasAlpha(f.layer, QPointF(50, 50)), 255);
}

void TestGraphicsPenLayer::undoOfEraserRestores()
{
    PenFixture f;
    f.layer.object()->setValue(PropertyKey::Size, 20);
    StrokeInput::stroke(&f.layer, {QPointF(20, 50), QPointF(180, 50)});
    const QImage painted = f.layer.canvas().toImage();

    // Wider than the stroke, so that no antialiased edge is left half cleared.
    f.layer.object()->setValue(PropertyKey::Size, 30);
    // With round caps the 20-wide stroke reaches from 10 to 190. The 30-wide eraser over the same
    // span covers it all, so the layer becomes empty.
    StrokeInput::stroke(&f.layer, {QPointF(10, 50), QPointF(190, 50)}, Qt::RightButton);
    QVERIFY(f.layer.isEmpty());
    const PenStroke erase = f.layer.strokes().last();

    f.layer.removeLastStroke();
    // Undoing the eraser must give back the painted canvas pixel for pixel, and adding the same
    // stroke again must empty it once more.
    QCOMPARE(f.layer.canvas().toImage(), painted);
    f.layer.addStroke(erase);
    QVERIFY(f.layer.isEmpty());
}

void TestGraphicsPenLayer::clearDropsStrokes()
{
    PenFixture f;
    StrokeInput::stroke(&f.layer, {QPointF(20, 50), QPointF(180, 50)});
    f.layer.clear();
    QVERIFY(f.layer.strokes().isEmpty());
    // Clearing drops the canvas too, so scale returns to 1. A later setCanvasSize gives a blank
    // canvas with no strokes to redraw.
    QVERIFY(f.layer.canvas().isNull());
    QCOMPARE(f.layer.scale(), 1.0);
    QVERIFY(f.layer.isEmpty());
    // Nothing left to remove: nothing happens.
    f.layer.removeLastStroke();
    f.layer.setCanvasSize(QSize(100, 100));
    QVERIFY(f.layer.isEmpty());
}

void TestGraphicsPenLayer::penFollowsObject()
{
    PenFixture f(QSize(1000, 500));
    // A 1000x500 picture has scale 8, so Size 6 gives a 48 pen and Size 2 gives 16. Opacity
    // becomes the colour's alpha and survives a colour change.
    QCOMPARE(f.layer.pen().widthF(), 48.0);
    QCOMPARE(f.layer.pen().color(), QColor(Qt::red));
    QCOMPARE(f.layer.pen().capStyle(), Qt::RoundCap);

    f.layer.object()->setValue(PropertyKey::Opacity, 40);
    QCOMPARE(f.layer.pen().color().alphaF(), 0.4);
    f.layer.object()->setValue(PropertyKey::FillColor, QColor(Qt::blue));
    QCOMPARE(f.layer.pen().color().blue(), 255);
    QCOMPARE(f.layer.pen().color().alphaF(), 0.4);
    f.layer.object()->setValue(PropertyKey::Size, 2);
    QCOMPARE(f.layer.pen().widthF(), 16.0);
}

void TestGraphicsPenLayer::widthIgnoresZoom()
{
    PenFixture f;
    WorkplaceView::instance()->setTransform(QTransform::fromScale(2, 2));
    // The view is zoomed 2x during the stroke, but the recorded width is still the object's 6.
    StrokeInput::stroke(&f.layer, {QPointF(50, 50)});
    WorkplaceView::instance()->resetTransform();
    QCOMPARE(f.layer.strokes().constFirst().width, 6.0);
    // A click alone leaves a dot.
    QCOMPARE(canvasAlpha(f.layer, QPointF(50, 50)), 255);
}

void TestGraphicsPenLayer::offLayerIgnoresMouse()
{
    PenFixture f;
    StrokeInput::stroke(&f.layer, {QPointF(20, 50), QPointF(180, 50)});
    f.layer.object()->setValue(PropertyKey::PenAllowed, false);
    // With the pen disallowed, press and release are refused, no stroke is added, and the empty
    // shape keeps the layer from being hit.
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(50, 20)));
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseRelease, QPointF(50, 20)));
    QCOMPARE(f.layer.strokes().size(), 1);
    QVERIFY(f.layer.shape().isEmpty());
    // Finished strokes stay visible after the tool is left.
    QCOMPARE(qAlpha(CanvasTest::renderItem(&f.layer, QSize(200, 100)).pixel(50, 50)), 255);

    f.layer.object()->setValue(PropertyKey::PenAllowed, true);
    // The middle button is refused even while drawing is allowed, although the shape is no longer
    // empty.
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(50, 20),
                                Qt::MiddleButton));
    QVERIFY(!f.layer.shape().isEmpty());
}

void TestGraphicsPenLayer::leavingToolDropsGesture()
{
    PenFixture f;
    StrokeInput::stroke(&f.layer, {QPointF(20, 50), QPointF(180, 50)});
    const QImage painted = f.layer.canvas().toImage();
    StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(100, 0), Qt::RightButton);
    StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseMove, QPointF(100, 100),
                       Qt::RightButton);
    // Switching the pen off and on in the middle of the eraser gesture abandons it, so the
    // existing comment's later hover starts nothing.
    f.layer.object()->setValue(PropertyKey::PenAllowed, false);
    f.layer.object()->setValue(PropertyKey::PenAllowed, true);

    // A later hover does not extend the abandoned stroke, whose erasing is undone.
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseMove, QPointF(150, 100),
                                Qt::NoButton));
    QCOMPARE(f.layer.strokes().size(), 1);
    QCOMPARE(f.layer.canvas().toImage(), painted);
}

void TestGraphicsPenLayer::badStrokes_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPointF>("inked");

    // Sweeps x from 10 to 189 in rows of 180 points, with y stepping by one from 10 to 65. The
    // point (100,30) is passed at i=3690, so a 6-wide pen must ink it.
    QVector<QPointF> zigzag;
    for (int i = 0; i < 10000; ++i)
        zigzag << QPointF(10 + i % 180, 10 + (i / 180) % 80);
    QTest::newRow("one point") << QVector<QPointF>{QPointF(100, 50)} << Qt::LeftButton
                               << QPointF(100, 50);
    QTest::newRow("10000 points") << zigzag << Qt::LeftButton << QPointF(100, 30);
    // The same sweep as an eraser over a blank layer inks nothing, and -1 marks an expected empty
    // layer.
    QTest::newRow("10000 points, eraser") << zigzag << Qt::RightButton << QPointF(-1, -1);
    // Points far outside the picture must neither resize the canvas nor stop the part inside from
    // being inked.
    QTest::newRow("leaving the picture")
            << QVector<QPointF>{QPointF(100, 50), QPointF(9000, -7000), QPointF(-5000, 300)}
            << Qt::LeftButton << QPointF(100, 50);
}

void TestGraphicsPenLayer::badStrokes()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPointF, inked);
    PenFixture f;
    StrokeInput::stroke(&f.layer, points, button);

    QCOMPARE(f.layer.strokes().size(), 1);
    // 8000x4000 is the fixture's 200x100 picture at scale 40, and it must be unchanged by any
    // stroke.
    QCOMPARE(f.layer.canvas().size(), QSize(8000, 4000));
    QCOMPARE(f.layer.isEmpty(), inked.x() < 0);
    if (inked.x() >= 0)
        QCOMPARE(canvasAlpha(f.layer, inked), 255);
    // Removing the only stroke must leave the layer empty again.
    f.layer.removeLastStroke();
    QVERIFY(f.layer.isEmpty());
}

void TestGraphicsPenLayer::hitTestFollowsPenAllowed()
{
    QGraphicsScene scene;
    auto *root = new GraphicsItem(
            CanvasTest::rootObject(CanvasTest::filledImage(QSize(200, 100), Qt::white)), nullptr);
    root->setRect(QRectF(0, 0, 200, 100));
    scene.addItem(root);
    auto *below = new GraphicsItem(
            new GraphicsObject(GraphicsObject::Item, QStringLiteral("Below")), nullptr);
    below->setRect(QRectF(10, 10, 50, 50));
    below->setParentItem(root);
    GraphicsPenLayer layer(nullptr);
    // Placed above the "Below" item. While drawing is not allowed, itemAt passes through the layer
    // to the item beneath. Once allowed, the layer is the item hit.
    layer.setZValue(2);
    layer.setCanvasSize(QSize(200, 100));
    layer.setParentItem(root);

    QCOMPARE(scene.itemAt(QPointF(30, 30), QTransform()), below);
    layer.object()->setValue(PropertyKey::PenAllowed, true);
    QCOMPARE(scene.itemAt(QPointF(30, 30), QTransform()), &layer);
}

// Application is given as the application type, as in the item tests.
LUMOGRAPH_TEST_MAIN_APP(TestGraphicsPenLayer, Application)

#include "tst_graphicspenlayer.moc"
