/*
 * Tests how Document adds images, image files, stickers, drawings and texts, names them, and wires
 * them into the render engine's scene, the LayerWidget rows and the undo history. Each slot runs
 * between init, which builds a fresh Document, attaches it to the LayerWidget singleton, creates
 * its render engine on the WorkplaceView singleton and starts a 64x48 project, and cleanup, which
 * tears all of that down so the next slot starts empty. Helpers read object values, find an item's
 * layer row, add a committed rectangle, and snapshot every item's properties, geometry and the
 * rendered picture into DocItemsState. Step counts come from the history's main QUndoStack.
 */
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "canvas/abstractcontrol.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsiconitem.h"
#include "graphics/graphicstextitem.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/stickerobjectsettings.h"

namespace {

// A sticker from the Qt resource system, used where any readable sticker will do: the naming test
// and the random undo walk.
const QString docItemsSticker = QStringLiteral(":/svg/stickers/check.svg");

// Uniformly filled ARGB32 image; it serves both as the project background in init and as image
// content for added items.
QImage solidImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Reads through the item's GraphicsObject, so checks see the stored object value rather than what
// the item shows.
QVariant valueOf(GraphicsItem *item, QLatin1String key)
{
    return item->object()->value(key);
}

// Scans every LayerItemWidget under the LayerWidget singleton for the one bound to item; nullptr
// means the item has no row, which the delete checks rely on.
LayerItemWidget *rowOf(GraphicsItem *item)
{
    const auto rows = LayerWidget::instance()->findChildren<LayerItemWidget *>();
    for (LayerItemWidget *row : rows) {
        if (row->item() == item)
            return row;
    }
    return nullptr;
}

// What undo and redo must bring back: every item in the picture with its object and geometry,
// and the picture as saving would write it.
struct DocItemsState
{
    // One property hash per item in the picture, in the order of the list handed to state(); rects
    // and rotations are appended in the same loop, so index i means the same item in all three
    // lists.
    QList<QHash<QLatin1String, QVariant>> properties;
    QList<QRectF> rects;
    QList<qreal> rotations;
    // The second of two renders of the whole scene, compared pixel by pixel.
    QImage picture;

    // Empty when both are alike, else what differs first.
    QString differenceTo(const DocItemsState &other) const
    {
        // Sizes are compared first so the per-index loop below never reads past the shorter list.
        if (properties.size() != other.properties.size())
            return QStringLiteral("%1 items, expected %2")
                    .arg(properties.size())
                    .arg(other.properties.size());
        for (int i = 0; i < properties.size(); ++i) {
            // Undo gives a property the object lacked an invalid value, the same as absent.
            QSet<QLatin1String> keys;
            // Both sides' keys are merged so a key stored on only one side is still checked; for
            // {Opacity} against {Opacity, Shadow}, Shadow is compared too, and value() on the side
            // lacking it gives a default QVariant.
            for (const QLatin1String &key : properties.at(i).keys() + other.properties.at(i).keys())
                keys.insert(key);
            for (const QLatin1String &key : qAsConst(keys)) {
                if (properties.at(i).value(key) != other.properties.at(i).value(key))
                    return QStringLiteral("item %1: %2").arg(i).arg(key);
            }
            // Rect and rotation share one message, so a mismatch names the item index but not
            // which of the two differs.
            if (rects.at(i) != other.rects.at(i) || rotations.at(i) != other.rotations.at(i))
                return QStringLiteral("item %1: geometry").arg(i);
        }
        // Pixels are compared only after every item matched, so a property or geometry difference
        // is reported by name instead of as the picture change it would also cause.
        return picture == other.picture ? QString() : QStringLiteral("picture");
    }
};

} // namespace

// Slots ending in _data feed the slot of the same name through QFETCH; each slot runs with its own
// Document built by init.
class TestDocumentItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemsAreNamedFromTheirCounters();
    void newImagesTakeTheirSourcesValues_data();
    void newImagesTakeTheirSourcesValues();
    void addImageFileAddsReadablePictures_data();
    void addImageFileAddsReadablePictures();
    void addImageFileRefusesBadFiles_data();
    void addImageFileRefusesBadFiles();
    void stickersTakeThePanelsValuesAndAUsableSize_data();
    void stickersTakeThePanelsValuesAndAUsableSize();
    void malformedStickerAddsNothing_data();
    void malformedStickerAddsNothing();
    void drawingsCommitOnceWhenCreated();
    void drawingWithoutShapeMakesNothing();
    void untypedTextLeavesNoTrace();
    void insertedItemsReportGesturesOnce();
    void selectionFollowsTheItems();
    void itemDeletedElsewhereLeavesNoTrace_data();
    void itemDeletedElsewhereLeavesNoTrace();
    void objectsListDeletesThroughTheHistory();
    void settingsChangeNewObjectsDirectly();
    void zIndexChangeMovesTheCurrentRow_data();
    void zIndexChangeMovesTheCurrentRow();
    void undoAndRedoRestoreEveryState();

