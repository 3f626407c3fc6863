// Every way a picture comes into the document other than opening it follows the rules of opening:
// a damaged JPEG is warned of once, in the same words and with the same log line, and what could
// be read still comes in, while a whole one comes in without a word; a refused picture is told of
// once, naming where it came from, and leaves no undo step. A picture pasted as data has no file:
// the words name the clipboard.
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "dialogs/newimagedialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/collageitem.h"
#include "graphics/graphicscollagelayer.h"
#include "support/damagefixtures.h"
#include "support/dialoganswer.h"
#include "support/foreignpicture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "support/toolpanelhost.h"
#include "support/userinput.h"
#include "toolpanels/additemtool.h"
#include "toolpanels/backgroundtool.h"
#include "toolpanels/collagetool.h"
#include "widgets/orbbutton.h"
#include "widgets/previewwidget.h"
#include "windows/orbdialog.h"

namespace {

enum class Way {
    AddImageTool,
    DroppedOnTheCanvas,
    PastedFileName,
    CollageCell,
    CollageCellChosen,
    BackgroundChange,
    NewImageBackground,
    NewFromClipboard,
};

struct WayRow
{
    Way way;
    const char *name;
};

const WayRow ways[] = {
        {Way::AddImageTool, "add image"},
        {Way::DroppedOnTheCanvas, "dropped on the canvas"},
        {Way::PastedFileName, "file name pasted"},
        {Way::CollageCell, "collage cell"},
        {Way::CollageCellChosen, "collage cell chosen"},
        {Way::BackgroundChange, "background change"},
        {Way::NewImageBackground, "new image background"},
        {Way::NewFromClipboard, "new from clipboard"},
};

// The ways another program's picture comes in as data.
enum class DataWay {
    PastedOnTheCanvas,
    NewFromClipboard,
};

struct DataWayRow
{
    DataWay way;
    const char *name;
};

const DataWayRow dataWays[] = {
        {DataWay::PastedOnTheCanvas, "pasted"},
        {DataWay::NewFromClipboard, "new from clipboard"},
};

// Pictures every way in refuses, in tests/data.
struct RefusedRow
{
    const char *name;
    const char *fixture;
};

const RefusedRow refusedFiles[] = {
        {"too large", "huge-declared-size.png"}, {"empty file", "empty.png"},
        {"not a picture", "not-a-picture.png"},  {"pixels cut short", "truncated.png"},
        {"malformed svg", "malformed.svg"},      {"svg without a size", "no-size.svg"},
};

Application *app()
{
    return Application::instance();
}

Document *doc()
{
    return app()->document();
}

// The picture of the object last added to the document, as it came in.
QSize addedPictureSize()
{
    const GraphicsObject *object = doc()->currentObject();
    return object ? qvariant_cast<QImage>(object->value(PropertyKey::Image)).size() : QSize();
}

// The steps in the editor's and the collage's undo histories.
int undoSteps()
{
    UndoHistory *history = doc()->undoHistory();
    return history->mainStack()->count() + history->collageStack()->count();
}

// The new picture made from the clipboard, as it was written.
QSize newPictureFromClipboard()
{
    app()->newFromClipboard();
    return doc()->isTemporaryFile() ? QImageReader(doc()->filePath()).size() : QSize();
}

void pasteOnTheCanvas()
{
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(doc()->renderEngine(), &paste);
}

QByteArray fixtureBytes(const QString &fixture)
{
    QFile file(TestEnvironment::dataPath(fixture));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drags the file from another program onto the view at the point and drops it there.
void dropFile(WorkplaceView *view, const QPointF &scenePoint, const QString &path)
{
    view->centerOn(scenePoint);
    const QPoint at = view->mapFromScene(scenePoint);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    dropData(view->viewport(), at, &data);
}

CollageItem *collageCell(const GraphicsCollageLayer *layer, int id)
{
    const QList<QGraphicsItem *> children = layer->childItems();
    for (QGraphicsItem *child : children) {
        auto *cell = qobject_cast<CollageItem *>(child->toGraphicsObject());
        if (cell && cell->id() == id)
            return cell;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(DataWay)

class TestPictureFileIntake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void damagedPictureIsWarnedOfOnce_data();
    void damagedPictureIsWarnedOfOnce();
    void collageStepRedoneWarnsNoMore();
    void refusedPictureIsToldByName_data();
    void refusedPictureIsToldByName();
    void damagedPastedDataIsWarnedOfOnce_data();
    void damagedPastedDataIsWarnedOfOnce();
    void refusedPastedDataIsToldAsTheClipboards_data();
    void refusedPastedDataIsToldAsTheClipboards();

private:
    // Brings the file in the way a user does; the size of the picture that came in, invalid when
    // none did.
    QSize bringIn(Way way, const QString &path);
    QSize addWithTheTool(const QString &path);
    QSize dropOnTheCanvas(const QString &path);
    QSize pasteFileName(const QString &path);
    QSize putInCollageCell(const QString &path);
    QSize chooseForCollageCell(const QString &path);
    // The collage tool's first cell, the view fitted to the collage; null when none shows.
    CollageItem *showCollageCell();
    // Puts the picture on the clipboard, the clipboard taking it, and brings it in.
    QSize bringInData(DataWay way, ForeignPicture *picture);
    QSize uploadBackground(const QString &path);
    QSize chooseNewImageBackground(const QString &path);
    QSize newFromClipboard(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WorkplaceView> m_view;
    std::unique_ptr<ToolPanelHost> m_collageHost;
};

void TestPictureFileIntake::initTestCase()
{
    // The editor page attaches the document when a picture comes, as in the main window.
    m_view = std::make_unique<WorkplaceView>();
    m_view->resize(600, 500);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    connect(app(), &Application::fileChanged, this, [this] {
        if (!doc()->renderEngine())
            doc()->createRenderEngine(m_view.get());
    });
}

void TestPictureFileIntake::init()
{
    m_collageHost.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QGuiApplication::clipboard()->clear();
    // A picture of its own in a fresh document: nothing left from the case before.
    const QString picture = m_dir->filePath(QStringLiteral("open.png"));
    QVERIFY(panelTestPicture(QSize(120, 80)).save(picture));
    app()->createDocument();
    app()->openFile(picture, false);
    QVERIFY(doc()->renderEngine());
}

void TestPictureFileIntake::cleanupTestCase()
{
    // The document goes before the view its scene is shown in.
    m_collageHost.reset();
    app()->createDocument();
    m_view.reset();
}

QSize TestPictureFileIntake::bringIn(Way way, const QString &path)
{
    switch (way) {
    case Way::AddImageTool:
        return addWithTheTool(path);
    case Way::DroppedOnTheCanvas:
        return dropOnTheCanvas(path);
    case Way::PastedFileName:
        return pasteFileName(path);
    case Way::CollageCell:
        return putInCollageCell(path);
    case Way::CollageCellChosen:
        return chooseForCollageCell(path);
    case Way::BackgroundChange:
        return uploadBackground(path);
    case Way::NewImageBackground:
        return chooseNewImageBackground(path);
    case Way::NewFromClipboard:
        return newFromClipboard(path);
    }
    return QSize();
}

QSize TestPictureFileIntake::addWithTheTool(const QString &path)
{
    auto *panel = new AddItemTool;
    ToolPanelHost host(panel, doc());
    host.show();
    host.selectTool();
    answerFileDialog(path);
    emit buttonWithText(panel, QStringLiteral("Image"))->clicked();
    return addedPictureSize();
}

QSize TestPictureFileIntake::dropOnTheCanvas(const QString &path)
{
    dropFile(m_view.get(), doc()->renderEngine()->rootItem()->sceneBoundingRect().center(), path);
    return addedPictureSize();
}

QSize TestPictureFileIntake::pasteFileName(const QString &path)
{
    QGuiApplication::clipboard()->setText(QUrl::fromLocalFile(path).toString());
    pasteOnTheCanvas();
    return addedPictureSize();
}

CollageItem *TestPictureFileIntake::showCollageCell()
{
    auto *panel = new CollageTool;
    m_collageHost = std::make_unique<ToolPanelHost>(panel, doc());
    m_collageHost->show();
    m_collageHost->selectTool();
    const QString fourCells = QStringLiteral(":/collage/preview/collage_01.png");
    buttonWithIcon(panel, fourCells)->setChecked(true);
    if (!QTest::qWaitFor(
                [panel, fourCells] { return panel->currentSetting().preview == fourCells; }, 2000))
        return nullptr;
    const GraphicsCollageLayer *layer = doc()->renderEngine()->collageLayer();
    m_view->fitInView(layer->sceneBoundingRect(), Qt::KeepAspectRatio);
    return collageCell(layer, 1);
}

QSize TestPictureFileIntake::putInCollageCell(const QString &path)
{
    CollageItem *cell = showCollageCell();
    if (!cell)
        return QSize();
    dropFile(m_view.get(), cell->sceneBoundingRect().center(), path);
    return cell->hasImage() ? cell->pixmap().size() : QSize();
}

QSize TestPictureFileIntake::chooseForCollageCell(const QString &path)
{
    CollageItem *cell = showCollageCell();
    if (!cell)
        return QSize();
    answerFileDialog(path);
    const QPoint at = m_view->mapFromScene(cell->sceneBoundingRect().center());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return cell->hasImage() ? cell->pixmap().size() : QSize();
}

QSize TestPictureFileIntake::uploadBackground(const QString &path)
{
    auto *panel = new BackgroundTool;
    ToolPanelHost host(panel);
    host.show();
    emit buttonWithText(panel, QStringLiteral("Continue"))->clicked();
    answerFileDialog(path);
    emit buttonWithText(panel, QStringLiteral("Upload image"))->clicked();
    return panel->findChild<PreviewWidget *>()->image().size();
}

QSize TestPictureFileIntake::chooseNewImageBackground(const QString &path)
{
    QImage result;
    QPointer<NewImageDialog> dialog = new NewImageDialog(&result);
    OrbButton *choose = buttonWithIcon(dialog, QStringLiteral(":/svg/maintools/add_image.svg"));
    if (!choose)
        return QSize();
    answerFileDialog(path);
    emit choose->clicked();
    if (!dialog)
        return QSize();
    // Only a taken background can be removed.
    const bool taken = !buttonWithIcon(dialog, QStringLiteral(":/svg/remove.svg"))->isHidden();
    dialog->done(2);
    delete dialog;
    return taken ? result.size() : QSize();
}

QSize TestPictureFileIntake::newFromClipboard(const QString &path)
{
    QGuiApplication::clipboard()->setText(QUrl::fromLocalFile(path).toString());
    return newPictureFromClipboard();
}

QSize TestPictureFileIntake::bringInData(DataWay way, ForeignPicture *picture)
{
    QGuiApplication::clipboard()->setMimeData(picture);
    if (way == DataWay::NewFromClipboard)
        return newPictureFromClipboard();
    pasteOnTheCanvas();
    return addedPictureSize();
}

void TestPictureFileIntake::damagedPictureIsWarnedOfOnce_data()
{
    DamageFixtures::addColumns();
    QTest::addColumn<Way>("way");
    for (const WayRow &way : ways) {
        for (const DamageFixtures::Case &row : DamageFixtures::cases()) {
            QTest::addRow("%s: %s", way.name, row.name)
                    << row.fixture << row.damaged << row.quietLog << way.way;
        }
    }
}

void TestPictureFileIntake::damagedPictureIsWarnedOfOnce()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(bool, quietLog);
    QFETCH(Way, way);

    const QString path = m_dir->filePath(fixture);
    QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    MessageCapture log;
    const DamageFixtures::QuietLog quiet(quietLog);

    const QSize cameIn = bringIn(way, path);

    if (damaged) {
        QCOMPARE(answers.texts,
                 QStringList(QStringLiteral("The file is damaged or incomplete. Only the part "
                                            "that could be read is shown: ") +
                             QDir::toNativeSeparators(path)));
        QVERIFY(quietLog || log.contains(QtWarningMsg, QStringLiteral("Damaged picture: ") + path));
    } else {
        QCOMPARE(answers.texts, QStringList());
        QVERIFY(!log.contains(QtWarningMsg, QStringLiteral("Damaged picture: ")));
    }
    // What could be read comes in, at the picture's full size.
    QCOMPARE(cameIn, QSize(640, 427));
}

// Undo and redo read the cell's file again; the user heard of its damage when adding it.
void TestPictureFileIntake::collageStepRedoneWarnsNoMore()
{
    const QString path = m_dir->filePath(QStringLiteral("truncated.jpg"));
    QVERIFY(QFile::copy(TestEnvironment::dataPath(QStringLiteral("truncated.jpg")), path));
    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    QCOMPARE(putInCollageCell(path), QSize(640, 427));
    QCOMPARE(answers.shown, 1);

    QUndoStack *steps = doc()->undoHistory()->collageStack();
    QCOMPARE(steps->count(), 1);
    steps->undo();
    steps->redo();
    QCOMPARE(collageCell(doc()->renderEngine()->collageLayer(), 1)->pixmap().size(),
             QSize(640, 427));
    QCOMPARE(answers.shown, 1);
}

void TestPictureFileIntake::refusedPictureIsToldByName_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Way>("way");
    // A drop is judged while it is dragged: the canvas does not take a picture it would refuse.
    for (const WayRow &way : ways) {
        if (way.way == Way::DroppedOnTheCanvas || way.way == Way::CollageCell)
            continue;
        for (const RefusedRow &row : refusedFiles)
            QTest::addRow("%s: %s", way.name, row.name) << QString(row.fixture) << way.way;
    }
}

void TestPictureFileIntake::refusedPictureIsToldByName()
{
    QFETCH(QString, fixture);
    QFETCH(Way, way);

    const QString path = m_dir->filePath(fixture);
    QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    const int steps = undoSteps();
    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    MessageCapture log;

    const QSize cameIn = bringIn(way, path);

    QCOMPARE(answers.texts, QStringList(QStringLiteral("Failed to open the specified file: ") +
                                        QDir::toNativeSeparators(path)));
    QVERIFY2(log.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path),
             qPrintable(log.all()));
    QVERIFY2(cameIn.isEmpty(),
             qPrintable(QStringLiteral("%1 x %2").arg(cameIn.width()).arg(cameIn.height())));
    QCOMPARE(undoSteps(), steps);
}

void TestPictureFileIntake::damagedPastedDataIsWarnedOfOnce_data()
{
    DamageFixtures::addColumns();
    QTest::addColumn<DataWay>("way");
    for (const DataWayRow &way : dataWays) {
        for (const DamageFixtures::Case &row : DamageFixtures::cases()) {
            QTest::addRow("%s: %s", way.name, row.name)
                    << row.fixture << row.damaged << row.quietLog << way.way;
        }
    }
}

void TestPictureFileIntake::damagedPastedDataIsWarnedOfOnce()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(bool, quietLog);
    QFETCH(DataWay, way);

    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    MessageCapture log;
    const DamageFixtures::QuietLog quiet(quietLog);

