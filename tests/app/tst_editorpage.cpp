/*
 * Drives an EditorPage hosted in a plain parent widget through opening, saving, tool switching,
 * key routing, rows of the objects list, collage prompts and added pictures. Each case checks the
 * footer, the sidebar, the recent list, the undo stack or pixels grabbed from the canvas view.
 * initTestCase builds one window, settings file and temporary directory that every slot reuses in
 * declared order, so the open document and the chosen tool carry over from one slot to the next;
 * several slots go back to Select at their end for that reason. The helpers picture, open,
 * addPicture and addLargePicture write image files under the temporary directory and load them
 * through Application. largeCoverFault scans a grabbed frame for pixels that fail to show the red
 * cover picture.
 */
#include <QClipboard>
#include <QGraphicsView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include <algorithm>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainfooter.h"
#include "app/maintoolbar.h"
#include "app/ui.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/hotkey.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/shadow.h"
#include "library/recentsmodel.h"
#include "orbsettings.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/residentmemory.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "support/toolpanelhost.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/sidebar.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {

Application *app()
{
    return Application::instance();
}

// May be null before any picture opens, which toolChangeBeforeAPictureIsIgnored allows for.
Document *doc()
{
    return app()->document();
}

// Absolute paths in the model's own order, so the tests can compare index 0 with the file just
// opened or saved.
QStringList recentPaths()
{
    QStringList paths;
    const QList<QFileInfo> files = app()->recentsModel()->files();
    for (const QFileInfo &file : files)
        paths << file.absoluteFilePath();
    return paths;
}

// The editor's parent: sees only the keys the page passes on.
class KeyWitness : public QWidget
{
public:
    // Every key the page did not consume, in arrival order; keysGoToTheirStation clears it before
    // each click.
    QList<int> keys;

protected:
    // Records only the key code, not its modifiers, so a row is checked with contains(key).
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

// Notes whether the wait cursor was up when the widget painted.
class PaintWitness : public QObject
{
public:
    // Watches the widget through an event filter; the witness has no parent, so it lives as long
    // as the caller's scope.
    explicit PaintWitness(QWidget *widget) { widget->installEventFilter(this); }
    // One entry per paint of the widget: true when an override cursor was set at that moment.
    QList<bool> busyAtPaint;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            busyAtPaint << (QApplication::overrideCursor() != nullptr);
        // Returning false lets the paint still reach the widget; the witness only observes.
        return false;
    }
};

// A photo and the picture added over it, as far apart in colour as the checks need.
const QColor largeGround(0, 160, 0);
// Red is what largeCoverFault accepts: red within 24 of 200, and green and blue under 24. The
// green ground fails that test, so any ground showing through counts as a miss.
const QColor largeCover(200, 0, 0);

// The first pixel of a shot of the view whose centre lies in `area` (scene coordinates) and that
// does not show the added picture; empty when there is none.
QString largeCoverFault(const QGraphicsView *view, const QImage &shot, const QRectF &area)
{
    // Converting to RGB32 lets each scan line be read as QRgb values, whatever format the grab
    // came in.
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatioF();
    // Pixel centres are divided by the device pixel ratio to get viewport points, then mapped back
    // into the scene; at ratio 2, pixel (10, 4) tests the viewport point (5.25, 2.25).
    const QTransform toScene = view->viewportTransform().inverted();
    int missing = 0;
    QPoint first;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Only pixels whose centre falls inside `area` are judged; the rest of the view is
            // skipped.
            if (!area.contains(toScene.map(QPointF(x + 0.5, y + 0.5) / ratio)))
                continue;
            const QRgb pixel = line[x];
            // The tolerance of 24 allows blending at edges while still rejecting the ground (0,
            // 160, 0), whose red is 200 away.
            if (qAbs(qRed(pixel) - largeCover.red()) < 24 && qGreen(pixel) < 24 &&
                qBlue(pixel) < 24)
                continue;
            // Counts every miss but keeps only the first, in row order, for the message.
            if (missing++ == 0)
                first = QPoint(x, y);
        }
    }
    // Empty also when no pixel lay in `area`, so a check can pass without judging anything.
    if (missing == 0)
        return QString();
    return QStringLiteral("%1 pixels of the %2 x %3 view miss the picture, the first at %4, %5: %6")
            .arg(missing)
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(first.x())
            .arg(first.y())
            .arg(pixels.pixelColor(first).name());
}

} // namespace

