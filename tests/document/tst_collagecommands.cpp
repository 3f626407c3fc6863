/*
 * Tests the undo steps of the collage editor: frame width and colour steps pushed from a selector,
 * and add, delete and move steps on the cells of a collage layer. CollageDocument puts the
 * fixture's document in the collage tool with the collage stack active. It connects the layer's
 * addedImage, deletedImage and movedIndex signals to the matching UndoHistory pushes, so both user
 * actions on cells and direct push calls land on that stack. RecordingSelector stands in for a
 * frame control whose two values the steps read and whose loadValue calls the tests inspect.
 * cellsOf orders the cells by id, so vector index and cell id agree.
 */
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <limits>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "document/commandhandler.h"
#include "document/document.h"
#include "document/undocommandid.h"
#include "document/undohistory.h"
#include "graphics/collageitem.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicscollagelayer.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "widgets/interfaceselector.h"

namespace {

// A selector that remembers what it was shown; the user's changes move its two values along.
class RecordingSelector : public InterfaceSelector
{
public:
    // Called by the steps to put a value back on the control. Each call is appended, so the last
    // entry of shown is what the control would display after an undo or redo.
    void loadValue(QVariant value) override { shown.append(value); }
    // The steps may set a title, and it is ignored here.
    void setTitle(const QString &) override {}

    // Mimics one user edit by shifting the current value into the previous one. The frame steps
    // use that pair: redo shows the current value and undo shows the previous one, as
    // frameStepsWithoutLayer checks.
    void userChanges(const QVariant &value)
    {
        m_previousValue = m_currentValue;
        m_currentValue = value;
    }

    QVariantList shown;
};

// Takes only direct children of the layer. Children that are not graphics objects give null from
// toGraphicsObject, and qobject_cast then yields null for them and for any other type. Sorting by
// id makes cells[i] the cell that push calls address as index i.
QVector<CollageItem *> cellsOf(const GraphicsCollageLayer *layer)
{
    QVector<CollageItem *> cells;
    const QList<QGraphicsItem *> children = layer->childItems();
    for (QGraphicsItem *child : children) {
        if (auto *cell = qobject_cast<CollageItem *>(child->toGraphicsObject()))
            cells.append(cell);
    }
    std::sort(cells.begin(), cells.end(),
              [](const CollageItem *a, const CollageItem *b) { return a->id() < b->id(); });
    return cells;
}

// The document of the fixture with a collage on the four-quadrant template, wired as the
// collage tool wires it: the layer's requests become steps on the collage stack.
class CollageDocument : public DocumentFixture
{
public:
    // With withLayer false, only the tool and the active stack are set and layer stays null, for
    // tests of steps made with no collage layer. Every connection uses the layer as its context
    // object, so the connections go away together with the layer.
    explicit CollageDocument(bool withLayer = true)
    {
        document()->setTool(Enums::Tool::CollageMaker);
        // Making the collage stack active lets undoGroup()->undo() in droppedFileBecomesAStep
        // reach the collage steps.
        history()->undoGroup()->setActiveStack(history()->collageStack());
        if (!withLayer)
            return;
        layer = new GraphicsCollageLayer();
        document()->setCollageLayer(layer);
        UndoHistory *undo = history();
        QObject::connect(
                layer, &GraphicsCollageLayer::addedImage, layer,
                [undo](int cell, const QString &path) { undo->pushCollageAddImage(cell, path); });
        QObject::connect(layer, &GraphicsCollageLayer::deletedImage, layer,
                         [undo](int cell, const QString &path) {
                             undo->pushCollageDeleteImage(cell, path);
                         });
        QObject::connect(layer, &GraphicsCollageLayer::movedIndex, layer,
                         [undo](int from, int to) { undo->pushCollageMoveImage(from, to); });
        // The template is applied only after the connections are made, and it gives the layer the
        // cells that cell() and cellsOf read.
        layer->setSetting(collageTemplates().at(1));
    }

    // The stack that collage steps are pushed to, kept apart from the main stack.
    QUndoStack *stack() const { return history()->collageStack(); }
    // Rebuilds the sorted list on every call. The index must be a valid cell position, because
    // at() does not accept one past the end.
    CollageItem *cell(int index) const { return cellsOf(layer).at(index); }

    // Null when the fixture was built with withLayer false.
    GraphicsCollageLayer *layer = nullptr;
};

} // namespace

class TestCollageCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void frameWidthDragIsOneStep();
    void frameColourPicksAreStepsOfTheirOwn();
    void frameStepsWithoutLayer_data();
    void frameStepsWithoutLayer();
    void frameStepsStateTheSavedSize_data();
    void frameStepsStateTheSavedSize();
    void cellStepsNeedALayer();
    void pictureAddedAndRemoved();
    void removedPictureReadsItsFileAgain();
    void picturesExchanged();
    void indexesWithoutACell();
    void droppedFileBecomesAStep();
    void hoveredCellIsDeletedWithTheKey();
    void collageStepLeavesBlurOpen();

