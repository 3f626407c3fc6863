#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "canvas/controlareaselection.h"
#include "canvas/controlcrop.h"
#include "canvas/renderengine.h"
#include "canvas/rendereventfilter.h"
#include "canvas/workplaceview.h"
#include "core/mimeformats.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicstextitem.h"
#include "support/canvastest.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "toolpanels/layerwidget.h"

namespace {

const QSize routingPicture(400, 300);

QImage routingSolid(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray routingPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray routingCutOutPayload(const QByteArray &encodedPicture)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(mimePayloadStreamVersion);
    stream << qint32(1);
    payload.append(encodedPicture);
    return payload;
}

QVariant routingValue(GraphicsItem *item, QLatin1String key)
{
    return item->object()->value(key);
}

} // namespace

class TestRenderEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectPress_data();
    void selectPress();
    void drawStartsPastTwoUnitsAndCommitsOnRelease();
    void drawClickSelectsWithoutDrawing();
    void pressOnVisibleControlIsLeftToIt_data();
    void pressOnVisibleControlIsLeftToIt();
    void textPlacesEditsAndLeaves();
    void keysGoToTheTextEditor_data();
    void keysGoToTheTextEditor();
    void areaSelectionStart_data();
    void areaSelectionStart();
    void polygonalOutlineClickedCornerByCorner();
    void copyAndRepeatedPaste();
    void clipboardPictureReplacesTheCopiedItem();
    void nudge_data();
    void nudge();
    void nudgesOfOneItemMakeOneStep();
    void stackingIsAStep_data();
    void stackingIsAStep();
    void deleteAndLayerOrder();
    void escapeHidesControls_data();
    void escapeHidesControls();
    void paste_data();
    void paste();
    void pasteFileNamedInText_data();
    void pasteFileNamedInText();
    void fiftyQuickPastes();
    void keysAndMouseWithoutDocumentOrPicture();

private:
    RenderEngine *scene() const { return m_document->renderEngine(); }
    Document *document() const { return m_document.get(); }
    WorkplaceView *view() const { return WorkplaceView::instance(); }
    int steps() const { return m_document->undoHistory()->mainStack()->count(); }
    // Straight to the router under test, which reports whether it consumed the event.
    bool mouse(QEvent::Type type, const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    GraphicsItem *addCommittedRect(const QRectF &rect);
    void setTool(Enums::Tool tool);
    ControlAreaSelection *areaControl() const;
    QList<GraphicsItem *> pictureItems() const;

    std::unique_ptr<Document> m_document;
    std::unique_ptr<RenderEventFilter> m_router;
    QTemporaryDir m_files;
};

void TestRenderEventFilter::initTestCase()
{
    QVERIFY(m_files.isValid());
    const QByteArray picture = routingPng(routingSolid(QSize(30, 20), Qt::red));
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        QFile file(m_files.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QFile sticker(QStringLiteral(":/svg/stickers/check.svg"));
    QVERIFY(sticker.open(QIODevice::ReadOnly));
    QVERIFY(write(QStringLiteral("a picture.png"), picture));
    QVERIFY(write(QStringLiteral("upper.PNG"), picture));
    QVERIFY(write(QStringLiteral("logo.svg"), sticker.readAll()));
    QVERIFY(write(QStringLiteral("words.png"), "not a picture"));
    QVERIFY(write(QStringLiteral("notes.txt"), "file:///nowhere.png"));
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("folder.png")));
}

void TestRenderEventFilter::init()
{
    QGuiApplication::clipboard()->clear();
    // On the view the items ask for, as in the program.
    m_document = std::make_unique<Document>();
    LayerWidget::instance()->attachDocument(m_document.get());
    m_document->createRenderEngine(view());
    m_document->createProject(QStringLiteral("/tmp/routing.png"),
                              routingSolid(routingPicture, Qt::darkCyan), false);
    view()->resize(700, 500);
    view()->show();
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    view()->centerOn(scene()->sceneRect().center());
    // A second router on the same scene, called directly: the document's own one handles the
    // input that goes through the view.
    m_router = std::make_unique<RenderEventFilter>(scene(), document());
    scene()->removeEventFilter(m_router.get());
}