// Each `_data` slot fills the rows that the slot of the same name runs once per row.
class TestEditorPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void toolChangeBeforeAPictureIsIgnored();
    void openingAPictureShowsItAndKeepsTheTool();
    void waitCursorLastsFromReadingUntilThePictureIsPainted();
    void temporaryPictureEntersRecentsWhenSaved();
    void handToolDragsTheView_data();
    void handToolDragsTheView();
    void keysGoToTheirStation_data();
    void keysGoToTheirStation();
    void objectsListRowScrollsToItsObject();
    void objectsListRowWithoutAnObjectDoesNothing_data();
    void objectsListRowWithoutAnObjectDoesNothing();
    void leavingAChangedCollageAsks_data();
    void leavingAChangedCollageAsks();
    void saveCollageFollowsTheAnswer_data();
    void saveCollageFollowsTheAnswer();
    void picturesOfAnyShapeFitTheViewAndPaint_data();
    void picturesOfAnyShapeFitTheViewAndPaint();
    void thinPicturesShowAndSave_data();
    void thinPicturesShowAndSave();
    void largePictureCoversTheViewToItsEdges_data();
    void largePictureCoversTheViewToItsEdges();
    void largePictureReachesItsFrame_data();
    void largePictureReachesItsFrame();
    void screenshot();

private:
    QString picture(const QString &name, const QSize &size, const QColor &colour = Qt::darkCyan);
    void open(const QString &path, bool temporary = false);
    void addPicture(const QString &path, const QString &route);
    GraphicsItem *addLargePicture(const QRectF &rect, bool shadow);
    // Looked up by type on each call, so the first MainFooter below the page is the one checked.
    MainFooter *footer() const { return m_page->findChild<MainFooter *>(); }
    SideBar *sideBar() const { return m_page->findChild<SideBar *>(); }

    // Holds every file the tests write, the settings ini included.
    QTemporaryDir m_dir;
    // Owned here and handed to OrbApplication as a raw pointer; cleanupTestCase clears that
    // pointer before this member is destroyed.
    std::unique_ptr<OrbSettings> m_settings;
    // The page's parent; its KeyWitness type records the keys the page lets through.
    std::unique_ptr<KeyWitness> m_window;
    // Owned by m_window through Qt parenting, so it is never deleted here.
    EditorPage *m_page = nullptr;
};

// Writes a solid RGB32 image under m_dir, overwriting any file of that name, and returns its path,
// or an empty string when saving fails; the format follows the suffix.
QString TestEditorPage::picture(const QString &name, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_dir.filePath(name);
    return image.save(path) ? path : QString();
}

void TestEditorPage::open(const QString &path, bool temporary)
{
    // The spy is set up before the call and counted right after it, so projectCreated must fire
    // during openFile itself, exactly once.
    QSignalSpy created(app(), &Application::projectCreated);
    app()->openFile(path, temporary);
    QCOMPARE(created.count(), 1);
    // The document must carry the exact path passed in, which is how the tests tell which picture
    // is open.
    QCOMPARE(doc()->filePath(), path);
}

// Adds the picture file the way the route names: the Add Image command, or Ctrl+V on the canvas
// with its address or its bytes on the clipboard.
void TestEditorPage::addPicture(const QString &path, const QString &route)
{
    // Add Image goes straight to the document; both paste routes fill the clipboard and press
    // Ctrl+V on the canvas, which the callers focus first.
    if (route == QLatin1String("Add Image")) {
        doc()->addImageFile(path);
        return;
    }
    // The clipboard takes ownership of the mime data once setMimeData is called.
    auto *data = new QMimeData;
    if (route == QLatin1String("paste address")) {
        // The address route gives only a file URL as text, so the paste must read the file itself.
        data->setText(QUrl::fromLocalFile(path).toString());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes route hands over the file's contents under image/png; the files written here
        // are PNG, matching that type.
        data->setData(QStringLiteral("image/png"), file.readAll());
    }
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(WorkplaceView::instance(), Qt::Key_V, Qt::ControlModifier);
}

// A 6000 x 4000 photo with a picture as large added over it, its corners dragged to `rect`.
GraphicsItem *TestEditorPage::addLargePicture(const QRectF &rect, bool shadow)
{
    // Both images are 6000 x 4000, so the cover starts the photo's size before setRect stretches
    // it to `rect`.
    const QSize size(6000, 4000);
    const QString photo = m_dir.filePath(QStringLiteral("large-photo.png"));
    const QString cover = m_dir.filePath(QStringLiteral("large-cover.png"));
    // Written once for all the rows.
    const auto write = [&size](const QColor &colour, const QString &path) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // An existing file is kept, so only the first call saves the large PNGs and later rows
        // skip that cost.
        return QFile::exists(path) || image.save(path);
    };
    // A failed write returns null, which each caller turns into a failure with QVERIFY.
    if (!write(largeGround, photo) || !write(largeCover, cover))
        return nullptr;
    // Opens the photo again for each row, so the picture added next becomes the render engine's
    // current item.
    open(photo);
    addPicture(cover, QStringLiteral("Add Image"));
    // Null here means the add produced no current item.
    GraphicsItem *item = doc()->renderEngine()->currentItem();
    if (!item)
        return nullptr;
    item->setRect(rect);
    // A default Shadow::Data with only enabled set, so the rows differ in the shadow alone.
    Shadow::Data data;
    data.enabled = shadow;
    item->object()->setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    return item;
}

