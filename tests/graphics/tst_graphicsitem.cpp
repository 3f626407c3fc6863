/*
 * Tests a rectangle-shaped scene item that wraps a document object: geometry from rectangles,
 * point pairs and resizing, bounding and inner rectangles, state and rect signals, naming,
 * cloning, logging, and deleting the object along with the item. The first group builds loose
 * items with newItem and checks their values directly. The second group calls loadPicture, which
 * puts a render engine holding a 400x300 white picture behind a shown view. It adds the item to
 * that engine and sends real mouse drags through the view. A message handler collects log text
 * into capturedLines, which init empties before each test, and cleanup drops the view.
 */
#include <algorithm>

#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "support/canvastest.h"
#include "support/testenvironment.h"

namespace {

// Log messages gathered while captureLines is the installed Qt message handler; init clears it so
// each test sees only its own output.
QStringList capturedLines;

// Ignores type and context and keeps only the formatted text, so tests match the message itself.
void captureLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLines << message;
}

// Returns an unparented item over a new Item-kind object named "Rectangle 1", whose drawing type
// is set before the item is built. The caller either holds it in a unique_ptr or hands it to the
// engine. Clone checks depend on this name, because copies are expected to start with "Rectangle 1
// copy".
GraphicsItem *newItem(Enums::DrawingType type = Enums::DrawingType::RectangleDrawing)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rectangle 1"));
    object->setValue(PropertyKey::DrawingType, QVariant::fromValue(type));
    return new GraphicsItem(object, nullptr);
}

} // namespace

class TestGraphicsItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newItemGeometry();
    void setRectIgnoresFuzzyChanges();
    void setRectNormalizes();
    void setRectFromPoints_data();
    void setRectFromPoints();
    void resizeToPoint_data();
    void resizeToPoint();
    void boundingRectGrowsByHalfThePen();
    void innerRect_data();
    void innerRect();
    void moveToCentred();
    void stateSignalsOnlyOnChange();
    void nameWithoutObject();
    void baseCloneIsCreatedCopy();
    void nameIsLoggedAsData();
    void destructorDeletesObject();

    void drag_data();
    void drag();
    void clickWithoutMoveReportsNoMove();
    void altDragLeavesCopy();
    void selectionReportedOnlyInEditorScene();

private:
    void loadPicture();

    // Set by loadPicture, so it is only meaningful in the drag tests.
    Document *m_document = nullptr;
    RenderEngine *m_engine = nullptr;
    // Owned by the test and reset in cleanup, so every drag test gets a freshly shown view.
    std::unique_ptr<QGraphicsView> m_view;
};

void TestGraphicsItem::initTestCase()
{
    // Lets QSignalSpy store and return State and item-pointer arguments through value<>(), which
    // stateSignalsOnlyOnChange and drag rely on.
    qRegisterMetaType<GraphicsItem::State>();
    qRegisterMetaType<GraphicsItem *>();
    // Turns on debug and info output for the default category, so those messages are not filtered
    // out before captureLines sees them.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true\ndefault.info=true"));
}

void TestGraphicsItem::init()
{
    capturedLines.clear();
}

void TestGraphicsItem::cleanup()
{
    m_view.reset();
}

// The order matters: document, then its render engine, then init, then a project whose root object
// is a 400x300 white image. Only after that is the view built over the engine.
void TestGraphicsItem::loadPicture()
{
    auto *app = Application::instance();
    m_document = app->createDocument();
    m_document->createRenderEngine(nullptr);
    m_engine = m_document->renderEngine();
    m_engine->init(nullptr);
    m_engine->newProject(
            CanvasTest::rootObject(CanvasTest::filledImage(QSize(400, 300), Qt::white)));
    // The engine is passed to QGraphicsView as its scene, so drags in the view reach items in the
    // engine.
    m_view = std::make_unique<QGraphicsView>(m_engine);
    m_view->resize(500, 400);
    m_view->show();
    // Mouse events sent by the drag helpers need an exposed window, so the helper waits until the
    // view is shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestGraphicsItem::newItemGeometry()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    // With no rect set, the expected size is (-1,-1). The expected bounding rect (-1.5,-1.5,2,2)
    // matches (-1,-1,1,1) grown by half of a 1-wide pen, following the same rule as
    // boundingRectGrowsByHalfThePen.
    QCOMPARE(item->size(), QSizeF(-1, -1));
    QCOMPARE(item->state(), GraphicsItem::New);
    QCOMPARE(item->boundingRect(), QRectF(-1.5, -1.5, 2, 2));
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    // Qt's own movable flag is expected to be off; movement under the Select tool is checked
    // separately in drag.
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
}

