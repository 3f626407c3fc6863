/*
 * Exercises the undo history's picture steps (filters, turns, mirrors, crops, resizes, area
 * removal, flattening, and the enhancement, blur and pen sequences). It checks that each push
 * changes the document's root picture as expected and that undo and redo give back exact pictures,
 * item placements and layer strokes. Most tests build a DocumentFixture, push steps through its
 * UndoHistory, then walk the main QUndoStack back and forth against saved copies; runStep gives
 * the data-driven tests one shared way to push each PictureStep. Blur and pen tests use
 * AppDocument, which works on the application's own document and drives a layer with synthetic
 * mouse drags. RefusedAllocations swaps OpenCV's default allocator so an automatic enhancement
 * fails, and the spill-file tests shrink the picture store's budget so kept pictures must be read
 * back from the spill file.
 */
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <opencv2/core.hpp>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/controlcrop.h"
#include "canvas/controlresize.h"
#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "core/variantprinter.h"
#include "document/commandhandler.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestore.h"
#include "document/propertykeys.h"
#include "document/undocommandid.h"
#include "document/undohistory.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "toolpanels/layerwidget.h"

namespace {

// Which push runStep makes; the data-driven tests carry it in their rows, which is why it is
// declared as a metatype further down.
enum class PictureStep {
    Filter,
    RotateLeft,
    RotateRight,
    FlipH,
    FlipV,
    Crop,
    Resize,
    RemoveArea,
    Flatten
};

// Reads the root object's Image property; when the property is unset, qvariant_cast gives a null
// QImage, so the comparisons then fail instead of crashing.
QImage picture(const Document *document)
{
    return qvariant_cast<QImage>(document->rootObject()->value(PropertyKey::Image));
}

// A picture whose every pixel differs, so a turned, mirrored or shifted copy never matches.
QImage gradientPicture(const QSize &size)
{
    // For a 48 x 36 picture, pixel (24, 18) gets red 24*255/48 = 127, green 18*255/36 = 127 and
    // blue 24*18 % 256 = 176; since x and y stay below width and height, integer division keeps
    // red and green within 0..254.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * y) % 256));
    }
    return image;
}

// Linear search of the document's filter list by name; the first match wins, and a missing name
// gives nullptr, which the callers pass straight on to pushAddFilter.
GraphicsObject *filterNamed(Document *document, const QString &name)
{
    const QList<GraphicsObject *> filters = document->filters();
    for (GraphicsObject *filter : filters) {
        if (filter->name() == name)
            return filter;
    }
    return nullptr;
}

GraphicsItem *newImageItem(const QImage &image)
{
    // Builds an image-drawing item around a GraphicsObject of its own, with no parent item; its
    // rect starts at the origin with the picture's size, and callers put it on the scene with
    // pushAddItem.
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    object->setValue(PropertyKey::Image, image);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::ImageDrawing));
    auto *item = new GraphicsItem(object, nullptr);
    item->setRect(QRectF(QPointF(0, 0), image.size()));
    return item;
}

// Makes the enhancement tool current with its layer ready for steps.
GraphicsEnhancementLayer *openEnhancementTool(Document *document)
{
    // Every enhancement test calls this before its first pushImageEnhancement, so the layer handed
    // back is the one those pushes change and the tests read values from.
    document->setTool(Enums::Tool::ImageEnhancement);
    GraphicsEnhancementLayer *layer = document->renderEngine()->enhancementLayer();
    layer->init();
    return layer;
}

const CommandHandler *topHandler(UndoHistory *history)
{
    // A QUndoStack's index counts the commands currently done, so the last done one sits at index
    // - 1; with nothing done, or when that command is no CommandHandler, the result is nullptr.
    const int index = history->mainStack()->index();
    return index > 0
                   ? dynamic_cast<const CommandHandler *>(history->mainStack()->command(index - 1))
                   : nullptr;
}

// The layers record their strokes in the application's document, so these steps are made on it.
class AppDocument
{
public:
    // Each instance asks the application for a fresh document, gives it a render engine drawing on
    // m_view and opens a 120 x 80 gradient project, so every blur and pen test starts from the
    // same picture.
    AppDocument()
        : m_app(Application::instance())
    {
        Document *document = m_app->createDocument();
        document->createRenderEngine(&m_view);
        document->createProject(QStringLiteral("/tmp/strokes.png"), gradientPicture(QSize(120, 80)),
                                false);
        // The blur and pen settings are written onto the layer objects here, before any stroke is
        // sent, with each layer's Allowed flag switched on.
        GraphicsObject *blur = blurLayer()->object();
        blur->setValue(PropertyKey::Size, 12);
        blur->setValue(PropertyKey::Strength, 100);
        blur->setValue(PropertyKey::BlurAllowed, true);
        GraphicsObject *pen = document->renderEngine()->penLayer()->object();
        pen->setValue(PropertyKey::Size, 4);
        pen->setValue(PropertyKey::FillColor, QColor(Qt::red));
        pen->setValue(PropertyKey::PenAllowed, true);
    }
    // The next document replaces this one while the view still stands.
    ~AppDocument() { m_app->createDocument(); }

    // Asks the application on every call instead of keeping a pointer, so this and the accessors
    // below follow whichever document the application holds at that moment.
    Document *document() const { return m_app->document(); }
    UndoHistory *history() const { return document()->undoHistory(); }
    QUndoStack *stack() const { return history()->mainStack(); }
    GraphicsBlurLayer *blurLayer() const { return document()->renderEngine()->blurLayer(); }
    GraphicsPenLayer *penLayer() const { return document()->renderEngine()->penLayer(); }

    // One drag as four events: a press at the start, a move to the midpoint, a move to the end and
    // a release there. From (10, 10) to (60, 20) the moves land at (35, 15) and (60, 20). The
    // tests expect each such drag to add one step.
    void stroke(QObject *layer, const QPointF &from, const QPointF &to) const
    {
        sendMouse(layer, QEvent::GraphicsSceneMousePress, from);
        sendMouse(layer, QEvent::GraphicsSceneMouseMove, (from + to) / 2);
        sendMouse(layer, QEvent::GraphicsSceneMouseMove, to);
        sendMouse(layer, QEvent::GraphicsSceneMouseRelease, to);
    }

private:
    static void sendMouse(QObject *layer, QEvent::Type type, const QPointF &pos)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(pos);
        // The changed button is the left one on press and release and none on a move; the held
        // buttons include the left one on every event except the release.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        // sendEvent delivers synchronously, so whatever step the layer records is already on the
        // stack by the time stroke returns.
        QCoreApplication::sendEvent(layer, &event);
    }

    Application *m_app;
    WorkplaceView m_view;
};

// While it lives, every matrix OpenCV would allocate is refused, as when memory runs out.
class RefusedAllocations : public cv::MatAllocator
{
public:
    // Saves the allocator in use and installs this one; the destructor puts the saved one back, so
    // the refusal lasts exactly as long as the object's scope, which the test keeps to a block of
    // its own.
    RefusedAllocations()
        : m_previous(cv::Mat::getDefaultAllocator())
    {
        cv::Mat::setDefaultAllocator(this);
    }
    ~RefusedAllocations() override { cv::Mat::setDefaultAllocator(m_previous); }