void TestRenderEventFilter::cleanup()
{
    m_router.reset();
    m_document.reset();
    QGuiApplication::clipboard()->clear();
}

bool TestRenderEventFilter::mouse(QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                                  Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
    event.setModifiers(modifiers);
    return m_router->eventFilter(scene(), &event);
}

bool TestRenderEventFilter::key(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    return m_router->eventFilter(scene(), &event);
}

GraphicsItem *TestRenderEventFilter::addCommittedRect(const QRectF &rect)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rectangle"));
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
    object->setValue(PropertyKey::FillColor, QColor(Qt::red));
    auto *item = new GraphicsRectItem(object, nullptr);
    item->setRect(rect);
    item->setState(GraphicsItem::Created);
    m_document->undoHistory()->pushAddItem(item);
    return item;
}

void TestRenderEventFilter::setTool(Enums::Tool tool)
{
    document()->setTool(tool);
    QCOMPARE(scene()->tool(), tool);
}

ControlAreaSelection *TestRenderEventFilter::areaControl() const
{
    return qobject_cast<ControlAreaSelection *>(
            scene()->control(RenderEngine::ControlAreaSelectionId));
}

QList<GraphicsItem *> TestRenderEventFilter::pictureItems() const
{
    QList<GraphicsItem *> items;
    const auto children = scene()->rootItem()->childItems();
    for (QGraphicsItem *child : children) {
        auto *item = qobject_cast<GraphicsItem *>(dynamic_cast<QObject *>(child));
        if (item && item->object() && item->object()->value(PropertyKey::DrawingType).isValid() &&
            item->object()->value(PropertyKey::DrawingType).toInt() >= 0)
            items << item;
    }
    return items;
}

void TestRenderEventFilter::selectPress_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("stillSelected");

    QTest::newRow("around the picture")
            << QPointF(-1.5, -1.5) << int(Qt::LeftButton) << true << false;
    QTest::newRow("on the item") << QPointF(60, 60) << int(Qt::LeftButton) << false << true;
    QTest::newRow("right button outside")
            << QPointF(-1.5, -1.5) << int(Qt::RightButton) << false << true;
}

void TestRenderEventFilter::selectPress()
{
    QFETCH(QPointF, pos);
    QFETCH(int, button);
    QFETCH(bool, consumed);
    QFETCH(bool, stillSelected);

    setTool(Enums::Tool::Select);
    GraphicsItem *item = addCommittedRect(QRectF(50, 50, 40, 30));
    QVERIFY(item->isSelected());
    QCOMPARE(mouse(QEvent::GraphicsSceneMousePress, pos, Qt::MouseButton(button)), consumed);
    QCOMPARE(item->isSelected(), stillSelected);
    // Only presses count for the Select tool.
    QVERIFY(!mouse(QEvent::GraphicsSceneMouseRelease, pos, Qt::MouseButton(button)));
}

