/*
 * Tests RenderEngine, the QGraphicsScene that holds the picture, its layers and the controls. init
 * gives each test a fresh engine, and most tests then open a picture through newProject with a
 * root object made from an image. The tests check the scene rect around the picture, the
 * checkerboard under transparent pixels, and which control each tool and current item chooses.
 * They also check the stacking of layers and controls, the control registry, and the collage
 * layer. A message handler gathers the engine's log lines while a picture opens. renderScene draws
 * a scene region at scale 1 so that pixels can be compared.
 */
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <cmath>

#include "canvas/abstractcontrol.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/renderengine.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicsrootitem.h"
#include "support/canvastest.h"
#include "support/testenvironment.h"

namespace {

// The store is global because a Qt message handler is a plain function; cleanup empties it after
// every test.
QStringList engineLogLines;

// Every message is kept, whatever its type or category.
void captureEngineLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    engineLogLines << message;
}

GraphicsItem *itemOfType(Enums::DrawingType type)
{
    // The object is of Item kind, with only its drawing type set.
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Item"));
    object->setValue(PropertyKey::DrawingType, QVariant::fromValue(type));
    // The arrow control takes only real arrows.
    auto *item = type == Enums::DrawingType::ArrowDrawing ? new GraphicsArrowItem(object, nullptr)
                                                          : new GraphicsItem(object, nullptr);
    // The rect (10, 10, 50 x 50) lies inside every picture these tests open.
    item->setRect(QRectF(10, 10, 50, 50));
    return item;
}

// The scene's own drawing of a region at scale 1, background and items.
QImage renderScene(QGraphicsScene *scene, const QRectF &region)
{
    // The image takes the region's size rounded to whole pixels, and starts transparent, so
    // anything the scene leaves undrawn stays alpha 0.
    QImage image(region.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The region maps onto the whole image at one unit a pixel.
    scene->render(&painter, QRectF(QPointF(0, 0), region.size()), region);
    return image;
}

} // namespace

class TestRenderEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemModification_data();
    void itemModification();
    void setTool();
    void setToolShowsHiddenPicture();
    void sceneRectAroundPicture_data();
    void sceneRectAroundPicture();
    void setRenderRectIsExact();
    void checkerboardUnderTransparentPicture();
    void checkerboardForNarrowPicture();
    void opaquePictureLooksTheSameWithBoard();
    void checkerboardSwitchedOff();
    void checkerboardOnlyUnderWholePixels_data();
    void checkerboardOnlyUnderWholePixels();
    void currentItemChoosesControl_data();
    void currentItemChoosesControl();
    void clearingCurrentItem();
    void newProjectReplacesRoot();
    void layersAndControlsStacking();
    void controlRegistry();
    void cropAndCancelSwapControls();
    void addGraphicsItem();
    void collageLayer();

private:
    void openPicture(const QImage &picture);

    // Built anew by init for each test and destroyed by cleanup.
    std::unique_ptr<RenderEngine> m_engine;
};

void TestRenderEngine::initTestCase()
{
    // Registered so that QSignalSpy can hold the tool carried by selectedTool.
    qRegisterMetaType<Enums::Tool>();
    // Info messages must be enabled for the engine's log lines to reach captureEngineLog.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=true"));
}

void TestRenderEngine::init()
{
    m_engine = std::make_unique<RenderEngine>(nullptr);
    m_engine->init(nullptr);
}

void TestRenderEngine::cleanup()
{
    m_engine.reset();
    engineLogLines.clear();
}

void TestRenderEngine::openPicture(const QImage &picture)
{
    // Replaces whatever the engine held with a new root built from the picture.
    m_engine->newProject(CanvasTest::rootObject(picture));
}

void TestRenderEngine::itemModification_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<int>("drawingType");
    QTest::addColumn<int>("expected");

    using T = Enums::Tool;
    // Drawing types are given as ints, with -1 for the root; the expected value is the result cast
    // to int.
    QTest::newRow("select image") << T::Select << 5 << -1;
    QTest::newRow("select ellipse") << T::Select << 2 << -1;
    QTest::newRow("select root") << T::Select << -1 << 0;
    QTest::newRow("draw arrow") << T::Draw << 0 << 13;
    QTest::newRow("draw star") << T::Draw << 4 << 13;
    QTest::newRow("draw image") << T::Draw << 5 << 0;
    QTest::newRow("add image sticker") << T::AddImage << 6 << -1;
    QTest::newRow("add image text") << T::AddImage << 7 << 0;
    QTest::newRow("text text") << T::Text << 7 << -1;
    QTest::newRow("all image") << T::All << 5 << 0;
    // Hand must give 0 for every drawing type from -1 to 7.
    for (int type = -1; type <= 7; ++type)
        QTest::addRow("hand %d", type) << T::Hand << type << 0;
    QTest::newRow("crop image") << T::Crop << 5 << 0;
    QTest::newRow("blur rectangle") << T::Blur << 1 << 0;
}

