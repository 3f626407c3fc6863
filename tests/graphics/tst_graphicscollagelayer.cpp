/*
 * Tests the collage layer. Templates from collageTemplates() are applied with setSetting, which
 * lays out numbered CollageItem cells, a hover highlight, overlay and background pixmap items, and
 * a frame pen; the tests read these back by walking the item tree. Cell pictures are added,
 * swapped and removed by index, a root picture can seed cell 0, and hover, add and move signals
 * emitted by cells become layer state or layer signals. Several tests switch templates mid-hover
 * or mid-drag to check that cells which disappear are deleted without leaving stale highlight or
 * delete requests. A light style is made current first, because the highlight colour is read from
 * the current style.
 */
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

#include "app/application.h"
#include "graphics/collageitem.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/pixmapshape.h"
#include "styles/orbstylemanager.h"
#include "support/canvastest.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "theme/lightstyle.h"

namespace {

// Looks up a template by the base name of its preview file, meaning the file name without
// directory or suffix. A name that matches none silently yields the first template instead of
// failing.
Collage::Setting templateNamed(const char *name)
{
    const QList<Collage::Setting> templates = collageTemplates();
    for (const Collage::Setting &setting : templates) {
        if (QFileInfo(setting.preview).baseName() == QLatin1String(name))
            return setting;
    }
    return templates.constFirst();
}

// The layer's cells by index, found through the item tree as the scene holds them.
QVector<CollageItem *> cellsOf(const GraphicsCollageLayer &layer)
{
    // toGraphicsObject is null for plain items such as the highlight, outline and picture items,
    // so only CollageItem children pass. Sorting by id makes vector position i the cell the tests
    // address as index i.
    QVector<CollageItem *> cells;
    const QList<QGraphicsItem *> children = layer.childItems();
    for (QGraphicsItem *child : children) {
        if (auto *cell = qobject_cast<CollageItem *>(child->toGraphicsObject()))
            cells.append(cell);
    }
    std::sort(cells.begin(), cells.end(),
              [](const CollageItem *a, const CollageItem *b) { return a->id() < b->id(); });
    return cells;
}

// The direct child of that kind at that stacking value.
template <typename Item>
Item *childAt(const QGraphicsItem *parent, qreal z)
{
    // qgraphicsitem_cast matches on the item's type(), and z is compared exactly. This works
    // because the stacking values looked up here are whole numbers: 20, 4, 2 and −1. The first
    // match wins, and null means none was found.
    const QList<QGraphicsItem *> children = parent->childItems();
    for (QGraphicsItem *child : children) {
        if (auto *item = qgraphicsitem_cast<Item *>(child); item && child->zValue() == z)
            return item;
    }
    return nullptr;
}

QGraphicsPathItem *highlightOf(const GraphicsCollageLayer &layer)
{
    // The hover highlight is the layer's path item stacked at 20, above the cells.
    return childAt<QGraphicsPathItem>(&layer, 20);
}

QGraphicsPathItem *outlineOf(const CollageItem *cell)
{
    // A cell's frame outline is its own path item, stacked at 2 within the cell.
    return childAt<QGraphicsPathItem>(cell, 2);
}

QPixmap filledPixmap(const QSize &size, const QColor &colour)
{
    return QPixmap::fromImage(CanvasTest::filledImage(size, colour, QImage::Format_RGB32));
}

// The layer in a scene, so cells receive hover as the canvas gives it.
struct LayerScene
{
    // addItem hands the layer to the scene, which deletes it when the scene member is destroyed.
    // The member initialiser creates the layer before this body runs.
    LayerScene() { scene.addItem(layer); }

    QGraphicsScene scene;
    GraphicsCollageLayer *layer = new GraphicsCollageLayer();
};

QImage renderLayer(GraphicsCollageLayer *layer, double scale)
{
    // The image is the layer's bounding rect times scale; collage_01's 3264 × 3264 canvas at 0.1
    // gives 326 × 326. render draws the whole scene region the layer covers, so any item lying
    // over it is included.
    const QSize size = (layer->boundingRect().size() * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is cleared to transparent so that pixels the layer does not paint can be told
    // apart from the frame colour.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer->scene()->render(&painter, QRectF(QPointF(0, 0), size),
                           layer->mapRectToScene(layer->boundingRect()));
    return image;
}

} // namespace

class TestGraphicsCollageLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsEmptyWithTheDefaultFrame();
    void settingLaysOutTheCells();
    void overlayAndBackgroundPictures();
    void fewerCellsKeepTheirPictures();
    void plainTemplateKeepsTheFirstCell();
    void framePen_data();
    void framePen();
    void postTemplatesKeepThePen();
    void addRemoveAndSwap();
    void indexesWithoutACell_data();
    void indexesWithoutACell();
    void rootCell();
    void updateRootPixmapWithoutRootCell();
    void highlightFollowsHover();
    void deleteHoveredImage();
    void templateSwitchedWhileHovered();
    void templateSwitchedWhileDragged();
    void cellRequestsBecomeLayerSignals();
    void groundIsTheFrameColour();
};

void TestGraphicsCollageLayer::initTestCase()
{
    // The highlight colour is read from the current style, so a style must be registered and
    // current before any layer is built. The style is parented to the application.
    auto *style = new LightStyle(qApp);
    styleManager()->registerStyle(style);
    QVERIFY(styleManager()->setCurrentStyle(style->id()));
}

void TestGraphicsCollageLayer::startsEmptyWithTheDefaultFrame()
{
    GraphicsCollageLayer layer;
    QCOMPARE(layer.name(), QStringLiteral("Collage layer"));
    QCOMPARE(layer.frameColor(), QColor(Qt::black));
    QCOMPARE(layer.frameSize(), 2);
    // The default pen uses square caps and miter joins, so frame corners are drawn square.
    QCOMPARE(layer.pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QVERIFY(layer.settingName().isEmpty());
    QVERIFY(cellsOf(layer).isEmpty());
    auto *highlight = highlightOf(layer);
    QVERIFY(highlight);
    QVERIFY(!highlight->isVisible());
    QCOMPARE(highlight->pen().width(), 10);
    // The highlight exists from construction: hidden, with a pen 10 wide.
    QCOMPARE(highlight->pen().color(), currentStyle()->color(Style::CL_Accent_Pressed));
}

void TestGraphicsCollageLayer::settingLaysOutTheCells()
{
    GraphicsCollageLayer layer;
    QSignalSpy changed(&layer, &GraphicsCollageLayer::settingChanged);
    MessageCapture messages;
    const Collage::Setting scattered = templateNamed("collage_10");
    // setSetting sizes the layer to the template's canvas, 4096 × 3072 for collage_10. It emits
    // settingChanged once, carrying the setting, and logs the change.
    layer.setSetting(scattered);

    QCOMPARE(layer.rect(), QRectF(0, 0, 4096, 3072));
    QCOMPARE(layer.settingName(), scattered.preview);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<Collage::Setting>().preview, scattered.preview);
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("set current setting\t")));

    const QVector<CollageItem *> cells = cellsOf(layer);
    QCOMPARE(cells.size(), 4);
    const CollageCellGeometry geometry = collageCellGeometry("collage_10", QSizeF(4096, 3072));
    // Each cell sits at the top-left of its geometry's bounding rect, with the template's rotation
    // and stacking. Its picture's icon centre is the geometry's point made relative to the cell's
    // position.
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(cells.at(index)->pos(), geometry.value(index).first.boundingRect().topLeft());
        QCOMPARE(cells.at(index)->rotation(), scattered.rotations.at(index));
        QCOMPARE(cells.at(index)->zValue(), qreal(scattered.zValues.at(index)));
        QCOMPARE(cells.at(index)->pixmapShape()->iconCentre(),
                 geometry.value(index).second - cells.at(index)->pos());
    }
    // Missing entries turn by nothing and stack at 2.
    layer.setSetting(templateNamed("collage_08"));
    for (CollageItem *cell : cellsOf(layer)) {
        QCOMPARE(cell->rotation(), 0.0);
        QCOMPARE(cell->zValue(), 2.0);
    }
}