void TestRenderEventFilter::drawStartsPastTwoUnitsAndCommitsOnRelease()
{
    setTool(Enums::Tool::Draw);
    document()->setDrawingType(Enums::DrawingType::RectangleDrawing);
    const QPointF start(100, 100);

    CanvasTest::sendMouse(view(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    CanvasTest::sendMouse(view(), QEvent::MouseMove, start + QPointF(50, 1), Qt::NoButton,
                          Qt::LeftButton);
    QVERIFY(pictureItems().isEmpty());
    CanvasTest::sendMouse(view(), QEvent::MouseMove, start + QPointF(50, 3), Qt::NoButton,
                          Qt::LeftButton);
    QCOMPARE(pictureItems().size(), 1);
    GraphicsItem *shape = pictureItems().constFirst();
    QCOMPARE(shape->state(), GraphicsItem::New);
    QCOMPARE(steps(), 0);

    CanvasTest::sendMouse(view(), QEvent::MouseMove, start + QPointF(80, 60), Qt::NoButton,
                          Qt::LeftButton);
    QCOMPARE(shape->sceneBoundingRect().center().toPoint(), (start + QPointF(40, 30)).toPoint());
    CanvasTest::sendMouse(view(), QEvent::MouseButtonRelease, start + QPointF(80, 60),
                          Qt::LeftButton, Qt::NoButton);
    QCOMPARE(shape->state(), GraphicsItem::Created);
    QCOMPARE(steps(), 1);
    QCOMPARE(pictureItems().size(), 1);
}

void TestRenderEventFilter::drawClickSelectsWithoutDrawing()
{
    GraphicsItem *item = addCommittedRect(QRectF(50, 50, 40, 30));
    setTool(Enums::Tool::Draw);
    QVERIFY(!item->isSelected());
    const int before = steps();

    CanvasTest::sendMouse(view(), QEvent::MouseButtonPress, QPointF(60, 60), Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(view(), QEvent::MouseButtonRelease, QPointF(61, 61), Qt::LeftButton,
                          Qt::NoButton);
    QVERIFY(item->isSelected());
    QCOMPARE(scene()->currentItem(), item);
    QCOMPARE(pictureItems().size(), 1);
    QCOMPARE(steps(), before);
    // A double click is swallowed by the Draw tool.
    QVERIFY(mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(60, 60)));
}

void TestRenderEventFilter::pressOnVisibleControlIsLeftToIt_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::newRow("draw") << Enums::Tool::Draw;
    QTest::newRow("text") << Enums::Tool::Text;
}

void TestRenderEventFilter::pressOnVisibleControlIsLeftToIt()
{
    QFETCH(Enums::Tool, tool);
    setTool(tool);
    // An area selection is the only visible control, so its outline is what reacts.
    ControlAreaSelection *area = areaControl();
    area->beginSelection(QPointF(100, 100));
    area->extendSelection(QPointF(200, 100), 0);
    area->extendSelection(QPointF(200, 200), 0);
    area->finishSelection();
    QCOMPARE(scene()->activeControl(), area);

    QVERIFY(!mouse(QEvent::GraphicsSceneMousePress, QPointF(180, 120)));
    QVERIFY(mouse(QEvent::GraphicsSceneMouseMove, QPointF(190, 190)) == false);
    QVERIFY(!mouse(QEvent::GraphicsSceneMouseRelease, QPointF(190, 190)));
    QVERIFY(pictureItems().isEmpty());
    QVERIFY(!scene()->currentItem());
    // Beside the control the tool works as usual.
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(300, 250)));
}

void TestRenderEventFilter::textPlacesEditsAndLeaves()
{
    setTool(Enums::Tool::Text);
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100)));
    auto *text = qobject_cast<GraphicsTextItem *>(scene()->currentItem());
    QVERIFY(text);
    QVERIFY(mouse(QEvent::GraphicsSceneMouseMove, QPointF(220, 140)));
    QVERIFY(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(220, 140)));
    QVERIFY(text->isEditing());
    QCOMPARE(text->pos(), QPointF(100, 100));
    text->setText(QStringLiteral("Hello"));
    QCOMPARE(steps(), 1);

    // Escape ends edit mode but keeps the text selected.
    QVERIFY(key(Qt::Key_Escape));
    QVERIFY(!text->isEditing());
    QVERIFY(text->isSelected());

    // A press beside the current text only leaves it: no second text is placed.
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(300, 250)));
    QVERIFY(!mouse(QEvent::GraphicsSceneMouseRelease, QPointF(300, 250)));
    QVERIFY(!text->isSelected());
    QCOMPARE(pictureItems().size(), 1);
    // The next press places a new one.
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(300, 250)));
    QVERIFY(scene()->currentItem() != text);
    QVERIFY(qobject_cast<GraphicsTextItem *>(scene()->currentItem()));
}

void TestRenderEventFilter::keysGoToTheTextEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier);
    QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("page up") << int(Qt::Key_PageUp) << int(Qt::NoModifier);
}