void TestEditorPage::initTestCase()
{
    // The directory must exist before the settings file inside it is named.
    QVERIFY(m_dir.isValid());
    m_settings = std::make_unique<OrbSettings>(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    // Settings go to an ini inside m_dir, so everything the run writes stays there.
    OrbApplication::instance()->setSettings(m_settings.get());
    // The hub brings the recent-files model.
    QVERIFY(Ui::instance());
    // Starts the recent list empty, so the order checked by later slots comes from this run alone.
    app()->recentsModel()->clear(false);

    m_window = std::make_unique<KeyWitness>();
    m_page = new EditorPage(m_window.get());
    auto *layout = new QVBoxLayout(m_window.get());
    // No margins, so the page and its view fill the whole 1300 x 850 window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_window->resize(1300, 850);
    m_window->show();
    // Grabs and paint checks need the window on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // As the main window does: the page takes the document when a picture opens.
    connect(app(), &Application::fileChanged, m_page, [this] { m_page->setDocument(doc()); });
}

void TestEditorPage::cleanupTestCase()
{
    app()->recentsModel()->clear(false);
    // Detaches the settings before m_settings is destroyed with the fixture.
    OrbApplication::instance()->setSettings(nullptr);
}

void TestEditorPage::toolChangeBeforeAPictureIsIgnored()
{
    // Runs first, before any open, so the document is absent or has no file.
    QVERIFY(!doc() || doc()->filePath().isEmpty());
    m_page->onToolToggled(Enums::Tool::Hand);
    // The Hand tool would set ScrollHandDrag; NoDrag shows the request was dropped.
    QCOMPARE(WorkplaceView::instance()->dragMode(), QGraphicsView::NoDrag);
}

void TestEditorPage::openingAPictureShowsItAndKeepsTheTool()
{
    const QString first = picture(QStringLiteral("first.png"), QSize(400, 300));
    open(first);
    // The footer shows the base name without suffix, and a size text holding the width.
    QCOMPARE(footer()->nameLabel()->text(), QStringLiteral("first"));
    QVERIFY2(footer()->sizeLabel()->text().contains(QStringLiteral("400")),
             qPrintable(footer()->sizeLabel()->text()));
    // The file just opened heads the recent list.
    QCOMPARE(recentPaths().value(0), first);

    // Crop is chosen on the first picture to check that the next open keeps it.
    m_page->onToolToggled(Enums::Tool::Crop);
    QCOMPARE(sideBar()->currentToolType(), int(Enums::Tool::Crop));

    // A picture larger than the canvas: fitted, and the footer says how far.
    const QString second = picture(QStringLiteral("second.png"), QSize(6000, 4000));
    open(second);
    QCOMPARE(doc()->tool(), Enums::Tool::Crop);
    QCOMPARE(sideBar()->currentToolType(), int(Enums::Tool::Crop));
    QCOMPARE(footer()->nameLabel()->text(), QStringLiteral("second"));
    QVERIFY2(footer()->sizeLabel()->text().contains(QStringLiteral("6000")),
             qPrintable(footer()->sizeLabel()->text()));
    // m11 is the view's horizontal scale. Fitting 6000 x 4000 into the 1300 x 850 window needs
    // well under 0.3; 1300 / 6000 is already about 0.22.
    const double scale = WorkplaceView::instance()->transform().m11();
    QVERIFY2(scale < 0.3, qPrintable(QString::number(scale)));
    // The footer shows the rounded percent: a scale of 0.2167 reads 22%.
    QCOMPARE(footer()->zoomLabel()->text(), QStringLiteral("%1%").arg(qRound(scale * 100)));
    // Newest first: the second file ahead of the first.
    QCOMPARE(recentPaths().mid(0, 2), QStringList({second, first}));
    // Back to Select so the following slots start from it.
    m_page->onToolToggled(Enums::Tool::Select);
}

void TestEditorPage::waitCursorLastsFromReadingUntilThePictureIsPainted()
{
    open(picture(QStringLiteral("before.png"), QSize(400, 300)));
    // QTRY waits until the small picture's own wait cursor is gone, so the checks below see only
    // the next open.
    QTRY_VERIFY(!QApplication::overrideCursor());
    const QString next = picture(QStringLiteral("next.png"), QSize(3000, 2000));
    QList<Qt::CursorShape> whileReading;
    // Samples the override cursor when the document changes during the open; ArrowCursor stands
    // for none.
    const QMetaObject::Connection read = connect(app(), &Application::fileChanged, this, [&] {
        const QCursor *cursor = QApplication::overrideCursor();
        whileReading << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    // Installed before the open, so the first paint of the new picture is recorded.
    PaintWitness canvas(WorkplaceView::instance()->viewport());

    app()->open(next);
    // The lambda captures the local list by reference, so it is disconnected before the slot
    // returns and later fileChanged signals cannot touch it.
    disconnect(read);

    // Exactly one change, seen with the wait cursor up.
    QCOMPARE(whileReading, QList<Qt::CursorShape>{Qt::WaitCursor});
    // Not on screen yet.
    QVERIFY(QApplication::overrideCursor());
    // open has returned, yet nothing has painted and the cursor is still up.
    QVERIFY(canvas.busyAtPaint.isEmpty());
    QTRY_VERIFY(!QApplication::overrideCursor());
    // The first paint after the open still saw the wait cursor, so the cursor is lifted only after
    // that paint.
    QCOMPARE(canvas.busyAtPaint.value(0), true);

    // A file that cannot be read: the wait ends with the error message.
    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    // Answers the next modal box with 0; asked() must show that exactly one box came.
    ModalAnswer closed(0);
    app()->open(broken);
    QCOMPARE(closed.asked(), 1);
    QVERIFY(!QApplication::overrideCursor());
    // The failed open leaves the previous document in place.
    QCOMPARE(doc()->filePath(), next);
}

void TestEditorPage::temporaryPictureEntersRecentsWhenSaved()
{
    // Opened with the temporary flag, so it must stay out of the recent list until saved.
    const QString temporary = picture(QStringLiteral("New_image_1.png"), QSize(320, 200));
    const QStringList before = recentPaths();
    open(temporary, true);
    QVERIFY(doc()->isTemporaryFile());
    QCOMPARE(recentPaths(), before);

    const QString saved = m_dir.filePath(QStringLiteral("kept.png"));
    QVERIFY(app()->saveFile(saved, "png", 100));
    // Saving under a real path puts that path at the head of the list and renames the footer to
    // kept.
    QCOMPARE(recentPaths().value(0), saved);
    QCOMPARE(footer()->nameLabel()->text(), QStringLiteral("kept"));
}

void TestEditorPage::handToolDragsTheView_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<QGraphicsView::DragMode>("drag");

    QTest::newRow("hand") << Enums::Tool::Hand << QGraphicsView::ScrollHandDrag;
    QTest::newRow("select") << Enums::Tool::Select << QGraphicsView::NoDrag;
    QTest::newRow("crop") << Enums::Tool::Crop << QGraphicsView::NoDrag;
}

void TestEditorPage::handToolDragsTheView()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(QGraphicsView::DragMode, drag);

    // From the opposite state, so each row shows a change.
    m_page->onToolToggled(tool == Enums::Tool::Hand ? Enums::Tool::Select : Enums::Tool::Hand);
    m_page->onToolToggled(tool);
    QCOMPARE(WorkplaceView::instance()->dragMode(), drag);
    // The document keeps the tool as well as the view's drag mode.
    QCOMPARE(doc()->tool(), tool);
    // Reset to Select for the next row.
    m_page->onToolToggled(Enums::Tool::Select);
}

void TestEditorPage::keysGoToTheirStation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // passedOn tells whether the parent saw the key; undoSteps is the change in the undo index, -1
    // for one undo.
    QTest::addColumn<bool>("passedOn");
    QTest::addColumn<int>("undoSteps");

    // F9 has no hotkey, yet the page still keeps it from the parent.
    QTest::newRow("no hotkey: swallowed")
            << int(Qt::Key_F9) << Qt::KeyboardModifiers() << false << 0;
    // Ctrl+Z is taken by the toolbar and moves the stack back by one.
    QTest::newRow("undo: taken by the toolbar")
            << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << -1;
    // The footer's delete does nothing for a new picture, and the key travels on.
    QTest::newRow("delete: the footer's, then on")
            << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << true << 0;
}