private:
    // Holds the copy of the picture that removedPictureReadsItsFileAgain deletes, so the shared
    // test data is never touched.
    QTemporaryDir m_files;
};

void TestCollageCommands::initTestCase()
{
    // Fails the whole run early if the temporary folder could not be created, since a later copy
    // into it needs it.
    QVERIFY(m_files.isValid());
}

// Pushes sizes 3 to 10 after a starting value of 2. The pushes merge into one CollageSize step.
// Traced: the first push has previous 2 and current 3, and the last has previous 9 and current 10.
// Undo still returns to 2, not 9, so the merged step keeps the first undo value and the last redo
// value.
void TestCollageCommands::frameWidthDragIsOneStep()
{
    CollageDocument collage;
    RecordingSelector width;
    width.userChanges(2);
    for (int value = 3; value <= 10; ++value) {
        width.userChanges(value);
        collage.history()->pushCollageSize(&width);
    }
    QCOMPARE(collage.stack()->count(), 1);
    QCOMPARE(collage.layer->frameSize(), 10);
    QCOMPARE(collage.stack()->command(0)->id(), int(UndoCommandId::CollageSize));
    // The text names the method that ran last and the size it applied.
    QCOMPARE(collage.stack()->text(0), QStringLiteral("CollageSizeCommand::mergeWith\tsize: 10"));

    collage.stack()->undo();
    QCOMPARE(collage.layer->frameSize(), 2);
    QCOMPARE(width.shown.constLast(), QVariant(2));
    // Undo leaves the step on the stack, so the count stays 1 and only the text changes to name
    // undo.
    QCOMPARE(collage.stack()->count(), 1);
    QCOMPARE(collage.stack()->text(0), QStringLiteral("CollageSizeCommand::undo\tsize: 2"));
    collage.stack()->redo();
    QCOMPARE(collage.layer->frameSize(), 10);
    QCOMPARE(width.shown.constLast(), QVariant(10));
}

// Colour picks do not merge, so three pushes make three steps. Traced: black→red keeps black,
// red→green keeps red, and green→blue keeps green. Undoing from the top therefore shows green,
// then red, then black on both the layer and the selector.
void TestCollageCommands::frameColourPicksAreStepsOfTheirOwn()
{
    CollageDocument collage;
    RecordingSelector colour;
    colour.userChanges(QColor(Qt::black));
    const QList<QColor> picks = {Qt::red, Qt::green, Qt::blue};
    for (const QColor &pick : picks) {
        colour.userChanges(pick);
        collage.history()->pushCollageColor(&colour);
    }
    QCOMPARE(collage.stack()->count(), 3);
    QCOMPARE(collage.layer->frameColor(), QColor(Qt::blue));
    // Only the prefix is checked, so the exact colour formatting in the text is not fixed by this
    // test.
    QVERIFY(collage.stack()->text(2).startsWith(
            QLatin1String("CollageColorCommand::redo\tcolor: ")));

    const QList<QColor> before = {Qt::green, Qt::red, Qt::black};
    for (const QColor &expected : before) {
        collage.stack()->undo();
        QCOMPARE(collage.layer->frameColor(), expected);
        QCOMPARE(colour.shown.constLast().value<QColor>(), expected);
    }
}

// Runs the same check once for a width step and once for a colour step.
void TestCollageCommands::frameStepsWithoutLayer_data()
{
    QTest::addColumn<bool>("size");
    QTest::newRow("width") << true;
    QTest::newRow("colour") << false;
}

// With no layer, a frame step is still pushed and affects only the selector. Traced: redo shows 8
// (or red), undo shows 2 (or black), and redo again gives a third entry. That is one load per
// push, undo and redo.
void TestCollageCommands::frameStepsWithoutLayer()
{
    QFETCH(bool, size);
    CollageDocument collage(false);
    QVERIFY(!collage.document()->renderEngine()->collageLayer());
    RecordingSelector selector;
    selector.userChanges(size ? QVariant(2) : QVariant(QColor(Qt::black)));
    selector.userChanges(size ? QVariant(8) : QVariant(QColor(Qt::red)));
    if (size)
        collage.history()->pushCollageSize(&selector);
    else
        collage.history()->pushCollageColor(&selector);
    // Nothing to change but the selector, which still shows the values.
    QCOMPARE(collage.stack()->count(), 1);
    QCOMPARE(selector.shown.constLast(), selector.currentValue());
    collage.stack()->undo();
    QCOMPARE(selector.shown.constLast(), selector.previousValue());
    collage.stack()->redo();
    QCOMPARE(selector.shown.size(), 3);
}