void TestRenderEventFilter::keysGoToTheTextEditor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    setTool(Enums::Tool::Text);
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100)));
    QVERIFY(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(100, 100)));
    auto *text = qobject_cast<GraphicsTextItem *>(scene()->currentItem());
    QVERIFY(text && text->isEditing());
    const QPointF pos = text->pos();

    QVERIFY(!this->key(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(text->pos(), pos);
    QCOMPARE(steps(), 0);
    QVERIFY(text->isEditing());
}

void TestRenderEventFilter::areaSelectionStart_data()
{
    QTest::addColumn<Enums::SelectionType>("type");
    QTest::addColumn<QPointF>("firstMove");
    QTest::addColumn<bool>("begins");

    const QPointF near(108, 108);
    const QPointF far(111, 111);
    QTest::newRow("rectangle near") << Enums::SelectionType::RectangleSelection << near << false;
    QTest::newRow("rectangle far") << Enums::SelectionType::RectangleSelection << far << true;
    QTest::newRow("rectangle wide but flat")
            << Enums::SelectionType::RectangleSelection << QPointF(200, 105) << false;
    QTest::newRow("ellipse far") << Enums::SelectionType::EllipseSelection << far << true;
    QTest::newRow("lasso near") << Enums::SelectionType::LassoSelection << near << true;
    QTest::newRow("polygonal near") << Enums::SelectionType::PolygonalSelection << near << true;
}

void TestRenderEventFilter::areaSelectionStart()
{
    QFETCH(Enums::SelectionType, type);
    QFETCH(QPointF, firstMove);
    QFETCH(bool, begins);

    setTool(Enums::Tool::SelectionArea);
    ControlAreaSelection *area = areaControl();
    area->setSelectionType(int(type));
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100)));
    QCOMPARE(mouse(QEvent::GraphicsSceneMouseMove, firstMove), begins);
    QCOMPARE(area->isDrawing(), begins);
    // A release inside an open polygon fixes a corner; every other release goes on to the scene.
    const bool polygonal = type == Enums::SelectionType::PolygonalSelection;
    QCOMPARE(mouse(QEvent::GraphicsSceneMouseRelease, firstMove), polygonal && begins);
    if (!polygonal) {
        QVERIFY(!area->isDrawing());
        QCOMPARE(area->isToolbarVisible(), begins);
    }
}

void TestRenderEventFilter::polygonalOutlineClickedCornerByCorner()
{
    setTool(Enums::Tool::SelectionArea);
    ControlAreaSelection *area = areaControl();
    area->setSelectionType(int(Enums::SelectionType::PolygonalSelection));
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100)));
    QVERIFY(mouse(QEvent::GraphicsSceneMouseMove, QPointF(200, 100)));
    // Each release fixes a corner; the outline stays open until the double click.
    QVERIFY(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200, 100)));
    QVERIFY(area->isDrawing());
    QVERIFY(mouse(QEvent::GraphicsSceneMousePress, QPointF(200, 200)));
    QVERIFY(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200, 200)));
    QVERIFY(area->isDrawing());
    QSignalSpy doubleClicks(scene(), &RenderEngine::doubleClicked);
    QVERIFY(mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(200, 200)));
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(!area->isDrawing());
    QVERIFY(area->isToolbarVisible());

    // With the crop frame up, the area tool stands aside.
    scene()->control(RenderEngine::ControlCropId)->show();
    QVERIFY(!mouse(QEvent::GraphicsSceneMousePress, QPointF(300, 250)));
}