    // Both allocate overloads report failure, one with a null UMatData and one with false, so no
    // matrix data is handed out while this allocator is installed.
    cv::UMatData *allocate(int, const int *, int, void *, size_t *, cv::AccessFlag,
                           cv::UMatUsageFlags) const override
    {
        return nullptr;
    }
    bool allocate(cv::UMatData *, cv::AccessFlag, cv::UMatUsageFlags) const override
    {
        return false;
    }
    // Nothing is ever allocated here, so there is nothing to release.
    void deallocate(cv::UMatData *) const override {}

private:
    cv::MatAllocator *m_previous;
};

// Where an item's corners stand on the picture; a turned or mirrored item may list them in
// another order.
QPolygonF cornersOnPicture(const GraphicsItem *item)
{
    // A QPolygonF built from a rect is closed, holding the four corners with the first repeated at
    // the end; mapToScene then takes them through the item's position, rotation and transform into
    // picture coordinates.
    const QSizeF size = item->size();
    return item->mapToScene(QPolygonF(QRectF(QPointF(0, 0), size)));
}

bool sameCorners(const QPolygonF &a, const QPolygonF &b)
{
    // Order-free comparison: every point of a must lie within 1e-9 of some point of b, and then
    // both must hold the same number of points. Because cornersOnPicture repeats its first corner,
    // both sides have five points when built from rects.
    for (const QPointF &corner : a) {
        const bool found = std::any_of(b.cbegin(), b.cend(), [corner](const QPointF &other) {
            return QLineF(corner, other).length() < 1e-9;
        });
        if (!found)
            return false;
    }
    return a.size() == b.size();
}

// Snapshot of everything that places an item. operator== uses exact equality, so undo must restore
// the stored values bit for bit, not merely close ones.
struct ItemPlace
{
    QPointF position;
    double rotation;
    QTransform transform;
    QRectF rect;

    explicit ItemPlace(const GraphicsItem *item)
        : position(item->pos())
        , rotation(item->rotation())
        , transform(item->transform())
        , rect(item->rect())
    {}
    bool operator==(const ItemPlace &other) const
    {
        return position == other.position && rotation == other.rotation &&
               transform == other.transform && rect == other.rect;
    }
};

// Accepts the (0, 230, 0) stroke drawn in turnAndMirrorCarryItemsAndStrokes and nearby shades such
// as (20, 210, 30), which leaves room for blended edge pixels.
bool isPenColour(const QColor &colour)
{
    return colour.green() > 200 && colour.red() < 40 && colour.blue() < 40;
}

// Reads the id of the command attached as follower to a CommandHandler; a step that is no handler,
// or has no follower, gives -1.
int followerId(const QUndoCommand *step)
{
    const auto *handler = dynamic_cast<const CommandHandler *>(step);
    return handler && handler->follower() ? handler->follower()->id() : -1;
}

} // namespace

// Lets QTest data columns and QFETCH carry PictureStep; the macro has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(PictureStep)

class TestPictureCommands : public QObject
{
    Q_OBJECT

private slots:
    // Registers the application's metatypes once, before the first test function runs.
    void initTestCase();
    // QtTest runs this after every test function, clearing the shared LayerWidget instance before
    // the next test starts.
    void cleanup();

    void undoRedoGiveExactPictures_data();
    void undoRedoGiveExactPictures();
    void flattenUndoGivesEachStepItsPicture_data();
    void flattenUndoGivesEachStepItsPicture();
    void refusedStepIsNotRecorded_data();
    void refusedStepIsNotRecorded();
    void turnAndMirrorCarryItemsAndStrokes_data();
    void turnAndMirrorCarryItemsAndStrokes();
    void cropKeepsItemsOnThePicture();
    void cropOfRotatedImageItem();
    void resizeScalesItems_data();
    void resizeScalesItems();
    void flattenTakesStepsOffTheScene();
    void filterRedoneAfterOtherUndoRestoresItsOwnPicture();

    void enhancementChangesMergePerKindAndBase();
    void enhancementValueIsRelativeToBase();
    void enhancementUndoOutsideToolWritesPicture_data();
    void enhancementUndoOutsideToolWritesPicture();
    void enhancementSequenceClosedByOtherStep();
    void enhancementSequenceClosedByLeavingTool();
    void autoEnhanceDisablesAndRestoresButton();
    void failedAutoEnhanceIsNoStep();

    void blurSequenceClosedByOtherStep();
    void blurSequenceClosedByLeavingTool();
    void blurSequenceClosedByUndo();
    void blurStartWithoutPictureIsNotRecorded();
    void penStrokeStep();

    void picturesComeBackFromTheSpillFile_data();
    void picturesComeBackFromTheSpillFile();
    void sequencesComeBackFromTheSpillFile();

private:
    // Shared by the data-driven tests, so each PictureStep is pushed the same way everywhere.
    void runStep(DocumentFixture &fixture, PictureStep step);
};

void TestPictureCommands::initTestCase()
{
    registerMetaTypes();
}

void TestPictureCommands::cleanup()
{
    LayerWidget::instance()->clear();
}

void TestPictureCommands::runStep(DocumentFixture &fixture, PictureStep step)
{
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    switch (step) {
    case PictureStep::Filter:
        history->pushAddFilter(filterNamed(document, QStringLiteral("Black and white")));
        break;
    case PictureStep::RotateLeft:
        // pushRotate(0) turns left and 1 turns right, as the recorded texts with angles -90 and 90
        // in the data rows show.
        history->pushRotate(0);
        break;
    case PictureStep::RotateRight:
        history->pushRotate(1);
        break;
    case PictureStep::FlipH:
        // pushFlip takes the horizontal flag first, then the vertical one.
        history->pushFlip(true, false);
        break;
    case PictureStep::FlipV:
        history->pushFlip(false, true);
        break;
    case PictureStep::Crop: {
        // The crop control must be pointed at the root item before pushCrop; the 30 x 20 frame at
        // (7, 5) lies inside the 48 x 36 picture the tests use.
        auto *crop = qobject_cast<ControlCrop *>(
                document->renderEngine()->control(RenderEngine::ControlCropId));
        crop->setItem(document->renderEngine()->rootItem());
        crop->setCropRect(QRectF(7, 5, 30, 20));
        history->pushCrop();
        // After the crop, the control's frame must cover the whole new picture from the origin. A
        // failing QCOMPARE here returns from runStep only, and the calling test carries on after
        // being marked failed.
        QCOMPARE(crop->cropRect(), QRectF(QPointF(0, 0), picture(document).size()));
        break;
    }
    case PictureStep::Resize:
        // The resize preview is given the root item before pushResize, just as the crop control is
        // above.
        document->renderEngine()
                ->control(RenderEngine::ResizePreviewId)
                ->setItem(document->renderEngine()->rootItem());
        // Resizes to 33 x 17, with a crop rect of 40 x 30 at (4, 4) passed alongside.
        history->pushResize(QSize(33, 17), QRect(4, 4, 40, 30));
        break;
    case PictureStep::RemoveArea:
        // The replacement picture is a 20 x 10 gradient flipped top to bottom by mirrored()'s
        // default arguments.
        history->pushRemoveArea(gradientPicture(QSize(20, 10)).mirrored());
        break;
    case PictureStep::Flatten: {
        // Flatten needs something to merge, so a rect item is added as its own step first; this
        // case leaves two steps on the stack, with the flatten on top.
        GraphicsItem *item = fixture.newRectItem(QStringLiteral("Rect"), QRectF(5, 5, 20, 10));
        history->pushAddItem(item);
        history->pushFlatten();
        break;
    }
    }
}