void TestGraphicsCollageLayer::overlayAndBackgroundPictures()
{
    GraphicsCollageLayer layer;
    const auto pictureItems = [&layer] {
        QVector<QGraphicsPixmapItem *> items;
        const QList<QGraphicsItem *> children = layer.childItems();
        for (QGraphicsItem *child : children) {
            if (auto *item = qgraphicsitem_cast<QGraphicsPixmapItem *>(child))
                items.append(item);
        }
        return items;
    };
    layer.setSetting(templateNamed("collage_11"));
    // The overlay is the pixmap item at z 4, positioned at (1049, 1346) and sized to the
    // template's overlay rect.
    auto *overlay = childAt<QGraphicsPixmapItem>(&layer, 4);
    QVERIFY(overlay && overlay->isVisible());
    const QRect placed = templateNamed("collage_11").overlayRect.toRect();
    QCOMPARE(overlay->pos(), QPointF(1049, 1346));
    QCOMPARE(overlay->pixmap().size(), placed.size());

    layer.setSetting(templateNamed("collage_12"));
    // The background is the pixmap item at −1, under every cell. The switch hides the earlier
    // overlay item but keeps it, so the old pointer stays valid.
    auto *background = childAt<QGraphicsPixmapItem>(&layer, -1);
    QVERIFY(background && background->isVisible());
    QCOMPARE(background->pixmap().size(), QSize(3264, 3264));
    QVERIFY(!overlay->isVisible());

    // A picture that is not there hides its item.
    Collage::Setting missing = templateNamed("collage_13");
    missing.overlay = QStringLiteral(":/collage/no_such_overlay.png");
    layer.setSetting(missing);
    QVERIFY(!background->isVisible());
    // No pixmap child is left visible, which covers both the background and the overlay items.
    for (QGraphicsPixmapItem *item : pictureItems())
        QVERIFY(!item->isVisible());
}

void TestGraphicsCollageLayer::fewerCellsKeepTheirPictures()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_08"));
    // A QPointer turns null when its cell is deleted, so it later shows which cells the switch
    // destroyed.
    QVector<QPointer<CollageItem>> nine;
    for (CollageItem *cell : cellsOf(layer)) {
        // Hue id × 30 gives each of the nine cells its own colour, from 0 to 240.
        cell->setCellPixmap(filledPixmap({400, 300}, QColor::fromHsv(cell->id() * 30, 200, 200)));
        nine.append(cell);
    }
    QCOMPARE(nine.size(), 9);

    // Going from nine cells to four keeps cells 0 to 3 as the same objects, with their pictures,
    // and deletes cells 4 to 8.
    layer.setSetting(templateNamed("collage_01"));
    const QVector<CollageItem *> four = cellsOf(layer);
    QCOMPARE(four.size(), 4);
    // A 400 × 300 picture in a 1632 square needs 4.08 to fill the width and 5.44 to fill the
    // height. The larger value wins, so the picture covers the whole cell.
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(four.at(index), nine.at(index).data());
        QVERIFY(four.at(index)->hasImage());
        // Fitted to the quadrant: 1632 / 300 is the larger scale.
        QVERIFY(qAbs(four.at(index)->pixmapShape()->scale() - 1632.0 / 300) < 1e-9);
    }
    for (int index = 4; index < 9; ++index)
        QVERIFY(nine.at(index).isNull());

    // Growing back to nine cells creates cells 4 to 8 anew, without the pictures their deleted
    // predecessors held.
    layer.setSetting(templateNamed("collage_08"));
    const QVector<CollageItem *> again = cellsOf(layer);
    QCOMPARE(again.size(), 9);
    for (int index = 4; index < 9; ++index)
        QVERIFY(!again.at(index)->hasImage());
}