// Each row is the value the user picks after a starting width of 2 or black. The transparent row
// checks that a colour step also signals a size.
void TestCollageCommands::frameStepsStateTheSavedSize_data()
{
    QTest::addColumn<bool>("size");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("no frame") << true << QVariant(0);
    QTest::newRow("odd width") << true << QVariant(7);
    QTest::newRow("widest") << true << QVariant(50);
    QTest::newRow("transparent") << false << QVariant(QColor(Qt::transparent));
}

// The frame's outer half is part of what a save writes; the size shown follows it.
void TestCollageCommands::frameStepsStateTheSavedSize()
{
    // For both width and colour steps, the last resized signal must match the rendered size after
    // the push and again after undo. Undo back to width 2 always gives 3266 × 3266, whatever value
    // the row pushed.
    QFETCH(bool, size);
    QFETCH(QVariant, value);

    CollageDocument collage;
    QSignalSpy resized(collage.document(), &Document::resized);
    RecordingSelector selector;
    selector.userChanges(size ? QVariant(2) : QVariant(QColor(Qt::black)));
    selector.userChanges(value);
    if (size)
        collage.history()->pushCollageSize(&selector);
    else
        collage.history()->pushCollageColor(&selector);
    QVERIFY(!resized.isEmpty());
    QCOMPARE(resized.last().at(0).toSize(), collage.render().size());
    collage.stack()->undo();
    QCOMPARE(resized.last().at(0).toSize(), collage.render().size());
    QCOMPARE(resized.last().at(0).toSize(), QSize(3266, 3266));
}

// Without a collage layer, add, delete and move pushes are all dropped and leave the stack empty.
void TestCollageCommands::cellStepsNeedALayer()
{
    CollageDocument collage(false);
    collage.history()->pushCollageAddImage(0, TestEnvironment::dataPath("sample.png"));
    collage.history()->pushCollageDeleteImage(0, TestEnvironment::dataPath("sample.png"));
    collage.history()->pushCollageMoveImage(0, 1);
    QCOMPARE(collage.stack()->count(), 0);
}

// The add step puts the picture into cell 1. Its text names the last method run, so it reads redo
// after the push and undo after undoing, for the same step.
void TestCollageCommands::pictureAddedAndRemoved()
{
    CollageDocument collage;
    const QString picture = TestEnvironment::dataPath("sample.png");
    collage.history()->pushCollageAddImage(1, picture);
    QVERIFY(collage.cell(1)->hasImage());
    QCOMPARE(collage.stack()->text(0),
             QStringLiteral("CollageItemCommand::redo\tAdd  id: 1 path:\t") + picture);
    collage.stack()->undo();
    QVERIFY(!collage.cell(1)->hasImage());
    QCOMPARE(collage.stack()->text(0),
             QStringLiteral("CollageItemCommand::undo\tAdd  id: 1 path:\t") + picture);
    collage.stack()->redo();
    QVERIFY(collage.cell(1)->hasImage());

    // The Delete key over the hovered cell asks; the step removes.
    emit collage.cell(1)->hoverEnter(1);
    // The layer reports the hovered cell through deletedImage, and the fixture's connection turns
    // that into a second step on the stack.
    collage.layer->deleteHoveredImage();
    QCOMPARE(collage.stack()->count(), 2);
    QVERIFY(!collage.cell(1)->hasImage());
    QCOMPARE(collage.stack()->text(1),
             QStringLiteral("CollageItemCommand::redo\tDel  id: 1 path:\t") + picture);
    collage.stack()->undo();
    QVERIFY(collage.cell(1)->hasImage());
}

// The file is deleted only after the delete step has run. Undoing that step then loads the picture
// again from its path rather than from a kept copy. The cell stays empty, but its path and name
// still show the missing file.
void TestCollageCommands::removedPictureReadsItsFileAgain()
{
    CollageDocument collage;
    const QString picture = m_files.filePath(QStringLiteral("gone.png"));
    QVERIFY(QFile::copy(TestEnvironment::dataPath("sample.png"), picture));
    collage.history()->pushCollageAddImage(2, picture);
    collage.history()->pushCollageDeleteImage(2, picture);
    QVERIFY(!collage.cell(2)->hasImage());
    QVERIFY(QFile::remove(picture));

    collage.stack()->undo();
    // The file is gone: the cell shows no picture but keeps its path.
    QVERIFY(!collage.cell(2)->hasImage());
    QCOMPARE(collage.cell(2)->imagePath(), picture);
    QCOMPARE(collage.cell(2)->cellName(), picture);
}