void TestPictureCommands::undoRedoGiveExactPictures_data()
{
    // stepId is compared with the top command's id() and redoText with its text; the text check is
    // skipped when the text is empty, as for crop and resize.
    QTest::addColumn<PictureStep>("step");
    QTest::addColumn<int>("stepId");
    QTest::addColumn<QString>("redoText");

    QTest::newRow("filter") << PictureStep::Filter << 2
                            << "AddFilter::redo\tfilter name: Black and white";
    QTest::newRow("rotate left") << PictureStep::RotateLeft << 12
                                 << "RotateCommand::redo\tproject angle: -90";
    QTest::newRow("rotate right") << PictureStep::RotateRight << 12
                                  << "RotateCommand::redo\tproject angle: 90";
    QTest::newRow("flip horizontally")
            << PictureStep::FlipH << 13
            << "FlipCommand::redo\tproject flip: horizontally true vertically false";
    QTest::newRow("flip vertically")
            << PictureStep::FlipV << 13
            << "FlipCommand::redo\tproject flip: horizontally false vertically true";
    // Crop and resize get no text check here; cropKeepsItemsOnThePicture checks the crop's text.
    QTest::newRow("crop") << PictureStep::Crop << 10 << "";
    QTest::newRow("resize") << PictureStep::Resize << 11 << "";
    // -1 is the id QUndoCommand reports by default, so the area removal step never merges with a
    // neighbour.
    QTest::newRow("remove area") << PictureStep::RemoveArea << -1
                                 << "SetRootImageCommand::redo\tRemove Area";
    QTest::newRow("flatten") << PictureStep::Flatten << 9 << "FlattenCommand::redo";
}

void TestPictureCommands::undoRedoGiveExactPictures()
{
    QFETCH(PictureStep, step);
    QFETCH(int, stepId);
    QFETCH(QString, redoText);

    DocumentFixture fixture(QSize(48, 36));
    Document *document = fixture.document();
    // The fixture's picture is swapped for the gradient, so a turned, mirrored or shifted result
    // cannot equal what was there before.
    document->setImage(gradientPicture(QSize(48, 36)), false);
    const QImage before = picture(document);

    runStep(fixture, step);
    QUndoStack *stack = fixture.history()->mainStack();
    const QImage after = picture(document);
    // Guards against a step that silently did nothing, which would make the undo checks below pass
    // without proving anything.
    QVERIFY(after != before);
    QCOMPARE(stack->command(stack->count() - 1)->id(), stepId);
    if (!redoText.isEmpty())
        QCOMPARE(stack->text(stack->count() - 1), redoText);

    // Two rounds show that a redo after an undo repeats the first result exactly. Resolution
    // follows the picture: a right turn of 48 x 36 reports 36 x 48 after redo and 48 x 36 after
    // undo.
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        QCOMPARE(picture(document), before);
        QCOMPARE(document->rootObject()->value(PropertyKey::Resolution).toSize(), before.size());
        stack->redo();
        QCOMPARE(picture(document), after);
        QCOMPARE(document->rootObject()->value(PropertyKey::Resolution).toSize(), after.size());
    }
}

void TestPictureCommands::flattenUndoGivesEachStepItsPicture_data()
{
    QTest::addColumn<PictureStep>("step");
    // Each row is a single command, so three undos below take back the flatten, the added rect and
    // the step itself.
    QTest::newRow("filter") << PictureStep::Filter;
    QTest::newRow("rotate") << PictureStep::RotateRight;
    QTest::newRow("flip") << PictureStep::FlipV;
    QTest::newRow("crop") << PictureStep::Crop;
    QTest::newRow("resize") << PictureStep::Resize;
}

void TestPictureCommands::flattenUndoGivesEachStepItsPicture()
{
    QFETCH(PictureStep, step);
    DocumentFixture fixture(QSize(48, 36));
    Document *document = fixture.document();
    document->setImage(gradientPicture(QSize(48, 36)), false);
    const QImage before = picture(document);
    runStep(fixture, step);
    const QImage afterStep = picture(document);
    fixture.history()->pushAddItem(
            fixture.newRectItem(QStringLiteral("Rect"), QRectF(2, 2, 10, 6)));
    fixture.history()->pushFlatten();

    // Undone past the flatten, the merged picture step still gives back its own picture.
    QUndoStack *stack = fixture.history()->mainStack();
    // The first undo takes back the flatten; the next two take back the rect item and then the
    // step.
    stack->undo();
    QCOMPARE(picture(document), afterStep);
    stack->undo();
    stack->undo();
    QCOMPARE(picture(document), before);
    // Redoing the step alone gives its own picture again, not the flattened one.
    stack->redo();
    QCOMPARE(picture(document), afterStep);
}

void TestPictureCommands::refusedStepIsNotRecorded_data()
{
    // kind picks a branch in the switch below; warning is the text expected among the captured
    // warnings.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("warning");
    const QString notApplied = QStringLiteral("Picture step not applied");
    QTest::newRow("failed filter pass") << 0 << notApplied;
    // The crop frame is never thinner than 0.1, which rounds to no pixel: refused at the push.
    QTest::newRow("empty crop rect") << 1 << QStringLiteral("Crop not recorded");
    QTest::newRow("resize to an empty size") << 3 << notApplied;
    QTest::newRow("null remove-area picture") << 4 << notApplied;
    QTest::newRow("flip along no axis") << 5 << notApplied;
}

void TestPictureCommands::refusedStepIsNotRecorded()
{
    QFETCH(int, kind);
    QFETCH(QString, warning);
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    RenderEngine *scene = document->renderEngine();
    // A right turn is pushed first so that a step sits below the refused one; the final undo must
    // bring back the 64 x 48 picture from before it.
    history->pushRotate(1);
    const QImage before = picture(document);
    const int steps = history->mainStack()->count();
    MessageCapture messages;

    // A filter held on the stack whose shader name matches no shader, used for kind 0.
    GraphicsObject brokenFilter(GraphicsObject::Filter, QStringLiteral("Broken"));
    brokenFilter.setValue(PropertyKey::ShaderName, QStringLiteral("no_such_shader"));
    auto *crop = qobject_cast<ControlCrop *>(scene->control(RenderEngine::ControlCropId));
    // Both controls get the root item for every row, so the rows differ only in the push they
    // make.
    crop->setItem(scene->rootItem());
    scene->control(RenderEngine::ResizePreviewId)->setItem(scene->rootItem());
    switch (kind) {
    case 0:
        history->pushAddFilter(&brokenFilter);
        break;
    case 1:
        crop->setCropRect(QRectF(10, 10, 0, 0));
        history->pushCrop();
        break;
    case 3:
        history->pushResize(QSize(0, 20), QRect());
        break;
    case 4:
        history->pushRemoveArea(QImage());
        break;
    case 5:
        history->pushFlip(false, false);
        break;
    }

    QCOMPARE(history->mainStack()->count(), steps);
    // Equal cache keys mean the document still holds the very same QImage, not an equal copy put
    // in its place.
    QCOMPARE(picture(document).cacheKey(), before.cacheKey());
    QVERIFY(!picture(document).isNull());
    QVERIFY(messages.contains(QtWarningMsg, warning));
    // No captured message mentions a redo, so the refused step's command never ran.
    QVERIFY(!messages.all().contains(QLatin1String("::redo")));
    // The step below is still the one that undo takes back.
    history->mainStack()->undo();
    QCOMPARE(picture(document).size(), QSize(64, 48));
}