void TestRenderEventFilter::copyAndRepeatedPaste()
{
    GraphicsItem *item = addCommittedRect(QRectF(50, 80, 40, 30));
    QCOMPARE(scene()->currentItem(), item);
    QVERIFY(key(Qt::Key_C, Qt::ControlModifier));
    QVERIFY(!key(Qt::Key_C, Qt::ControlModifier));

    for (int i = 0; i < 3; ++i)
        QVERIFY(key(Qt::Key_V, Qt::ControlModifier));
    QCOMPARE(pictureItems().size(), 4);
    QCOMPARE(steps(), 4);

    const QRectF sceneRect = scene()->sceneRect();
    const QPointF step(sceneRect.width() / 100, -sceneRect.height() / 100);
    QList<QPointF> expected;
    for (int i = 0; i < 4; ++i)
        expected << item->pos() + i * step;
    QList<QPointF> positions;
    GraphicsItem *last = nullptr;
    const QList<GraphicsItem *> items = pictureItems();
    for (GraphicsItem *pasted : items) {
        positions << pasted->pos();
        QCOMPARE(pasted->rect().size(), item->rect().size());
        if (pasted->pos() == expected.constLast())
            last = pasted;
    }
    std::sort(positions.begin(), positions.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    QCOMPARE(positions, expected);
    QVERIFY(last && last->isSelected() && last->object() != item->object());
}

void TestRenderEventFilter::clipboardPictureReplacesTheCopiedItem()
{
    addCommittedRect(QRectF(50, 80, 40, 30));
    QVERIFY(key(Qt::Key_C, Qt::ControlModifier));
    QGuiApplication::clipboard()->setImage(routingSolid(QSize(30, 20), Qt::green));
    QVERIFY(key(Qt::Key_V, Qt::ControlModifier));
    const QList<GraphicsItem *> items = pictureItems();
    QCOMPARE(items.size(), 2);
    GraphicsItem *pasted = scene()->currentItem();
    QVERIFY(pasted && items.contains(pasted));
    QCOMPARE(qvariant_cast<Enums::ImageSource>(routingValue(pasted, PropertyKey::ImageSource)),
             Enums::ImageSource::Clipboard);
    QCOMPARE(document()->tool(), Enums::Tool::Select);
}

void TestRenderEventFilter::nudge_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("offset");

    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << QPointF(10, 0);
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << QPointF(-10, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << QPointF(0, -10);
    QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << QPointF(0, 10);
    QTest::newRow("ctrl+right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QPointF(1, 0);
    QTest::newRow("shift+right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QPointF(100, 0);
    QTest::newRow("ctrl+shift+up")
            << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier) << QPointF(0, -10);
}

void TestRenderEventFilter::nudge()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPointF, offset);

    QVERIFY(!this->key(key, Qt::KeyboardModifiers(modifiers)));
    GraphicsItem *item = addCommittedRect(QRectF(150, 150, 40, 30));
    QVERIFY(this->key(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(item->pos(), QPointF(150, 150) + offset);
}

void TestRenderEventFilter::nudgesOfOneItemMakeOneStep()
{
    GraphicsItem *first = addCommittedRect(QRectF(50, 50, 40, 30));
    GraphicsItem *second = addCommittedRect(QRectF(150, 150, 40, 30));
    UndoHistory *history = document()->undoHistory();
    history->setClean();

    QVERIFY(key(Qt::Key_Right));
    QVERIFY(key(Qt::Key_Right));
    QVERIFY(key(Qt::Key_Down, Qt::ShiftModifier));
    QCOMPARE(steps(), 3);
    QVERIFY(document()->isModified());
    QCOMPARE(second->pos(), QPointF(170, 250));
    first->setSelected(true);
    QCOMPARE(scene()->currentItem(), first);
    QVERIFY(key(Qt::Key_Left));
    QCOMPARE(steps(), 4);
    // Saved in between, the next nudge starts a step: closing would otherwise lose it.
    history->setClean();
    QVERIFY(key(Qt::Key_Left));
    QCOMPARE(steps(), 5);
    QVERIFY(document()->isModified());

    QUndoStack *stack = history->mainStack();
    stack->undo();
    QCOMPARE(first->pos(), QPointF(40, 50));
    stack->undo();
    QCOMPARE(first->pos(), QPointF(50, 50));
    stack->undo();
    QCOMPARE(second->pos(), QPointF(150, 150));
    stack->redo();
    QCOMPARE(second->pos(), QPointF(170, 250));
}

void TestRenderEventFilter::stackingIsAStep_data()
{
    QTest::addColumn<bool>("frontIsCurrent");
    QTest::addColumn<bool>("bySelector");

    QTest::newRow("page down") << true << false;
    QTest::newRow("page up") << false << false;
    QTest::newRow("z-order backward") << true << true;
    QTest::newRow("z-order forward") << false << true;
}

void TestRenderEventFilter::stackingIsAStep()
{
    QFETCH(bool, frontIsCurrent);
    QFETCH(bool, bySelector);
    GraphicsItem *back = addCommittedRect(QRectF(50, 50, 40, 30));
    GraphicsItem *front = addCommittedRect(QRectF(60, 60, 40, 30));
    GraphicsItem *moving = frontIsCurrent ? front : back;
    moving->setSelected(true);
    QCOMPARE(scene()->currentItem(), moving);
    const auto stack = [this, bySelector](bool forward) {
        if (bySelector)
            document()->applySettingValue(PropertyKey::ZIndex, forward ? 1 : -1);
        else
            QVERIFY(key(forward ? Qt::Key_PageUp : Qt::Key_PageDown));
    };
    const auto z = [](GraphicsItem *item) {
        return routingValue(item, PropertyKey::ZIndex).toInt();
    };
    const int frontZ = z(front);
    const int backZ = z(back);
    document()->undoHistory()->setClean();

    // Already at that end of the stack: nothing moves, nothing is recorded.
    stack(frontIsCurrent);
    QCOMPARE(steps(), 2);
    QVERIFY(!document()->isModified());
    stack(!frontIsCurrent);
    QCOMPARE(steps(), 3);
    QVERIFY(document()->isModified());
    QCOMPARE(z(front), backZ);
    QCOMPARE(z(back), frontZ);

    QUndoStack *undo = document()->undoHistory()->mainStack();
    undo->undo();
    QCOMPARE(z(front), frontZ);
    QCOMPARE(z(back), backZ);
    QCOMPARE(LayerWidget::instance()->indexOf(front), 0);
    undo->redo();
    QCOMPARE(z(front), backZ);
    QCOMPARE(LayerWidget::instance()->indexOf(front), 1);
}

void TestRenderEventFilter::deleteAndLayerOrder()
{
    GraphicsItem *back = addCommittedRect(QRectF(50, 50, 40, 30));
    GraphicsItem *front = addCommittedRect(QRectF(60, 60, 40, 30));
    QCOMPARE(scene()->currentItem(), front);
    const int frontZ = routingValue(front, PropertyKey::ZIndex).toInt();
    QVERIFY(key(Qt::Key_PageDown));
    QVERIFY(routingValue(front, PropertyKey::ZIndex).toInt() < frontZ);
    QVERIFY(key(Qt::Key_PageUp));
    QCOMPARE(routingValue(front, PropertyKey::ZIndex).toInt(), frontZ);

    // Both stacking changes are steps.
    QVERIFY(key(Qt::Key_Delete));
    QCOMPARE(steps(), 5);
    QCOMPARE(pictureItems(), QList<GraphicsItem *>{back});
    QVERIFY(!scene()->currentItem());
    QVERIFY(!key(Qt::Key_Delete));
    QCOMPARE(steps(), 5);

    // The collage tool deletes the picture of the hovered cell instead.
    document()->setCollageLayer(new GraphicsCollageLayer);
    setTool(Enums::Tool::CollageMaker);
    QVERIFY(key(Qt::Key_Delete));
    QCOMPARE(steps(), 5);
}

void TestRenderEventFilter::escapeHidesControls_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<bool>("cropStays");
    QTest::newRow("crop") << Enums::Tool::Crop << true;
    QTest::newRow("select") << Enums::Tool::Select << false;
}

void TestRenderEventFilter::escapeHidesControls()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(bool, cropStays);
    setTool(tool);
    AbstractControl *crop = scene()->control(RenderEngine::ControlCropId);
    crop->show();
    areaControl()->show();
    QTest::keyClick(view(), Qt::Key_Escape);
    QVERIFY(!areaControl()->isVisible());
    QCOMPARE(crop->isVisible(), cropStays);
}