void TestRenderEngine::itemModification()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(int, drawingType);
    QFETCH(int, expected);

    m_engine->setTool(tool);
    QCOMPARE(int(m_engine->itemModification(drawingType)), expected);
}

void TestRenderEngine::setTool()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    GraphicsItem *item = itemOfType(Enums::DrawingType::RectangleDrawing);
    m_engine->addGraphicsItem(item);
    item->setSelected(true);
    m_engine->control(RenderEngine::ControlItemId)->show();
    QSignalSpy selected(m_engine.get(), &RenderEngine::selectedTool);

    // Choosing Select here emits no selectedTool and leaves the selection as it was.
    m_engine->setTool(Enums::Tool::Select);
    QCOMPARE(selected.count(), 0);
    QVERIFY(item->isSelected());

    // A tool change emits selectedTool once with the new tool, clears the selection and leaves no
    // control active.
    m_engine->setTool(Enums::Tool::Draw);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<Enums::Tool>(), Enums::Tool::Draw);
    QCOMPARE(m_engine->tool(), Enums::Tool::Draw);
    QVERIFY(!item->isSelected());
    QVERIFY(!m_engine->activeControl());
}

void TestRenderEngine::setToolShowsHiddenPicture()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    m_engine->rootItem()->hide();
    m_engine->setTool(Enums::Tool::Hand);
    QVERIFY(m_engine->rootItem()->isVisible());
}

void TestRenderEngine::sceneRectAroundPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("sceneRect");

    // The margin on every side is 0.5% of the longer side: 1000 gives 5, 2000 gives 10, and 1
    // gives 0.005.
    QTest::newRow("landscape") << QSize(1000, 600) << QRectF(-5, -5, 1010, 610);
    QTest::newRow("portrait") << QSize(300, 2000) << QRectF(-10, -10, 320, 2020);
    QTest::newRow("one pixel") << QSize(1, 1) << QRectF(-0.005, -0.005, 1.01, 1.01);
}

void TestRenderEngine::sceneRectAroundPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, sceneRect);

    // The handler is installed only while the picture opens, then the previous one is restored, so
    // the test's own output is not captured.
    const QtMessageHandler previous = qInstallMessageHandler(captureEngineLog);
    openPicture(CanvasTest::filledImage(picture, Qt::white));
    qInstallMessageHandler(previous);

    QCOMPARE(m_engine->sceneRect(), sceneRect);
    QCOMPARE(m_engine->rootItem()->rect(), QRectF(QPointF(0, 0), picture));
    // The "Resize Render: " line must match exactly, while the old and new rect lines need only
    // contain their prefix.
    QVERIFY(engineLogLines.contains(QStringLiteral("Resize Render: ")));
    QVERIFY(!engineLogLines.filter(QStringLiteral("rect old:")).isEmpty());
    QVERIFY(!engineLogLines.filter(QStringLiteral("rect new:")).isEmpty());
    // Opening a picture binds the resize preview and the area selection to the new root.
    QCOMPARE(m_engine->control(RenderEngine::ResizePreviewId)->item(), m_engine->rootItem());
    QCOMPARE(m_engine->control(RenderEngine::ControlAreaSelectionId)->item(), m_engine->rootItem());
}

void TestRenderEngine::setRenderRectIsExact()
{
    openPicture(CanvasTest::filledImage(QSize(100, 100), Qt::white));
    // An explicit render rect becomes the scene rect exactly, with no margin, and leaves the
    // root's rect alone.
    m_engine->setRenderRect(QRectF(3, 4, 50, 60));
    QCOMPARE(m_engine->sceneRect(), QRectF(3, 4, 50, 60));
    QCOMPARE(m_engine->rootItem()->rect(), QRectF(0, 0, 100, 100));
}