void TestPictureCommands::turnAndMirrorCarryItemsAndStrokes_data()
{
    QTest::addColumn<PictureStep>("step");
    // Where a point of the 120 x 60 picture goes.
    QTest::addColumn<QTransform>("pictureMap");

    // QTransform(m11, m12, m21, m22, dx, dy) maps (x, y) to (m11*x + m21*y + dx, m12*x + m22*y +
    // dy). For the left turn that is (y, 120 - x), so the corner (120, 0) lands on (0, 0) and the
    // picture becomes 60 x 120.
    QTest::newRow("rotate left") << PictureStep::RotateLeft << QTransform(0, -1, 1, 0, 0, 120);
    // The right turn maps (x, y) to (60 - y, x), so (0, 0) lands on (60, 0).
    QTest::newRow("rotate right") << PictureStep::RotateRight << QTransform(0, 1, -1, 0, 60, 0);
    // The mirrors map x to 120 - x, or y to 60 - y, keeping the 120 x 60 size.
    QTest::newRow("flip horizontally") << PictureStep::FlipH << QTransform(-1, 0, 0, 1, 120, 0);
    QTest::newRow("flip vertically") << PictureStep::FlipV << QTransform(1, 0, 0, -1, 0, 60);
}

void TestPictureCommands::turnAndMirrorCarryItemsAndStrokes()
{
    QFETCH(PictureStep, step);
    QFETCH(QTransform, pictureMap);
    DocumentFixture fixture(QSize(120, 60));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    document->setImage(gradientPicture(QSize(120, 60)), false);
    // Turned and stretched as a resize leaves it.
    GraphicsItem *rect = fixture.newRectItem(QStringLiteral("Rect"), QRectF(20, 8, 24, 12));
    history->pushAddItem(rect);
    // The scale and rotation are set after the add step, so they belong to the placement the
    // turn's undo must give back.
    rect->setTransform(QTransform::fromScale(1.5, 0.5));
    rect->setRotation(30);
    auto *arrow = new GraphicsArrowItem(
            new GraphicsObject(GraphicsObject::Item, QStringLiteral("Arrow 1")), nullptr);
    arrow->setRectFromPoints(QPointF(30, 45), QPointF(70, 30), Qt::NoModifier);
    history->pushAddItem(arrow);
    // A stroke near the far end of the long side: a canvas that kept its shape would cut it.
    GraphicsPenLayer *pen = document->renderEngine()->penLayer();
    // The stroke goes straight onto the pen layer with addStroke and is recorded afterwards by
    // pushPenStroke.
    PenStroke stroke;
    stroke.path.moveTo(100, 20);
    stroke.path.lineTo(115, 40);
    stroke.color = QColor(0, 230, 0);
    stroke.width = 4;
    pen->addStroke(stroke);
    history->pushPenStroke();

    const QImage shownBefore = fixture.render();
    const ItemPlace rectBefore(rect);
    const ItemPlace arrowBefore(arrow);
    // Corners, arrow tip and canvas size are taken before the step, so they can be sent through
    // pictureMap and compared with where the step puts them.
    const QPolygonF rectCorners = cornersOnPicture(rect);
    const QPolygonF arrowCorners = cornersOnPicture(arrow);
    // The middle of the arrow item's right edge in its own coordinates, mapped to the picture.
    const QPointF arrowTip = arrow->mapToScene(arrow->size().width(), arrow->size().height() / 2);
    const QSizeF canvasBefore = pen->size();

    runStep(fixture, step);
    const QImage shownAfter = fixture.render();
    saveScreenshot(shownBefore, QStringLiteral("carried-before"));
    // Screenshot names come from the data tag with spaces made dashes, such as
    // carried-rotate-left.
    saveScreenshot(shownAfter,
                   QStringLiteral("carried-") +
                           QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    // mapRect of the 120 x 60 picture gives 60 x 120 for either turn and 120 x 60 for either
    // mirror.
    const QSize turned = pictureMap.mapRect(QRectF(0, 0, 120, 60)).size().toSize();
    QCOMPARE(picture(document).size(), turned);
    QVERIFY(sameCorners(cornersOnPicture(rect), pictureMap.map(rectCorners)));
    QVERIFY(sameCorners(cornersOnPicture(arrow), pictureMap.map(arrowCorners)));
    // A mirrored arrow points the mirrored way.
    QVERIFY(QLineF(arrow->mapToScene(arrow->size().width(), arrow->size().height() / 2),
                   pictureMap.map(arrowTip))
                    .length() < 1e-9);
    // The pen canvas must take the new picture's size.
    QCOMPARE(pen->size(), QSizeF(turned));
    // (107.5, 30) is the midpoint of the stroke from (100, 20) to (115, 40). After the left turn
    // it maps to (30, 12.5), which toPoint rounds to (30, 13).
    const QPointF onStroke = pictureMap.map(QPointF(107.5, 30));
    QVERIFY2(isPenColour(shownAfter.pixelColor(onStroke.toPoint())),
             qPrintable(shownAfter.pixelColor(onStroke.toPoint()).name()));
    const ItemPlace rectAfter(rect);
    const ItemPlace arrowAfter(arrow);

    QUndoStack *stack = history->mainStack();
    // On each round, undo must restore the rendering, both placements, the canvas size and the
    // stroke path, and redo must reproduce the state after the step exactly.
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        QCOMPARE(fixture.render(), shownBefore);
        QVERIFY(ItemPlace(rect) == rectBefore);
        QVERIFY(ItemPlace(arrow) == arrowBefore);
        QCOMPARE(pen->size(), canvasBefore);
        QCOMPARE(pen->strokes().constFirst().path, stroke.path);
        stack->redo();
        QCOMPARE(fixture.render(), shownAfter);
        QVERIFY(ItemPlace(rect) == rectAfter);
        QVERIFY(ItemPlace(arrow) == arrowAfter);
    }
}

void TestPictureCommands::cropKeepsItemsOnThePicture()
{
    DocumentFixture fixture(QSize(200, 150));
    Document *document = fixture.document();
    GraphicsItem *item = fixture.newRectItem(QStringLiteral("Rect"), QRectF(100, 100, 20, 20));
    fixture.history()->pushAddItem(item);
    auto *crop = qobject_cast<ControlCrop *>(
            document->renderEngine()->control(RenderEngine::ControlCropId));
    crop->setItem(document->renderEngine()->rootItem());
    // The crop frame is 100 x 80 at (30, 40) on the 200 x 150 picture.
    crop->setCropRect(QRectF(30, 40, 100, 80));
    MessageCapture messages;

    fixture.history()->pushCrop();
    QCOMPARE(picture(document).size(), QSize(100, 80));
    // The item keeps its place on the picture: (100, 100) less the frame's origin (30, 40) is (70,
    // 60).
    QCOMPARE(item->pos(), QPointF(70, 60));
    // Index 1, because the item's add step is at index 0; the text carries the crop rect as
    // printed by variantToString.
    QCOMPARE(fixture.history()->mainStack()->text(1),
             "CropCommand::redo\titem: fixturerect: " + variantToString(QRect(30, 40, 100, 80)));
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("CropCommand::redo item: fixturerect: ")));

    fixture.history()->mainStack()->undo();
    QCOMPARE(item->pos(), QPointF(100, 100));
    QCOMPARE(picture(document).size(), QSize(200, 150));
    // After undo, the same entry's text records the undo, without the rect.
    QCOMPARE(fixture.history()->mainStack()->text(1),
             QStringLiteral("CropCommand::undo\titem: fixture"));
}