private:
    Document *document() const { return m_document.get(); }
    UndoHistory *history() const { return m_document->undoHistory(); }
    // Text items follow the tool of the one canvas view's scene, so the document shows there.
    static WorkplaceView *view() { return WorkplaceView::instance(); }
    // Renders through the document with a default QRectF and converts to QImage, so pictures can
    // be compared with ==.
    QImage render() const { return m_document->renderToPixmap(QRectF()).toImage(); }
    // QUndoStack::count includes commands already undone, so this counts pushes, not the current
    // position; position is index().
    int stepCount() const { return history()->mainStack()->count(); }
    GraphicsItem *addRectangle(const QRectF &rect);
    DocItemsState state(const QList<QPointer<GraphicsItem>> &items) const;

    // Owned here so cleanup can destroy the document, and its scene, before it deletes the view.
    std::unique_ptr<Document> m_document;
    // Handed to each new document by pointer in init; it lives as long as the test object and so
    // outlives every document.
    ObjectSettingsProvider m_provider;
};

void TestDocumentItems::init()
{
    // Rows left by a previous slot or by the application start are removed before the new document
    // attaches, so row counts start at zero.
    LayerWidget::instance()->clear();
    m_document = std::make_unique<Document>();
    LayerWidget::instance()->attachDocument(m_document.get());
    // The engine is created on whatever WorkplaceView::instance() returns now; since cleanup
    // deletes the view, each slot gets a fresh one.
    m_document->createRenderEngine(view());
    m_document->setObjectSettingsProvider(&m_provider);
    m_document->createProject(QStringLiteral("/tmp/items.png"),
                              solidImage({64, 48}, QColor(40, 120, 200)), false);
    // Every slot starts from the Select tool; settingsChangeNewObjectsDirectly checks the switch
    // away from it.
    QCOMPARE(document()->renderEngine()->tool(), Enums::Tool::Select);
}