void TestRenderEngine::checkerboardUnderTransparentPicture()
{
    openPicture(CanvasTest::filledImage(QSize(1000, 600), Qt::transparent));
    const QImage shown = renderScene(m_engine.get(), QRectF(0, 0, 40, 40));
    // Cells at even column plus row, such as (0, 0), are white, and the others are grey.
    const QColor grey(0xB3, 0xB3, 0xB3);
    // Cells of 1000 / 100 = 10 units, grey where column and row differ in parity.
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(15, 5), grey);
    QCOMPARE(shown.pixelColor(5, 15), grey);
    QCOMPARE(shown.pixelColor(15, 15), QColor(Qt::white));
}

void TestRenderEngine::checkerboardForNarrowPicture()
{
    // Under 100 units the cell size is 0; the board is still drawn without trouble.
    openPicture(CanvasTest::filledImage(QSize(80, 60), Qt::transparent));
    const QImage shown = renderScene(m_engine.get(), QRectF(0, 0, 80, 60));
    const QColor centre = shown.pixelColor(40, 30);
    // A zero cell size gives no fixed pattern, so either board colour is accepted at the centre.
    QVERIFY(centre == QColor(Qt::white) || centre == QColor(0xB3, 0xB3, 0xB3));
}

void TestRenderEngine::opaquePictureLooksTheSameWithBoard()
{
    QImage picture =
            CanvasTest::filledImage(QSize(300, 200), QColor(10, 120, 40), QImage::Format_RGB32);
    // The yellow pixel marks the picture's place; with the region starting at -2, it appears at
    // (152, 102).
    picture.setPixelColor(150, 100, Qt::yellow);
    openPicture(picture);
    const QRectF region(-2, -2, 304, 204);
    const QImage withBoard = renderScene(m_engine.get(), region);
    m_engine->setCheckerboardVisible(false);
    // Switching the board off changes nothing, even in the 2-unit margin, so the board lies only
    // under the picture and the opaque picture hides all of it.
    QCOMPARE(renderScene(m_engine.get(), region), withBoard);
    QCOMPARE(withBoard.pixelColor(152, 102), QColor(Qt::yellow));

    // A half-transparent root lets the board through again.
    m_engine->setCheckerboardVisible(true);
    m_engine->rootItem()->object()->setValue(PropertyKey::Opacity, 50);
    // At opacity 50 the board shows through, so the image must differ.
    QVERIFY(renderScene(m_engine.get(), region) != withBoard);
}

void TestRenderEngine::checkerboardSwitchedOff()
{
    openPicture(CanvasTest::filledImage(QSize(1000, 600), Qt::transparent));
    m_engine->setCheckerboardVisible(false);
    const QImage shown = renderScene(m_engine.get(), QRectF(0, 0, 40, 40));
    // With the board off, a transparent picture shows nothing at all.
    QCOMPARE(shown, CanvasTest::filledImage(QSize(40, 40), Qt::transparent));
}

void TestRenderEngine::checkerboardOnlyUnderWholePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("offset");

    QTest::newRow("1:1") << 1.0 << 1.0 << 0.0;
    QTest::newRow("1:1, half a pixel off") << 1.0 << 1.0 << 0.5;
    QTest::newRow("zoomed in") << 1.0 << 2.6 << 0.0;
    QTest::newRow("half: edges mid-pixel") << 1.0 << 0.5 << 0.0;
    QTest::newRow("fractional") << 1.0 << 0.37 << 0.3;
    QTest::newRow("double scale") << 2.0 << 1.0 << 0.25;
    QTest::newRow("double scale, fractional") << 2.0 << 0.77 << 0.3;
}