void TestRenderEventFilter::paste_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("logged");

    const QByteArray picture = routingPng(routingSolid(QSize(30, 20), Qt::red));
    const QByteArray huge = TestPictures::pngDeclaring(QSize(40000, 40000));
    const QString cutOut = mimeFormatName(MimeCutOutImage);
    QTest::newRow("empty") << QString() << QByteArray() << 0 << QString();
    QTest::newRow("cut-out") << cutOut << routingCutOutPayload(picture) << 1 << QString();
    QTest::newRow("cut-out of nothing") << cutOut << routingCutOutPayload(QByteArray()) << 0
                                        << QStringLiteral("Error open pasted picture");
    QTest::newRow("cut-out of garbage") << cutOut << routingCutOutPayload("not a picture at all")
                                        << 0 << QStringLiteral("Error open pasted picture");
    QTest::newRow("cut-out declaring a huge picture") << cutOut << routingCutOutPayload(huge) << 0
                                                      << QStringLiteral("The picture is too large");
    QTest::newRow("cut-out null marker") << cutOut << QByteArray(4, '\0') << 0 << QString();
    QTest::newRow("cut-out truncated") << cutOut << QByteArray(2, '\1') << 0 << QString();
    QTest::newRow("another program's layer row")
            << mimeFormatName(MimeLayerItem) << QByteArray("\xff\xff\xff\xff junk") << 0
            << QString();
    QTest::newRow("png") << QStringLiteral("image/png") << picture << 1 << QString();
    QTest::newRow("png garbage") << QStringLiteral("image/png") << QByteArray(64, 'x') << 0
                                 << QStringLiteral("Error open pasted picture");
    QTest::newRow("png declaring a huge picture") << QStringLiteral("image/png") << huge << 0
                                                  << QStringLiteral("The picture is too large");
    QTest::newRow("text that is no path")
            << QStringLiteral("text/plain") << QByteArray("just some words. png") << 0 << QString();
    QTest::newRow("huge text") << QStringLiteral("text/plain") << QByteArray(8 * 1024 * 1024, 'f')
                               << 0 << QString();
}

