/*
 * Qt Test suite that builds rectangle, ellipse, polygon and star items around a GraphicsObject,
 * renders them offscreen through CanvasTest and checks the pixels, the drawing type, the z-value
 * and what cloning keeps. The helpers in the anonymous namespace create an object with a fill
 * colour and full opacity, wrap it in the requested item and judge rendered images by alpha. Each
 * test owns its item through a unique_ptr and changes properties through the item's object, so
 * later renders and getters must reflect those edits. Data-driven tests carry Shape values, which
 * must be registered as a metatype before QFETCH can use them.
 */
#include <limits>

#include <QSignalSpy>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsellipseitem.h"
#include "graphics/graphicspolygonitem.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicsstaritem.h"
#include "support/canvastest.h"
#include "support/cpuclock.h"
#include "support/testenvironment.h"

namespace {

const QColor shapeFill(200, 30, 30);
const QColor shapeOutline(20, 20, 220);

enum class Shape { Rectangle, Ellipse, Polygon, Star };

// The defaults are set before the caller's values, so any entry in values overrides them;
// opacityScalesAlpha relies on this to replace Opacity 100 with 50.
GraphicsObject *shapeObject(const QHash<QLatin1String, QVariant> &values = {})
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Shape 1"));
    object->setValue(PropertyKey::FillColor, shapeFill);
    object->setValue(PropertyKey::Opacity, 100);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object->setValue(it.key(), it.value());
    return object;
}

// Items are made without a parent, so the caller's unique_ptr is the item's only owner. The final
// nullptr is reached only for a value outside the four enumerators, so the function never runs off
// its end without a return.
GraphicsPainterPathItem *makeShape(Shape shape, GraphicsObject *object)
{
    switch (shape) {
    case Shape::Rectangle:
        return new GraphicsRectItem(object, nullptr);
    case Shape::Ellipse:
        return new GraphicsEllipseItem(object, nullptr);
    case Shape::Polygon:
        return new GraphicsPolygonItem(object, nullptr);
    case Shape::Star:
        return new GraphicsStarItem(object, nullptr);
    }
    return nullptr;
}

// Any non-zero alpha counts as painted, so an antialiased edge pixel with low coverage still
// counts.
bool isPainted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}

// The image is compared whole against a fully transparent image of the same size, so a single
// partly covered pixel makes it non-blank.
bool isBlank(const QImage &image)
{
    const QImage blank = CanvasTest::filledImage(image.size(), Qt::transparent);
    return image == blank;
}

} // namespace

// QTest::addColumn<Shape> and QFETCH need Shape known to the meta-type system.
Q_DECLARE_METATYPE(Shape)

class TestShapeItems : public QObject
{
    Q_OBJECT

private slots:
    void drawingType_data();
    void drawingType();
    void roundedCorners_data();
    void roundedCorners();
    void outlineLiesInside();
    void outlineInFillColourIsNotStroked();
    void opacityScalesAlpha();
    void unsetOpacityIsOpaque();
    void zIndexRestacksBeforeRepaint();
    void tinyPolygonPaintsNothing_data();
    void tinyPolygonPaintsNothing();
    void defaultCountIsThree_data();
    void defaultCountIsThree();
    void countChangeRepaints();
    void badSizesAreDrawnSanely_data();
    void badSizesAreDrawnSanely();
    void cloneCopiesGeometryAndProperties_data();
    void cloneCopiesGeometryAndProperties();
};

void TestShapeItems::drawingType_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<Enums::DrawingType>("type");

    QTest::newRow("rectangle") << Shape::Rectangle << Enums::DrawingType::RectangleDrawing;
    QTest::newRow("ellipse") << Shape::Ellipse << Enums::DrawingType::EllipseDrawing;
    QTest::newRow("polygon") << Shape::Polygon << Enums::DrawingType::PolygonDrawing;
    QTest::newRow("star") << Shape::Star << Enums::DrawingType::StarDrawing;
}