void TestGraphicsItem::setRectIgnoresFuzzyChanges()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    item->setRect(QRectF(10, 20, 100, 50));
    QSignalSpy changed(item.get(), &GraphicsItem::changedRect);
    // Shifts of 1e-12 in x and height fall within fuzzy comparison, so no changedRect is emitted
    // and the first rect is kept.
    item->setRect(QRectF(10 + 1e-12, 20, 100, 50 - 1e-12));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(item->rect(), QRectF(10, 20, 100, 50));
}

void TestGraphicsItem::setRectNormalizes()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    QSignalSpy changed(item.get(), &GraphicsItem::changedRect);
    // Negative width and height: (110,70,-100,-50) normalises to (10,20,100,50). pos takes the
    // top-left and size the positive extent.
    item->setRect(QRectF(110, 70, -100, -50));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item->rect(), QRectF(10, 20, 100, 50));
    QCOMPARE(item->size(), QSizeF(100, 50));
    QCOMPARE(item->pos(), QPointF(10, 20));
    // The same rectangle written the other way round is no change.
    item->setRect(QRectF(110, 70, -100, -50));
    QCOMPARE(changed.count(), 1);
}

// Plain: the two corners (5,5) and (1,2) span (1,2,4,3). With Ctrl the larger of |dx|=10 and
// |dy|=4 sets a 10 square, which grows upward because dy is negative: (0,-10,10,10). Straight up,
// with dx=0, the square grows to the left: (-6,-6,6,6). Adding Shift cancels the square.
void TestGraphicsItem::setRectFromPoints_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("current");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("plain") << QPointF(5, 5) << QPointF(1, 2) << Qt::KeyboardModifiers()
                           << QRectF(1, 2, 4, 3);
    QTest::newRow("ctrl takes the larger distance")
            << QPointF(0, 0) << QPointF(10, -4) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << QRectF(0, -10, 10, 10);
    QTest::newRow("ctrl straight up squares to the left")
            << QPointF(0, 0) << QPointF(0, -6) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << QRectF(-6, -6, 6, 6);
    QTest::newRow("ctrl with shift is no square")
            << QPointF(0, 0) << QPointF(10, -4)
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
            << QRectF(0, -4, 10, 4);
}

void TestGraphicsItem::setRectFromPoints()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, current);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRectF, expected);

    std::unique_ptr<GraphicsItem> item(newItem());
    QSignalSpy changed(item.get(), &GraphicsItem::changedRect);
    item->setRectFromPoints(start, current, modifiers);
    QCOMPARE(item->rect(), expected);
    QCOMPARE(item->pos(), expected.topLeft());
    // The same points a second time must not emit a second changedRect.
    item->setRectFromPoints(start, current, modifiers);
    QCOMPARE(changed.count(), 1);
}

// Every row starts from (10,10,5,5). Plain: the bottom-right corner moves to (20,40), giving
// (10,10,10,30). With Ctrl, the width of 10 taken from the point also sets the height. Upward, the
// point (20,0) puts the square's top at 0: (10,0,10,10).
void TestGraphicsItem::resizeToPoint_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("plain") << QPointF(20, 40) << Qt::KeyboardModifiers() << QRectF(10, 10, 10, 30);
    QTest::newRow("ctrl keeps the width")
            << QPointF(20, 40) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << QRectF(10, 10, 10, 10);
    QTest::newRow("ctrl upwards") << QPointF(20, 0) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << QRectF(10, 0, 10, 10);
}

void TestGraphicsItem::resizeToPoint()
{
    QFETCH(QPointF, point);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRectF, expected);

    std::unique_ptr<GraphicsItem> item(newItem());
    item->setRect(QRectF(10, 10, 5, 5));
    item->resizeToPoint(point, modifiers);
    QCOMPARE(item->rect(), expected);
}

void TestGraphicsItem::boundingRectGrowsByHalfThePen()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    item->setRect(QRectF(30, 30, 100, 50));
    item->setPen(QPen(Qt::black, 4));
    // The bounding rect is in item coordinates, so the (30,30) position does not appear. A 4-wide
    // pen adds 2 on every side of (0,0,100,50), giving (-2,-2,104,54).
    QCOMPARE(item->boundingRect(), QRectF(-2, -2, 104, 54));
}