void TestRenderEngine::checkerboardOnlyUnderWholePixels()
{
    QFETCH(double, ratio);
    QFETCH(double, zoom);
    QFETCH(double, offset);

    // A transparent picture shows where the board lies.
    const QSize picture(333, 217);
    openPicture(CanvasTest::filledImage(picture, Qt::transparent));
    // The image is 4 units larger than the zoomed picture, so there is room on every side to check
    // that no board lies beyond its edges.
    const QSizeF shown = QSizeF(picture) * zoom + QSizeF(4, 4);
    QImage image((shown * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The offset of 1 plus a fraction puts the picture's edges mid-pixel in several rows.
    painter.translate(1 + offset, 1 + offset);
    painter.scale(zoom, zoom);
    m_engine->render(&painter, QRectF(QPointF(0, 0), QSizeF(picture)),
                     QRectF(QPointF(0, 0), QSizeF(picture)));
    painter.end();

    // The picture in device pixels, and the pixels it covers whole.
    const double left = (1 + offset) * ratio;
    const double top = left;
    const double right = left + picture.width() * zoom * ratio;
    const double bottom = top + picture.height() * zoom * ratio;
    const int first = int(std::ceil(left));
    const int firstRow = int(std::ceil(top));
    const int end = int(std::floor(right));
    const int endRow = int(std::floor(bottom));
    const auto board = [&image](int x, int y) {
        // The picture is transparent and the board opaque, so only pixels fully under the board
        // reach alpha 255; pixels only partly covered stay below it.
        return image.pixelColor(x, y).alpha() == 255;
    };
    // The middle row and column keep clear of the corners.
    const int row = (firstRow + endRow) / 2;
    const int column = (first + end) / 2;
    // The board must fill the first and last pixels the picture covers whole, and must not reach
    // the part-covered pixels beside them.
    QVERIFY2(board(first, row) && board(end - 1, row), "the board reaches the whole pixels");
    QVERIFY2(board(column, firstRow) && board(column, endRow - 1), "the board reaches the rows");
    QVERIFY2(!board(first - 1, row), "no board left of the picture's whole pixels");
    QVERIFY2(!board(end, row), "no board right of the picture's whole pixels");
    QVERIFY2(!board(column, firstRow - 1), "no board above");
    QVERIFY2(!board(column, endRow), "no board below");
}

void TestRenderEngine::currentItemChoosesControl_data()
{
    QTest::addColumn<Enums::DrawingType>("type");
    QTest::addColumn<int>("controlId");
    QTest::addColumn<int>("emptyId");

    QTest::newRow("arrow") << Enums::DrawingType::ArrowDrawing << int(RenderEngine::ControlArrowId)
                           << int(RenderEngine::ControlItemId);
    QTest::newRow("rectangle") << Enums::DrawingType::RectangleDrawing
                               << int(RenderEngine::ControlItemId)
                               << int(RenderEngine::ControlArrowId);
    QTest::newRow("image") << Enums::DrawingType::ImageDrawing << int(RenderEngine::ControlItemId)
                           << int(RenderEngine::ControlArrowId);
}

void TestRenderEngine::currentItemChoosesControl()
{
    QFETCH(Enums::DrawingType, type);
    QFETCH(int, controlId);
    QFETCH(int, emptyId);

    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    // The previous item is made current and selected first, so the switch must clear its
    // selection.
    GraphicsItem *previous = itemOfType(Enums::DrawingType::EllipseDrawing);
    GraphicsItem *item = itemOfType(type);
    m_engine->addGraphicsItem(previous);
    m_engine->addGraphicsItem(item);
    m_engine->setCurrentItem(previous);
    previous->setSelected(true);
    AbstractControl *areaSelection = m_engine->control(RenderEngine::ControlAreaSelectionId);
    // The area selection is shown so that the test can check it is hidden once an item becomes
    // current.
    areaSelection->show();
    QSignalSpy changed(m_engine.get(), &RenderEngine::currentItemChanged);

    m_engine->setCurrentItem(item);
    // Setting the same item twice must emit currentItemChanged only once.
    m_engine->setCurrentItem(item);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_engine->currentItem(), item);
    QVERIFY(!previous->isSelected());
    // An arrow goes to the arrow control and any other type to the item control; the control not
    // chosen holds no item.
    QCOMPARE(m_engine->control(controlId)->item(), item);
    QCOMPARE(m_engine->control(emptyId)->item(), nullptr);
    QVERIFY(!areaSelection->isVisible());
}

void TestRenderEngine::clearingCurrentItem()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    GraphicsItem *item = itemOfType(Enums::DrawingType::ImageDrawing);
    m_engine->addGraphicsItem(item);
    m_engine->setCurrentItem(item);
    AbstractControl *crop = m_engine->control(RenderEngine::ControlCropId);
    AbstractControl *areaSelection = m_engine->control(RenderEngine::ControlAreaSelectionId);
    crop->show();
    areaSelection->show();

    // Clearing the current item empties both item controls and hides the crop control, but leaves
    // the area selection shown.
    m_engine->setCurrentItem(nullptr);

    QCOMPARE(m_engine->currentItem(), nullptr);
    QCOMPARE(m_engine->control(RenderEngine::ControlItemId)->item(), nullptr);
    QCOMPARE(m_engine->control(RenderEngine::ControlArrowId)->item(), nullptr);
    QVERIFY(!crop->isVisible());
    QVERIFY(areaSelection->isVisible());
}