void TestShapeItems::drawingType()
{
    QFETCH(Shape, shape);
    QFETCH(Enums::DrawingType, type);

    std::unique_ptr<GraphicsItem> item(makeShape(shape, shapeObject()));
    QCOMPARE(drawingTypeOf(item.get()), type);
}

void TestShapeItems::roundedCorners_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("cornerPainted");
    QTest::addColumn<bool>("insideRadiusPainted");

    // A 200 x 100 rectangle: 50 % gives a radius of 25, 100 % of 50.
    QTest::newRow("square") << 0 << true << true;
    // With a radius of 25 the corner arc is centred at (25, 25). (1, 1) lies about 34 from that
    // centre, outside the arc, while (10, 10) lies about 21 from it, inside.
    QTest::newRow("half") << 50 << false << true;
    // With a radius of 50 the arc is centred at (50, 50). (10, 10) lies about 57 from that centre,
    // so it is outside the arc as well.
    QTest::newRow("full") << 100 << false << false;
}

void TestShapeItems::roundedCorners()
{
    QFETCH(int, percent);
    QFETCH(bool, cornerPainted);
    QFETCH(bool, insideRadiusPainted);

    std::unique_ptr<GraphicsItem> item(
            makeShape(Shape::Rectangle, shapeObject({{PropertyKey::RoundedCorners, percent}})));
    item->setRect(QRectF(0, 0, 200, 100));
    const QImage image = CanvasTest::renderItem(item.get(), QSize(200, 100));
    QCOMPARE(isPainted(image, 1, 1), cornerPainted);
    // (10, 10) lies inside a 25 radius corner but outside a 50 radius one.
    QCOMPARE(isPainted(image, 10, 10), insideRadiusPainted);
    // The centre must stay filled at every percentage, which shows that rounding never blanks the
    // whole shape.
    QVERIFY(isPainted(image, 100, 50));
}

void TestShapeItems::outlineLiesInside()
{
    std::unique_ptr<GraphicsItem> item(
            makeShape(Shape::Rectangle, shapeObject({{PropertyKey::OutlineSize, 10},
                                                     {PropertyKey::OutlineColor, shapeOutline}})));
    item->setRect(QRectF(0, 0, 100, 60));
    // The canvas is 20 px wider than the rect, so column 101 lies just past the right edge.
    const QImage image = CanvasTest::renderItem(item.get(), QSize(120, 80), 1.0);
    // Outline colour at x = 2 and fill at x = 7 mean the visible band ends between those columns,
    // although OutlineSize is 10. Column 101 must be empty, so no outline spills outside the rect.
    QCOMPARE(image.pixelColor(2, 30), shapeOutline);
    QCOMPARE(image.pixelColor(7, 30), shapeFill);
    QVERIFY(!isPainted(image, 101, 30));
}

void TestShapeItems::outlineInFillColourIsNotStroked()
{
    // A half-transparent fill shows whether a second layer was painted over the edge.
    QColor fill = shapeFill;
    fill.setAlpha(128);
    std::unique_ptr<GraphicsItem> item(
            makeShape(Shape::Rectangle, shapeObject({{PropertyKey::FillColor, fill},
                                                     {PropertyKey::OutlineSize, 10},
                                                     {PropertyKey::OutlineColor, fill}})));
    item->setRect(QRectF(0, 0, 100, 60));
    const QImage image = CanvasTest::renderItem(item.get(), QSize(100, 60));
    // At alpha 128 a second layer over the edge would raise that pixel's alpha above the centre's,
    // so equal pixels show the edge was painted only once.
    QCOMPARE(image.pixel(2, 30), image.pixel(50, 30));
}

void TestShapeItems::opacityScalesAlpha()
{
    std::unique_ptr<GraphicsItem> item(
            makeShape(Shape::Rectangle, shapeObject({{PropertyKey::Opacity, 50}})));
    item->setRect(QRectF(0, 0, 40, 40));
    const QImage image = CanvasTest::renderItem(item.get(), QSize(40, 40));
    // 50 % of 255 is 127.5, so the tolerance of 1 accepts either rounding.
    QVERIFY(qAbs(qAlpha(image.pixel(20, 20)) - 128) <= 1);
}