// Half the outline size is taken off each side: 10 gives (5,5,90,40). For 80 the inset is expected
// to stop at 25, half of the 50 height, so the result is (25,25,50,0) and not a negative height.
void TestGraphicsItem::innerRect_data()
{
    QTest::addColumn<QVariant>("outline");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("no outline property") << QVariant() << QRectF(0, 0, 100, 50);
    QTest::newRow("zero") << QVariant(0) << QRectF(0, 0, 100, 50);
    QTest::newRow("ten") << QVariant(10) << QRectF(5, 5, 90, 40);
    QTest::newRow("wider than the shape") << QVariant(80) << QRectF(25, 25, 50, 0);
}

void TestGraphicsItem::innerRect()
{
    QFETCH(QVariant, outline);
    QFETCH(QRectF, expected);

    std::unique_ptr<GraphicsItem> item(newItem());
    // The invalid-variant row leaves the property unset, so it checks that the default behaves
    // like zero.
    if (outline.isValid())
        item->setProperty(PropertyKey::OutlineSize, outline);
    item->setRect(QRectF(0, 0, 100, 50));
    QCOMPARE(item->innerRect(), expected);
}

void TestGraphicsItem::moveToCentred()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    item->setRect(QRectF(0, 0, 20, 10));
    QSignalSpy changed(item.get(), &GraphicsItem::changedRect);
    // With true the rect is centred on the point: 20x10 around (50,50) puts the top-left at
    // (40,45). With false the point becomes the top-left. Each move emits changedRect once, two in
    // total.
    item->moveTo(QPointF(50, 50), true);
    QCOMPARE(item->rect(), QRectF(40, 45, 20, 10));
    QCOMPARE(item->pos(), QPointF(40, 45));
    item->moveTo(QPointF(50, 50), false);
    QCOMPARE(item->pos(), QPointF(50, 50));
    QCOMPARE(changed.count(), 2);
}

void TestGraphicsItem::stateSignalsOnlyOnChange()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    QSignalSpy changed(item.get(), &GraphicsItem::changedState);
    // A new item is already New, so this call emits nothing. The first Created emits, and the
    // repeat does not.
    item->setState(GraphicsItem::New);
    item->setState(GraphicsItem::Created);
    item->setState(GraphicsItem::Created);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<GraphicsItem::State>(), GraphicsItem::Created);
}

void TestGraphicsItem::nameWithoutObject()
{
    GraphicsItem item(nullptr, nullptr);
    // With a null object the name falls back to a fixed text.
    QCOMPARE(item.name(), QStringLiteral("No name"));
}

void TestGraphicsItem::baseCloneIsCreatedCopy()
{
    std::unique_ptr<GraphicsItem> item(newItem());
    item->setRect(QRectF(5, 6, 70, 80));
    item->setRotation(30);
    item->setTransform(QTransform::fromScale(2, 1));
    // The clone is expected to get its own object and a "copy" name, keep rect, rotation and
    // transform, and be Created even though its source is still New.
    std::unique_ptr<GraphicsItem> copy(item->clone());
    QVERIFY(copy->object() != item->object());
    QVERIFY(copy->name().startsWith(QStringLiteral("Rectangle 1 copy")));
    QCOMPARE(copy->rect(), item->rect());
    QCOMPARE(copy->rotation(), 30.0);
    QCOMPARE(copy->transform(), item->transform());
    QCOMPARE(copy->state(), GraphicsItem::Created);
}

void TestGraphicsItem::nameIsLoggedAsData()
{
    // A picture's file name names the root object; format directives in it are plain text.
    const QString name = QStringLiteral("x%s%n%p.jpg");
    // The handler is swapped only around creating and deleting the item, and the previous one is
    // restored before any check, so failures still print normally.
    const QtMessageHandler previous = qInstallMessageHandler(captureLines);
    // The Root-kind object carries the name full of directives; the item's Added and Deleted lines
    // must each end with that name exactly as written.
    delete new GraphicsItem(new GraphicsObject(GraphicsObject::Root, name), nullptr);
    qInstallMessageHandler(previous);

    // Filtering on both the prefix and the marker picks out just the item's lines among anything
    // else that was logged.
    const QStringList added = capturedLines.filter(QStringLiteral("GraphicsItem (0x"))
                                      .filter(QStringLiteral("): Added "));
    const QStringList deleted = capturedLines.filter(QStringLiteral("GraphicsItem (0x"))
                                        .filter(QStringLiteral("): Deleted "));
    QCOMPARE(added.size(), 1);
    QCOMPARE(deleted.size(), 1);
    QVERIFY(added.first().startsWith(QStringLiteral("GraphicsItem (0x")));
    QVERIFY(added.first().endsWith(QStringLiteral("): Added ") + name));
    QVERIFY(deleted.first().endsWith(QStringLiteral("): Deleted ") + name));
}