void TestPictureCommands::cropOfRotatedImageItem()
{
    DocumentFixture fixture(QSize(300, 200));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    const QImage image = gradientPicture(QSize(80, 60));
    GraphicsItem *item = newImageItem(image);
    history->pushAddItem(item);
    // Geometry, scale and rotation are set after the add step, so they are the state the crop's
    // undo must return to.
    item->setRect(QRectF(50, 40, 80, 60));
    item->setTransform(QTransform::fromScale(2, 2));
    item->setRotation(30);
    const QRectF rectBefore = item->rect();

    // A standalone frame whose geometry, 40 x 30 at (70, 60) in scene units, decides the item's
    // new place.
    ControlResize frame(nullptr, nullptr);
    frame.setFrameGeometry(QRectF(70, 60, 40, 30));
    // The source rect's 12.4 lands on whole pixels: the image checked below is the 20 x 15 copy
    // starting at (10, 12).
    history->pushCropImageItem(item, &frame, QRectF(10, 12.4, 20, 15));

    QUndoStack *stack = history->mainStack();
    // Two entries, the add and the crop; the document picture itself stays 300 x 200.
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->text(1), QStringLiteral("Crop Image object"));
    const QImage cropped = qvariant_cast<QImage>(item->object()->value(PropertyKey::Image));
    QCOMPARE(cropped, image.copy(10, 12, 20, 15));
    // The frame's size is in scene units; the item's rect is in its own, scaled ones.
    QCOMPARE(item->rect(), QRectF(70, 60, 20, 15));
    QCOMPARE(item->rotation(), 30.0);
    QCOMPARE(picture(document).size(), QSize(300, 200));

    stack->undo();
    QCOMPARE(qvariant_cast<QImage>(item->object()->value(PropertyKey::Image)), image);
    QCOMPARE(item->rect(), rectBefore);
    QCOMPARE(item->rotation(), 30.0);
    QCOMPARE(item->transform(), QTransform::fromScale(2, 2));

    stack->redo();
    QCOMPARE(qvariant_cast<QImage>(item->object()->value(PropertyKey::Image)), cropped);
    // 40 x 30 scene units under the item's scale of 2 come out as the 20 x 15 rect.
    QCOMPARE(item->rect(), QRectF(70, 60, 20, 15));

    // A rect beside the picture records nothing, not even the new geometry.
    history->pushCropImageItem(item, &frame, QRectF(400, 400, 10, 10));
    QCOMPARE(stack->count(), 2);
    QCOMPARE(item->rect(), QRectF(70, 60, 20, 15));
}

void TestPictureCommands::resizeScalesItems_data()
{
    // Both rows, no crop rect and one covering the whole picture, must scale items the same way.
    QTest::addColumn<QRect>("crop");
    QTest::newRow("no crop") << QRect();
    QTest::newRow("whole picture") << QRect(0, 0, 200, 100);
}

void TestPictureCommands::resizeScalesItems()
{
    QFETCH(QRect, crop);
    DocumentFixture fixture(QSize(200, 100));
    Document *document = fixture.document();
    GraphicsItem *item = fixture.newRectItem(QStringLiteral("Rect"), QRectF(10, 20, 30, 40));
    fixture.history()->pushAddItem(item);
    item->setTransform(QTransform::fromScale(1.5, 0.5));
    RenderEngine *scene = document->renderEngine();
    scene->control(RenderEngine::ResizePreviewId)->setItem(scene->rootItem());

    // Doubling 200 x 100 to 400 x 200 scales by 2 on each axis: position (10, 20) becomes (20,
    // 40), and the item's 1.5 x 0.5 transform becomes 3 x 1.
    fixture.history()->pushResize(QSize(400, 200), crop);
    QCOMPARE(picture(document).size(), QSize(400, 200));
    QCOMPARE(item->pos(), QPointF(20, 40));
    QCOMPARE(item->transform(), QTransform::fromScale(3, 1));

    fixture.history()->mainStack()->undo();
    QCOMPARE(picture(document).size(), QSize(200, 100));
    QCOMPARE(item->pos(), QPointF(10, 20));
    QCOMPARE(item->transform(), QTransform::fromScale(1.5, 0.5));
}

void TestPictureCommands::flattenTakesStepsOffTheScene()
{
    DocumentFixture fixture(QSize(64, 48));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    // A QPointer turns null if its item is deleted; the checks below call scene() through these
    // pointers, so flattening must keep the items alive, only off the scene.
    QPointer<GraphicsItem> first = fixture.newRectItem(QStringLiteral("A"), QRectF(2, 2, 10, 10));
    QPointer<GraphicsItem> second =
            fixture.newRectItem(QStringLiteral("B"), QRectF(40, 30, 10, 10));
    history->pushAddItem(first);
    history->pushAddItem(second);
    const QImage shown = fixture.render();
    const QImage before = picture(document);

    history->pushFlatten();
    // Two add steps plus the flatten.
    QCOMPARE(history->mainStack()->count(), 3);
    QVERIFY(!first->scene());
    QVERIFY(!second->scene());
    // (5, 5) lies inside A's 10 x 10 rect at (2, 2) and (45, 35) inside B's at (40, 30), so the
    // flattened picture must show each item where the scene drew it.
    QCOMPARE(picture(document).pixel(5, 5), shown.pixel(5, 5));
    QCOMPARE(picture(document).pixel(45, 35), shown.pixel(45, 35));

    history->mainStack()->undo();
    QVERIFY(first->scene());
    QVERIFY(second->scene());
    QCOMPARE(picture(document), before);

    // A second flatten collects only the steps above the first.
    history->mainStack()->redo();
    // After redoing the first flatten come a right turn and a second flatten; undoing only the
    // second leaves A off the scene and the turned 48 x 64 picture in place.
    history->pushRotate(1);
    history->pushFlatten();
    history->mainStack()->undo();
    QVERIFY(!first->scene());
    QCOMPARE(picture(document).size(), QSize(48, 64));
}

void TestPictureCommands::filterRedoneAfterOtherUndoRestoresItsOwnPicture()
{
    DocumentFixture fixture(QSize(40, 30));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    const QImage original = picture(document);
    history->pushAddFilter(filterNamed(document, QStringLiteral("Black and white")));
    const QImage filtered = picture(document);
    history->pushRotate(1);

    QUndoStack *stack = history->mainStack();
    // The two undos take back the turn and then the filter.
    stack->undo();
    stack->undo();
    QCOMPARE(picture(document), original);
    // Redoing the filter must give the picture it made before, not one derived from the undone
    // turn.
    stack->redo();
    QCOMPARE(picture(document), filtered);
    // Entry 0's text follows the last thing done to it: redo here, undo after the next step.
    QCOMPARE(stack->text(0), QStringLiteral("AddFilter::redo\tfilter name: Black and white"));
    stack->undo();
    QCOMPARE(picture(document), original);
    QCOMPARE(stack->text(0), QStringLiteral("AddFilter::undo\tfilter name: Black and white"));
}

