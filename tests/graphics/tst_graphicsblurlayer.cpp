/*
 * Tests the canvas blur brush layer. Each test builds a root item over a generated picture and
 * attaches a GraphicsBlurLayer to it. It then feeds presses, moves and strokes through StrokeInput
 * and inspects the layer's composed image, its stroke list and its shape. The helpers make
 * pictures whose pixels a blur visibly alters, and they measure local sharpness so that a second
 * blur can be told from the first. WorkplaceView is one instance shared by all slots: cleanup
 * resets its transform after each slot, and the instance is deleted once the last slot has run.
 */
#include <QGraphicsScene>
#include <QPainter>

#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/openglcontext.h"
#include "support/canvastest.h"
#include "support/strokeinput.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

namespace {

// One-pixel stripes: every blur changes every pixel of them.
QImage stripes(const QSize &size)
{
    // Format_RGB32 keeps every pixel opaque. The colour follows (x + y) % 2, so (0,0) and (1,1)
    // get the dark 10 and (1,0) and (0,1) get the light 250. Each pixel therefore differs from all
    // four of its neighbours, and any blur alters it.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(250, 250, 250) : qRgb(10, 10, 10));
    }
    return image;
}

// Vertical bands four pixels wide: soft enough that a second blur still smooths them further.
QImage bands(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        // x / 4 switches colour every four columns: columns 0 to 3 are dark 20, 4 to 7 are light
        // 240 and 8 to 11 are dark again. A step of 220 sits at every fourth column boundary.
        const QRgb colour = (x / 4) % 2 ? qRgb(240, 240, 240) : qRgb(20, 20, 20);
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

// Energy of the steps between neighbouring pixels around a point: how sharp the spot is. A blur
// spreads a step over several pixels, which lowers the sum of its squares.
int sharpness(const QImage &image, const QPoint &centre, int radius)
{
    int sum = 0;
    // Rows run inclusively from centre.y - radius to centre.y + radius. Columns stop one short of
    // centre.x + radius, because each step also reads the pixel to its right, so radius 3 gives 7
    // rows of 6 steps. On bands around (100, 60), only the step from column 99 to column 100 is
    // non-zero, 220 in each row, so the sum is 7 × 48400 = 338800.
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x < centre.x() + radius; ++x) {
            const int step = qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y));
            sum += step * step;
        }
    }
    return sum;
}

// A root item over a striped picture with the blur layer attached and switched on.
struct BlurFixture
{
    // The default picture is 200 × 120 stripes. Size 20 becomes the stroke width seen in
    // clickLaysRoundDot, and Strength 100 gives opacity 1. BlurAllowed is set after attaching,
    // which blurAllowedFollowsObjectOnceAttached shows is needed for the layer to take it up.
    explicit BlurFixture(const QImage &image = stripes(QSize(200, 120)))
        : picture(image)
        , root(CanvasTest::rootObject(picture), nullptr)
        , layer(nullptr)
    {
        // The rect is set before attaching; loadsRootPicture then finds the layer's rect equal to
        // this picture rect.
        root.setRect(QRectF(QPointF(0, 0), picture.size()));
        layer.setRootItem(&root);
        layer.object()->setValue(PropertyKey::Size, 20);
        layer.object()->setValue(PropertyKey::Strength, 100);
        layer.object()->setValue(PropertyKey::BlurAllowed, true);
    }

    // Declaration order matters. picture is built before root, whose initialiser reads it. layer,
    // declared last, is destroyed first, before root, which is its parent item.
    QImage picture;
    GraphicsItem root;
    GraphicsBlurLayer layer;
};

} // namespace

class TestGraphicsBlurLayer : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void cleanup();

    void loadsRootPicture();
    void clickLaysRoundDot();
    void strokeMatchesOnBothBlurPaths_data();
    void strokeMatchesOnBothBlurPaths();
    void secondStrokeBlursFurther();
    void removeAndAddGiveSameComposition_data();
    void removeAndAddGiveSameComposition();
    void clearKeepsSource();
    void blurAllowedFollowsObjectOnceAttached();
    void offLayerIgnoresMouseAndPaint_data();
    void offLayerIgnoresMouseAndPaint();
    void brushKeepsScreenSize();
    void longStroke();
    void strokeLeavingPicture();
    void hitTestFollowsBlurAllowed();
    void newProjectLoadsPicture();
};