void TestGraphicsCollageLayer::plainTemplateKeepsTheFirstCell()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_07"));
    CollageItem *first = cellsOf(layer).constFirst();
    first->setCellPixmap(filledPixmap({100, 100}, Qt::red));
    const QPointF position = first->pos();

    // The first template in the list has a single cell. The switch keeps cell 0 in place with its
    // picture and sets the canvas to a 3264 square.
    layer.setSetting(collageTemplates().constFirst());
    const QVector<CollageItem *> cells = cellsOf(layer);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first(), first);
    QCOMPARE(first->pos(), position);
    QVERIFY(first->hasImage());
    QCOMPARE(layer.rect(), QRectF(0, 0, 3264, 3264));
}

void TestGraphicsCollageLayer::framePen_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("width");

    // drawn false means the pen must be Qt::NoPen; width is the expected pen width when drawn is
    // true.
    QTest::newRow("white 10") << QColor(Qt::white) << 10 << true << 10;
    QTest::newRow("width 0") << QColor(Qt::white) << 0 << false << 0;
    // Qt::transparent is black with zero alpha, and it turns the frame off. White with zero alpha
    // still gives a pen, so the check is on that exact colour, not on alpha.
    QTest::newRow("transparent") << QColor(Qt::transparent) << 10 << false << 0;
    QTest::newRow("transparent white still draws") << QColor(255, 255, 255, 0) << 10 << true << 10;
    // A negative size is treated like 0: no pen.
    QTest::newRow("negative width") << QColor(Qt::red) << -5 << false << 0;
    // The width is clamped to 3264, the side of collage_01's canvas, so the largest int never
    // reaches the pen.
    QTest::newRow("wider than the canvas")
            << QColor(Qt::red) << std::numeric_limits<int>::max() << true << 3264;
}

void TestGraphicsCollageLayer::framePen()
{
    QFETCH(QColor, colour);
    QFETCH(int, size);
    QFETCH(bool, drawn);
    QFETCH(int, width);

    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_01"));
    layer.setColor(colour);
    layer.setFrameSize(size);
    // frameColor returns the colour as set, even when no pen is drawn.
    QCOMPARE(layer.frameColor(), colour);
    const QPen expected =
            drawn ? QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                  : QPen(Qt::NoPen);
    QCOMPARE(layer.pen(), expected);
    // Every cell's outline carries the same pen as the layer.
    for (CollageItem *cell : cellsOf(layer)) {
        auto *outline = outlineOf(cell);
        QVERIFY(outline);
        QCOMPARE(outline->pen(), expected);
    }
}

void TestGraphicsCollageLayer::postTemplatesKeepThePen()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_01"));
    layer.setColor(Qt::red);
    layer.setFrameSize(12);
    const QPen before = layer.pen();
    // Switching to collage_12 and then collage_13 keeps the red pen, 12 wide, on the layer and on
    // each new cell's outline.
    for (const char *name : {"collage_12", "collage_13"}) {
        layer.setSetting(templateNamed(name));
        QCOMPARE(layer.pen(), before);
        for (CollageItem *cell : cellsOf(layer))
            QCOMPARE(outlineOf(cell)->pen(), before);
    }
}

void TestGraphicsCollageLayer::addRemoveAndSwap()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_05"));
    MessageCapture messages;
    const QString picture = TestEnvironment::dataPath("sample.png");
    // The log numbers cells from 1: index 0 logs as 1, and removeImage(2) below logs as 3.
    layer.addImage(0, picture);
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("add collage index\t 1")));
    CollageItem *first = cellsOf(layer).at(0);
    CollageItem *third = cellsOf(layer).at(2);
    QVERIFY(first->hasImage());
    QCOMPARE(first->cellName(), picture);
    QCOMPARE(first->imagePath(), picture);
    QCOMPARE(first->pixmap().size(), QImage(picture).size());

    // Swapping moves both picture and path, leaving cell 0 with neither.
    layer.swapImages(0, 2);
    QVERIFY(!first->hasImage());
    QVERIFY(third->hasImage());
    QCOMPARE(third->imagePath(), picture);
    QVERIFY(first->imagePath().isEmpty());

    // Removing clears the picture but keeps the path.
    layer.removeImage(2);
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("del collage index\t 3")));
    QVERIFY(!third->hasImage());
    QCOMPARE(third->imagePath(), picture);

    // A file that cannot be read leaves the cell empty with its path.
    layer.addImage(1, TestEnvironment::dataPath("truncated.png"));
    QVERIFY(!cellsOf(layer).at(1)->hasImage());
    QCOMPARE(cellsOf(layer).at(1)->cellName(), TestEnvironment::dataPath("truncated.png"));
}

