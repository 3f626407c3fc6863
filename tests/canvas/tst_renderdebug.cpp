/*
 * Tests the global RenderDebug switches and the overlay painters they enable. Each getter and
 * setter pair sits in one table, so a test can walk every switch, and cleanup turns each one off
 * after every test. The switches are shared state, and without that reset they would leak from one
 * test into the next. The tests check that the switches start off and are independent, and that a
 * setter repaints the document's scene only when its value changes. They also check that a switch
 * can be stored without a render engine, and that item overlays appear only with the debug painter
 * switch on, in the colours the painters use.
 */
#include <QSignalSpy>

#include "app/application.h"
#include "canvas/renderdebug.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicsrootitem.h"
#include "support/canvastest.h"
#include "support/testenvironment.h"

namespace {

using Getter = bool (*)();
using Setter = void (*)(bool);

// Holds plain function pointers, so each RenderDebug getter and setter must be a free or static
// function of these signatures.
struct DebugSwitch
{
    Getter get;
    Setter set;
};

// Thirteen switches, each getter paired with its own setter; the tests rely only on the pairing,
// not the order.
const QVector<DebugSwitch> allDebugSwitches = {
        {RenderDebug::graphicsItemDebugPainter, RenderDebug::setGraphicsItemDebugPainter},
        {RenderDebug::graphicsItemPosition, RenderDebug::setGraphicsItemPosition},
        {RenderDebug::graphicsItemRegion, RenderDebug::setGraphicsItemRegion},
        {RenderDebug::graphicsItemShape, RenderDebug::setGraphicsItemShape},
        {RenderDebug::graphicsItemRect, RenderDebug::setGraphicsItemRect},
        {RenderDebug::graphicsItemBoundingRect, RenderDebug::setGraphicsItemBoundingRect},
        {RenderDebug::controlItemDebugPainter, RenderDebug::setControlItemDebugPainter},
        {RenderDebug::controlItemShape, RenderDebug::setControlItemShape},
        {RenderDebug::controlItemBoundingRect, RenderDebug::setControlItemBoundingRect},
        {RenderDebug::rotateShape, RenderDebug::setRotateShape},
        {RenderDebug::rotateBoundingRect, RenderDebug::setRotateBoundingRect},
        {RenderDebug::resizeShape, RenderDebug::setResizeShape},
        {RenderDebug::resizeBoundingRect, RenderDebug::setResizeBoundingRect},
};

GraphicsItem *plainItem(const QSizeF &size)
{
    // The item has no drawing type or other values, just a rect from the origin.
    auto *item = new GraphicsItem(new GraphicsObject(GraphicsObject::Item), nullptr);
    item->setRect(QRectF(QPointF(0, 0), size));
    return item;
}

// Only exact, fully opaque red counts; red blended with anything else does not.
bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return true;
        }
    }
    return false;
}

} // namespace

class TestRenderDebug : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void switchesStartOffAndAreIndependent();
    void setterRepaintsOnlyOnChange();
    void withoutSceneOnlyStores();
    void itemOverlaysNeedTheDebugPainterSwitch();
    void emptyShapeAndRootDrawNoOverlay();
    void overlayPainters();
};

void TestRenderDebug::cleanup()
{
    for (const DebugSwitch &debugSwitch : allDebugSwitches)
        debugSwitch.set(false);
}

void TestRenderDebug::switchesStartOffAndAreIndependent()
{
    for (const DebugSwitch &debugSwitch : allDebugSwitches)
        QVERIFY(!debugSwitch.get());
    // With one switch on at a time, every other getter must stay false, so no two switches share
    // their storage.
    for (int on = 0; on < allDebugSwitches.size(); ++on) {
        allDebugSwitches.at(on).set(true);
        for (int i = 0; i < allDebugSwitches.size(); ++i)
            QCOMPARE(allDebugSwitches.at(i).get(), i == on);
        allDebugSwitches.at(on).set(false);
    }
}