void TestPictureCommands::enhancementChangesMergePerKindAndBase()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);

    // Two pushes of the same kind against the same base merge into one step that holds the latest
    // value, and the step's text records the merge.
    history->pushImageEnhancement(Enums::ImageEnhancement::Contrast, 0.1f);
    history->pushImageEnhancement(Enums::ImageEnhancement::Contrast, 0.25f);
    QUndoStack *stack = history->mainStack();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(layer->value(Enums::ImageEnhancement::Contrast), 0.25f);
    QCOMPARE(stack->text(0), QStringLiteral("ImageEnhancementCommand::mergeWith\tContrast "
                                            "selector: 0.25"));

    history->pushImageEnhancement(Enums::ImageEnhancement::Saturation, 0.5f);
    QCOMPARE(stack->count(), 2);
    // A different kind opens a new step without closing the one before it, which therefore has no
    // follower.
    QVERIFY(!topHandler(history)->follower());

    // Another base starts a step of its own.
    ImageSettings base;
    base.saturation = 0.1f;
    layer->setBaseSettings(base);
    // Same kind as the step before, but the base has changed, so this push still opens a step of
    // its own.
    history->pushImageEnhancement(Enums::ImageEnhancement::Saturation, 0.7f);
    QCOMPARE(stack->count(), 3);

    // Undoing the two saturation steps leaves saturation at 0. Undoing the merged contrast step
    // then goes back to 0, the value from before the first of its two pushes, not to 0.1.
    stack->undo();
    stack->undo();
    QCOMPARE(layer->value(Enums::ImageEnhancement::Saturation), 0.0f);
    stack->undo();
    QCOMPARE(layer->value(Enums::ImageEnhancement::Contrast), 0.0f);
    QCOMPARE(stack->text(0), QStringLiteral("ImageEnhancementCommand::undo\tContrast selector: 0"));
}

void TestPictureCommands::enhancementValueIsRelativeToBase()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);
    ImageSettings base;
    base.contrast = 5;
    layer->setBaseSettings(base);

    // A value of 12 against a base contrast of 5 is stored as 12 - 5 = 7, and the step's text
    // shows 7.
    fixture.history()->pushImageEnhancement(Enums::ImageEnhancement::Contrast, 12);
    QCOMPARE(layer->value(Enums::ImageEnhancement::Contrast), 7.0f);
    QCOMPARE(fixture.history()->mainStack()->text(0),
             QStringLiteral("ImageEnhancementCommand::redo\tContrast selector: 7"));
}

void TestPictureCommands::enhancementUndoOutsideToolWritesPicture_data()
{
    // automaticOnTop chooses how the adjustment is closed: by an automatic enhancement pushed over
    // it, or by finishEnhancement.
    QTest::addColumn<bool>("automaticOnTop");
    QTest::newRow("adjustment closed by its finish") << false;
    // Undoing the automatic enhancement shows the adjustment made before it again.
    QTest::newRow("adjustment under an automatic enhancement") << true;
}

void TestPictureCommands::enhancementUndoOutsideToolWritesPicture()
{
    QFETCH(bool, automaticOnTop);
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    const QImage original = picture(document);
    openEnhancementTool(document);
    history->pushImageEnhancement(Enums::ImageEnhancement::Exposure, 0.6f);
    // While the tool is current only the layer shows the change.
    QCOMPARE(picture(document), original);
    // The button is handed to pushAutoEnhance, which disables it; undoing that step must enable it
    // again.
    QPushButton button;
    if (automaticOnTop)
        history->pushAutoEnhance(&button);
    else
        history->finishEnhancement();

    // Switching to Select before the undos makes them act outside the enhancement tool, and the
    // checks below read the document picture.
    document->setTool(Enums::Tool::Select);
    QUndoStack *stack = history->mainStack();
    if (automaticOnTop) {
        stack->undo();
        QVERIFY(button.isEnabled());
    }
    const QImage enhanced = picture(document);
    QVERIFY(enhanced != original);
    // Undoing the adjustment changes the picture but keeps its size; redo then gives back the
    // enhanced picture exactly.
    stack->undo();
    QCOMPARE(picture(document).size(), original.size());
    QVERIFY(picture(document) != enhanced);
    stack->redo();
    QCOMPARE(picture(document), enhanced);
}

void TestPictureCommands::enhancementSequenceClosedByOtherStep()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    const QImage original = picture(document);
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);
    // Saturation and Tint are different kinds, so they make two steps.
    history->pushImageEnhancement(Enums::ImageEnhancement::Saturation, -1.0f);
    history->pushImageEnhancement(Enums::ImageEnhancement::Tint, 0.3f);
    const QImage preview = layer->image();

    history->pushRotate(1);
    QUndoStack *stack = history->mainStack();
    // The finish is no stack entry of its own: the rotate is the third entry, and the finish hangs
    // as follower on the tint step.
    QCOMPARE(stack->count(), 3);
    const auto *enhancementStep = dynamic_cast<const CommandHandler *>(stack->command(1));
    QVERIFY(enhancementStep->follower());
    QCOMPARE(enhancementStep->follower()->id(), int(UndoCommandId::FinishEnhance));
    // The rotate acts on the previewed picture, which is the layer image turned 90 degrees.
    QCOMPARE(picture(document), preview.transformed(QTransform().rotate(90)));

    stack->undo();
    QCOMPARE(picture(document), preview);
    // Undoing the enhancement step takes the finish back first: the layer shows the preview again
    // over the picture from before.
    stack->undo();
    QCOMPARE(picture(document), original);
    QCOMPARE(layer->value(Enums::ImageEnhancement::Tint), 0.0f);
    QCOMPARE(layer->value(Enums::ImageEnhancement::Saturation), -1.0f);
}

void TestPictureCommands::enhancementSequenceClosedByLeavingTool()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);
    history->pushImageEnhancement(Enums::ImageEnhancement::Contrast, 0.4f);
    const QImage preview = layer->image();

    // The first call closes the sequence, writing the preview into the document picture; the
    // second must change nothing.
    history->finishEnhancement();
    history->finishEnhancement();
    QCOMPARE(picture(document), preview);
    const CommandHandler *step = topHandler(history);
    QCOMPARE(step->follower()->id(), int(UndoCommandId::FinishEnhance));
    // Closing twice attaches nothing new: the finish runs once.
    const CommandHandler *finish = step->follower();
    history->finishEnhancement();
    QCOMPARE(topHandler(history)->follower(), finish);
}

void TestPictureCommands::autoEnhanceDisablesAndRestoresButton()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    const QImage original = picture(document);
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);
    history->pushImageEnhancement(Enums::ImageEnhancement::Exposure, 0.2f);
    // Saved so the undo of the automatic enhancement can be checked against it.
    const ImageSettings applied = layer->appliedSettings();
    QPushButton button;

    history->pushAutoEnhance(&button);
    QUndoStack *stack = history->mainStack();
    QCOMPARE(stack->count(), 2);
    // An automatic enhancement does not close the slider sequence.
    QVERIFY(!dynamic_cast<const CommandHandler *>(stack->command(0))->follower());
    QVERIFY(!button.isEnabled());
    QCOMPARE(picture(document), layer->image());
    QVERIFY(picture(document) != original);
    // The automatic enhancement resets the layer's applied settings to a default ImageSettings,
    // and its undo restores the ones saved above.
    QCOMPARE(layer->appliedSettings(), ImageSettings());

    stack->undo();
    QVERIFY(button.isEnabled());
    QCOMPARE(picture(document), original);
    QCOMPARE(layer->appliedSettings(), applied);
    QCOMPARE(stack->text(1), QStringLiteral("AutoEnhanceImageCommand::undo"));
}