void TestGraphicsItem::destructorDeletesObject()
{
    auto *item = newItem();
    // QPointer turns null when its object is destroyed, so this shows that deleting the item also
    // deletes its object.
    QPointer<GraphicsObject> object = item->object();
    delete item;
    QVERIFY(object.isNull());
}

// Only the Select tool is expected to move the item. Draw and Hand leave it in place.
void TestGraphicsItem::drag_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<bool>("moves");

    QTest::newRow("select") << Enums::Tool::Select << true;
    QTest::newRow("draw: resizable, not movable") << Enums::Tool::Draw << false;
    QTest::newRow("hand") << Enums::Tool::Hand << false;
}

void TestGraphicsItem::drag()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(bool, moves);

    loadPicture();
    GraphicsItem *item = newItem();
    m_engine->addGraphicsItem(item);
    item->setRect(QRectF(50, 50, 100, 80));
    m_engine->setTool(tool);
    QSignalSpy moved(item, &GraphicsItem::moved);

    // The drag of (30,20) from inside the item at (50,50,100,80) moves it to (80,70) under Select.
    // moved fires once, carrying the item and its old position (50,50).
    CanvasTest::dragLeft(m_view.get(), QPointF(60, 60), QPointF(90, 80));

    if (moves) {
        QCOMPARE(item->pos(), QPointF(80, 70));
        QCOMPARE(item->rect(), QRectF(80, 70, 100, 80));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).value<GraphicsItem *>(), item);
        QCOMPARE(moved.at(0).at(1).toPointF(), QPointF(50, 50));
    } else {
        QCOMPARE(item->pos(), QPointF(50, 50));
        QCOMPARE(moved.count(), 0);
    }
}

void TestGraphicsItem::clickWithoutMoveReportsNoMove()
{
    loadPicture();
    GraphicsItem *item = newItem();
    m_engine->addGraphicsItem(item);
    item->setRect(QRectF(50, 50, 100, 80));
    QSignalSpy moved(item, &GraphicsItem::moved);
    // Press and release at one point is no move, so moved must stay silent.
    CanvasTest::dragLeft(m_view.get(), QPointF(60, 60), QPointF(60, 60));
    QCOMPARE(moved.count(), 0);
}

void TestGraphicsItem::altDragLeavesCopy()
{
    loadPicture();
    GraphicsItem *item = newItem();
    m_engine->addGraphicsItem(item);
    item->setRect(QRectF(50, 50, 100, 80));
    // Counted after the item is added, so the one extra child is the copy.
    const int before = m_engine->rootItem()->childItems().size();

    // Alt-drag moves the original to (80,70) and leaves a new copy child at the old position
    // (50,50).
    CanvasTest::dragLeft(m_view.get(), QPointF(60, 60), QPointF(90, 80), Qt::AltModifier);

    QCOMPARE(item->pos(), QPointF(80, 70));
    const QList<QGraphicsItem *> children = m_engine->rootItem()->childItems();
    QCOMPARE(children.size(), before + 1);
    // Root children are plain QGraphicsItem pointers, so any that are not GraphicsItem are skipped
    // before comparing names.
    const auto copy = std::find_if(children.cbegin(), children.cend(), [](QGraphicsItem *child) {
        const auto *graphicsItem = dynamic_cast<GraphicsItem *>(child);
        return graphicsItem && graphicsItem->name().startsWith(QStringLiteral("Rectangle 1 copy"));
    });
    QVERIFY(copy != children.cend());
    QCOMPARE((*copy)->pos(), QPointF(50, 50));
}

void TestGraphicsItem::selectionReportedOnlyInEditorScene()
{
    loadPicture();
    GraphicsItem *item = newItem();
    m_engine->addGraphicsItem(item);
    item->setRect(QRectF(50, 50, 100, 80));
    QSignalSpy selected(item, &GraphicsItem::selected);
    // A click in the engine's scene selects the item and emits selected(true) once.
    CanvasTest::dragLeft(m_view.get(), QPointF(60, 60), QPointF(60, 60));
    QVERIFY(item->isSelected());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toBool(), true);

    // The loose item belongs to plainScene and is deleted with it. Selecting it in a scene that is
    // not the engine must emit nothing.
    QGraphicsScene plainScene;
    GraphicsItem *loose = newItem();
    plainScene.addItem(loose);
    QSignalSpy looseSelected(loose, &GraphicsItem::selected);
    loose->setSelected(true);
    QCOMPARE(looseSelected.count(), 0);
}

// Application is given as the application type, which loadPicture reaches through
// Application::instance().
LUMOGRAPH_TEST_MAIN_APP(TestGraphicsItem, Application)

#include "tst_graphicsitem.moc"