// WorkplaceView is a process-wide instance shared by every slot, so it is deleted only once, after
// the last slot.
void TestGraphicsBlurLayer::cleanupTestCase()
{
    delete WorkplaceView::instance();
}

void TestGraphicsBlurLayer::cleanup()
{
    // brushKeepsScreenSize scales the view by 2, which halves brush widths in layer units.
    // Resetting after every slot keeps the width of 20 that the other slots expect.
    WorkplaceView::instance()->resetTransform();
}

void TestGraphicsBlurLayer::loadsRootPicture()
{
    BlurFixture f;
    // setRootItem makes the layer a child of the root item, and image() then equals the root's
    // picture unchanged.
    QCOMPARE(f.layer.parentItem(), &f.root);
    QCOMPARE(f.layer.image(), f.picture);
    QCOMPARE(f.layer.rect(), QRectF(0, 0, 200, 120));
    QVERIFY(f.layer.strokes().isEmpty());

    // Passing null does not detach: the layer stays parented to the previous root.
    f.layer.setRootItem(nullptr);
    QCOMPARE(f.layer.parentItem(), &f.root);
}

void TestGraphicsBlurLayer::clickLaysRoundDot()
{
    BlurFixture f;
    // StrokeInput::mouse returns whether the layer accepted the event. A press and a release at
    // one point, with no move between them, make a single dot.
    QVERIFY(StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(100, 60)));
    QVERIFY(StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseRelease, QPointF(100, 60)));

    QCOMPARE(f.layer.strokes().size(), 1);
    const BlurStroke dot = f.layer.strokes().constFirst();
    QCOMPARE(dot.width, 20.0);
    QCOMPARE(dot.opacity, 1.0);
    // The rect is the brush square grown by one pixel on each side. Across, 100 − 10 − 1 = 89;
    // down, 60 − 10 − 1 = 49; the width is 20 + 2 = 22. The stroke's image covers exactly that
    // rect.
    QCOMPARE(dot.rect, QRectF(89, 49, 22, 22));
    QCOMPARE(dot.image.size(), QSize(22, 22));

    const QImage result = f.layer.image();
    // Inside the brush radius the stripes are blurred; the square's corners and the outside are
    // left alone.
    for (const QPoint &inside : {QPoint(100, 60), QPoint(106, 60), QPoint(100, 54)})
        QVERIFY2(result.pixel(inside) != f.picture.pixel(inside),
                 qPrintable(QString::number(inside.x())));
    // (108, 68) and (91, 51) lie inside the rect but about 11.3 and 12.7 pixels from the centre,
    // past the radius of 10. (100, 73) and (113, 60) lie beyond the rect.
    for (const QPoint &outside :
         {QPoint(108, 68), QPoint(91, 51), QPoint(100, 73), QPoint(113, 60)})
        QCOMPARE(result.pixel(outside), f.picture.pixel(outside));
}

void TestGraphicsBlurLayer::strokeMatchesOnBothBlurPaths_data()
{
    // The points are in pixels of the 600 × 360 picture. Strength 50 checks that the two paths
    // also agree on a partial blend.
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<int>("strength");

    QTest::newRow("dot") << QVector<QPointF>{{390, 165}} << 100;
    QTest::newRow("across edges") << QVector<QPointF>{{90, 120}, {270, 180}, {450, 150}} << 100;
    QTest::newRow("half strength") << QVector<QPointF>{{180, 270}, {330, 90}} << 50;
}

void TestGraphicsBlurLayer::strokeMatchesOnBothBlurPaths()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(int, strength);
    OpenGLContext *engine = Application::instance()->openGLContext();
    QVERIFY(engine);
    const QImage picture = TestPictures::edgedScene(QSize(600, 360));
    // Each run builds a fresh fixture under the forced path, then restores Automatic before
    // returning so that later slots use the engine's own choice. The returned image outlives the
    // fixture.
    const auto stroked = [&](OpenGLContext::BlurPath path) {
        engine->setBlurPath(path);
        BlurFixture f(picture);
        f.layer.object()->setValue(PropertyKey::Strength, strength);
        StrokeInput::stroke(&f.layer, points);
        engine->setBlurPath(OpenGLContext::BlurPath::Automatic);
        return f.layer.image();
    };
    const QImage shader = stroked(OpenGLContext::BlurPath::OpenGL);
    const QImage processor = stroked(OpenGLContext::BlurPath::Processor);

    // The tolerance of the engine's own comparison of the two blurs; the stroke changes more.
    const int tolerance = 18;
    // This guard requires the stroke to change the picture by more than the tolerance; otherwise a
    // stroke that did nothing would pass the comparison below.
    QVERIFY(TestPictures::largestDifference(shader, picture) > tolerance);
    const int largest = TestPictures::largestDifference(shader, processor);
    QVERIFY2(largest <= tolerance, qPrintable(QString::number(largest)));
}