// Undoing the first setting of "Opacity" leaves it invalid; the shape must not vanish.
void TestShapeItems::unsetOpacityIsOpaque()
{
    std::unique_ptr<GraphicsItem> item(makeShape(Shape::Rectangle, shapeObject()));
    item->setRect(QRectF(0, 0, 40, 40));
    // An invalid QVariant reproduces the state left after the undo, and the expected alpha is 255,
    // as at full opacity.
    item->object()->setValue(PropertyKey::Opacity, QVariant());
    const QImage image = CanvasTest::renderItem(item.get(), QSize(40, 40));
    QCOMPARE(qAlpha(image.pixel(20, 20)), 255);
}

void TestShapeItems::zIndexRestacksBeforeRepaint()
{
    std::unique_ptr<GraphicsItem> item(makeShape(Shape::Ellipse, shapeObject()));
    item->object()->setValue(PropertyKey::ZIndex, 7);
    // The z-value must follow the property at once, with no render in between.
    QCOMPARE(item->zValue(), 7.0);
}

void TestShapeItems::tinyPolygonPaintsNothing_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("polygon") << Shape::Polygon;
    QTest::newRow("star") << Shape::Star;
}

void TestShapeItems::tinyPolygonPaintsNothing()
{
    QFETCH(Shape, shape);
    std::unique_ptr<GraphicsItem> item(makeShape(shape, shapeObject()));
    // At 1.5 px wide the polygon or star is expected to produce no visible pixel at all.
    item->setRect(QRectF(0, 0, 1.5, 30));
    QVERIFY(isBlank(CanvasTest::renderItem(item.get(), QSize(10, 40))));
}

void TestShapeItems::defaultCountIsThree_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QVariant>("count");

    // Missing, zero, negative, non-numeric and, for a star, too small counts must each draw
    // exactly what count 3 draws.
    QTest::newRow("polygon without count") << Shape::Polygon << QVariant();
    QTest::newRow("star without count") << Shape::Star << QVariant();
    QTest::newRow("polygon count 0") << Shape::Polygon << QVariant(0);
    QTest::newRow("polygon count -5") << Shape::Polygon << QVariant(-5);
    QTest::newRow("star count 2") << Shape::Star << QVariant(2);
    QTest::newRow("polygon count text") << Shape::Polygon << QVariant(QStringLiteral("many"));
}

void TestShapeItems::defaultCountIsThree()
{
    QFETCH(Shape, shape);
    QFETCH(QVariant, count);

    QHash<QLatin1String, QVariant> values;
    // The "without count" rows leave the key unset instead of storing an invalid QVariant.
    if (count.isValid())
        values.insert(PropertyKey::Count, count);
    std::unique_ptr<GraphicsItem> item(makeShape(shape, shapeObject(values)));
    item->setRect(QRectF(0, 0, 100, 100));
    const QImage drawn = CanvasTest::renderItem(item.get(), QSize(100, 100));

    std::unique_ptr<GraphicsItem> reference(
            makeShape(shape, shapeObject({{PropertyKey::Count, 3}})));
    reference->setRect(QRectF(0, 0, 100, 100));
    QCOMPARE(drawn, CanvasTest::renderItem(reference.get(), QSize(100, 100)));
    // This check stops the comparison from passing when both renders are blank.
    QVERIFY(!isBlank(drawn));
}

void TestShapeItems::countChangeRepaints()
{
    std::unique_ptr<GraphicsItem> item(makeShape(Shape::Polygon, shapeObject()));
    item->setRect(QRectF(0, 0, 100, 100));
    // A triangle with its tip at the top leaves the middle of the left edge empty; a hexagon
    // standing on a corner has a vertical left edge.
    QVERIFY(!isPainted(CanvasTest::renderItem(item.get(), QSize(100, 100)), 2, 50));
    // The next render must pick up the new count without another setRect.
    item->object()->setValue(PropertyKey::Count, 6);
    QVERIFY(isPainted(CanvasTest::renderItem(item.get(), QSize(100, 100)), 2, 50));
}