void TestGraphicsCollageLayer::indexesWithoutACell_data()
{
    // These indexes lie outside collage_01's 0 to 3; they include both int extremes, which must
    // not wrap into a valid cell.
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 4;
    QTest::newRow("largest") << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << std::numeric_limits<int>::min();
}

void TestGraphicsCollageLayer::indexesWithoutACell()
{
    QFETCH(int, index);
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_01"));
    layer.addImage(0, TestEnvironment::dataPath("sample.png"));
    MessageCapture messages;
    // Each call with a bad index, including in either argument of swapImages, must do nothing and
    // log nothing. Cell 0 keeps its picture, and the others stay empty.
    layer.addImage(index, TestEnvironment::dataPath("sample.png"));
    layer.removeImage(index);
    layer.swapImages(0, index);
    layer.swapImages(index, 0);
    QVERIFY(!messages.contains(QtInfoMsg, QStringLiteral("collage index")));
    const QVector<CollageItem *> cells = cellsOf(layer);
    QCOMPARE(cells.size(), 4);
    QVERIFY(cells.at(0)->hasImage());
    for (int other = 1; other < 4; ++other)
        QVERIFY(!cells.at(other)->hasImage());
}

void TestGraphicsCollageLayer::rootCell()
{
    GraphicsCollageLayer layer;
    // With no template applied, setRootCell makes a single cell named "root", stacked at 2.
    layer.setRootCell(filledPixmap({200, 100}, Qt::red));
    QCOMPARE(cellsOf(layer).size(), 1);
    CollageItem *root = cellsOf(layer).first();
    QCOMPARE(root->cellName(), QStringLiteral("root"));
    QCOMPARE(root->imagePath(), QStringLiteral("root"));
    QCOMPARE(root->zValue(), 2.0);
    QVERIFY(root->hasImage());

    // A later template shows the picture in cell 0, fitted.
    layer.setSetting(templateNamed("collage_01"));
    QCOMPARE(cellsOf(layer).first(), root);
    // collage_01 fits the 200 × 100 picture into a 1632 square: 1632 / 200 = 8.16 and 1632 / 100 =
    // 16.32, and the larger value is used.
    QVERIFY(qAbs(root->pixmapShape()->scale() - 16.32) < 1e-9);

    // updateRootPixmap replaces the root cell's picture in place.
    layer.updateRootPixmap(filledPixmap({100, 100}, Qt::blue));
    QCOMPARE(root->pixmap().toImage().pixel(0, 0), QColor(Qt::blue).rgb());
    // The root picture is what a "root" path shows in any cell.
    layer.addImage(3, QStringLiteral("root"));
    QCOMPARE(cellsOf(layer).at(3)->pixmap().toImage().pixel(0, 0), QColor(Qt::blue).rgb());
}

void TestGraphicsCollageLayer::updateRootPixmapWithoutRootCell()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_01"));
    // Without a root cell, the update is dropped.
    layer.updateRootPixmap(filledPixmap({100, 100}, Qt::blue));
    for (CollageItem *cell : cellsOf(layer))
        QVERIFY(!cell->hasImage());
    // Nothing was kept either: a "root" path still shows no picture.
    layer.addImage(1, QStringLiteral("root"));
    QVERIFY(!cellsOf(layer).at(1)->hasImage());
}