void TestGraphicsBlurLayer::secondStrokeBlursFurther()
{
    // Bands are used so that the second stroke still finds an edge to soften, and the drop in
    // sharpness measures that.
    BlurFixture f(bands(QSize(200, 120)));
    const QPoint centre(100, 60);
    StrokeInput::stroke(&f.layer, {centre});
    const int once = sharpness(f.layer.image(), centre, 3);
    StrokeInput::stroke(&f.layer, {centre});
    const int twice = sharpness(f.layer.image(), centre, 3);

    QVERIFY(once < sharpness(f.picture, centre, 3));
    QVERIFY2(twice < once, qPrintable(QStringLiteral("%1 %2").arg(once).arg(twice)));
    // Each stroke is kept as its own entry, even when it lands on the same spot.
    QCOMPARE(f.layer.strokes().size(), 2);
}

void TestGraphicsBlurLayer::removeAndAddGiveSameComposition_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("as opened") << 1.0;
    // A resize scales the layer: its strokes stay in layer units, the picture is in its own
    // pixels.
    QTest::newRow("after enlarging") << 2.0;
    QTest::newRow("after shrinking") << 0.5;
}

void TestGraphicsBlurLayer::removeAndAddGiveSameComposition()
{
    QFETCH(qreal, scale);
    // The picture and the layer's transform are scaled by the same factor. setSourceImage then
    // hands the layer that picture again, with the transform in place.
    BlurFixture f(stripes(QSize(200, 120) * scale));
    f.layer.setTransform(QTransform::fromScale(scale, scale));
    f.layer.setSourceImage(f.picture);
    // onPicture scales the points by the factor, so each row strokes the same part of the stripes.
    // For example, (40, 40) becomes (20, 20) at 0.5 and (80, 80) at 2.
    const auto onPicture = [scale](const QVector<QPointF> &points) {
        QVector<QPointF> scaled;
        for (const QPointF &point : points)
            scaled << point * scale;
        return scaled;
    };
    StrokeInput::stroke(&f.layer, onPicture({QPointF(40, 40), QPointF(90, 60), QPointF(150, 50)}));
    const QImage first = f.layer.image();
    StrokeInput::stroke(&f.layer, onPicture({QPointF(60, 80), QPointF(70, 30)}));
    const QImage both = f.layer.image();
    const BlurStroke last = f.layer.strokes().last();

    // Removing the last stroke must recompose exactly the image after the first stroke, and adding
    // it back must give exactly the image with both; the comparisons are pixel for pixel.
    f.layer.removeLastStroke();
    QCOMPARE(f.layer.strokes().size(), 1);
    QCOMPARE(f.layer.image(), first);
    f.layer.addStroke(last);
    QCOMPARE(f.layer.image(), both);

    // With both strokes gone, the image is the source picture again.
    f.layer.removeLastStroke();
    f.layer.removeLastStroke();
    QCOMPARE(f.layer.image(), f.picture);
    // Nothing left to remove: nothing happens.
    f.layer.removeLastStroke();
    QCOMPARE(f.layer.image(), f.picture);
}

void TestGraphicsBlurLayer::clearKeepsSource()
{
    BlurFixture f;
    // The points (50, 50) and (60, 50) form one stroke, so (55, 50) lies on its segment; that
    // pixel is checked after the undo.
    StrokeInput::stroke(&f.layer, {QPointF(50, 50), QPointF(60, 50)});
    const BlurStroke saved = f.layer.strokes().constFirst();
    // clear leaves image() null and the stroke list empty, unlike removeLastStroke, which keeps
    // the source.
    f.layer.clear();
    QVERIFY(f.layer.image().isNull());
    QVERIFY(f.layer.strokes().isEmpty());
    QVERIFY(CanvasTest::renderItem(&f.layer, QSize(200, 120)).allGray());

    // The finish step's undo: the picture again, then the saved strokes on top.
    f.layer.setSourceImage(f.picture);
    f.layer.addStroke(saved);
    QVERIFY(f.layer.image().pixel(55, 50) != f.picture.pixel(55, 50));
}