void TestShapeItems::badSizesAreDrawnSanely_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("outline");
    QTest::addColumn<bool>("painted");

    const QRectF box(0, 0, 100, 80);
    // Huge counts must still render within the time limit. An outline of a billion on the ellipse
    // is expected to cover its centre. A negative outline and a rect with negative width and
    // height must still paint. A zero-height ellipse and a default QRectF must paint nothing.
    QTest::newRow("star with a billion points") << Shape::Star << box << 1000000000 << 0 << true;
    QTest::newRow("polygon with int max corners")
            << Shape::Polygon << box << std::numeric_limits<int>::max() << 0 << true;
    QTest::newRow("outline far wider than the shape")
            << Shape::Ellipse << box << 3 << 1000000000 << true;
    QTest::newRow("negative outline") << Shape::Rectangle << box << 3 << -40 << true;
    QTest::newRow("rect dragged backwards")
            << Shape::Rectangle << QRectF(100, 80, -100, -80) << 3 << 4 << true;
    QTest::newRow("flat ellipse") << Shape::Ellipse << QRectF(0, 0, 100, 0) << 3 << 4 << false;
    QTest::newRow("never sized rectangle") << Shape::Rectangle << QRectF() << 3 << 4 << false;
}

void TestShapeItems::badSizesAreDrawnSanely()
{
    QFETCH(Shape, shape);
    QFETCH(QRectF, rect);
    QFETCH(int, count);
    QFETCH(int, outline);
    QFETCH(bool, painted);

    std::unique_ptr<GraphicsItem> item(
            makeShape(shape, shapeObject({{PropertyKey::Count, count},
                                          {PropertyKey::OutlineSize, outline},
                                          {PropertyKey::OutlineColor, shapeOutline}})));
    item->setRect(rect);
    // The clock is started just before rendering, so only the paint is timed against the 2000 ms
    // limit.
    const CpuClock clock;
    const QImage image = CanvasTest::renderItem(item.get(), QSize(110, 90));
    QVERIFY2(clock.elapsedMs() < 2000, "a shape paints within a frame's time, whatever its values");
    QCOMPARE(!isBlank(image), painted);
    // Only the billion-wide outline row passes this test. (50, 40) is the centre of the 100 x 80
    // box, so there the outline must have replaced the fill.
    if (painted && outline > 100)
        QCOMPARE(image.pixelColor(50, 40), shapeOutline);
}

void TestShapeItems::cloneCopiesGeometryAndProperties_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("rectangle") << Shape::Rectangle;
    QTest::newRow("ellipse") << Shape::Ellipse;
    QTest::newRow("polygon") << Shape::Polygon;
    QTest::newRow("star") << Shape::Star;
}

void TestShapeItems::cloneCopiesGeometryAndProperties()
{
    QFETCH(Shape, shape);

    std::unique_ptr<GraphicsItem> item(makeShape(
            shape, shapeObject({{PropertyKey::RoundedCorners, 40}, {PropertyKey::Count, 7}})));
    item->setRect(QRectF(10, 20, 120, 90));
    item->setRotation(15);
    item->setTransform(QTransform::fromScale(1, 2));
    // Created is set so that the expected New state shows the clone does not inherit the
    // original's state.
    item->setState(GraphicsItem::Created);

    std::unique_ptr<GraphicsItem> copy(item->clone());
    QCOMPARE(copy->rect(), item->rect());
    QCOMPARE(copy->rotation(), 15.0);
    QCOMPARE(copy->transform(), item->transform());
    QCOMPARE(copy->state(), GraphicsItem::New);
    QCOMPARE(copy->object()->value(PropertyKey::RoundedCorners).toInt(), 40);
    QCOMPARE(drawingTypeOf(copy.get()), drawingTypeOf(item.get()));
    const QSize size(120, 90);
    QCOMPARE(CanvasTest::renderItem(copy.get(), size), CanvasTest::renderItem(item.get(), size));
}

LUMOGRAPH_TEST_MAIN(TestShapeItems)

#include "tst_shapeitems.moc"