void TestGraphicsCollageLayer::highlightFollowsHover()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_10"));
    auto *highlight = highlightOf(layer);
    const QVector<CollageItem *> cells = cellsOf(layer);
    const QPainterPath outline =
            collageCellGeometry("collage_10", QSizeF(4096, 3072)).value(1).first;

    // Emitting hoverEnter directly drives the layer without a scene. The highlight takes cell 1's
    // outline: it is placed at the bounding rect's top-left, its path is moved to start at the
    // origin, and it is turned by 12.47.
    emit cells.at(1)->hoverEnter(1);
    QVERIFY(highlight->isVisible());
    QCOMPARE(highlight->pos(), outline.boundingRect().topLeft());
    QCOMPARE(highlight->rotation(), 12.47);
    QCOMPARE(highlight->path().boundingRect().topLeft(), QPointF(0, 0));

    // The same cell again moves nothing; leaving another cell changes nothing.
    highlight->setPos(5, 5);
    emit cells.at(1)->hoverEnter(1);
    QCOMPARE(highlight->pos(), QPointF(5, 5));
    emit cells.at(2)->hoverLeave(2);
    QVERIFY(highlight->isVisible());

    // Leaving the hovered cell hides the highlight and resets its rotation, position and path.
    emit cells.at(1)->hoverLeave(1);
    QVERIFY(!highlight->isVisible());
    QCOMPARE(highlight->rotation(), 0.0);
    QCOMPARE(highlight->pos(), QPointF(0, 0));
    QVERIFY(highlight->path().isEmpty());
}

void TestGraphicsCollageLayer::deleteHoveredImage()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_01"));
    QSignalSpy deleted(&layer, &GraphicsCollageLayer::deletedImage);
    // Neither with nothing hovered nor with an empty cell hovered does the layer ask for a
    // deletion.
    layer.deleteHoveredImage();
    const QVector<CollageItem *> cells = cellsOf(layer);
    emit cells.at(2)->hoverEnter(2);
    layer.deleteHoveredImage();
    QCOMPARE(deleted.count(), 0);

    const QString picture = TestEnvironment::dataPath("sample.png");
    layer.addImage(2, picture);
    layer.deleteHoveredImage();
    QCOMPARE(deleted.count(), 1);
    // The signal carries the cell index and the picture path.
    QCOMPARE(deleted.first(), (QVariantList{2, picture}));
    // The layer only asks; the step pushed in answer removes the picture.
    QVERIFY(cells.at(2)->hasImage());
}

void TestGraphicsCollageLayer::templateSwitchedWhileHovered()
{
    GraphicsCollageLayer layer;
    layer.setSetting(templateNamed("collage_08"));
    layer.addImage(6, TestEnvironment::dataPath("sample.png"));
    emit cellsOf(layer).at(6)->hoverEnter(6);
    auto *highlight = highlightOf(layer);

    // The hovered cell goes away: no highlight, and Delete asks for nothing.
    QSignalSpy deleted(&layer, &GraphicsCollageLayer::deletedImage);
    // collage_01 has only cells 0 to 3, so the switch deletes the hovered cell 6.
    layer.setSetting(templateNamed("collage_01"));
    QVERIFY(!highlight->isVisible());
    layer.deleteHoveredImage();
    QCOMPARE(deleted.count(), 0);

    // A hovered cell that stays shows its new outline.
    emit cellsOf(layer).at(3)->hoverEnter(3);
    // Cell 3 survives the switch to collage_05, so the highlight moves to that cell's new outline.
    layer.setSetting(templateNamed("collage_05"));
    QVERIFY(highlight->isVisible());
    QCOMPARE(highlight->pos(), QPointF(2176, 1088));
}