void TestDocumentItems::cleanup()
{
    // The scene goes with the document; a fresh view takes the next one.
    m_document.reset();
    // Deleted only after the document is gone, because the view is where its scene was shown.
    delete WorkplaceView::instance();
    LayerWidget::instance()->clear();
    // Objects that were deleteLater'd during the slot, such as discarded texts, are destroyed now
    // instead of leaking into the next slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Acts like a user drawing a rectangle: addDrawing puts an uncommitted item in the scene, geometry
// and panel values are set, and setState(Created) pushes the one add step, as
// drawingsCommitOnceWhenCreated shows. Setting the properties before Created makes them part of
// what that step records.
GraphicsItem *TestDocumentItems::addRectangle(const QRectF &rect)
{
    document()->setDrawingType(Enums::DrawingType::RectangleDrawing);
    GraphicsItem *item = document()->addDrawing();
    item->setRectFromPoints(rect.topLeft(), rect.bottomRight(), Qt::NoModifier);
    // What the shape panel gives every new shape.
    item->setProperty(PropertyKey::FillColor, QColor(Qt::red));
    item->setProperty(PropertyKey::Opacity, 100);
    item->setState(GraphicsItem::Created);
    return item;
}

DocItemsState TestDocumentItems::state(const QList<QPointer<GraphicsItem>> &items) const
{
    DocItemsState result;
    for (GraphicsItem *item : items) {
        // Null pointers are items already destroyed, and items outside the engine's scene are
        // undone adds or deletions; skipping both makes a snapshot hold only what is in the
        // picture, in list order.
        if (!item || item->scene() != document()->renderEngine())
            continue;
        result.properties << item->object()->properties();
        result.rects << item->rect();
        result.rotations << item->rotation();
    }
    // Items take their z value from "ZIndex" only while they paint, so the first pass after a
    // renumbering may still stack them the old way; the second shows the settled picture.
    render();
    result.picture = render();
    return result;
}

void TestDocumentItems::itemsAreNamedFromTheirCounters()
{
    const QImage image = solidImage({8, 8}, Qt::green);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << document()->addImage(image, Enums::ImageSource::Clipboard, QString())->name();
    names << document()->addImage(image, Enums::ImageSource::WebCam, QString())->name();
    names << document()
                     ->addImage(image, Enums::ImageSource::Path, QStringLiteral("/a.png"))
                     ->name();
    names << document()->addSticker(docItemsSticker)->name();
    names << document()->addText(QPointF(5, 5))->name();
    // Stars and arrows keep separate counters, so the first arrow is "Arrow 1" even though a star
    // was drawn before it.
    document()->setDrawingType(Enums::DrawingType::StarDrawing);
    names << document()->addDrawing()->name();
    document()->setDrawingType(Enums::DrawingType::ArrowDrawing);
    names << document()->addDrawing()->name() << document()->addDrawing()->name();
    QCOMPARE(names, QStringList({"Image 1", "Image 2", "Image 3", "Web Image 4", "Item",
                                 "Sticker 1", "Text 1", "Star 1", "Arrow 1", "Arrow 2"}));

    // A new project starts counting again.
    document()->createProject(QStringLiteral("/b.png"), image, false);
    // The counter restarts with createProject, so this first image of the new project is "Image 1"
    // despite the five images before it.
    QCOMPARE(document()->addImage(image, Enums::ImageSource::CutOut, QString())->name(),
             QStringLiteral("Image 1"));
}

void TestDocumentItems::newImagesTakeTheirSourcesValues_data()
{
    QTest::addColumn<Enums::ImageSource>("source");
    QTest::addColumn<QString>("sourcePath");
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<bool>("hasOutlineColor");

    const int rectangle = int(Enums::ShapeType::RectangleShape);
    // Every source but a cut-out gets a rectangle shape and an outline colour; the cut-out gets
    // ShapeType None and no outline key at all.
    QTest::newRow("file") << Enums::ImageSource::Path << "/pics/a.png" << rectangle << true;
    QTest::newRow("clipboard") << Enums::ImageSource::Clipboard << QString() << rectangle << true;
    QTest::newRow("webcam") << Enums::ImageSource::WebCam << QString() << rectangle << true;
    QTest::newRow("cut-out") << Enums::ImageSource::CutOut << QString()
                             << int(Enums::ShapeType::None) << false;
}

void TestDocumentItems::newImagesTakeTheirSourcesValues()
{
    QFETCH(Enums::ImageSource, source);
    QFETCH(QString, sourcePath);
    QFETCH(int, shapeType);
    QFETCH(bool, hasOutlineColor);

    const QImage image = solidImage({300, 150}, Qt::blue);
    GraphicsItem *item = document()->addImage(image, source, sourcePath);
    GraphicsObject *object = item->object();
    QCOMPARE(object->objectType(), GraphicsObject::Item);
    // SourcePath is stored only when a non-empty path was passed, so the three rows without a path
    // must lack the key.
    QCOMPARE(object->contains(PropertyKey::SourcePath), !sourcePath.isEmpty());
    QCOMPARE(qvariant_cast<Enums::ImageSource>(object->value(PropertyKey::ImageSource)), source);
    QCOMPARE(qvariant_cast<QImage>(object->value(PropertyKey::Image)), image);
    QCOMPARE(drawingTypeOf(item), Enums::DrawingType::ImageDrawing);
    QCOMPARE(object->value(PropertyKey::SettingType).toInt(),
             int(Enums::SettingsType::ImageSetting));
    QCOMPARE(object->value(PropertyKey::ShapeType).toInt(), shapeType);
    QCOMPARE(object->value(PropertyKey::Opacity).toInt(), 100);
    QCOMPARE(object->value(PropertyKey::Shadow), QVariant(0));
    QCOMPARE(object->contains(PropertyKey::OutlineColor), hasOutlineColor);
    if (hasOutlineColor)
        QCOMPARE(object->outlineColor(), QColor(0, 0, 0, 0));

    // A cut-out keeps its pixels; the others take what the view proposes, centred in it.
    const QSize expected = source == Enums::ImageSource::CutOut
                                   ? image.size()
                                   : view()->initialItemSize(image.size());
    QCOMPARE(item->size(), QSizeF(expected));
    QCOMPARE(item->rect().center(), view()->visibleSceneRect().center());

    // The add step put it into the picture and selected it.
    QCOMPARE(stepCount(), 1);
    QCOMPARE(item->scene(), document()->renderEngine());
    // After the add step the object no longer counts as new.
    QVERIFY(!object->isNewObject());
    QVERIFY(item->isSelected());
    QCOMPARE(document()->currentObject(), object);
    QCOMPARE(LayerWidget::instance()->count(), 1);
}

void TestDocumentItems::addImageFileAddsReadablePictures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("png") << "sample.png"
                         << "sample.png";
    // The fixture's name says it holds PNG data under a .jpg extension; the test expects it to
    // load all the same.
    QTest::newRow("png named jpg") << "png-with-jpg-extension.jpg"
                                   << "png-with-jpg-extension.jpg";
    // Names are data, never formats.
    QTest::newRow("format-like name") << "sample.png"
                                      << "%1 %2 %n %s %08p.png";
}