void TestPictureCommands::failedAutoEnhanceIsNoStep()
{
    DocumentFixture fixture;
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    GraphicsEnhancementLayer *layer = openEnhancementTool(document);
    history->pushImageEnhancement(Enums::ImageEnhancement::Exposure, 0.2f);
    const QImage preview = layer->image();
    const ImageSettings applied = layer->appliedSettings();
    const QImage before = picture(document);
    // Counts settingsChanged from here on; the failed attempt must emit none.
    QSignalSpy settingsShown(layer, &GraphicsEnhancementLayer::settingsChanged);
    QPushButton button;
    MessageCapture messages;

    {
        // The refusing allocator lives only inside this block, so the checks after it and the
        // second attempt run with OpenCV's saved allocator back in place.
        const RefusedAllocations refused;
        history->pushAutoEnhance(&button);
    }
    // Still one entry, the exposure step; the failed attempt left nothing on the stack.
    QCOMPARE(history->mainStack()->count(), 1);
    QVERIFY(button.isEnabled());
    QCOMPARE(picture(document), before);
    QCOMPARE(layer->image(), preview);
    QCOMPARE(layer->appliedSettings(), applied);
    QCOMPARE(settingsShown.count(), 0);
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Auto enhance failed")));

    // With memory to spare the same button works.
    history->pushAutoEnhance(&button);
    QCOMPARE(history->mainStack()->count(), 2);
    QVERIFY(!button.isEnabled());
}

void TestPictureCommands::blurSequenceClosedByOtherStep()
{
    AppDocument app;
    GraphicsBlurLayer *layer = app.blurLayer();
    const QImage original = picture(app.document());

    // The first drag makes one stack entry, with a ChangeBlur command attached as its follower.
    app.stroke(layer, QPointF(10, 10), QPointF(60, 20));
    QCOMPARE(app.stack()->count(), 1);
    QCOMPARE(followerId(app.stack()->command(0)), int(UndoCommandId::ChangeBlur));
    QVERIFY(layer->isVisible());
    app.stroke(layer, QPointF(30, 60), QPointF(100, 40));
    app.stroke(layer, QPointF(80, 10), QPointF(90, 70));
    // Each further drag adds an entry of its own; the third entry's text ends with the element
    // count of the last stroke's path.
    QCOMPARE(app.stack()->count(), 3);
    QCOMPARE(app.stack()->text(2),
             "ChangeBlurCommand::ChangeBlurCommand\t\tlayer: Blur layercount element: " +
                     variantToString(layer->strokes().constLast().path.elementCount()));
    const QImage blurred = layer->image();
    QVERIFY(blurred != original);

    // Another step closes the sequence: the FinishBlur follower goes on the last stroke's entry,
    // the picture becomes the blurred image turned 90 degrees, and the layer is hidden with its
    // strokes cleared.
    app.history()->pushRotate(1);
    QCOMPARE(app.stack()->count(), 4);
    QCOMPARE(followerId(app.stack()->command(2)), int(UndoCommandId::FinishBlur));
    QCOMPARE(picture(app.document()), blurred.transformed(QTransform().rotate(90)));
    QVERIFY(!layer->isVisible());
    QVERIFY(layer->strokes().isEmpty());

    app.stack()->undo();
    QCOMPARE(picture(app.document()), blurred);
    // Undoing the last stroke takes the finish back first: the layer shows the other strokes.
    app.stack()->undo();
    QVERIFY(layer->isVisible());
    QCOMPARE(layer->strokes().size(), 2);
    QCOMPARE(picture(app.document()), layer->image());
    // Two more undos take back the second stroke and the sequence start, giving the untouched
    // picture and a hidden layer.
    app.stack()->undo();
    app.stack()->undo();
    QCOMPARE(picture(app.document()), original);
    QVERIFY(!layer->isVisible());

    // Redoing everything runs the strokes, the finish and the turn again, in stack order.
    while (app.stack()->canRedo())
        app.stack()->redo();
    QCOMPARE(picture(app.document()), blurred.transformed(QTransform().rotate(90)));
}

void TestPictureCommands::blurSequenceClosedByLeavingTool()
{
    AppDocument app;
    GraphicsBlurLayer *layer = app.blurLayer();
    app.stroke(layer, QPointF(10, 10), QPointF(60, 20));
    const QImage blurred = layer->image();

    // Called twice; the checks below show the second call adds no further finish.
    app.history()->finishBlur();
    app.history()->finishBlur();
    QCOMPARE(picture(app.document()), blurred);
    const auto *start = dynamic_cast<const CommandHandler *>(app.stack()->command(0));
    // The start's follower is the first stroke's command, whose own follower is the finish, so the
    // id is read two links down.
    QCOMPARE(followerId(start->follower()), int(UndoCommandId::FinishBlur));
    QVERIFY(!layer->isVisible());

    // Back in the tool, the next stroke opens a sequence of its own on the blurred picture.
    app.stroke(layer, QPointF(80, 50), QPointF(110, 70));
    QCOMPARE(app.stack()->count(), 2);
    // The new sequence opens with a StartBlur entry of its own at index 1.
    QCOMPARE(app.stack()->command(1)->id(), int(UndoCommandId::StartBlur));
    QCOMPARE(layer->strokes().size(), 1);
    QVERIFY(layer->isVisible());
    QVERIFY(layer->image() != blurred);
    // Until the sequence is closed the layer shows the strokes over the unchanged picture.
    QCOMPARE(picture(app.document()), blurred);

    // Undoing the new sequence hides the layer and leaves the picture the first sequence produced.
    app.stack()->undo();
    QCOMPARE(picture(app.document()), blurred);
    QVERIFY(!layer->isVisible());
}

void TestPictureCommands::blurSequenceClosedByUndo()
{
    AppDocument app;
    GraphicsBlurLayer *layer = app.blurLayer();
    const QImage original = picture(app.document());
    app.stroke(layer, QPointF(10, 10), QPointF(60, 20));
    const QImage firstStroke = layer->image();
    app.stroke(layer, QPointF(30, 60), QPointF(100, 40));

    // Undo inside the open sequence: the remaining stroke stays on the layer and in the picture.
    app.stack()->undo();
    QCOMPARE(layer->strokes().size(), 1);
    QCOMPARE(picture(app.document()), firstStroke);
    QVERIFY(layer->isVisible());
    // The next step closes the sequence on the stroke attached to the start.
    app.history()->pushFlip(true, false);
    // Two entries, the start and the flip: the push dropped the undone stroke's entry, as a
    // QUndoStack push drops whatever could still be redone.
    QCOMPARE(app.stack()->count(), 2);
    const auto *start = dynamic_cast<const CommandHandler *>(app.stack()->command(0));
    QCOMPARE(followerId(start->follower()), int(UndoCommandId::FinishBlur));
    QCOMPARE(picture(app.document()), firstStroke.mirrored(true, false));

    // A sequence undone as a whole leaves nothing to close: the next step finds the picture.
    app.stack()->undo();
    app.stack()->undo();
    QCOMPARE(picture(app.document()), original);
    app.history()->pushRotate(0);
    // The left turn is the only entry, because the push dropped everything that had been undone.
    QCOMPARE(app.stack()->count(), 1);
    QCOMPARE(picture(app.document()), original.transformed(QTransform().rotate(-90)));
}