    const QSize cameIn = bringInData(
            way, new ForeignPicture(fixtureBytes(fixture), QStringLiteral("image/jpeg")));

    if (damaged) {
        QCOMPARE(answers.texts,
                 QStringList(QStringLiteral("The picture on the clipboard is damaged or "
                                            "incomplete. Only the part that could be read is "
                                            "shown.")));
        QVERIFY(quietLog || log.contains(QtWarningMsg, QStringLiteral("Damaged pasted picture")));
    } else {
        QCOMPARE(answers.texts, QStringList());
        QVERIFY(!log.contains(QtWarningMsg, QStringLiteral("Damaged pasted picture")));
    }
    QCOMPARE(cameIn, QSize(640, 427));
}

void TestPictureFileIntake::refusedPastedDataIsToldAsTheClipboards_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("onlyDecoded");
    QTest::addColumn<DataWay>("way");

    const QByteArray png = fixtureBytes(QStringLiteral("sample.png"));
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString type;
        bool onlyDecoded;
    } rows[] = {
            {"declares 40000 x 40000", TestPictures::pngDeclaring(QSize(40000, 40000)),
             QStringLiteral("image/png"), false},
            // Small enough for the decoder to allocate: 1.1 GB.
            {"declares 17000 x 17000", TestPictures::pngDeclaring(QSize(17000, 17000)),
             QStringLiteral("image/png"), false},
            {"not a picture", QByteArray(64, 'x'), QStringLiteral("image/png"), false},
            {"pixels cut short", png.left(png.size() / 3), QStringLiteral("image/png"), false},
            {"svg without a size", fixtureBytes(QStringLiteral("no-size.svg")),
             QStringLiteral("image/svg+xml"), false},
            {"empty", QByteArray(), QStringLiteral("image/png"), false},
            {"empty, the picture only decoded", png, QStringLiteral("image/png"), true},
    };
    for (const DataWayRow &way : dataWays) {
        for (const auto &row : rows) {
            QTest::addRow("%s: %s", way.name, row.name)
                    << row.bytes << row.type << row.onlyDecoded << way.way;
        }
    }
}

// Another program's picture is read from its bytes alone, even when they come back empty: never
// decoded whole through Qt's decoded type, which keeps no limit.
void TestPictureFileIntake::refusedPastedDataIsToldAsTheClipboards()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(bool, onlyDecoded);
    QFETCH(DataWay, way);

    const int steps = undoSteps();
    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    MessageCapture log;

    const QPointer<ForeignPicture> picture = onlyDecoded ? ForeignPicture::onlyDecoded(bytes, type)
                                                         : new ForeignPicture(bytes, type);
    const QSize cameIn = bringInData(way, picture);

    QCOMPARE(answers.texts,
             QStringList(QStringLiteral("Failed to open the picture on the clipboard.")));
    QVERIFY(picture);
    QCOMPARE(picture->decodes(), 0);
    QVERIFY2(log.contains(QtWarningMsg, QStringLiteral("Error open pasted picture")),
             qPrintable(log.all()));
    QVERIFY(cameIn.isEmpty());
    QCOMPARE(undoSteps(), steps);
    QVERIFY(!doc()->isTemporaryFile());
}

LUMOGRAPH_TEST_MAIN_APP(TestPictureFileIntake, Application)
#include "tst_picturefileintake.moc"