void TestDocumentItems::addImageFileAddsReadablePictures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // The fixture is copied under fileName, so the document sees exactly the given name, including
    // the format-like one.
    QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    document()->addImageFile(path);

    QCOMPARE(stepCount(), 1);
    GraphicsObject *object = document()->currentObject();
    QVERIFY(object);
    // Added from a file, the object is named "Item", as a path image is in
    // itemsAreNamedFromTheirCounters.
    QCOMPARE(object->name(), QStringLiteral("Item"));
    QCOMPARE(object->value(PropertyKey::SourcePath).toString(), path);
    // Only the size is compared, against decoding the fixture straight with QImage.
    QCOMPARE(qvariant_cast<QImage>(object->value(PropertyKey::Image)).size(),
             QImage(TestEnvironment::dataPath(fixture)).size());
}

void TestDocumentItems::addImageFileRefusesBadFiles_data()
{
    QTest::addColumn<QString>("fixture");
    // Added to the fixture's name for the stored copy, not for the name opened.
    QTest::addColumn<QString>("storedSuffix");
    QTest::newRow("empty") << "empty.png" << QString();
    QTest::newRow("truncated") << "truncated.png" << QString();
    QTest::newRow("not a picture") << "not-a-picture.png" << QString();
    QTest::newRow("declares 40000 x 40000") << "huge-declared-size.png" << QString();
    QTest::newRow("missing") << "no-such-file.png" << QString();
    // This row copies "sample.png" to the tested path plus ".png" and then opens the path without
    // the suffix, so a readable file sits next to the missing name; the add must still be refused.
    QTest::newRow("missing, a sibling adds a suffix") << "sample"
                                                      << ".png";
}

void TestDocumentItems::addImageFileRefusesBadFiles()
{
    QFETCH(QString, fixture);
    QFETCH(QString, storedSuffix);

    // Copied under a format-like name: the report must show it as it is.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("%1 %n %s ") + fixture);
    // The result is not checked: for the "missing" rows no source exists, the copy fails, and path
    // stays absent.
    QFile::copy(TestEnvironment::dataPath(fixture + storedSuffix), path + storedSuffix);

    MessageCapture messages;
    document()->addImageFile(path);

    QCOMPARE(stepCount(), 0);
    QCOMPARE(LayerWidget::instance()->count(), 0);
    // The warning must hold the path with its "%1 %n %s" characters unchanged; on failure QVERIFY2
    // prints every captured message.
    QVERIFY2(messages.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path),
             qPrintable(messages.all()));
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Error ")));
}

void TestDocumentItems::stickersTakeThePanelsValuesAndAUsableSize_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QSize>("defaultSize");

    const QByteArray body = "<rect width='10' height='10' fill='red'/></svg>";
    // Width and height attributes give 60x30; the second row has only a viewBox, whose 40x20
    // becomes the default size. The test then expects that size passed through initialItemSize.
    QTest::newRow("sized") << "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='30'>" +
                                      body
                           << QSize(60, 30);
    QTest::newRow("size of the view box")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'>" + body
            << QSize(40, 20);
}

void TestDocumentItems::stickersTakeThePanelsValuesAndAUsableSize()
{
    QFETCH(QByteArray, svg);
    QFETCH(QSize, defaultSize);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticker.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(svg);
    file.close();

    // The sticker panel's opacity is 40 only while the sticker is added and back to 100
    // afterwards, so later slots see the usual value; the item still holding 40 at the check shows
    // the value was copied at creation.
    StickerObjectSettings::instance()->setValue(PropertyKey::Opacity, 40);
    GraphicsItem *item = document()->addSticker(path);
    StickerObjectSettings::instance()->setValue(PropertyKey::Opacity, 100);

    QVERIFY(item);
    QCOMPARE(drawingTypeOf(item), Enums::DrawingType::StickerDrawing);
    QCOMPARE(valueOf(item, PropertyKey::SettingType).toInt(),
             int(Enums::SettingsType::StickerSetting));
    QCOMPARE(valueOf(item, PropertyKey::SourcePath).toString(), path);
    QCOMPARE(valueOf(item, PropertyKey::Opacity).toInt(), 40);
    QCOMPARE(item->size(), QSizeF(view()->initialItemSize(defaultSize)));
    // Guards against a view proposal of zero width or height for a valid sticker.
    QVERIFY(!item->size().isEmpty());
    QCOMPARE(stepCount(), 1);
}