void TestEditorPage::keysGoToTheirStation()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, passedOn);
    QFETCH(int, undoSteps);

    // Each row opens a temporary picture under the same name, so a delete that removed the file
    // would show at the QFile::exists check.
    const QString temporary = picture(QStringLiteral("New_image_2.png"), QSize(200, 150));
    open(temporary, true);
    // One added rectangle gives Ctrl+Z something to undo.
    doc()->undoHistory()->pushAddItem(new GraphicsRectItem(
            new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rect")), nullptr));
    QUndoStack *stack = doc()->undoHistory()->undoGroup()->activeStack();
    // The index before the key, against which undoSteps is measured.
    const int index = stack->index();
    m_window->keys.clear();

    // Sent to the page itself, so whatever the page swallows never reaches m_window.
    QTest::keyClick(m_page, Qt::Key(key), modifiers);
    QCOMPARE(m_window->keys.contains(key), passedOn);
    QCOMPARE(stack->index() - index, undoSteps);
    QCOMPARE(doc()->filePath(), temporary);
    QVERIFY(QFile::exists(temporary));
}

void TestEditorPage::objectsListRowScrollsToItsObject()
{
    open(picture(QStringLiteral("wide.png"), QSize(4000, 3000)));
    // At 100%, set through the footer's zoomChanged, the 4000 x 3000 picture is far larger than
    // the view, leaving its far corner out of sight.
    emit footer()->zoomChanged(1.0);
    WorkplaceView *view = WorkplaceView::instance();
    // A 100 x 100 square 50 units in from the bottom-right corner.
    const QRectF corner(3850, 2850, 100, 100);
    QVERIFY(!view->visibleSceneRect().intersects(corner));

    auto *item = new GraphicsRectItem(
            new GraphicsObject(GraphicsObject::Item, QStringLiteral("Far")), nullptr);
    item->setRect(corner);
    doc()->undoHistory()->pushAddItem(item);
    // Crop first, to see the row switch the tool to Select.
    m_page->onToolToggled(Enums::Tool::Crop);
    // A stand-alone row for the item, as the objects list would hold.
    LayerItemWidget row(item);

    m_page->onLayerItemSelected(&row);
    QCOMPARE(doc()->tool(), Enums::Tool::Select);
    QVERIFY(item->isSelected());
    // QTRY lets the scroll settle over later events; the whole item must end up in the visible
    // scene rect.
    QTRY_VERIFY(view->visibleSceneRect().contains(item->sceneBoundingRect()));
}

void TestEditorPage::objectsListRowWithoutAnObjectDoesNothing_data()
{
    QTest::addColumn<bool>("itemGone");
    QTest::newRow("object still being drawn") << false;
    QTest::newRow("object already deleted") << true;
}

void TestEditorPage::objectsListRowWithoutAnObjectDoesNothing()
{
    QFETCH(bool, itemGone);

    open(picture(QStringLiteral("plain.png"), QSize(300, 200)));
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Drawing"));
    auto *item = new GraphicsRectItem(object, nullptr);
    item->setRect(QRectF(10, 10, 50, 50));
    doc()->undoHistory()->pushAddItem(item);
    // Set after the push, so the row points at an object still marked as being drawn.
    object->setValue(PropertyKey::NewObjectFlag, true);
    LayerItemWidget row(item);
    m_page->onToolToggled(Enums::Tool::Crop);
    if (itemGone) {
        object->setValue(PropertyKey::NewObjectFlag, false);
        // Undo the add, then push an empty command: a push drops every undone command above the
        // index, and the row's item then turns null.
        doc()->undoHistory()->undoGroup()->activeStack()->undo();
        doc()->undoHistory()->undoGroup()->activeStack()->push(new QUndoCommand);
        QTRY_VERIFY(!row.item());
    }

    m_page->onLayerItemSelected(&row);
    // The row is ignored: the tool stays Crop instead of switching to Select.
    QCOMPARE(doc()->tool(), Enums::Tool::Crop);
    // Only while the item still exists can its selection be checked.
    if (!itemGone)
        QVERIFY(!item->isSelected());
    m_page->onToolToggled(Enums::Tool::Select);
}

void TestEditorPage::leavingAChangedCollageAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<bool>("pictureAsOpened");

    QTest::newRow("closed: the collage stays") << 0 << Enums::Tool::CollageMaker << false;
    QTest::newRow("no: back to the picture") << 1 << Enums::Tool::Select << true;
    QTest::newRow("yes: the collage is applied") << 2 << Enums::Tool::Select << false;
}