void TestRenderDebug::setterRepaintsOnlyOnChange()
{
    auto *app = Application::instance();
    Document *document = app->createDocument();
    document->createRenderEngine(nullptr);
    // QGraphicsScene::changed is emitted after the event loop runs, hence QTRY_COMPARE and the
    // wait below.
    QSignalSpy changed(document->renderEngine(), &QGraphicsScene::changed);

    RenderDebug::setGraphicsItemShape(true);
    QTRY_COMPARE(changed.count(), 1);
    // Setting the same value again must not repaint; the 50 ms wait lets any queued change arrive
    // before the count is checked.
    RenderDebug::setGraphicsItemShape(true);
    QTest::qWait(50);
    QCOMPARE(changed.count(), 1);
    RenderDebug::setGraphicsItemShape(false);
    QTRY_COMPARE(changed.count(), 2);
}

void TestRenderDebug::withoutSceneOnlyStores()
{
    auto *app = Application::instance();
    // This document never gets a render engine, so the setter has no scene to repaint and can only
    // store the value.
    app->createDocument();
    RenderDebug::setResizeShape(true);
    QVERIFY(RenderDebug::resizeShape());
}

void TestRenderDebug::itemOverlaysNeedTheDebugPainterSwitch()
{
    std::unique_ptr<GraphicsItem> item(plainItem(QSizeF(40, 30)));
    RenderDebug::setGraphicsItemRect(true);
    // The rect switch alone draws nothing; the debug painter switch must also be on.
    QVERIFY(!hasRed(CanvasTest::renderItem(item.get(), QSize(50, 40))));
    RenderDebug::setGraphicsItemDebugPainter(true);
    const QImage shown = CanvasTest::renderItem(item.get(), QSize(50, 40));
    // The overlay fills the 40 x 30 item, and (45, 35) lies outside it, so that pixel stays
    // transparent.
    QCOMPARE(shown.pixelColor(20, 15), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(45, 35).alpha(), 0);
}

void TestRenderDebug::emptyShapeAndRootDrawNoOverlay()
{
    RenderDebug::setGraphicsItemDebugPainter(true);
    RenderDebug::setGraphicsItemRect(true);

    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::FillColor, QColor(Qt::blue));
    // No rect is set on this item, so it has an empty shape to overlay.
    GraphicsRectItem shape(object, nullptr);
    QVERIFY(!hasRed(CanvasTest::renderItem(&shape, QSize(20, 20))));

    // Nor is an overlay drawn for the root item, even with both switches on.
    GraphicsRootItem root(CanvasTest::rootObject(CanvasTest::filledImage(QSize(20, 20), Qt::white)),
                          nullptr);
    QVERIFY(!hasRed(CanvasTest::renderItem(&root, QSize(20, 20))));
}

void TestRenderDebug::overlayPainters()
{
    std::unique_ptr<GraphicsItem> item(plainItem(QSizeF(20, 20)));
    QImage image = CanvasTest::filledImage(QSize(30, 30), Qt::transparent);
    QPainter painter(&image);
    // The overlay painters can be called directly, without any switch being on.
    RenderDebug::paintBoundingRect(&painter, item.get());
    painter.end();
    const QColor boundingRect = image.pixelColor(10, 10);
    // The bounding rect is blue at about half opacity.
    QCOMPARE(boundingRect.blue(), 255);
    QVERIFY(qAbs(boundingRect.alpha() - 128) <= 1);

    image.fill(Qt::transparent);
    painter.begin(&image);
    RenderDebug::paintShape(&painter, item.get());
    painter.end();
    // The shape is yellow: full red and green, no blue.
    const QColor shape = image.pixelColor(10, 10);
    QCOMPARE(shape.red(), 255);
    QCOMPARE(shape.green(), 255);
    QCOMPARE(shape.blue(), 0);
}

// Application::instance() in the tests above relies on the Application created here.
LUMOGRAPH_TEST_MAIN_APP(TestRenderDebug, Application)

#include "tst_renderdebug.moc"