void TestDocumentItems::malformedStickerAddsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut off") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><rect width=");
    QTest::newRow("negative size") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' "
                                                 "width='-5' height='10'/>");
    // A few bytes that are not SVG at all.
    QTest::newRow("not svg") << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("empty") << QByteArray();
    // Pictures without a pixel, which every other way in refuses.
    QTest::newRow("no size") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>");
    QTest::newRow("zero size") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' "
                                             "width='0' height='0'/>");
    QTest::newRow("zero width") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='0' "
                                              "viewBox='0 0 0 10'><rect width='10' "
                                              "height='10'/></svg>");
}

void TestDocumentItems::malformedStickerAddsNothing()
{
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    // A format-like file name, so the warning's path can be checked character for character.
    const QString path = dir.filePath(QStringLiteral("%s %1 sticker.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    MessageCapture messages;
    // addSticker returns null when the file gives no usable picture, and pushes nothing.
    QVERIFY(!document()->addSticker(path));
    QCOMPARE(stepCount(), 0);
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path));
}

void TestDocumentItems::drawingsCommitOnceWhenCreated()
{
    // Every shape kind addDrawing makes; all of them share the polygon settings panel.
    const auto types = {Enums::DrawingType::ArrowDrawing, Enums::DrawingType::RectangleDrawing,
                        Enums::DrawingType::EllipseDrawing, Enums::DrawingType::PolygonDrawing,
                        Enums::DrawingType::StarDrawing};
    int steps = 0;
    for (Enums::DrawingType type : types) {
        document()->setDrawingType(type);
        GraphicsItem *item = document()->addDrawing();
        QVERIFY(item);
        QCOMPARE(drawingTypeOf(item), type);
        QCOMPARE(valueOf(item, PropertyKey::SettingType).toInt(),
                 int(Enums::SettingsType::PolygonSetting));
        // The ZIndex is the row count plus three when the drawing starts, so it rises by one with
        // each committed shape.
        QCOMPARE(valueOf(item, PropertyKey::ZIndex).toInt(), LayerWidget::instance()->count() + 3);
        // In the scene while it is drawn, but no step yet.
        QCOMPARE(item->scene(), document()->renderEngine());
        QCOMPARE(stepCount(), steps);

        item->setRectFromPoints(QPointF(2, 2), QPointF(20, 12), Qt::NoModifier);
        item->setState(GraphicsItem::Created);
        QCOMPARE(stepCount(), ++steps);
        QVERIFY(!item->object()->isNewObject());
        // Returning to New and committing again must not push a second add step for the same item.
        item->setState(GraphicsItem::New);
        item->setState(GraphicsItem::Created);
        QCOMPARE(stepCount(), steps);
    }
}

void TestDocumentItems::drawingWithoutShapeMakesNothing()
{
    // An image is not a shape addDrawing can make, so it returns null, warns, and adds no row.
    document()->setDrawingType(Enums::DrawingType::ImageDrawing);
    MessageCapture messages;
    QVERIFY(!document()->addDrawing());
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("No get type drawing")));
    QCOMPARE(LayerWidget::instance()->count(), 0);
}