void TestRenderEventFilter::paste()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, added);
    QFETCH(QString, logged);

    auto *data = new QMimeData;
    if (!format.isEmpty())
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    MessageCapture capture;
    QVERIFY(key(Qt::Key_V, Qt::ControlModifier));
    QCOMPARE(pictureItems().size(), added);
    QCOMPARE(steps(), added);
    if (!logged.isEmpty())
        QVERIFY2(capture.contains(QtWarningMsg, logged), qPrintable(capture.all()));
    if (added) {
        GraphicsItem *item = pictureItems().constFirst();
        QVERIFY(item->isSelected());
        QCOMPARE(qvariant_cast<QImage>(routingValue(item, PropertyKey::Image)).size(),
                 QSize(30, 20));
    }
}

void TestRenderEventFilter::pasteFileNamedInText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawingType");

    QTest::newRow("picture, percent-encoded")
            << QStringLiteral("a%20picture.png") << QStringLiteral("ImageDrawing");
    QTest::newRow("svg sticker") << QStringLiteral("logo.svg") << QStringLiteral("StickerDrawing");
    QTest::newRow("suffix the reader names otherwise") << QStringLiteral("upper.PNG") << QString();
    QTest::newRow("not a picture inside") << QStringLiteral("words.png") << QString();
    QTest::newRow("not a picture suffix") << QStringLiteral("notes.txt") << QString();
    QTest::newRow("folder") << QStringLiteral("folder.png") << QString();
    QTest::newRow("missing") << QStringLiteral("missing.png") << QString();
}

void TestRenderEventFilter::pasteFileNamedInText()
{
    QFETCH(QString, name);
    QFETCH(QString, drawingType);

    const QString address = QStringLiteral("file://") + m_files.path() + QLatin1Char('/') + name;
    QGuiApplication::clipboard()->setText(QStringLiteral("copied:\n") + address + "\nmore");
    QVERIFY(key(Qt::Key_V, Qt::ControlModifier));
    const QList<GraphicsItem *> items = pictureItems();
    QCOMPARE(items.size(), drawingType.isEmpty() ? 0 : 1);
    if (items.isEmpty())
        return;
    GraphicsItem *item = items.constFirst();
    QCOMPARE(enumValueToString(routingValue(item, PropertyKey::DrawingType)), drawingType);
    QCOMPARE(routingValue(item, PropertyKey::SourcePath).toString(),
             QUrl::fromPercentEncoding(address.mid(7).toUtf8()));
}