void TestPictureCommands::blurStartWithoutPictureIsNotRecorded()
{
    // A bare document with a render engine but no project and so no picture.
    WorkplaceView view;
    Document document;
    document.createRenderEngine(&view);
    // Starting a blur with no picture to work on records nothing.
    document.undoHistory()->pushStartBlur();
    QCOMPARE(document.undoHistory()->mainStack()->count(), 0);
}

void TestPictureCommands::penStrokeStep()
{
    AppDocument app;
    GraphicsPenLayer *pen = app.penLayer();
    app.stroke(pen, QPointF(10, 10), QPointF(60, 20));
    QCOMPARE(app.stack()->count(), 1);
    // The first redo is skipped: the stroke is on the layer once.
    QCOMPARE(pen->strokes().size(), 1);
    const QPainterPath path = pen->strokes().constFirst().path;
    // The element count after the prefix depends on the drag, so only the prefix is checked.
    QVERIFY(app.stack()->text(0).startsWith(
            QStringLiteral("AddChangeImageLayerCommand::AddChangeImageLayerCommand\t\titem: Pen "
                           "layercount element: ")));

    // Undo must empty the layer both in its stroke list and as the layer reports itself.
    app.stack()->undo();
    QVERIFY(pen->strokes().isEmpty());
    QVERIFY(pen->isEmpty());
    // Redo puts back the very path recorded before the undo.
    app.stack()->redo();
    QCOMPARE(pen->strokes().size(), 1);
    QCOMPARE(pen->strokes().constFirst().path, path);
    QVERIFY(!pen->isEmpty());
}

void TestPictureCommands::picturesComeBackFromTheSpillFile_data()
{
    QTest::addColumn<PictureStep>("step");
    // Each row's step is followed in the test by two filters and a left turn, so several kept
    // pictures compete for the tiny budget.
    QTest::newRow("filter") << PictureStep::Filter;
    QTest::newRow("rotate") << PictureStep::RotateRight;
    QTest::newRow("flip") << PictureStep::FlipV;
    QTest::newRow("crop") << PictureStep::Crop;
    QTest::newRow("resize") << PictureStep::Resize;
    QTest::newRow("remove area") << PictureStep::RemoveArea;
    QTest::newRow("flatten") << PictureStep::Flatten;
}

// With a budget below one picture, every picture the steps keep but the latest used moves to the
// spill file; undo and redo still give the pictures they gave.
void TestPictureCommands::picturesComeBackFromTheSpillFile()
{
    QFETCH(PictureStep, step);
    DocumentFixture fixture(QSize(48, 36));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    QUndoStack *stack = history->mainStack();
    // A budget of 1 is below any picture's size, so every kept picture but the latest used has to
    // leave memory.
    history->pictures()->setBudget(1);
    document->setImage(gradientPicture(QSize(48, 36)), false);
    // One picture per step done, each a copy of its own: a picture shared with the test would
    // not be the history's alone and would stay in memory.
    QList<QImage> states{picture(document).copy()};
    // record pads states with the last picture until there is one entry per stack index, then
    // appends the current picture. After the flatten row's two pushes, for example, states grows
    // from 1 to 3, and the padding copy stands for the added rect, which leaves the picture as it
    // was.
    const auto record = [&] {
        while (states.size() < stack->count())
            states << states.constLast();
        states << picture(document).copy();
    };
    runStep(fixture, step);
    record();
    history->pushAddFilter(filterNamed(document, QStringLiteral("Frosty")));
    record();
    history->pushAddFilter(filterNamed(document, QStringLiteral("Hot")));
    record();
    history->pushRotate(0);
    record();
    // The spill file must hold data, and the pictures kept in memory must fit within one picture's
    // bytes.
    QVERIFY(QFileInfo(history->pictures()->spillFilePath()).size() > 0);
    QVERIFY(history->pictures()->residentBytes() <= states.constFirst().sizeInBytes());

    for (int round = 0; round < 2; ++round) {
        // Undo walks from the second-last state down to the first and redo walks back up; two
        // rounds show that pictures read back from the spill file stay readable on later reads.
        for (int index = states.size() - 2; index >= 0; --index) {
            stack->undo();
            QCOMPARE(picture(document), states.at(index));
        }
        for (int index = 1; index < states.size(); ++index) {
            stack->redo();
            QCOMPARE(picture(document), states.at(index));
        }
    }
}

// Blur, enhancement and pen sequences, with their closing steps, give the same pictures through
// the spill file as in memory.
void TestPictureCommands::sequencesComeBackFromTheSpillFile()
{
    // Runs one fixed script at the given budget and records the picture after chosen steps and
    // after every undo and redo of two full rounds.
    const auto session = [](qint64 budget) {
        AppDocument app;
        Document *document = app.document();
        UndoHistory *history = app.history();
        history->pictures()->setBudget(budget);
        QList<QImage> pictures;
        const auto record = [&] {
            pictures << picture(document).copy();
        };
        // Two blur strokes, whose sequence the filter push then closes.
        app.stroke(app.blurLayer(), QPointF(10, 10), QPointF(60, 20));
        app.stroke(app.blurLayer(), QPointF(30, 60), QPointF(100, 40));
        history->pushAddFilter(filterNamed(document, QStringLiteral("Hot")));
        record();
        openEnhancementTool(document);
        history->pushImageEnhancement(Enums::ImageEnhancement::Saturation, -1.0f);
        history->pushImageEnhancement(Enums::ImageEnhancement::Contrast, 0.4f);
        // The rotate closes the enhancement sequence opened by the two different-kind changes.
        history->pushRotate(1);
        record();
        // With nullptr, no button is handed to the automatic enhancement.
        history->pushAutoEnhance(nullptr);
        record();
        // A pen stroke, then a flatten that merges the steps above the previous one.
        app.stroke(app.penLayer(), QPointF(5, 5), QPointF(50, 30));
        history->pushFlatten();
        record();
        history->pushAddFilter(filterNamed(document, QStringLiteral("Frosty")));
        record();
        // QVERIFY returns from the enclosing function with no value, which a lambda returning a
        // picture list cannot do; the inner void lambda gives it a function to return from.
        if (budget == 1)
            [&] {
                QVERIFY(QFileInfo(history->pictures()->spillFilePath()).size() > 0);
            }();
        for (int round = 0; round < 2; ++round) {
            while (app.stack()->canUndo()) {
                app.stack()->undo();
                record();
            }
            while (app.stack()->canRedo()) {
                app.stack()->redo();
                record();
            }
        }
        return pictures;
    };
    // The same script at the default budget and at 1 must record the same number of pictures,
    // equal one by one; QVERIFY2 names the index that differs.
    const QList<QImage> inMemory = session(PictureStore::defaultBudget());
    const QList<QImage> spilled = session(1);
    QCOMPARE(spilled.size(), inMemory.size());
    for (int index = 0; index < inMemory.size(); ++index)
        QVERIFY2(spilled.at(index) == inMemory.at(index), qPrintable(QString::number(index)));
}

LUMOGRAPH_TEST_MAIN_APP(TestPictureCommands, Application)
#include "tst_picturecommands.moc"