void TestEditorPage::leavingAChangedCollageAsks()
{
    QFETCH(int, answer);
    QFETCH(Enums::Tool, tool);
    QFETCH(bool, pictureAsOpened);

    open(picture(QStringLiteral("cells.png"), QSize(300, 200), Qt::darkMagenta));
    // A render of the picture as opened, the reference for pictureAsOpened.
    const QImage opened = doc()->renderToPixmap(QRectF()).toImage();
    auto *toolbar = m_page->findChild<MainToolBar *>();
    QVERIFY(toolbar->onHotkeyPressed(HotKey::KI_Collage_Maker));
    QTRY_COMPARE(doc()->tool(), Enums::Tool::CollageMaker);
    // The collage panel's button carrying the first collage preview icon; checking it applies that
    // layout.
    OrbButton *cells = buttonWithIcon(sideBar()->tools().value(int(Enums::Tool::CollageMaker)),
                                      QStringLiteral(":/collage/preview/collage_01.png"));
    QVERIFY(cells);
    cells->setChecked(true);
    // Waits until the render differs, proving the collage changed the picture before the tool is
    // left.
    QTRY_VERIFY(doc()->renderToPixmap(QRectF()).toImage() != opened);

    // Arms the answer for the OrbMessageBox that leaving the changed collage raises.
    answerWhenShown(QStringLiteral("OrbMessageBox"), answer);
    QVERIFY(toolbar->onHotkeyPressed(HotKey::KI_Select));
    // Closing keeps CollageMaker; no and yes both reach Select and differ in whether the picture
    // is back as opened.
    QTRY_COMPARE(doc()->tool(), tool);
    // The group settles a turn after a refused change.
    QTRY_VERIFY(toolbar->buttonByTool(tool)->isChecked());
    QTRY_COMPARE(toolbar->buttonByTool(Enums::Tool::Select)->isChecked(),
                 tool == Enums::Tool::Select);
    QCOMPARE(doc()->renderToPixmap(QRectF()).toImage() == opened, pictureAsOpened);

    // Only the closed row stays in the collage; answering no takes it back to Select, so later
    // rows and slots start there.
    if (doc()->tool() == Enums::Tool::CollageMaker) {
        answerWhenShown(QStringLiteral("OrbMessageBox"), 1);
        QVERIFY(toolbar->onHotkeyPressed(HotKey::KI_Select));
        QTRY_COMPARE(doc()->tool(), Enums::Tool::Select);
    }
}