void TestDocumentItems::untypedTextLeavesNoTrace()
{
    // Counts selectedGraphicsObject emissions; adding a text selects it exactly once.
    QSignalSpy selections(document(), &Document::selectedGraphicsObject);
    QPointer<GraphicsTextItem> text = document()->addText(QPointF(10, 12));
    QVERIFY(text);
    QCOMPARE(text->name(), QStringLiteral("Text 1"));
    QCOMPARE(text->pos(), QPointF(10, 12));
    QCOMPARE(text->scene(), document()->renderEngine());
    QCOMPARE(document()->renderEngine()->currentItem(), text.data());
    QCOMPARE(document()->currentObject(), text->object());
    QCOMPARE(selections.count(), 1);

    // Deselecting a text with no characters clears current item and object, takes it out of the
    // scene without a step, and schedules its deletion.
    text->setSelected(false);
    QVERIFY(!document()->currentObject());
    QVERIFY(!document()->renderEngine()->currentItem());
    QVERIFY(!text->scene());
    QCOMPARE(stepCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null only once the posted DeferredDelete events are delivered.
    QVERIFY(!text);

    // A typed text commits once and stays when it is clicked away.
    QPointer<GraphicsTextItem> typed = document()->addText(QPointF(1, 1));
    typed->setText(QStringLiteral("Hi"));
    // Once typed, Created pushes the add step, so the later deselect must keep the item.
    typed->setState(GraphicsItem::Created);
    QCOMPARE(stepCount(), 1);
    typed->setSelected(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(typed);
    QCOMPARE(typed->scene(), document()->renderEngine());
}

void TestDocumentItems::insertedItemsReportGesturesOnce()
{
    GraphicsItem *item = addRectangle(QRectF(4, 4, 20, 10));
    QCOMPARE(stepCount(), 1);

    // Inserting it again only selects it.
    item->setSelected(false);
    // Inserting an item already in the picture must not add a second row or wiring; it only
    // reselects it.
    document()->insertItem(item);
    QVERIFY(item->isSelected());
    QCOMPARE(LayerWidget::instance()->count(), 1);

    // Undo and redo of the add step take it out and put it back with one wiring.
    history()->mainStack()->undo();
    QVERIFY(!item->scene());
    QCOMPARE(LayerWidget::instance()->count(), 0);
    history()->mainStack()->redo();
    QCOMPARE(item->scene(), document()->renderEngine());

    const QRectF before = item->rect();
    item->setRotation(30);
    // The document builds its steps from these signals: each carries the item's state before the
    // gesture, here the old angle 0 and the old rect, while the item already shows the new state.
    emit item->rotated(item, 0, before);
    QCOMPARE(stepCount(), 2);
    item->setRect(before.translated(5, 0));
    emit item->moved(item, before.topLeft());
    QCOMPARE(stepCount(), 3);
    // The size is set from the original top-left while the resized signal reports the moved rect,
    // so undoing resize, move and rotation in turn must land exactly on before and angle 0.
    item->setRect(QRectF(before.topLeft(), QSizeF(40, 30)));
    emit item->resized(item, before.translated(5, 0));
    QCOMPARE(stepCount(), 4);

    history()->mainStack()->undo();
    history()->mainStack()->undo();
    history()->mainStack()->undo();
    QCOMPARE(item->rect(), before);
    QCOMPARE(item->rotation(), 0.0);

    // Out of the picture, its gestures are nobody's business.
    history()->mainStack()->undo();
    emit item->moved(item, QPointF(0, 0));
    // index() is checked rather than count(), since count() still includes the four undone
    // commands; any push would discard them and set index to 1.
    QCOMPARE(history()->mainStack()->index(), 0);
}

void TestDocumentItems::selectionFollowsTheItems()
{
    GraphicsItem *first = addRectangle(QRectF(0, 0, 10, 10));
    GraphicsItem *second = addRectangle(QRectF(20, 0, 10, 10));
    // The most recently added rectangle is current, because each add selects its item.
    QCOMPARE(document()->currentObject(), second->object());

    QSignalSpy selections(document(), &Document::selectedGraphicsObject);
    first->setSelected(true);
    QCOMPARE(document()->renderEngine()->currentItem(), first);
    QCOMPARE(document()->currentObject(), first->object());
    QVERIFY(!second->isSelected());
    QVERIFY(selections.count() >= 1);

    // Deselecting an item that is not the current one keeps the current one.
    {
        // With second's signals blocked, selecting it cannot make it current, so first stays
        // current while both are selected.
        const QSignalBlocker quiet(second);
        second->setSelected(true);
    }
    // Deselecting a selected item that is not current must leave first current and selected.
    second->setSelected(false);
    QCOMPARE(document()->renderEngine()->currentItem(), first);
    QCOMPARE(document()->currentObject(), first->object());
    QVERIFY(first->isSelected());

    // Taking the current item out of the picture drops it, whatever the tool lets it report.
    document()->renderEngine()->setTool(Enums::Tool::Crop);
    document()->renderEngine()->setCurrentItem(first);
    history()->pushDeleteItem(first);
    QVERIFY(!document()->renderEngine()->currentItem());
    QVERIFY(!document()->currentObject());
}

void TestDocumentItems::itemDeletedElsewhereLeavesNoTrace_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("deferred");

    QTest::newRow("current item") << true << false;
    QTest::newRow("current item, deferred delete") << true << true;
    QTest::newRow("another item current") << false << false;
}

void TestDocumentItems::itemDeletedElsewhereLeavesNoTrace()
{
    QFETCH(bool, current);
    QFETCH(bool, deferred);

    GraphicsItem *other = addRectangle(QRectF(20, 0, 10, 10));
    QPointer<GraphicsItem> doomed = addRectangle(QRectF(0, 0, 10, 10));
    RenderEngine *engine = document()->renderEngine();
    (current ? doomed.data() : other)->setSelected(true);
    AbstractControl *control = engine->control(RenderEngine::ControlItemId);
    QCOMPARE(control->item(), current ? doomed.data() : other);

    if (deferred) {
        // Deletion through the event loop goes the same way as a direct delete; the QPointer shows
        // the item is really gone.
        doomed->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        delete doomed.data();
    }
    QVERIFY(!doomed);
    // Read before the next add, which would replace current item and object and hide what the
    // deletion left behind.
    const GraphicsItem *currentAfter = engine->currentItem();
    const GraphicsObject *objectAfter = document()->currentObject();
    const GraphicsItem *controlledAfter = control->item();
    const int rowsAfter = LayerWidget::instance()->count();

    // The next item joins and becomes current as usual; the document looks at the current item
    // while it inserts one.
    GraphicsItem *next = addRectangle(QRectF(40, 0, 10, 10));
    QCOMPARE(currentAfter, current ? nullptr : other);
    QCOMPARE(objectAfter, current ? nullptr : other->object());
    QCOMPARE(controlledAfter, current ? nullptr : other);
    // Only other's row remains, whichever item was current.
    QCOMPARE(rowsAfter, 1);
    QVERIFY(next->isSelected());
    QCOMPARE(engine->currentItem(), next);
    QCOMPARE(document()->currentObject(), next->object());
    QCOMPARE(LayerWidget::instance()->count(), 2);
    // Matches the count-plus-three rule from drawingsCommitOnceWhenCreated: when next is drawn
    // only other has a row, so 1 + 3 gives 4.
    QCOMPARE(valueOf(next, PropertyKey::ZIndex).toInt(), 4);
}

void TestDocumentItems::objectsListDeletesThroughTheHistory()
{
    GraphicsTextItem *text = document()->addText(QPointF(3, 3));
    text->setText(QStringLiteral("x"));
    text->setState(GraphicsItem::Created);
    // The text was committed as "x" and then emptied, so it is in the picture with no characters.
    text->setText(QString());
    GraphicsItem *rect = addRectangle(QRectF(0, 0, 10, 10));
    QCOMPARE(stepCount(), 2);

    // An emptied text is only deselected.
    text->setSelected(true);
    // Emitting deleted from a row stands in for the delete button in the objects list.
    emit rowOf(text)->deleted();
    QCOMPARE(stepCount(), 2);
    QVERIFY(!text->isSelected());
    QCOMPARE(text->scene(), document()->renderEngine());

    emit rowOf(rect)->deleted();
    // A non-empty item is deleted through the history, so undo can bring back both the scene item
    // and its row.
    QCOMPARE(stepCount(), 3);
    QVERIFY(!rect->scene());
    QVERIFY(!rowOf(rect));
    history()->mainStack()->undo();
    QCOMPARE(rect->scene(), document()->renderEngine());
    QVERIFY(rowOf(rect));
}

void TestDocumentItems::settingsChangeNewObjectsDirectly()
{
    // A text not typed yet is the current object while it is still new.
    GraphicsTextItem *text = document()->addText(QPointF(4, 4));
    // With no add step yet, the value goes straight onto the object without a step.
    document()->applySettingValue(PropertyKey::FillColor, QColor(Qt::yellow));
    QCOMPARE(text->object()->fillColor(), QColor(Qt::yellow));
    QCOMPARE(stepCount(), 0);

    text->setText(QStringLiteral("a"));
    text->setState(GraphicsItem::Created);
    QCOMPARE(stepCount(), 1);
    QCOMPARE(document()->currentObject(), text->object());
    // After the commit the same change becomes an undo step, and undo brings back the yellow set
    // before the commit.
    document()->applySettingValue(PropertyKey::FillColor, QColor(Qt::cyan));
    QCOMPARE(text->object()->fillColor(), QColor(Qt::cyan));
    QCOMPARE(stepCount(), 2);
    history()->mainStack()->undo();
    QCOMPARE(text->object()->fillColor(), QColor(Qt::yellow));
    history()->mainStack()->redo();

    // A new shape kind deselects and hands the scene to the Draw tool; the object stays.
    document()->applySettingValue(PropertyKey::DrawingType,
                                  QVariant::fromValue(Enums::DrawingType::StarDrawing));
    // The text keeps its own kind; only the panel's drawing type changes.
    QCOMPARE(drawingTypeOf(text), Enums::DrawingType::TextDrawing);
    QVERIFY(!document()->currentObject());
    QCOMPARE(document()->renderEngine()->tool(), Enums::Tool::Draw);
    // The engine switches to Draw while the document's own tool reads None.
    QCOMPARE(document()->tool(), Enums::Tool::None);

    // Without a current object nothing changes.
    document()->applySettingValue(PropertyKey::FillColor, QColor(Qt::black));
    QCOMPARE(stepCount(), 2);
}

void TestDocumentItems::zIndexChangeMovesTheCurrentRow_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expectedRow");
    // Zero and negative directions move backward, positive ones forward; the size does not matter,
    // so 5 moves as 1 does.
    QTest::newRow("0 backward") << 0 << 2;
    QTest::newRow("-1 backward") << -1 << 2;
    QTest::newRow("1 forward") << 1 << 0;
    QTest::newRow("5 forward") << 5 << 0;
}