void TestRenderEngine::newProjectReplacesRoot()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    // QPointer turns null when its item is deleted, which shows that the old root and its child
    // are gone after the new project opens.
    QPointer<GraphicsItem> oldRoot = m_engine->rootItem();
    GraphicsItem *child = itemOfType(Enums::DrawingType::ImageDrawing);
    m_engine->addGraphicsItem(child);
    m_engine->setCurrentItem(child);
    QPointer<GraphicsItem> oldChild = child;
    // Scaled and moved with the picture's items, as a resize and a crop of it leave them.
    const QList<GraphicsItem *> layers = {m_engine->penLayer(), m_engine->blurLayer()};
    for (GraphicsItem *layer : layers) {
        layer->setTransform(QTransform::fromScale(0.5, 0.5));
        layer->setPos(-20, -10);
    }

    // A second picture of a different size opens over the first.
    openPicture(CanvasTest::filledImage(QSize(300, 150), Qt::white));

    QVERIFY(oldRoot.isNull());
    QVERIFY(oldChild.isNull());
    QCOMPARE(m_engine->currentItem(), nullptr);
    QCOMPARE(m_engine->rootItem()->rect(), QRectF(0, 0, 300, 150));
    const QList<QGraphicsItem *> items = m_engine->items();
    // The four layers, the root and the six controls with ids 0 to 5 must each appear exactly
    // once.
    const QList<QGraphicsItem *> expectedOnce = {
            m_engine->frameLayer(),       m_engine->penLayer(), m_engine->blurLayer(),
            m_engine->enhancementLayer(), m_engine->rootItem(), m_engine->control(0),
            m_engine->control(1),         m_engine->control(2), m_engine->control(3),
            m_engine->control(4),         m_engine->control(5)};
    for (QGraphicsItem *item : expectedOnce)
        QCOMPARE(items.count(item), 1);
    // Everything else in the scene is a part of a control: its frames and handles.
    for (QGraphicsItem *item : items) {
        // mid(5) leaves only the controls, so any other item must belong to one of them.
        if (!expectedOnce.contains(item))
            QVERIFY(expectedOnce.mid(5).contains(item->topLevelItem()));
    }
    QCOMPARE(m_engine->penLayer()->parentItem(), m_engine->rootItem());
    QCOMPARE(m_engine->blurLayer()->parentItem(), m_engine->rootItem());
    // Both cover the new picture at its own scale.
    for (const GraphicsItem *layer : layers) {
        // Each layer must be back at the identity transform and cover the new 300 x 150 picture.
        QCOMPARE(layer->mapRectToScene(layer->rect()), QRectF(0, 0, 300, 150));
        QVERIFY(layer->sceneTransform().isIdentity());
    }
    // Every control is hidden after the new project.
    for (int id = 0; id <= 5; ++id) {
        QVERIFY(!m_engine->control(id)->isVisible());
        // The arrow control takes only arrows.
        QCOMPARE(m_engine->control(id)->item(),
                 id == RenderEngine::ControlArrowId ? nullptr : m_engine->rootItem());
    }
}

void TestRenderEngine::layersAndControlsStacking()
{
    // Blur is at 1, pen at 2, frame and enhancement at 3, and every control at 4, above all the
    // layers.
    QCOMPARE(m_engine->frameLayer()->zValue(), 3.0);
    QCOMPARE(m_engine->enhancementLayer()->zValue(), 3.0);
    QCOMPARE(m_engine->penLayer()->zValue(), 2.0);
    QCOMPARE(m_engine->blurLayer()->zValue(), 1.0);
    QVERIFY(!m_engine->blurLayer()->isVisible());
    QVERIFY(!m_engine->enhancementLayer()->isVisible());
    for (int id = 0; id <= 5; ++id)
        QCOMPARE(m_engine->control(id)->zValue(), 4.0);
    // Nothing is in the scene before the first picture, and no board is drawn.
    QVERIFY(m_engine->items().isEmpty());
    QCOMPARE(renderScene(m_engine.get(), QRectF(0, 0, 10, 10)),
             CanvasTest::filledImage(QSize(10, 10), Qt::transparent));
}