void TestEditorPage::saveCollageFollowsTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialog");
    QTest::addColumn<bool>("saved");

    QTest::newRow("closed") << 0 << false << false;
    QTest::newRow("cancel") << 1 << false << false;
    QTest::newRow("save as") << 2 << true << false;
    QTest::newRow("save to the original file") << 3 << false << true;
}

void TestEditorPage::saveCollageFollowsTheAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, saveDialog);
    QFETCH(bool, saved);

    open(picture(QStringLiteral("collage.png"), QSize(300, 200)));
    QSignalSpy savedSpy(app(), &Application::projectSaved);
    bool dialogShown = false;
    // Every prompt's answer is armed before saveCollage runs, since the prompts appear while it is
    // running.
    answerWhenShown(QStringLiteral("NotificationWidget"), answer);
    if (saveDialog)
        answerWhenShown(QStringLiteral("SaveDialog"), 0, [&](OrbDialog *) { dialogShown = true; });
    if (saved)
        answerWhenShown(QStringLiteral("OrbMessageBox"), 2);

    m_page->saveCollage();
    QCOMPARE(dialogShown, saveDialog);
    QCOMPARE(savedSpy.count(), saved ? 1 : 0);
}

void TestEditorPage::picturesOfAnyShapeFitTheViewAndPaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("route");

    // Extreme shapes down to one pixel wide, each tried through all three routes: 15 rows.
    const QList<QSize> shapes{{1, 10000}, {10000, 1}, {1, 3000}, {20, 3000}, {3000, 20}};
    for (const QSize &shape : shapes) {
        for (const char *route : {"Add Image", "paste address", "paste bytes"}) {
            QTest::addRow("%dx%d %s", shape.width(), shape.height(), route)
                    << shape << QString::fromLatin1(route);
        }
    }
}

void TestEditorPage::picturesOfAnyShapeFitTheViewAndPaint()
{
    QFETCH(QSize, size);
    QFETCH(QString, route);

    // An 800 x 600 ground under each added shape.
    open(picture(QStringLiteral("ground.png"), QSize(800, 600)));
    // Dark red against the darkCyan ground: cyan has red 0 and green 128, so it fails the red >
    // 60, green < 60 test below.
    const QString path = picture(QStringLiteral("shape.png"), size, Qt::darkRed);
    WorkplaceView *view = WorkplaceView::instance();
    view->setFocus();

    // Adding and the paint that shows it: a paste paints while it settles.
    QImage shot;
    // Peak resident memory growth across the add and its first paint; a negative value means the
    // platform gives no figure, and the row is skipped.
    const qint64 growth = ResidentMemory::peakGrowth([&] {
        addPicture(path, route);
        shot = view->viewport()->grab().toImage();
    });
    QVERIFY(!shot.isNull());
    if (growth < 0)
        QSKIP("The system does not report the resident memory");
    // The bound is 256 MiB, 268435456 bytes.
    QVERIFY2(growth < 256 * 1024 * 1024, qPrintable(QString::number(growth)));

    GraphicsItem *item = doc()->renderEngine()->currentItem();
    QVERIFY(item);
    // The object keeps the image at its file size, whatever scale it is shown at.
    QCOMPARE(qvariant_cast<QImage>(item->object()->value(PropertyKey::Image)).size(), size);
    const QRectF visible = view->visibleSceneRect();
    // One unit of slack around the visible rect allows for rounding at its edges.
    QVERIFY2(visible.adjusted(-1, -1, 1, 1).contains(item->sceneBoundingRect()),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(item->size().width())
                                .arg(item->size().height())
                                .arg(visible.width())
                                .arg(visible.height())));

    // Screenshots only for the Add Image rows, one per shape.
    if (route == QLatin1String("Add Image")) {
        // Lets pending paints run before the page is grabbed.
        QCoreApplication::processEvents();
        saveScreenshot(
                widgetShot(m_page),
                QStringLiteral("editorpage-added-%1x%2").arg(size.width()).arg(size.height()));
    }

    // Without its selection frame the picture shows where it lies.
    doc()->renderEngine()->deselectAll();
    shot = view->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatioF();
    // Scene centre to viewport point, then to device pixels of the grab.
    const QPoint middle = view->mapFromScene(item->sceneBoundingRect().center()) * ratio;
    bool shown = false;
    // A 5 x 5 block around the centre; one dark red pixel is enough, as a picture one pixel wide
    // covers little of it.
    for (int y = middle.y() - 2; y <= middle.y() + 2; ++y) {
        for (int x = middle.x() - 2; x <= middle.x() + 2; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            shown = shown || (pixel.red() > 60 && pixel.green() < 60);
        }
    }
    QVERIFY(shown);
}