void TestRenderEventFilter::fiftyQuickPastes()
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), routingPng(routingSolid(QSize(300, 200), Qt::blue)));
    QGuiApplication::clipboard()->setMimeData(data);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    const QList<GraphicsItem *> items = pictureItems();
    QCOMPARE(items.size(), 50);
    // The clipboard was decoded once: every pasted picture shares the same pixels.
    const qint64 pixels =
            qvariant_cast<QImage>(routingValue(items.constFirst(), PropertyKey::Image)).cacheKey();
    for (GraphicsItem *item : items)
        QCOMPARE(qvariant_cast<QImage>(routingValue(item, PropertyKey::Image)).cacheKey(), pixels);

    // Fifty pastes of a copied item, each a step on from the one before.
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pictureItems().size(), 100);
    QCOMPARE(steps(), 100);
}

void TestRenderEventFilter::keysAndMouseWithoutDocumentOrPicture()
{
    QGuiApplication::clipboard()->setImage(routingSolid(QSize(30, 20), Qt::green));
    const QList<int> keys{Qt::Key_Escape, Qt::Key_C,      Qt::Key_V,        Qt::Key_Left,
                          Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_A};
    const QList<Enums::Tool> tools{Enums::Tool::Select, Enums::Tool::SelectionArea,
                                   Enums::Tool::Draw,   Enums::Tool::Text,
                                   Enums::Tool::Pen,    Enums::Tool::Blur,
                                   Enums::Tool::Crop,   Enums::Tool::CollageMaker};
    const QList<QEvent::Type> mouseEvents{QEvent::GraphicsSceneMousePress,
                                          QEvent::GraphicsSceneMouseMove,
                                          QEvent::GraphicsSceneMouseRelease,
                                          QEvent::GraphicsSceneMouseDoubleClick, QEvent::FocusOut};

    // A bare scene, never given a view, and no document; then a document with no picture yet.
    RenderEngine bareScene(nullptr);
    RenderEventFilter bareRouter(&bareScene, nullptr);
    WorkplaceView emptyView;
    Document emptyDocument;
    emptyDocument.createRenderEngine(&emptyView);
    RenderEventFilter emptyRouter(emptyDocument.renderEngine(), &emptyDocument);

    const QList<QPair<RenderEngine *, RenderEventFilter *>> cases{
            {&bareScene, &bareRouter}, {emptyDocument.renderEngine(), &emptyRouter}};
    for (const auto &[engine, router] : cases) {
        for (Enums::Tool tool : tools) {
            engine->setTool(tool);
            for (int keyCode : keys) {
                for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
                    QKeyEvent event(QEvent::KeyPress, keyCode, modifiers);
                    router->eventFilter(engine, &event);
                }
            }
            for (QEvent::Type type : mouseEvents) {
                QGraphicsSceneMouseEvent event(type);
                event.setScenePos(QPointF(20, 20));
                event.setButton(Qt::LeftButton);
                event.setButtons(Qt::LeftButton);
                if (type == QEvent::FocusOut) {
                    QFocusEvent focus(QEvent::FocusOut);
                    router->eventFilter(engine, &focus);
                } else {
                    router->eventFilter(engine, &event);
                }
            }
        }
    }
    // Nothing is drawn, placed or pasted without a picture to put it on.
    QCOMPARE(emptyDocument.undoHistory()->mainStack()->count(), 0);
    QVERIFY(bareScene.items().isEmpty());
    const auto emptyItems = emptyDocument.renderEngine()->items();
    for (QGraphicsItem *item : emptyItems)
        QVERIFY(!dynamic_cast<GraphicsTextItem *>(item) && item->parentItem() == nullptr);
}

LUMOGRAPH_TEST_MAIN(TestRenderEventFilter)

#include "tst_rendereventfilter.moc"