void TestRenderEngine::controlRegistry()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    AbstractControl *resize = m_engine->control(RenderEngine::ResizePreviewId);
    // Adding a control under an id that is already taken logs this warning and keeps the first
    // control.
    QTest::ignoreMessage(QtWarningMsg, "Warning: the control is already contained!");
    ControlCrop intruder(RenderEngine::ResizePreviewId, nullptr);
    m_engine->addControl(&intruder);
    QCOMPARE(m_engine->control(RenderEngine::ResizePreviewId), resize);

    // No control is active before any is shown.
    QCOMPARE(m_engine->activeControl(), nullptr);
    resize->show();
    m_engine->control(RenderEngine::ControlItemId)->show();
    // With both the resize preview and the item control shown, the item control is the active one.
    QCOMPARE(m_engine->activeControl(), m_engine->control(RenderEngine::ControlItemId));

    // hideControls leaves no active control, and restoreControls brings back just the ones that
    // were visible, so the crop control stays hidden.
    m_engine->hideControls();
    QCOMPARE(m_engine->activeControl(), nullptr);
    m_engine->restoreControls();
    QVERIFY(resize->isVisible());
    QVERIFY(m_engine->control(RenderEngine::ControlItemId)->isVisible());
    QVERIFY(!m_engine->control(RenderEngine::ControlCropId)->isVisible());
}

void TestRenderEngine::cropAndCancelSwapControls()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    GraphicsItem *item = itemOfType(Enums::DrawingType::ImageDrawing);
    m_engine->addGraphicsItem(item);
    m_engine->setCurrentItem(item);
    auto *itemControl = static_cast<ControlItem *>(m_engine->control(RenderEngine::ControlItemId));
    auto *crop = static_cast<ControlCrop *>(m_engine->control(RenderEngine::ControlCropId));
    itemControl->show();

    // The item control's crop signal hides that control and opens the crop control on the same
    // item.
    emit itemControl->crop();
    QVERIFY(!itemControl->isVisible());
    QVERIFY(crop->isVisible());
    QCOMPARE(crop->item(), item);

    // Cancel swaps them back.
    emit crop->cancel();
    QVERIFY(itemControl->isVisible());
    QVERIFY(!crop->isVisible());
}

void TestRenderEngine::addGraphicsItem()
{
    GraphicsItem *loose = itemOfType(Enums::DrawingType::ImageDrawing);
    // Before any picture there is no root, so the item goes into the scene with no parent.
    m_engine->addGraphicsItem(loose);
    QCOMPARE(loose->scene(), m_engine.get());
    QCOMPARE(loose->parentItem(), nullptr);

    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    GraphicsItem *child = itemOfType(Enums::DrawingType::ImageDrawing);
    m_engine->addGraphicsItem(child);
    // Adding the same item twice still leaves it in the scene once, under the root.
    m_engine->addGraphicsItem(child);
    QCOMPARE(child->parentItem(), m_engine->rootItem());
    QCOMPARE(m_engine->items().count(child), 1);
}

void TestRenderEngine::collageLayer()
{
    openPicture(CanvasTest::filledImage(QSize(200, 100), Qt::white));
    // Without a collage, the canvas is the frame layer's area in the scene.
    QCOMPARE(m_engine->canvasRect(), m_engine->frameLayer()->sceneBoundingRect());

    // Setting a null collage leaves no collage layer.
    m_engine->setCollageLayer(nullptr);
    QCOMPARE(m_engine->collageLayer(), nullptr);

    // The scene owns the layer once it holds it.
    auto *collage = new GraphicsCollageLayer();
    collage->setRect(QRectF(0, 0, 640, 480));
    m_engine->setCollageLayer(collage);
    // Setting the same layer twice still leaves it in the scene once.
    m_engine->setCollageLayer(collage);
    QCOMPARE(m_engine->collageLayer(), collage);
    QCOMPARE(m_engine->items().count(collage), 1);
    // With a collage set, the canvas follows the collage's bounding rect.
    QCOMPARE(m_engine->canvasRect(), collage->boundingRect());
}

// No Application is created here, unlike the other two suites.
LUMOGRAPH_TEST_MAIN(TestRenderEngine)

#include "tst_renderengine.moc"
