/*
 * Tests GraphicsArrowItem's geometry and painting in a 4000 x 3000 scene set on the WorkplaceView
 * instance. The tests cover head size from the ArrowSize property, how the stroke widens the
 * bounding rectangle, the shortest length, rotation from the drag direction, stability for nearly
 * straight drags, outline painting and cloning. The helpers build the arrow's GraphicsObject with
 * a red fill and a blue outline, paint the item into an image and count pixels of exact colours.
 */
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsarrowitem.h"
#include "support/testenvironment.h"

namespace {

// An invalid arrowSize leaves ArrowSize unset. The fill and outline colours differ, so painted
// pixels can be told apart.
GraphicsObject *arrowObject(const QVariant &arrowSize, int outlineSize = 0)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Arrow 1"));
    if (arrowSize.isValid())
        object->setValue(PropertyKey::ArrowSize, arrowSize);
    object->setValue(PropertyKey::OutlineSize, outlineSize);
    object->setValue(PropertyKey::FillColor, QColor(Qt::red));
    object->setValue(PropertyKey::OutlineColor, QColor(Qt::blue));
    object->setValue(PropertyKey::Opacity, 100);
    return object;
}

QVariant arrowType(Enums::ArrowType type)
{
    return QVariant::fromValue(type);
}

// The arrow's own paint in item coordinates, with a margin around its bounding rectangle.
QImage paintedArrow(GraphicsArrowItem &item)
{
    // The painter is shifted so that the area's top-left corner lands at the image origin.
    const QRect area = item.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return out;
}

// Counts only exact matches, so antialiased edge pixels in blended colours are left out. The tests
// use lower bounds for this reason.
int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

} // namespace

class TestArrowItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void headSizes_data();
    void headSizes();
    void strokeWidth();
    void shortDragIsHeadLong();
    void direction_data();
    void direction();
    void nearlyStraightDragsStayFinite();
    void outline_data();
    void outline();
    void cloneKeepsGeometry();

private:
    RenderEngine *m_engine = nullptr;
};

void TestArrowItem::initTestCase()
{
    // A 4000 x 3000 picture: one arrow unit is 4 scene pixels.
    m_engine = new RenderEngine(nullptr);
    m_engine->setSceneRect(0, 0, 4000, 3000);
    WorkplaceView::instance()->setRenderEngine(m_engine);
}

void TestArrowItem::cleanupTestCase()
{
    // The view is detached first, so it holds no pointer to the engine deleted next.
    WorkplaceView::instance()->setScene(nullptr);
    delete m_engine;
}

// The heights of the bounding rectangles are 81, 161 and 241 for small, medium and big. A plain
// int 2 gives the big bounds, and a string that is not an arrow size gives the small ones.
void TestArrowItem::headSizes_data()
{
    QTest::addColumn<QVariant>("arrowSize");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // The shaft is 160 high; the bounding rectangle follows the head width 40 x head factor.
    QTest::newRow("small") << arrowType(Enums::ArrowType::Small) << 39.5 << 120.5;
    QTest::newRow("medium") << arrowType(Enums::ArrowType::Medium) << -0.5 << 160.5;
    QTest::newRow("big") << arrowType(Enums::ArrowType::Big) << -40.5 << 200.5;
    QTest::newRow("plain int 2") << QVariant(2) << -40.5 << 200.5;
    QTest::newRow("not an arrow size") << QVariant(QStringLiteral("huge")) << 39.5 << 120.5;
}

void TestArrowItem::headSizes()
{
    QFETCH(QVariant, arrowSize);
    QFETCH(double, top);
    QFETCH(double, bottom);
    GraphicsArrowItem item(arrowObject(arrowSize), nullptr);
    QCOMPARE(item.object()->value(PropertyKey::DrawingType).toInt(),
             int(Enums::DrawingType::ArrowDrawing));
    item.setRectFromPoints(QPointF(100, 500), QPointF(1100, 500), Qt::NoModifier);
    // The size is the shaft, 1000 x 160, whatever the head size.
    QCOMPARE(item.size(), QSizeF(1000, 160));
    QCOMPARE(item.boundingRect().top(), top);
    QCOMPARE(item.boundingRect().bottom(), bottom);
}

void TestArrowItem::strokeWidth()
{
    GraphicsObject *object = arrowObject(arrowType(Enums::ArrowType::Medium), 4);
    GraphicsArrowItem item(object, nullptr);
    item.setRectFromPoints(QPointF(0, 0), QPointF(1000, 0), Qt::NoModifier);
    // Stroke 4: the head is 164 long and reaches 2 beyond the shaft on each side.
    QCOMPARE(item.boundingRect().top(), -2.5);
    // Changing the property alone, with no new drag, changes the bounding rectangle back to -0.5.
    object->setValue(PropertyKey::OutlineSize, 0);
    QCOMPARE(item.boundingRect().top(), -0.5);
}