void TestGraphicsBlurLayer::blurAllowedFollowsObjectOnceAttached()
{
    GraphicsItem root(CanvasTest::rootObject(stripes(QSize(50, 40))), nullptr);
    root.setRect(QRectF(0, 0, 50, 40));
    GraphicsBlurLayer layer(nullptr);
    // BlurAllowed is set before the layer has a root, and the shape stays empty after attaching.
    // The value only counts once it changes while the layer is attached.
    layer.object()->setValue(PropertyKey::BlurAllowed, true);
    layer.setRootItem(&root);
    QVERIFY(layer.shape().isEmpty());

    // Toggling off and on after attaching is what makes the shape cover the picture, including its
    // centre (25, 20).
    layer.object()->setValue(PropertyKey::BlurAllowed, false);
    layer.object()->setValue(PropertyKey::BlurAllowed, true);
    QVERIFY(layer.shape().contains(QPointF(25, 20)));
}

void TestGraphicsBlurLayer::offLayerIgnoresMouseAndPaint_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("button");
    // The layer can ignore input in two ways: it is switched off, or it is switched on but the
    // middle button is pressed.
    QTest::newRow("off, left") << false << int(Qt::LeftButton);
    QTest::newRow("on, middle") << true << int(Qt::MiddleButton);
}

void TestGraphicsBlurLayer::offLayerIgnoresMouseAndPaint()
{
    QFETCH(bool, allowed);
    QFETCH(int, button);
    BlurFixture f;
    f.layer.object()->setValue(PropertyKey::BlurAllowed, allowed);
    const auto pressed = Qt::MouseButton(button);
    // Every event returns false, meaning it was not accepted, so press, move and release together
    // record no stroke.
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMousePress, QPointF(50, 50),
                                pressed));
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseMove, QPointF(70, 50),
                                pressed));
    QVERIFY(!StrokeInput::mouse(&f.layer, QEvent::GraphicsSceneMouseRelease, QPointF(70, 50),
                                pressed));
    QVERIFY(f.layer.strokes().isEmpty());
    QCOMPARE(f.layer.shape().isEmpty(), !allowed);
    // A pixel value of 0 is fully transparent black. When the layer is on, (3, 3) of the stripes
    // is the opaque dark 10, because 3 + 3 is even.
    QCOMPARE(CanvasTest::renderItem(&f.layer, QSize(200, 120)).pixel(3, 3) == 0, !allowed);
}

void TestGraphicsBlurLayer::brushKeepsScreenSize()
{
    BlurFixture f;
    // A view scale of 2 halves the brush in layer units: Size 20 gives width 10, so the brush
    // stays 20 screen pixels wide.
    WorkplaceView::instance()->setTransform(QTransform::fromScale(2, 2));
    StrokeInput::stroke(&f.layer, {QPointF(100, 60)});
    QCOMPARE(f.layer.strokes().constFirst().width, 10.0);
}

void TestGraphicsBlurLayer::longStroke()
{
    BlurFixture f;
    QVector<QPointF> points;
    // The 10000 points sweep x over 20 to 179 and step y once every 160 points, up to i / 160 =
    // 62, so y spans 20 to 82. The stroke passes (100, 50) at i = 30 × 160 + 80 = 4880.
    for (int i = 0; i < 10000; ++i)
        points << QPointF(20 + i % 160, 20 + (i / 160) % 80);
    StrokeInput::stroke(&f.layer, points);

    // However many points there are, one press-to-release is one stroke, and its path holds more
    // elements than there were points.
    QCOMPARE(f.layer.strokes().size(), 1);
    const BlurStroke &done = f.layer.strokes().constFirst();
    QVERIFY(done.path.elementCount() > 10000);
    QCOMPARE(f.layer.image().size(), f.picture.size());
    QVERIFY(f.layer.image().pixel(100, 50) != f.picture.pixel(100, 50));
}