void TestEditorPage::thinPicturesShowAndSave_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("route");
    QTest::addColumn<Enums::ShapeType>("shape");

    // On a 2560 x 1600 photo in this window they become items 2, 3, 13 and 2 units across.
    const QList<QSize> sizes{{3000, 20}, {2000, 20}, {20, 3000}, {3, 3000}};
    using S = Enums::ShapeType;
    // Each size gets all three routes as rectangles, plus Add Image without a shape and as an
    // ellipse: 5 rows per size, 20 in all.
    for (const QSize &size : sizes) {
        for (const char *route : {"Add Image", "paste address", "paste bytes"}) {
            QTest::addRow("%dx%d %s", size.width(), size.height(), route)
                    << size << QString::fromLatin1(route) << S::RectangleShape;
        }
        QTest::addRow("%dx%d Add Image no shape", size.width(), size.height())
                << size << QStringLiteral("Add Image") << S::None;
        QTest::addRow("%dx%d Add Image ellipse", size.width(), size.height())
                << size << QStringLiteral("Add Image") << S::EllipseShape;
    }
}

void TestEditorPage::thinPicturesShowAndSave()
{
    QFETCH(QSize, size);
    QFETCH(QString, route);
    QFETCH(Enums::ShapeType, shape);

    const QColor ground(Qt::white);
    // A white 2560 x 1600 photo; the saved file below must keep that size.
    open(picture(QStringLiteral("photo.png"), QSize(2560, 1600), ground));
    const QString path = m_dir.filePath(QStringLiteral("thin.png"));
    // Written by TestPictures::quartered and read back quarter by quarter through quarterCentre
    // and quarterFault below.
    QVERIFY(TestPictures::quartered(size).save(path));
    WorkplaceView *view = WorkplaceView::instance();
    RenderEngine *engine = doc()->renderEngine();
    // As a user adds it: once the photo has come to rest in view.
    QTRY_VERIFY(view->visibleSceneRect().contains(engine->rootItem()->sceneBoundingRect()));
    view->setFocus();
    addPicture(path, route);

    GraphicsItem *item = engine->currentItem();
    QVERIFY(item);
    // The shape is set after adding, so all routes share the rectangle rows and only Add Image
    // tries the other shapes.
    item->object()->setValue(PropertyKey::ShapeType, QVariant::fromValue(shape));
    // On whole units each quarter has pixels of its own in the saved picture.
    const QPointF corner = item->sceneBoundingRect().topLeft();
    item->moveTo(QPointF(qFloor(corner.x()), qFloor(corner.y())), false);
    engine->deselectAll();

    const QRectF local(QPointF(0, 0), item->size());
    // Returns an empty string when the quarter passes, otherwise the fault prefixed with where it
    // was seen and the item's size.
    const auto check = [&](const QImage &image, const QPoint &at, int quarter, const char *where) {
        const QString fault = TestPictures::quarterFault(image, at, quarter, ground);
        return fault.isEmpty() ? fault
                               : QStringLiteral("%1 %2 x %3: %4")
                                         .arg(QLatin1String(where))
                                         .arg(item->size().width())
                                         .arg(item->size().height())
                                         .arg(fault);
    };

    // On the canvas, zoomed until the thin side spans 16 pixels.
    const double zoom = 16 / std::min(item->size().width(), item->size().height());
    view->resetTransform();
    view->scale(zoom, zoom);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QPointF centre = item->mapToScene(TestPictures::quarterCentre(local, quarter));
        // Centring on each quarter in turn checks all four, even when the item is far longer than
        // the view.
        view->centerOn(centre);
        const QImage shot = view->viewport()->grab().toImage();
        // The checked point is the quarter's centre in device pixels of the grab.
        const QString fault = check(shot, view->mapFromScene(centre) * shot.devicePixelRatioF(),
                                    quarter, "canvas");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // In the saved file, whose pixels are the scene's units.
    const QString saved = m_dir.filePath(QStringLiteral("saved.png"));
    // The file must keep the photo's 2560 x 1600 with the thin item drawn onto it.
    QVERIFY(app()->saveFile(saved, nullptr, -1));
    const QImage file(saved);
    QCOMPARE(file.size(), QSize(2560, 1600));
    // Scene units become file pixels by offsetting from the photo's top-left and flooring.
    const QPointF origin = engine->rootItem()->sceneBoundingRect().topLeft();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QPointF centre = item->mapToScene(TestPictures::quarterCentre(local, quarter));
        const QPoint at(qFloor(centre.x() - origin.x()), qFloor(centre.y() - origin.y()));
        const QString fault = check(file, at, quarter, "saved");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestEditorPage::largePictureCoversTheViewToItsEdges_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shadow");
    // Each zoom with and without shadow: six rows, named like 100% and 100% shadow.
    for (const double zoom : {1.0, 2.0, 4.0}) {
        QTest::addRow("%d%%", qRound(zoom * 100)) << zoom << false;
        QTest::addRow("%d%% shadow", qRound(zoom * 100)) << zoom << true;
    }
}