void TestArrowItem::shortDragIsHeadLong()
{
    GraphicsArrowItem item(arrowObject(arrowType(Enums::ArrowType::Medium)), nullptr);
    item.setRectFromPoints(QPointF(100, 100), QPointF(110, 100), Qt::NoModifier);
    // A 10-long drag is stretched to 160, the head length for a medium arrow.
    QCOMPARE(item.size().width(), 160.0);
    QCOMPARE(item.boundingRect().left(), -0.5);
}

// Rotation is in degrees clockwise from +x in scene coordinates, where y points down: down is 90,
// up is -90, and left is -180 rather than 180.
void TestArrowItem::direction_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("rotation");

    QTest::newRow("right") << QPointF(600, 100) << 0.0;
    QTest::newRow("down") << QPointF(100, 600) << 90.0;
    QTest::newRow("up") << QPointF(100, -400) << -90.0;
    QTest::newRow("left") << QPointF(-400, 100) << -180.0;
    QTest::newRow("down right") << QPointF(500, 500) << 45.0;
    QTest::newRow("up left") << QPointF(-300, -300) << -135.0;
}

void TestArrowItem::direction()
{
    QFETCH(QPointF, end);
    QFETCH(double, rotation);
    const QPointF start(100, 100);
    GraphicsArrowItem item(arrowObject(arrowType(Enums::ArrowType::Medium)), nullptr);
    item.setRectFromPoints(start, end, Qt::NoModifier);
    // A tolerance is used because the angle comes from floating-point work.
    QVERIFY(qAbs(item.rotation() - rotation) < 1e-3);
    QCOMPARE(item.startPoint(), start);
    QCOMPARE(item.endPoint(), end);
    // The shaft's centre line runs from the start point to the end point.
    const double half = item.size().height() / 2;
    const QPointF tail = item.mapToScene(QPointF(0, half));
    const QPointF tip = item.mapToScene(QPointF(item.size().width(), half));
    QVERIFY(QLineF(tail, start).length() < 0.01);
    QVERIFY(QLineF(tip, end).length() < 0.01);
}

void TestArrowItem::nearlyStraightDragsStayFinite()
{
    GraphicsArrowItem item(arrowObject(arrowType(Enums::ArrowType::Small)), nullptr);
    // Drags nearly level in both directions, with dy at most 4e-5. The iteration number is the
    // failure message, naming the drag that broke.
    for (int i = 1; i < 400; ++i) {
        const QPointF start(0.1 * i, 7.3 + 0.01 * i);
        item.setRectFromPoints(start, start + QPointF(300.0 + i * 1.7, 1e-7 * i), Qt::NoModifier);
        QVERIFY2(qIsFinite(item.rotation()), qPrintable(QString::number(i)));
        item.setRectFromPoints(start, start - QPointF(300.0 + i * 1.3, 1e-7 * i), Qt::NoModifier);
        QVERIFY2(qIsFinite(item.rotation()), qPrintable(QString::number(i)));
    }
}

void TestArrowItem::outline_data()
{
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<bool>("band");
    // Only a differing outline colour should leave more than 100 blue pixels. With a red outline
    // the band merges into the fill.
    QTest::newRow("other colour") << QColor(Qt::blue) << true;
    QTest::newRow("same colour") << QColor(Qt::red) << false;
}

void TestArrowItem::outline()
{
    QFETCH(QColor, outline);
    QFETCH(bool, band);
    GraphicsObject *object = arrowObject(arrowType(Enums::ArrowType::Medium), 8);
    object->setValue(PropertyKey::OutlineColor, outline);
    GraphicsArrowItem item(object, nullptr);
    item.setRectFromPoints(QPointF(0, 0), QPointF(600, 0), Qt::NoModifier);
    const QImage out = paintedArrow(item);
    // More than 1000 red pixels show that the fill was painted in both rows.
    QVERIFY(countPixels(out, qRgb(255, 0, 0)) > 1000);
    QCOMPARE(countPixels(out, qRgb(0, 0, 255)) > 100, band);
}

void TestArrowItem::cloneKeepsGeometry()
{
    GraphicsArrowItem item(arrowObject(arrowType(Enums::ArrowType::Big)), nullptr);
    // A vertical drag downward gives a rotation of 90, which the copy keeps.
    item.setRectFromPoints(QPointF(100, 100), QPointF(100, 900), Qt::NoModifier);
    item.setState(GraphicsItem::Created);
    std::unique_ptr<GraphicsItem> copy(item.clone());
    auto *arrow = qobject_cast<GraphicsArrowItem *>(copy.get());
    QVERIFY(arrow);
    QCOMPARE(arrow->rect(), item.rect());
    QCOMPARE(arrow->rotation(), 90.0);
    QCOMPARE(arrow->boundingRect(), item.boundingRect());
    // The copy's state is New even though the original is Created.
    QCOMPARE(arrow->state(), GraphicsItem::New);
    // The copy does not carry the drag points: it reports (-1, -1) and (0, 0).
    QCOMPARE(arrow->startPoint(), QPointF(-1, -1));
    QCOMPARE(arrow->endPoint(), QPointF(0, 0));
}

LUMOGRAPH_TEST_MAIN(TestArrowItem)
#include "tst_arrowitem.moc"