void TestGraphicsCollageLayer::templateSwitchedWhileDragged()
{
    LayerScene scene;
    // Cell 8 exists only in the nine-cell collage_08, and it gets a picture so that it can be
    // dragged.
    scene.layer->setSetting(templateNamed("collage_08"));
    scene.layer->addImage(8, TestEnvironment::dataPath("sample.png"));
    QGraphicsView view(&scene.scene);
    view.resize(800, 600);
    view.show();
    // Fitting the view to the layer maps the whole canvas into the 800 × 600 window.
    view.fitInView(scene.layer->sceneBoundingRect());
    QPointer<CollageItem> dragged = cellsOf(*scene.layer).at(8);

    // While the picture travels, another template takes its cell away.
    bool switched = false;
    // A zero-delay timer fires on the next event-loop pass, and that pass comes while the move
    // below is being handled. The callback switches to four cells, which deletes cell 8 mid-drag,
    // then cancels the drag. With the layer as context, the call is dropped if the layer is gone.
    QTimer::singleShot(0, scene.layer, [&] {
        scene.layer->setSetting(templateNamed("collage_01"));
        switched = true;
        QDrag::cancel();
    });
    CanvasTest::sendMouse(&view, QEvent::MouseButtonPress, {3400, 2450}, Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(&view, QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::LeftButton);
    QVERIFY(switched);
    // The switch destroyed the dragged cell, and the QPointer shows it as null.
    QVERIFY(dragged.isNull());
    QCOMPARE(cellsOf(*scene.layer).size(), 4);
    CanvasTest::sendMouse(&view, QEvent::MouseButtonRelease, {200, 200}, Qt::LeftButton,
                          Qt::NoButton);
    // The canvas goes on working: a press on a picture pans it.
    scene.layer->addImage(0, TestEnvironment::dataPath("sample.png"));
    PixmapShape *picture = cellsOf(*scene.layer).at(0)->pixmapShape();
    const QPointF fitted = picture->pos();
    // A press and a move on cell 0's picture change its position from the fitted one, so mouse
    // handling still works after the cancelled drag.
    CanvasTest::sendMouse(&view, QEvent::MouseButtonPress, {800, 800}, Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(&view, QEvent::MouseMove, {1200, 800}, Qt::NoButton, Qt::LeftButton);
    QVERIFY(picture->pos() != fitted);
}

void TestGraphicsCollageLayer::cellRequestsBecomeLayerSignals()
{
    LayerScene scene;
    scene.layer->setSetting(templateNamed("collage_01"));
    QSignalSpy added(scene.layer, &GraphicsCollageLayer::addedImage);
    QSignalSpy moved(scene.layer, &GraphicsCollageLayer::movedIndex);
    const QVector<CollageItem *> cells = cellsOf(*scene.layer);

    // Emitting the cell signals directly checks that the layer relays them with the same
    // arguments: (3, path) and then (1, 3).
    emit cells.at(3)->addedImage(3, QStringLiteral("/pictures/a.png"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first(), (QVariantList{3, "/pictures/a.png"}));
    emit cells.at(3)->moveIndex(1, 3);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first(), (QVariantList{1, 3}));
    // A payload from elsewhere naming a cell this collage does not have asks for nothing.
    emit cells.at(3)->moveIndex(9, 3);
    QCOMPARE(moved.count(), 1);
}

void TestGraphicsCollageLayer::groundIsTheFrameColour()
{
    LayerScene scene;
    scene.layer->setSetting(templateNamed("collage_01"));
    // Every cell gets a picture, so only the frame can paint red.
    for (int index = 0; index < 4; ++index)
        scene.layer->addImage(index, TestEnvironment::dataPath("sample.png"));
    scene.layer->setColor(Qt::red);
    scene.layer->setFrameSize(60);
    // At 0.1, the 3264 canvas renders 326 pixels wide. (163, 163) is its centre, where the four
    // quadrants meet; (1, 100) is on the left edge; and (80, 80) lies inside a cell.
    QImage painted = renderLayer(scene.layer, 0.1);
    // Where the four cells meet, and along the outer edge, the frame shows.
    QCOMPARE(painted.pixelColor(163, 163), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(1, 100), QColor(Qt::red));
    QVERIFY(painted.pixelColor(80, 80) != QColor(Qt::red));

    // Without a frame nothing of the layer itself is painted.
    scene.layer->setFrameSize(0);
    // Cell 0 is emptied as well. The centre touches it, so red there could only come from the
    // layer itself.
    scene.layer->removeImage(0);
    painted = renderLayer(scene.layer, 0.1);
    QVERIFY(painted.pixelColor(163, 163) != QColor(Qt::red));
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsCollageLayer, Application)
#include "tst_graphicscollagelayer.moc"