void TestDocumentItems::zIndexChangeMovesTheCurrentRow()
{
    QFETCH(int, direction);
    QFETCH(int, expectedRow);

    // The three rectangles get ZIndex 3, 4 and 5 in order of adding; the top row 0 shows the
    // highest, so rows run third, middle, first.
    addRectangle(QRectF(0, 0, 10, 10));
    GraphicsItem *middle = addRectangle(QRectF(5, 0, 10, 10));
    addRectangle(QRectF(10, 0, 10, 10));
    middle->setSelected(true);
    QCOMPARE(LayerWidget::instance()->indexOf(middle), 1);
    const int steps = stepCount();

    document()->applySettingValue(PropertyKey::ZIndex, direction);
    QCOMPARE(LayerWidget::instance()->indexOf(middle), expectedRow);
    // ZIndex is 5 minus the row: moving forward puts middle at row 0 with 5, moving backward at
    // row 2 with 3.
    QCOMPARE(valueOf(middle, PropertyKey::ZIndex).toInt(), 3 - expectedRow + 2);
    // The new order is an undo step.
    QCOMPARE(stepCount(), steps + 1);
}

void TestDocumentItems::undoAndRedoRestoreEveryState()
{
    // A fixed seed makes the 200 random actions, and any failure, the same on every run.
    QRandomGenerator random(20261213);
    QList<QPointer<GraphicsItem>> items;
    // Snapshots keyed by stack index, taken after each action; an action that pushes nothing
    // overwrites the snapshot for the same index, which must look the same.
    QHash<int, DocItemsState> states;
    states.insert(0, state(items));

    // Items stay in the list after their add is undone or they are deleted, so only those in a
    // scene can be targets.
    auto inPicture = [&] {
        QList<GraphicsItem *> present;
        for (GraphicsItem *item : qAsConst(items)) {
            if (item && item->scene())
                present << item;
        }
        return present;
    };

    for (int step = 0; step < 200; ++step) {
        const QList<GraphicsItem *> present = inPicture();
        // Below three items only adds happen (0 to 2); from three on, 3 to 5 change a target and
        // 6, the default, deletes it through its row.
        const int action = present.size() < 3 ? random.bounded(3) : random.bounded(7);
        const QColor color = QColor::fromHsv(random.bounded(360), 200, 220);
        GraphicsItem *target =
                present.isEmpty() ? nullptr : present.at(random.bounded(present.size()));
        switch (action) {
        case 0:
            items << document()->addImage(solidImage({12, 8}, color), Enums::ImageSource::Clipboard,
                                          QString());
            break;
        case 1:
            items << document()->addSticker(docItemsSticker);
            break;
        case 2:
            items << addRectangle(QRectF(random.bounded(40), random.bounded(30), 14, 9));
            break;
        case 3: {
            const QRectF before = target->rect();
            // bounded(-6, 7) gives -6 to 6, so a move may be zero in one or both directions.
            target->setRect(before.translated(random.bounded(-6, 7), random.bounded(-6, 7)));
            emit target->moved(target, before.topLeft());
            break;
        }
        case 4: {
            const QRectF before = target->rect();
            const double angle = target->rotation();
            target->setRotation(angle + random.bounded(10, 90));
            // Rotation and a 1.2 growth form one gesture, so the rotated step must restore both
            // angle and rect.
            target->setRect(QRectF(before.topLeft(), before.size() * 1.2));
            emit target->rotated(target, angle, before);
            break;
        }
        case 5:
            // Selecting the target makes it current, since applySettingValue changes only the
            // current object.
            target->setSelected(true);
            // Opacity from 20 to 99, so it may equal the current value.
            document()->applySettingValue(PropertyKey::Opacity, random.bounded(20, 100));
            break;
        default:
            emit rowOf(target)->deleted();
            break;
        }
        states.insert(history()->mainStack()->index(), state(items));
    }
    // More than 100 pushes out of 200 actions means the walk covered a long history, not mostly
    // no-op actions.
    QVERIFY(history()->mainStack()->count() > 100);

    QUndoStack *stack = history()->mainStack();
    const int top = stack->index();
    while (stack->canUndo()) {
        stack->undo();
        // After each undo the picture must match the snapshot taken when the stack last stood at
        // this index, down to index 0, the empty picture from before the loop.
        const QString difference = state(items).differenceTo(states.value(stack->index()));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("undo to %1: ").arg(stack->index()) + difference));
    }
    while (stack->canRedo()) {
        stack->redo();
        // Redo walks forward again through the same snapshots until the top.
        const QString difference = state(items).differenceTo(states.value(stack->index()));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("redo to %1: ").arg(stack->index()) + difference));
    }
    // Redo must end where the loop left the stack, with no command lost.
    QCOMPARE(stack->index(), top);
}

LUMOGRAPH_TEST_MAIN(TestDocumentItems)

#include "tst_documentitems.moc"