void TestGraphicsBlurLayer::strokeLeavingPicture()
{
    BlurFixture f;
    // Two of the three points lie thousands of pixels off the picture, in opposite directions.
    StrokeInput::stroke(&f.layer, {QPointF(150, 60), QPointF(5000, -3000), QPointF(-4000, 9000)});
    QCOMPARE(f.layer.strokes().size(), 1);
    const BlurStroke &done = f.layer.strokes().constFirst();
    // Only what lies on the picture is kept.
    QCOMPARE(done.rect, QRectF(0, 0, 200, 120));
    QCOMPARE(done.image.size(), QSize(200, 120));
    QCOMPARE(f.layer.image().size(), f.picture.size());
    QVERIFY(f.layer.image().pixel(150, 60) != f.picture.pixel(150, 60));

    // Wholly off the picture: the stroke is kept for its undo step but lays down nothing.
    StrokeInput::stroke(&f.layer, {QPointF(-500, -500), QPointF(-900, -100)});
    QCOMPARE(f.layer.strokes().size(), 2);
    QVERIFY(f.layer.strokes().last().image.isNull());
    QVERIFY(f.layer.strokes().last().rect.isEmpty());
    // Removing that empty stroke leaves the image as it was.
    const QImage before = f.layer.image();
    f.layer.removeLastStroke();
    QCOMPARE(f.layer.image(), before);
}

void TestGraphicsBlurLayer::hitTestFollowsBlurAllowed()
{
    // The scene owns root and below. layer is a stack object declared after scene, so it is
    // destroyed before the scene deletes root, its parent item.
    QGraphicsScene scene;
    auto *root = new GraphicsItem(CanvasTest::rootObject(stripes(QSize(200, 120))), nullptr);
    root->setRect(QRectF(0, 0, 200, 120));
    scene.addItem(root);
    auto *below = new GraphicsItem(
            new GraphicsObject(GraphicsObject::Item, QStringLiteral("Below")), nullptr);
    below->setRect(QRectF(10, 10, 50, 50));
    below->setParentItem(root);
    GraphicsBlurLayer layer(nullptr);
    // Z value 1 puts the layer above below, a child of root at the default 0, so itemAt reaches
    // below only while the layer's shape is empty.
    layer.setZValue(1);
    layer.setRootItem(root);

    // (30, 30) lies inside below's rect from (10, 10), 50 × 50, and also inside the picture.
    QCOMPARE(scene.itemAt(QPointF(30, 30), QTransform()), below);
    layer.object()->setValue(PropertyKey::BlurAllowed, true);
    QCOMPARE(scene.itemAt(QPointF(30, 30), QTransform()), &layer);
}

void TestGraphicsBlurLayer::newProjectLoadsPicture()
{
    auto *app = Application::instance();
    Document *document = app->createDocument();
    // The render engine is created and initialised before newProject. The blur layer belongs to
    // the engine, so the test holds only a pointer to it.
    document->createRenderEngine(nullptr);
    RenderEngine *engine = document->renderEngine();
    engine->init(nullptr);
    const QImage first = stripes(QSize(80, 60));
    engine->newProject(CanvasTest::rootObject(first));
    GraphicsBlurLayer *layer = engine->blurLayer();
    QCOMPARE(layer->image(), first);

    layer->object()->setValue(PropertyKey::BlurAllowed, true);
    layer->object()->setValue(PropertyKey::Size, 10);
    // With Size 10, a two-point stroke is recorded before the picture is replaced.
    StrokeInput::stroke(layer, {QPointF(30, 30), QPointF(50, 30)});
    QCOMPARE(layer->strokes().size(), 1);

    // A new picture drops the strokes; the old root is gone by then.
    const QImage second = CanvasTest::filledImage(QSize(40, 30), Qt::red, QImage::Format_RGB32);
    engine->newProject(CanvasTest::rootObject(second));
    QCOMPARE(layer->image(), second);
    QVERIFY(layer->strokes().isEmpty());
    // The rect follows the new 40 × 30 picture, not the old 80 × 60 one.
    QCOMPARE(layer->rect(), QRectF(0, 0, 40, 30));
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsBlurLayer, Application)

#include "tst_graphicsblurlayer.moc"