// The picture reaches past the photo on every side, so it covers the whole view: its right and
// bottom edges, where the scroll bars float, as well.
void TestEditorPage::largePictureCoversTheViewToItsEdges()
{
    QFETCH(double, zoom);
    QFETCH(bool, shadow);

    // Fractional edges that pass the 6000 x 4000 photo by 37.5 and 21.25 on the left and top, and
    // by 44 and 31.5 on the right and bottom.
    const QRectF rect(-37.5, -21.25, 6081.5, 4052.75);
    QVERIFY(addLargePicture(rect, shadow));
    WorkplaceView *view = WorkplaceView::instance();
    view->resetTransform();
    view->scale(zoom, zoom);
    // Centred on the picture, so at every zoom the view sees only its inside.
    view->centerOn(rect.center());
    // Deselecting removes the selection frame, which would otherwise count as missing pixels.
    doc()->renderEngine()->deselectAll();
    // Guards the setup: the whole visible area must lie inside the picture.
    QVERIFY(rect.contains(view->visibleSceneRect()));

    // The area is the whole rect, which holds the whole view, so every pixel is judged.
    const QString fault = largeCoverFault(view, view->viewport()->grab().toImage(), rect);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestEditorPage::largePictureReachesItsFrame_data()
{
    QTest::addColumn<bool>("shadow");
    QTest::newRow("no shadow") << false;
    QTest::newRow("shadow") << true;
}

// Zoomed in on the selected picture's lower right corner, placed near the view's own: the
// picture, clipped one unit inside its edge and blending its last pixel over the next unit,
// shows up to two units inside its rect along both edges, as far as its frame (a unit outside
// the rect) is drawn.
void TestEditorPage::largePictureReachesItsFrame()
{
    QFETCH(bool, shadow);

    // Fractional edges: the right one at 5500.75, the bottom one at 3301.25.
    const QRectF rect(500.25, 300.5, 5000.5, 3000.75);
    GraphicsItem *item = addLargePicture(rect, shadow);
    QVERIFY(item);
    // Selected, so its frame is drawn just outside the rect.
    item->setSelected(true);
    WorkplaceView *view = WorkplaceView::instance();
    const double zoom = 4;
    view->resetTransform();
    view->scale(zoom, zoom);
    const QSizeF viewport = view->viewport()->size();
    const double margin = 12;
    // Puts the corner 12 pixels in from the viewport's bottom right: for a 1000-pixel-wide
    // viewport the centre lies (500 - 12) / 4 = 122 units left of it.
    view->centerOn(rect.bottomRight() -
                   QPointF(viewport.width() / 2 - margin, viewport.height() / 2 - margin) / zoom);
    QVERIFY(view->visibleSceneRect().contains(rect.bottomRight()));

    const QImage shot = view->viewport()->grab().toImage();
    // Two units in on every side, the part that must show red.
    const QRectF shown = rect.adjusted(2, 2, -2, -2);
    const double band = 24;
    // Bands 24 units wide, 96 pixels at zoom 4, along the right and bottom; only their part in the
    // shot is judged.
    const QRectF right(shown.right() - band, shown.top(), band, shown.height());
    const QRectF bottom(shown.left(), shown.bottom() - band, shown.width(), band);
    for (const QRectF &edge : {right, bottom}) {
        const QString fault = largeCoverFault(view, shot, edge);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestEditorPage::screenshot()
{
    QImage photo(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(240, 200, 140));
    painter.fillRect(photo.rect(), sky);
    // A sky gradient under a green hill, so the screenshots show a photo-like picture.
    painter.setBrush(QColor(40, 90, 50));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(-200, 650, 2000, 800));
    painter.end();
    // The .jpg suffix makes save choose JPEG.
    const QString path = m_dir.filePath(QStringLiteral("Harbour.jpg"));
    QVERIFY(photo.save(path));
    open(path);
    for (const QString &theme : {QStringLiteral("DarkStyle"), QStringLiteral("LightStyle")}) {
        styleManager()->setCurrentStyle(theme);
        // Lets the new style repaint the page before each shot.
        QCoreApplication::processEvents();
        saveScreenshot(widgetShot(m_page), QStringLiteral("editorpage-") + theme);
    }
    // Back to the dark style for anything that runs afterwards.
    styleManager()->setCurrentStyle(QStringLiteral("DarkStyle"));
}

LUMOGRAPH_TEST_MAIN_APP(TestEditorPage, Application)
#include "tst_editorpage.moc"