// Emitting moveIndex on cell 3 goes through the layer's movedIndex signal into a move step, which
// carries the picture from cell 1 to cell 3. The undo text gives the reversed direction, 3->1.
void TestCollageCommands::picturesExchanged()
{
    CollageDocument collage;
    const QString picture = TestEnvironment::dataPath("sample.png");
    collage.history()->pushCollageAddImage(1, picture);
    emit collage.cell(3)->moveIndex(1, 3);
    QCOMPARE(collage.stack()->count(), 2);
    QVERIFY(!collage.cell(1)->hasImage());
    QVERIFY(collage.cell(3)->hasImage());
    QCOMPARE(collage.cell(3)->imagePath(), picture);
    QCOMPARE(collage.stack()->text(1), QStringLiteral("CollageItemMoveCommand::redo\tmove: 1->3"));

    collage.stack()->undo();
    QVERIFY(collage.cell(1)->hasImage());
    QVERIFY(!collage.cell(3)->hasImage());
    QCOMPARE(collage.cell(1)->imagePath(), picture);
    QCOMPARE(collage.stack()->text(1), QStringLiteral("CollageItemMoveCommand::undo\tmove: 3->1"));
}

void TestCollageCommands::indexesWithoutACell()
{
    CollageDocument collage;
    const QString picture = TestEnvironment::dataPath("sample.png");
    // Tries -1, 4 (one past the last of the four cells) and the largest int, each as an add, a
    // delete and both ends of a move.
    for (int index : {-1, 4, std::numeric_limits<int>::max()}) {
        collage.history()->pushCollageAddImage(index, picture);
        collage.history()->pushCollageDeleteImage(index, picture);
        collage.history()->pushCollageMoveImage(index, 0);
        collage.history()->pushCollageMoveImage(0, index);
    }
    // Undoing everything and then redoing everything must leave every cell empty. No out-of-range
    // step ever places a picture.
    while (collage.stack()->canUndo())
        collage.stack()->undo();
    while (collage.stack()->canRedo())
        collage.stack()->redo();
    for (CollageItem *cell : cellsOf(collage.layer))
        QVERIFY(!cell->hasImage());
}

void TestCollageCommands::droppedFileBecomesAStep()
{
    CollageDocument collage;
    // Fitting the 600 × 600 view to the layer makes scene point (2400, 800) fall inside cell 1,
    // the cell the test expects the drop to fill.
    WorkplaceView *view = collage.view();
    view->resize(600, 600);
    view->show();
    view->fitInView(collage.layer->sceneBoundingRect());
    const QPoint onCell = view->mapFromScene(QPointF(2400, 800));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(TestEnvironment::dataPath("sample.png"))});
    dropData(view->viewport(), onCell, &data);

    QCOMPARE(collage.stack()->count(), 1);
    QVERIFY(collage.cell(1)->hasImage());
    QVERIFY(!collage.history()->isClean());
    // Going through the undo group works only because the fixture made the collage stack active.
    collage.history()->undoGroup()->undo();
    QVERIFY(!collage.cell(1)->hasImage());
}

// A button-less mouse move over scene point (800, 2400) makes cell 2 the hovered cell. The Delete
// key sent to the scene then adds a delete step after the add step.
void TestCollageCommands::hoveredCellIsDeletedWithTheKey()
{
    CollageDocument collage;
    collage.history()->pushCollageAddImage(2, TestEnvironment::dataPath("sample.png"));
    WorkplaceView *view = collage.view();
    view->resize(600, 600);
    view->show();
    view->fitInView(collage.layer->sceneBoundingRect());
    const QPoint onCell = view->mapFromScene(QPointF(800, 2400));
    QMouseEvent move(QEvent::MouseMove, onCell, view->viewport()->mapToGlobal(onCell), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view->scene(), &deleteKey);
    QCOMPARE(collage.stack()->count(), 2);
    QVERIFY(!collage.cell(2)->hasImage());
}

// Start and change of the blur make one main-stack command with a follower. Collage steps go to
// the collage stack and do not close that chain. Only finishBlur appends the third link, whose id
// is FinishBlur.
void TestCollageCommands::collageStepLeavesBlurOpen()
{
    CollageDocument collage;
    UndoHistory *history = collage.history();
    history->pushStartBlur();
    history->pushChangeBlur();
    QUndoStack *main = history->mainStack();
    QCOMPARE(main->count(), 1);
    const auto *start = static_cast<const CommandHandler *>(main->command(0));
    QVERIFY(start->follower());

    RecordingSelector colour;
    colour.userChanges(QColor(Qt::red));
    history->pushCollageColor(&colour);
    history->pushCollageAddImage(0, TestEnvironment::dataPath("sample.png"));
    QCOMPARE(main->count(), 1);
    QVERIFY(!start->follower()->follower());

    // Still open: leaving the blur tool closes it now.
    history->finishBlur();
    QVERIFY(start->follower()->follower());
    QCOMPARE(start->follower()->follower()->id(), int(UndoCommandId::FinishBlur));
}

LUMOGRAPH_TEST_MAIN_APP(TestCollageCommands, Application)
#include "tst_collagecommands.moc"
