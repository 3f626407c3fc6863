/*
 * Tests the library page, which lists a folder's pictures in a grid and shows one at a time in a
 * viewer over a blurred overlay. For each test, init creates a new temporary folder of pictures
 * and a KeyCatcher window with a LibraryPage in it. The tests drive the page through direct calls,
 * emitted button clicks, synthetic key and wheel events, and hand-overs sent through the
 * Application's instance message. They then check the grid, viewer, carousel, bar buttons and
 * files on disk. Pictures are compared by proportions and mean colour difference, and BoxWatch
 * polls for message boxes to record and answer them without blocking. cleanup waits for every box
 * and information dialog to close before it destroys the window and then the folder.
 */
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QtTest>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainwindow.h"
#include "app/metatypes.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "library/bluroverlay.h"
#include "library/filecarouselhandler.h"
#include "library/homepage.h"
#include "library/imagemanager.h"
#include "library/librarypage.h"
#include "library/libraryzoombox.h"
#include "library/listview.h"
#include "library/selectimagebar.h"
#include "library/selectimagewidget.h"
#include "library/viewimagebar.h"
#include "library/viewimagewidget.h"
#include "styles/orbstylemanager.h"
#include "support/accessoverride.h"
#include "support/dialoganswer.h"
#include "support/filesizelimit.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"
#include "support/useraccesschecks.h"
#include "theme/darkstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "widgets/orbslider.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // Installs itself as an event filter on the widget, so it sees every event sent to that widget
    // from then on.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Counts Paint events only; returning false passes every event on to the widget, so
        // counting never changes what is painted.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The window around the page: records the keys the page passes on.
class KeyCatcher : public QWidget
{
public:
    // Keys in the order they reached the window: the page is a child of this window, so Qt
    // propagates a key event the page leaves ignored up to here.
    QList<int> keys;

protected:
    // Does not call the base class, so a key that reaches the window is only recorded and goes no
    // further.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// The footer button index that accepts the removal question; it is passed both to BoxWatch and to
// answerWhenShown.
constexpr int removeAnswerYes = 2;

// A picture of a single colour, used both to write test files (320x240 in addPicture) and as the
// expected look of such a file.
QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Sends one vertical wheel step at the widget's centre; angle is the y of angleDelta, where 120 is
// a notch away from the user and -120 a notch toward the user.
void sendWheel(QWidget *widget, int angle)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the caller can check the result on the
    // very next line.
    QCoreApplication::sendEvent(widget, &event);
}

// The picture as the file shows it.
QImage shownPicture(const QString &path)
{
    // Auto-transform applies the orientation tag the file carries, so the result is the picture
    // upright as a viewer displays it, not the stored pixels.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

// Rotates by quarters times 90 degrees; with Qt's downward y axis a positive angle turns
// clockwise, so one quarter turns a 64x48 picture into 48x64.
QImage turnedRight(const QImage &image, int quarters)
{
    QTransform turn;
    turn.rotate(90 * quarters);
    return image.transformed(turn);
}

// Whether the picture shows what is expected, at any size of the same proportions: a wrong turn
// or mirror differs by far more than the coding loss.
bool looksLike(const QImage &seen, const QImage &expected)
{
    // Rejects when the width/height ratios differ by more than 0.05. For example, a seen 64x48
    // against an expected 48x64 gives |64*64 - 48*48| = 1792, far above 48*64/20 = 153, so a
    // missing quarter turn fails here.
    if (seen.isNull() || expected.isNull() ||
        qAbs(seen.width() * expected.height() - seen.height() * expected.width()) >
                seen.height() * expected.height() / 20)
        return false;
    // Scales the seen picture to the expected size, ignoring proportions, so a larger or smaller
    // rendering compares pixel for pixel. Both pictures are converted to RGB32 so pixel() returns
    // comparable values.
    const QImage a = seen.scaled(expected.size()).convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    // 64-bit because each pixel adds up to 765, so a 2000x2000 picture could sum to about three
    // billion, beyond int.
    qint64 difference = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                          qAbs(qBlue(p) - qBlue(q));
        }
    }
    // The mean difference per colour channel (0 to 255, integer division) must stay under 12. Pure
    // red against pure blue gives (255 + 0 + 255) / 3 = 170 per pixel, far above the bound, while
    // coding loss stays well below it.
    return difference / (3 * qint64(b.width()) * b.height()) < 12;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a vanished file compares unequal
    // to any non-empty original.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window with the box shown over it, as the user sees them.
QImage withBox(QWidget *window, QWidget *box)
{
    // grab() renders only the window itself; a top-level message box is a separate window, so it
    // is painted on at its offset from the window's top-left corner.
    QPixmap seen = window->grab();
    QPainter painter(&seen);
    painter.drawPixmap(box->frameGeometry().topLeft() - window->geometry().topLeft(), box->grab());
    // Painting ends before the pixmap is converted, so the image holds the finished drawing.
    painter.end();
    return seen.toImage();
}

QString trashedFile(const QString &name)
{
    // The freedesktop trash keeps moved files under Trash/files in the data location; tests look
    // there to tell a move to the trash from an erase.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash/files/") + name;
}

// Takes the file moved to the trash under that name out again, with its record, so that the
// name is free for the next file trashed.
bool removeTrashed(const QString &name)
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash/");
    // Both the file and its .trashinfo record under Trash/info must go; && stops at the first
    // failure, so false can leave the record behind.
    return QFile::remove(trash + QStringLiteral("files/") + name) &&
           QFile::remove(trash + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"));
}

// The thumbnail the grid holds for the path; null while it has none.
QImage thumbnail(SelectImageWidget *grid, const QString &path)
{
    // Rows are matched by their display text, which holds the full path; only column 0 is
    // searched.
    const QAbstractItemModel *rows = grid->listView()->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        if (index.data().toString() == path)
            return index.data(Qt::DecorationRole).value<QImage>();
    }
    // Also null when the path is not listed at all, for example after the file was deleted.
    return QImage();
}

// Watches the message boxes over the page: records what each says as it comes up and the most
// that were up at once, and answers the box on top (in the order given, then with its first
// button) once the test lets it. Never blocks, so boxes stacked over each other are seen too.
class BoxWatch
{
public:
    // The answers are footer button indices, used in turn for the boxes answered; once they run
    // out, each further box gets 1.
    explicit BoxWatch(QList<int> answers = {})
        : m_answers(std::move(answers))
    {
        // A 10 ms timer rather than a wait, so polling also runs inside the nested event loop an
        // open box starts. The timer is a member, so polling stops when the watch goes out of
        // scope.
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start();
    }

    // Runs once as each box comes up.
    std::function<void()> shown;
    // While it holds, the box on top stays up.
    std::function<bool()> hold;
    // The plain text of each box, once, in the order the boxes came up; HTML is stripped and
    // whitespace collapsed so it compares with literal sentences.
    QStringList texts;
    // The highest number of visible message boxes seen in one poll; above 1 means boxes were
    // stacked.
    int mostAtOnce = 0;

private:
    void look()
    {
        // Counts every visible top-level OrbMessageBox, including boxes covered by another, which
        // is what reveals stacking.
        int up = 0;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget *window : windows)
            up += window->isVisible() && qobject_cast<const OrbMessageBox *>(window) ? 1 : 0;
        mostAtOnce = qMax(mostAtOnce, up);
        // Only the active modal widget is answered, so a box beneath another waits until the one
        // on top has closed.
        auto *box = qobject_cast<OrbMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || m_answered.contains(box))
            return;
        // A box is answered no earlier than the poll after the one that first saw it, so shown
        // runs and the test can act while the box is still up.
        if (!m_seen.contains(box)) {
            m_seen.append(box);
            texts << QTextDocumentFragment::fromHtml(box->messageLabel()->text())
                             .toPlainText()
                             .simplified();
            if (shown)
                shown();
            return;
        }
        // hold is asked again on every poll; while it returns true the box stays up and is tried
        // again 10 ms later.
        if (hold && hold())
            return;
        // The box is marked before it is answered, so a box still visible while it closes is never
        // answered twice.
        m_answered.append(box);
        // An answer meant for another box is no button of this one.
        OrbButton *button = footerButton(box, m_answers.isEmpty() ? 1 : m_answers.takeFirst());
        // Emitting clicked runs the button's connections as a click would, without mouse events;
        // without such a button, the box is closed with no button chosen.
        if (button)
            emit button->clicked();
        else
            box->close();
    }

    QTimer m_poll;
    QList<int> m_answers;
    // QPointer entries turn null when their box is deleted, so a later box created at the same
    // address is not taken for an old one.
    QList<QPointer<OrbMessageBox>> m_seen;
    QList<QPointer<OrbMessageBox>> m_answered;
};

} // namespace

// Each test function and data row gets a new page and folder from init and cleanup; style and
// settings are set once for the whole run in initTestCase.
class TestLibraryPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showFileOpensTheViewerOverTheGrid();
    void showFileIgnoresWhatIsNoFile_data();
    void showFileIgnoresWhatIsNoFile();
    void libraryFolderFallsBackToHome_data();
    void libraryFolderFallsBackToHome();
    void selectBarDrivesTheGrid();
    void selectFileScrollsItIntoView();
    void hotkeys_data();
    void hotkeys();
    void stepping();
    void viewerButtonsFollowTheFile_data();
    void viewerButtonsFollowTheFile();
    void rotationTurnsTheShownPicture_data();
    void rotationTurnsTheShownPicture();
    void damagedFileIsToldOfAndTurnedOnlyWhenAllowed_data();
    void damagedFileIsToldOfAndTurnedOnlyWhenAllowed();
    void failedRotationIsToldAndChangesNothing_data();
    void failedRotationIsToldAndChangesNothing();
    void fileChangedOnDiskShowsAsItIs_data();
    void fileChangedOnDiskShowsAsItIs();
    void fileWrittenWhileTheGridShowsIt_data();
    void fileWrittenWhileTheGridShowsIt();
    void handOversTellOfDamageOneBoxAtATime_data();
    void handOversTellOfDamageOneBoxAtATime();
    void handOverWhileTheRotateQuestionIsUp_data();
    void handOverWhileTheRotateQuestionIsUp();
    void handOverWhileTheDeleteQuestionIsUp_data();
    void handOverWhileTheDeleteQuestionIsUp();
    void deletingInTheViewer_data();
    void deletingInTheViewer();
    void leavingAndEditing();
    void browsingAFolder();

private:
    QString addFile(const QString &name, const QString &fixture);
    QString addPicture(const QString &name, const QColor &colour);
    void openPage();
    // The viewer bar's button for a ViewImageBar id; tests emit its clicked signal or read its
    // enabled state.
    OrbButton *button(int id) const { return m_page->viewBar()->button(id); }
    // The key as the focused widget of the page's window receives it.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Every thumbnail in its cell, and the overlay showing them.
    void settleForScreenshot();
    // The damaged f.jpg between two whole pictures in the page's folder, and in its folder "b" a
    // whole picture, two damaged ones and another whole one; each read once, so that it shows at
    // once when handed over.
    void addHandOverFiles();
    // As a second start of the program hands a picture over.
    void handOver(const QString &name);
    // Hands the files over one by one, each in a turn of the event loop of its own, as they come
    // from outside; done is set in the turn after the last, unless context is gone by then.
    void handOverInTurns(QObject *context, QStringList names, bool *done);
    // The full path in the temporary folder, in the form a second start of the program sends.
    QString handOverPath(const QString &name) const;

    // Registered by address with the style manager in initTestCase and made the current style for
    // every test.
    DarkStyle m_style;
    // Parented to qApp, so it lives for the whole run and outlives every page.
    SettingsProvider *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Owns the page as its child; destroyed in cleanup before the folder is.
    std::unique_ptr<KeyCatcher> m_window;
    // Not owned here. It points at the page inside m_window, or in browsingAFolder at the main
    // window's page, and is cleared in cleanup.
    LibraryPage *m_page = nullptr;
};

void TestLibraryPage::initTestCase()
{
    registerMetaTypes();
    QVERIFY(Ui::instance());
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
    // An INI file in the home folder, handed to the application so every page made later reads the
    // same settings.
    m_settings = new SettingsProvider(QDir::home().filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
    // The home path is the folder setLibraryDir falls back to. It is created empty, so the
    // fallback lists no pictures.
    m_settings->setHomePath(QDir::home().filePath(QStringLiteral("home pictures")));
    QVERIFY(QDir::home().mkpath(QStringLiteral("home pictures")));
}

void TestLibraryPage::init()
{
    // A new temporary folder per test; its files are removed along with it in cleanup.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<KeyCatcher>();
    // As a child of the KeyCatcher, the page passes ignored keys to m_window->keys, and deleting
    // the window deletes the page.
    m_page = new LibraryPage(m_window.get());
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // A fixed size, so layout-dependent checks such as hit tests, scrolling into view and
    // screenshots see the same geometry on every run.
    m_window->resize(1400, 900);
}

void TestLibraryPage::cleanup()
{
    // Polls until no message box or information dialog is shown, so no box answered late outlives
    // its page into the next test.
    QTRY_VERIFY(!shownWindow(QStringLiteral("OrbMessageBox")));
    QTRY_VERIFY(!shownWindow(QStringLiteral("FileInfoDialog")));
    // The window, and with it the page, goes first; the folder the page listed is removed last.
    m_window.reset();
    m_page = nullptr;
    m_folder.reset();
}

QString TestLibraryPage::addFile(const QString &name, const QString &fixture)
{
    const QString path = m_folder->filePath(name);
    // QFile::copy does not overwrite, so a name used twice keeps the first file. A failure only
    // warns, and the path is returned regardless.
    if (!QFile::copy(TestEnvironment::dataPath(fixture), path))
        qWarning() << "cannot copy" << fixture;
    return path;
}

QString TestLibraryPage::addPicture(const QString &name, const QColor &colour)
{
    const QString path = m_folder->filePath(name);
    // The format follows the suffix, and a name such as "b/g.png" writes into subfolder b, which
    // must already exist.
    if (!filled(QSize(320, 240), colour).save(path))
        qWarning() << "cannot write" << path;
    return path;
}

void TestLibraryPage::openPage()
{
    // Shows the window and waits until it is exposed, so that grabs, focus and geometry are real.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestLibraryPage::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys go where a user's keys would: to the focus widget of the page's window, or to the page
    // itself when nothing has focus.
    QWidget *focused = m_page->window()->focusWidget();
    QTest::keyClick(focused ? focused : m_page, key, modifiers);
}

void TestLibraryPage::settleForScreenshot()
{
    // Waits up to 10 s for the ImageManager to hold a preview of every listed path. It then waits
    // for the first cell to be laid out, then for a fresh overlay snapshot.
    ImageManager *manager = m_page->findChild<ImageManager *>();
    const QStringList listed = m_page->grid()->paths();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(listed.cbegin(), listed.cend(),
                                         [manager](const QString &path) {
                                             return !manager->preview(path).isNull();
                                         }),
                             10000);
    ListView *list = m_page->grid()->listView();
    QTRY_VERIFY(!list->visualRect(list->model()->index(0, 0)).isEmpty());
    BlurOverlay *overlay = m_page->overlay();
    if (overlay->isVisible()) {
        // The grab count taken before invalidate() tells the new snapshot apart from earlier ones.
        const int grabs = overlay->grabCount();
        overlay->invalidate();
        QTRY_VERIFY(overlay->grabCount() > grabs);
    }
}

void TestLibraryPage::addHandOverFiles()
{
    // In name order, f.jpg lies between a.png and z.png, so it has a neighbour both ways; folder b
    // holds g, h, i and w in that order.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("b")));
    addPicture(QStringLiteral("a.png"), Qt::red);
    addFile(QStringLiteral("f.jpg"), QStringLiteral("truncated.jpg"));
    addPicture(QStringLiteral("z.png"), Qt::green);
    addPicture(QStringLiteral("b/g.png"), Qt::blue);
    addFile(QStringLiteral("b/h.jpg"), QStringLiteral("corrupt-data.jpg"));
    addFile(QStringLiteral("b/i.jpg"), QStringLiteral("truncated.jpg"));
    addPicture(QStringLiteral("b/w.png"), Qt::white);
    ImageManager *manager = m_page->findChild<ImageManager *>();
    QSignalSpy loaded(manager, &ImageManager::imageLoaded);
    const QStringList names = {QStringLiteral("f.jpg"), QStringLiteral("b/g.png"),
                               QStringLiteral("b/h.jpg"), QStringLiteral("b/i.jpg"),
                               QStringLiteral("b/w.png")};
    // Only the five files that are handed over are read ahead; a.png and z.png are not.
    for (const QString &name : names)
        manager->loadImage(m_folder->filePath(name));
    // One imageLoaded per preloaded file, with up to 20 s for all five.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), names.size(), 20000);
    // As the main window passes on what a second start sends.
    connect(Application::instance(), &Application::openGallery, m_page, &LibraryPage::showFile);
}

void TestLibraryPage::handOver(const QString &name)
{
    // The Application emits openGallery for the path, and the connection made in addHandOverFiles
    // turns that into showFile.
    Application::instance()->handleInstanceMessage(handOverPath(name));
}

void TestLibraryPage::handOverInTurns(QObject *context, QStringList names, bool *done)
{
    // An empty list sets done at once, which also ends the chain after the last name.
    if (names.isEmpty()) {
        *done = true;
        return;
    }
    // takeFirst works on this call's own copy of the list.
    handOver(names.takeFirst());
    // Queued on context, so the next hand-over runs in a later turn of the event loop, possibly
    // inside a box's nested loop. The lambda copies the shortened list; if context is destroyed
    // first, Qt drops the call and done stays false.
    QMetaObject::invokeMethod(
            context, [=] { handOverInTurns(context, names, done); }, Qt::QueuedConnection);
}

QString TestLibraryPage::handOverPath(const QString &name) const
{
    return m_folder->filePath(name);
}

void TestLibraryPage::showFileOpensTheViewerOverTheGrid()
{
    // In name order b.jpg sits between a.png and C.png only when names are compared without regard
    // to case; the enabled Previous and Next buttons depend on that.
    addPicture(QStringLiteral("a.png"), Qt::red);
    const QString b = addFile(QStringLiteral("b.jpg"), QStringLiteral("sample.jpg"));
    addPicture(QStringLiteral("C.png"), Qt::blue);
    openPage();
    // The spy exists before showFile, so it catches the load that showFile starts.
    QSignalSpy loaded(m_page->findChild<ImageManager *>(), &ImageManager::imageLoaded);

    // The viewer opens and the folder is listed within this call; the picture itself arrives
    // later, hence the wait further down.
    m_page->showFile(b);
    QVERIFY(m_page->isViewerShown());
    QCOMPARE(m_page->grid()->paths().size(), 3);
    QCOMPARE(m_page->selectBar()->dir(), QDir(m_folder->path()));
    QCOMPARE(m_page->viewer()->path(), b);
    QCOMPARE(m_page->carousel()->currentFilePath(), b);
    QVERIFY(button(ViewImageBar::Previous)->isEnabled());
    QVERIFY(button(ViewImageBar::Next)->isEnabled());
    // The page itself, not a child, takes the keyboard, so the viewer's keys reach its handling.
    QCOMPARE(m_window->focusWidget(), m_page);
    QVERIFY(loaded.wait(10000));
    QVERIFY(!m_page->viewer()->image().isNull());

    // The viewer lies over the blurred grid, and the overlay has taken its snapshot.
    QVERIFY(m_page->overlay()->isVisible());
    QTRY_VERIFY(m_page->overlay()->grabCount() > 0);
    const QPoint centre = m_page->viewer()->rect().center();
    // The widget under the viewer's centre, in page coordinates, must be the viewer or lie inside
    // it, so nothing covers the viewer.
    QWidget *hit = m_page->childAt(m_page->viewer()->mapTo(m_page, centre));
    QVERIFY(hit);
    QVERIFY(m_page->viewer()->isAncestorOf(hit));
    // The overlay hides the grid whole: a paint of the viewer, as each frame of an animation
    // brings, does not paint the grid's thumbnails again.
    PaintCounter gridPaints(m_page->grid()->listView()->viewport());
    // repaint() paints synchronously, so any paint that reached the grid's viewport has been
    // counted before the compare.
    m_page->viewer()->view()->viewport()->repaint();
    QCOMPARE(gridPaints.paints, 0);

    // Closing shows the grid again, with the keyboard on its view.
    emit button(ViewImageBar::Close)->clicked();
    QVERIFY(!m_page->isViewerShown());
    QVERIFY(!m_page->viewer()->isVisible());
    QVERIFY(!m_page->overlay()->isVisible());
    QCOMPARE(m_window->focusWidget(), m_page->grid()->listView());
    // The same point now lands in the grid, because the viewer and the overlay are hidden.
    QWidget *gridHit = m_page->childAt(m_page->grid()->mapTo(m_page, centre));
    QVERIFY(gridHit && m_page->grid()->isAncestorOf(gridHit));
}

void TestLibraryPage::showFileIgnoresWhatIsNoFile_data()
{
    QTest::addColumn<QString>("name");

    // Rows: a path to no file, a path to a folder, and an empty string.
    QTest::newRow("missing") << QStringLiteral("missing.png");
    QTest::newRow("folder") << QStringLiteral("sub");
    QTest::newRow("empty") << QString();
}

void TestLibraryPage::showFileIgnoresWhatIsNoFile()
{
    QFETCH(QString, name);

    // The folder holds a picture, so the folder row points at a folder of pictures, not an empty
    // one.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("sub")));
    addPicture(QStringLiteral("sub/a.png"), Qt::red);
    openPage();
    // The library is set first, so the select bar has a folder to compare against afterwards.
    m_page->setLibraryDir(m_folder->path());
    const QDir before = m_page->selectBar()->dir();

    // The empty row passes the empty string as it is: filePath with an empty name would return the
    // folder path and repeat the folder row.
    m_page->showFile(name.isEmpty() ? name : m_folder->filePath(name));
    QVERIFY(!m_page->isViewerShown());
    QCOMPARE(m_page->selectBar()->dir(), before);
    QVERIFY(m_page->viewer()->path().isEmpty());
}

void TestLibraryPage::libraryFolderFallsBackToHome_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("fallsBack");

    // Names are relative to the temporary folder. A missing folder, an empty string and the path
    // of a file all fall back to the home folder.
    QTest::newRow("existing") << QStringLiteral("pictures") << false;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("missing") << QStringLiteral("gone") << true;
    QTest::newRow("a file") << QStringLiteral("pictures/a.png") << true;
}

void TestLibraryPage::libraryFolderFallsBackToHome()
{
    QFETCH(QString, folder);
    QFETCH(bool, fallsBack);

    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("pictures")));
    const QString picture = addPicture(QStringLiteral("pictures/a.png"), Qt::red);
    addPicture(QStringLiteral("pictures/b.png"), Qt::blue);
    openPage();
    // The viewer is opened first, so each row also shows that setLibraryDir closes it.
    m_page->showFile(picture);
    QVERIFY(m_page->isViewerShown());

    if (fallsBack)
        QTest::ignoreMessage(QtWarningMsg, "No such dir");
    // An empty name is passed as it is, since filePath would turn it into the temporary folder
    // itself.
    const QString path = folder.isEmpty() ? folder : m_folder->filePath(folder);
    m_page->setLibraryDir(path);
    QVERIFY(!m_page->isViewerShown());
    // The fallback is the home path, created empty in initTestCase, hence 0 listed pictures
    // against the 2 in "pictures".
    const QString listed = fallsBack ? m_settings->homePath() : path;
    QCOMPARE(m_page->selectBar()->dir(), QDir(listed));
    // The folder actually listed is the one stored in the settings.
    QCOMPARE(m_settings->libraryPath(), listed);
    QCOMPARE(m_page->grid()->paths().size(), fallsBack ? 0 : 2);
}

void TestLibraryPage::selectBarDrivesTheGrid()
{
    for (const QString &name : {QStringLiteral("Cat.png"), QStringLiteral("my_cat.png"),
                                QStringLiteral("dog.png"), QStringLiteral("photo.cat.png")})
        addPicture(name, Qt::gray);
    openPage();
    m_page->setLibraryDir(m_folder->path());
    SelectImageWidget *grid = m_page->grid();
    QCOMPARE(grid->shownCount(), 4);

    // Typing in the search field filters the grid by base name, and the viewer's steps by name.
    QTest::keyClicks(m_page->selectBar()->searchField(), QStringLiteral("cat"));
    QCOMPARE(grid->shownCount(), 2);
    m_page->showFile(m_folder->filePath(QStringLiteral("my_cat.png")));
    // Stepping filters on the whole file name, so photo.cat.png is included, in name order after
    // Cat.png and my_cat.png.
    QCOMPARE(m_page->carousel()->files(),
             QStringList({QStringLiteral("Cat.png"), QStringLiteral("my_cat.png"),
                          QStringLiteral("photo.cat.png")}));
    // Closes the viewer so the zoom checks run against the grid.
    emit button(ViewImageBar::Close)->clicked();

    // The zoom slider sets the cell size; Ctrl+wheel over the grid goes through the slider.
    OrbSlider *slider = m_page->selectBar()->zoomBox()->slider();
    slider->setValue(300);
    // The cells are square, with a side equal to the slider's value.
    QCOMPARE(grid->listView()->gridSize(), QSize(300, 300));
    // One notch away from the user with Ctrl held, at point (10, 10) of the viewport.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->listView()->viewport(), &wheel);
    // The wheel moves the slider up from 300, and the grid takes its cell size from the slider's
    // new value.
    QCOMPARE(slider->value(), 305);
    QCOMPARE(grid->listView()->gridSize(), QSize(305, 305));
}

void TestLibraryPage::selectFileScrollsItIntoView()
{
    // Zero-padded names p00 to p79, so name order equals number order.
    for (int i = 0; i < 80; ++i)
        addPicture(QString("p%1.png").arg(i, 2, 10, QChar('0')), Qt::gray);
    openPage();
    // The viewer is opened first, so the test shows that selectFile closes it.
    m_page->showFile(m_folder->filePath(QStringLiteral("p00.png")));
    QVERIFY(m_page->isViewerShown());

    const QString picture = m_folder->filePath(QStringLiteral("p70.png"));
    m_page->selectFile(picture);
    QVERIFY(!m_page->isViewerShown());
    ListView *list = m_page->grid()->listView();
    QCOMPARE(list->currentIndex().data().toString(), picture);
    QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    // The current cell's rectangle meets the viewport, so the grid scrolled it into view.
    QVERIFY(list->visualRect(list->currentIndex()).intersects(list->viewport()->rect()));
}

void TestLibraryPage::hotkeys_data()
{
    // An empty "shown" means the grid only; "clicked" is a ViewImageBar id, or -1 for no button;
    // "passedOn" tells whether the key reaches the window.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("passedOn");

    // b.jpg is a JPEG between a.png and c.png, so it can step both ways and rotate.
    const QString middle = QStringLiteral("b.jpg");
    const QString png = QStringLiteral("c.png");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("next") << middle << int(Qt::Key_Right) << none << int(ViewImageBar::Next)
                          << true;
    QTest::newRow("previous") << middle << int(Qt::Key_Left) << none << int(ViewImageBar::Previous)
                              << true;
    // d.png is last in name order, so Right clicks nothing.
    QTest::newRow("next at the end")
            << QStringLiteral("d.png") << int(Qt::Key_Right) << none << -1 << true;
    QTest::newRow("rotate right") << middle << int(Qt::Key_Right) << ctrl
                                  << int(ViewImageBar::RotateRight) << true;
    QTest::newRow("rotate left") << middle << int(Qt::Key_Left) << ctrl
                                 << int(ViewImageBar::RotateLeft) << true;
    // c.png is a PNG, whose rotate buttons are disabled, so Ctrl+Right clicks nothing.
    QTest::newRow("no rotation of a PNG") << png << int(Qt::Key_Right) << ctrl << -1 << true;
    QTest::newRow("information") << middle << int(Qt::Key_I) << ctrl
                                 << int(ViewImageBar::Information) << true;
    QTest::newRow("delete") << middle << int(Qt::Key_Delete) << none << int(ViewImageBar::Delete)
                            << true;
    // d.png holds no picture, so Print is disabled and Ctrl+P clicks nothing.
    QTest::newRow("no print of a broken file")
            << QStringLiteral("d.png") << int(Qt::Key_P) << ctrl << -1 << true;
    QTest::newRow("bound elsewhere") << middle << int(Qt::Key_S) << ctrl << -1 << true;
    // F9 is the only key the rows expect not to reach the window; the grid rows open no viewer, so
    // no button is clicked.
    QTest::newRow("unbound") << middle << int(Qt::Key_F9) << none << -1 << false;
    QTest::newRow("grid: next") << QString() << int(Qt::Key_Right) << none << -1 << true;
    QTest::newRow("grid: unbound") << QString() << int(Qt::Key_F9) << none << -1 << false;
}

void TestLibraryPage::hotkeys()
{
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicked);
    QFETCH(bool, passedOn);

    addPicture(QStringLiteral("a.png"), Qt::red);
    addFile(QStringLiteral("b.jpg"), QStringLiteral("orientation-1.jpg"));
    addPicture(QStringLiteral("c.png"), Qt::blue);
    // A PNG name with content that is no picture, which disables Print for it.
    addFile(QStringLiteral("d.png"), QStringLiteral("not-a-picture.png"));
    openPage();
    if (shown.isEmpty())
        m_page->setLibraryDir(m_folder->path());
    else
        m_page->showFile(m_folder->filePath(shown));
    QList<std::shared_ptr<QSignalSpy>> spies;
    // One spy per button from Close to RotateRight. spies.at(id) matches its button only while
    // Close is 0 and the ids run without gaps.
    for (int id = ViewImageBar::Close; id <= ViewImageBar::RotateRight; ++id)
        spies.append(std::make_shared<QSignalSpy>(button(id), &OrbButton::clicked));
    // The information dialog and the delete question would stay open; answerWhenShown answers
    // them, the question with 1 rather than removeAnswerYes.
    if (clicked == ViewImageBar::Information)
        answerWhenShown(QStringLiteral("FileInfoDialog"), 0);
    if (clicked == ViewImageBar::Delete)
        answerWhenShown(QStringLiteral("OrbMessageBox"), 1);

    // The key goes to the page itself, wherever the keyboard is.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(m_page, &press);
    for (int id = ViewImageBar::Close; id <= ViewImageBar::RotateRight; ++id)
        QCOMPARE(spies.at(id)->count(), id == clicked ? 1 : 0);
    // The window saw the key once if the row expects it passed on, otherwise not at all.
    QCOMPARE(m_window->keys, passedOn ? QList<int>{key} : QList<int>());
}

void TestLibraryPage::stepping()
{
    // B.png is upper case, so stepping from a.png must reach it by comparing names without regard
    // to case.
    const QStringList names = {QStringLiteral("a.png"), QStringLiteral("B.png"),
                               QStringLiteral("c.png"), QStringLiteral("d.png")};
    for (const QString &name : names)
        addPicture(name, Qt::darkGreen);
    openPage();
    m_page->showFile(m_folder->filePath(names.at(0)));
    ViewImageWidget *viewer = m_page->viewer();
    const auto shownName = [viewer] {
        return QFileInfo(viewer->path()).fileName();
    };

    // The Right key, also after a click on the picture moved the keyboard.
    QTRY_VERIFY(!viewer->image().isNull());
    // A click on the picture moves the keyboard into the viewer; the next pressKey goes to that
    // focus widget, so Right must still step from there.
    QTest::mouseClick(viewer->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      viewer->view()->viewport()->rect().center());
    QVERIFY(m_page->isViewerShown());
    pressKey(Qt::Key_Right);
    QCOMPARE(shownName(), names.at(1));
    // The title shows the base name without suffix.
    QCOMPARE(m_page->viewBar()->titleLabel()->text(), QStringLiteral("B"));

    // The wheel toward the user steps on, away from the user back.
    QTRY_VERIFY(!viewer->view()->isIdleTimerActive());
    // A notch toward the user steps from B.png on to c.png; the notch away then returns to B.png.
    sendWheel(viewer->view()->viewport(), -120);
    QCOMPARE(shownName(), names.at(2));
    sendWheel(viewer->view()->viewport(), 120);
    QCOMPARE(shownName(), names.at(1));

    // The buttons; at the end the wheel and the disabled button change nothing.
    emit button(ViewImageBar::Next)->clicked();
    emit button(ViewImageBar::Next)->clicked();
    QCOMPARE(shownName(), names.at(3));
    QVERIFY(!button(ViewImageBar::Next)->isEnabled());
    // At the last file neither the wheel nor Right moves the viewer.
    sendWheel(viewer->view()->viewport(), -120);
    pressKey(Qt::Key_Right);
    QCOMPARE(shownName(), names.at(3));

    // The bar's zoom and the viewer's agree both ways.
    OrbSlider *slider = m_page->viewBar()->zoomBox()->slider();
    slider->setValue(250);
    // The slider's value is taken by the view as its zoom percent.
    QCOMPARE(viewer->view()->zoomPercent(), 250);
    viewer->view()->zoom(ViewImageWidget::PreviewWidget::ZoomIn);
    // Zooming the view moves the slider to the view's new percent.
    QCOMPARE(slider->value(), 288);
}

void TestLibraryPage::viewerButtonsFollowTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rotatable");
    QTest::addColumn<bool>("printable");

    // A 64x48 picture without symmetry, encoded in each format the rows test; the PNG is written
    // through a buffer.
    const QImage picture = TestPictureFiles::asymmetricPicture(QSize(64, 48));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Only a JPEG and a single-page TIFF are rotatable; everything readable is printable;
    // unreadable content disables both.
    QTest::newRow("JPEG") << "a.jpg" << TestPictureFiles::jpeg(picture) << true << true;
    QTest::newRow("PNG") << "a.png" << png << false << true;
    QTest::newRow("TIFF") << "a.tif" << TestPictureFiles::greyTiff({picture}) << true << true;
    QTest::newRow("TIFF of two pages")
            << "a.tif" << TestPictureFiles::greyTiff({picture, picture}) << false << true;
    QTest::newRow("GIF") << "a.gif" << TestPictureFiles::animatedGif({picture, picture}, {100, 100})
                         << false << true;
    QTest::newRow("not a picture") << "a.jpg" << QByteArray("plain text") << false << false;
    QTest::newRow("empty") << "a.png" << QByteArray() << false << false;
}

void TestLibraryPage::viewerButtonsFollowTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rotatable);
    QFETCH(bool, printable);

    const QString path = m_folder->filePath(name);
    QVERIFY(TestPictureFiles::writeFile(path, bytes));
    // Another file first, so every state is set by the file shown.
    const QString other = addFile(QStringLiteral("0.jpg"), QStringLiteral("orientation-1.jpg"));
    openPage();
    m_page->showFile(other);
    QVERIFY(button(ViewImageBar::Print)->isEnabled());
    QVERIFY(button(ViewImageBar::RotateLeft)->isEnabled());
    emit button(ViewImageBar::Next)->clicked();
    QCOMPARE(m_page->viewer()->path(), path);
    QCOMPARE(button(ViewImageBar::RotateLeft)->isEnabled(), rotatable);
    QCOMPARE(button(ViewImageBar::RotateRight)->isEnabled(), rotatable);
    QCOMPARE(button(ViewImageBar::Print)->isEnabled(), printable);
}

void TestLibraryPage::rotationTurnsTheShownPicture_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<int>>("turns");

    const int right = ViewImageBar::RotateRight;
    const int left = ViewImageBar::RotateLeft;
    QTest::newRow("orientation 6, right") << "orientation-6.jpg" << QList<int>{right};
    QTest::newRow("orientation 6, left") << "orientation-6.jpg" << QList<int>{left};
    QTest::newRow("orientation 1, three quick rights")
            << "orientation-1.jpg" << QList<int>{right, right, right};
    QTest::newRow("orientation 8, right and back")
            << "orientation-8.jpg" << QList<int>{right, left};
}

void TestLibraryPage::rotationTurnsTheShownPicture()
{
    QFETCH(QString, fixture);
    QFETCH(QList<int>, turns);

    const QString path = addFile(QStringLiteral("b.jpg"), fixture);
    addPicture(QStringLiteral("a.png"), Qt::red);
    openPage();
    const QImage before = shownPicture(path);
    // With its orientation applied, each fixture shows as 64x48.
    QCOMPARE(before.size(), QSize(64, 48));
    m_page->showFile(path);
    ImageManager *manager = m_page->findChild<ImageManager *>();
    // Waits until the preview and the viewer show the picture, so the turns start from a loaded
    // state.
    QTRY_VERIFY(!manager->preview(path).isNull());
    QTRY_VERIFY(looksLike(m_page->viewer()->image(), before));

    // The turns come quicker than the loads they start.
    int quarterTurns = 0;
    for (const int id : qAsConst(turns)) {
        emit button(id)->clicked();
        quarterTurns += id == ViewImageBar::RotateRight ? 1 : 3;
    }
    const QImage expected = turnedRight(before, quarterTurns % 4);
    // Checked without waiting, so the file on disk is already turned when the last click returns.
    QVERIFY(looksLike(shownPicture(path), expected));
    // The viewer and the grid's preview end with the picture as the file now shows it.
    QTRY_VERIFY(looksLike(m_page->viewer()->image(), expected));
    QTRY_VERIFY(looksLike(manager->preview(path), expected));
    // Nothing was left in the shared temporary folder.
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Lumograph")));
}

void TestLibraryPage::damagedFileIsToldOfAndTurnedOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("damaged");
    // The answer to the question before the turn: 1 No, 2 Rotate.
    QTest::addColumn<int>("answer");

    // Cut-short, corrupt and progressive files cut between scans count as damaged; padding and a
    // missing end marker do not. Only damaged rows answer 1 (No).
    QTest::newRow("cut short, no") << "truncated.jpg" << true << 1;
    QTest::newRow("cut short, rotate") << "truncated.jpg" << true << 2;
    QTest::newRow("corrupt coded data, no") << "corrupt-data.jpg" << true << 1;
    QTest::newRow("corrupt coded data, rotate") << "corrupt-data.jpg" << true << 2;
    QTest::newRow("whole") << "sample.jpg" << false << 2;
    QTest::newRow("zero padding before the end") << "zero-padded-end.jpg" << false << 2;
    QTest::newRow("zero padding before restart markers")
            << "zero-padded-restarts.jpg" << false << 2;
    QTest::newRow("no end marker") << "no-end-marker.jpg" << false << 2;
    QTest::newRow("progressive, cut between scans, no")
            << "progressive-cut-between-scans.jpg" << true << 1;
}

void TestLibraryPage::damagedFileIsToldOfAndTurnedOnlyWhenAllowed()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(int, answer);

    const QString path = addFile(QStringLiteral("b.jpg"), fixture);
    addPicture(QStringLiteral("a.png"), Qt::red);
    // The original bytes show that a No leaves the file exactly as it was.
    const QByteArray original = fileBytes(path);
    // The expected look comes from Qt's own reader.
    const QImage before = shownPicture(path);
    openPage();
    // Pictures of the warning and the question, once for each damaged file.
    const QStringList shotNames = {QStringLiteral("viewer-damaged-warning-"),
                                   QStringLiteral("viewer-rotate-damaged-question-")};
    int looked = 0;
    // Boxes get 1, then the row's answer. looked counts the boxes so the first is shot as the
    // warning and the second as the question; value() returns empty past two, and only the No rows
    // save pictures.
    WindowAnswers boxes(QStringLiteral("OrbMessageBox"), {1, answer}, [&](OrbDialog *box) {
        const QString shot = shotNames.value(looked++);
        if (answer == 1 && !shot.isEmpty())
            saveScreenshot(withBox(m_window.get(), box),
                           shot + QFileInfo(fixture).completeBaseName());
    });
    ImageManager *manager = m_page->findChild<ImageManager *>();
    QSignalSpy loaded(manager, &ImageManager::imageLoaded);
    // Paths in box texts use native separators.
    const QString native = QDir::toNativeSeparators(path);

    // The warning comes once the picture shows, as what could be read of it.
    m_page->showFile(path);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
    QTRY_COMPARE(boxes.shown, damaged ? 1 : 0);
    // One more turn of events lets any box the load raises come up before the texts are compared.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, damaged ? QStringList(QStringLiteral("The file is damaged or incomplete. "
                                                               "Only the part that could be read "
                                                               "is shown: ") +
                                                native)
                                  : QStringList());
    QVERIFY(looksLike(m_page->viewer()->image(), before));
    // Rotate stays enabled even for a damaged file; the question comes when it is clicked.
    QVERIFY(button(ViewImageBar::RotateRight)->isEnabled());
    if (!damaged) {
        // Whole files get a screenshot once the thumbnails have settled.
        settleForScreenshot();
        saveScreenshot(m_window->grab().toImage(),
                       QStringLiteral("viewer-whole-") + QFileInfo(fixture).completeBaseName());
    }

    // A damaged file is turned only after a yes; a whole one without a question.
    emit button(ViewImageBar::RotateRight)->clicked();
    if (damaged) {
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.last(), QStringLiteral("The file is damaged or incomplete. Rotate it "
                                                    "anyway? Only the part that could be read is "
                                                    "kept: ") +
                                             native);
    }
    // After a No, the file is byte for byte unchanged, and the two boxes were the warning and the
    // question.
    if (answer == 1) {
        QCOMPARE(fileBytes(path), original);
        QCOMPARE(boxes.shown, 2);
        return;
    }
    const QImage turned = turnedRight(before, 1);
    QVERIFY(looksLike(shownPicture(path), turned));
    QTRY_VERIFY(looksLike(m_page->viewer()->image(), turned));
    // The picture loaded again after the turn is the same showing: no second warning.
    QTRY_COMPARE(loaded.size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.shown, damaged ? 2 : 0);
}

void TestLibraryPage::failedRotationIsToldAndChangesNothing_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("lock");

    // Three locks for a sound and a damaged fixture, tagged for example "read-only folder, sound":
    // six rows.
    for (const QString &fixture : {QStringLiteral("sample.jpg"), QStringLiteral("truncated.jpg")}) {
        const char *kind = fixture == QLatin1String("sample.jpg") ? "sound" : "damaged, rotate";
        for (const char *lock : {"read-only file", "read-only folder", "file size limit"})
            QTest::addRow("%s, %s", lock, kind) << fixture << QString::fromLatin1(lock);
    }
    // Turned, it still fits the file device's buffer: the limit is met only as the file closes.
    QTest::newRow("file size limit, small file")
            << QStringLiteral("orientation-1.jpg") << QStringLiteral("file size limit");
}

void TestLibraryPage::failedRotationIsToldAndChangesNothing()
{
    QFETCH(QString, fixture);
    QFETCH(QString, lock);

    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("locked")));
    const QString folder = m_folder->filePath(QStringLiteral("locked"));
    // The file lies in its own subfolder, so that folder's permissions can change without touching
    // the temporary folder itself.
    const QString path = addFile(QStringLiteral("locked/b.jpg"), fixture);
    addPicture(QStringLiteral("locked/a.png"), Qt::red);
    const bool damaged = fixture == QLatin1String("truncated.jpg");
    const QByteArray original = fileBytes(path);
    // Hidden files are listed too, so a left-over temporary file would show in the compare.
    const QStringList listed = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    openPage();
    // The damage warning when the file shows, the question before the turn, then the error.
    const QString shot = lock == QLatin1String("read-only folder") && !damaged
                                 ? QStringLiteral("viewer-rotate-failed")
                                 : QString();
    // A damaged file raises the warning, the question (answered 2, to rotate) and then the error;
    // a sound one raises only the error.
    WindowAnswers boxes(QStringLiteral("OrbMessageBox"),
                        damaged ? QList<int>{1, 2, 1} : QList<int>{1}, [&](OrbDialog *box) {
                            if (!shot.isEmpty())
                                saveScreenshot(withBox(m_window.get(), box), shot);
                        });
    m_page->showFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(m_page->viewer()->image(), shownPicture(path)), 20000);
    QTRY_COMPARE(boxes.shown, damaged ? 1 : 0);
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (lock == QLatin1String("read-only file")) {
        // The check is the file's own: the folders on the way are open to all.
        QVERIFY(QFile::setPermissions(m_folder->path(), readable | searchable | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(path, readable));
    }
    if (lock == QLatin1String("read-only folder"))
        QVERIFY(QFile::setPermissions(folder, readable | searchable));
    {
        // These objects live only for the click; the block ends, destroying them, before anything
        // is checked.
        NoAccessOverride asUser;
        std::unique_ptr<UserAccessChecks> userChecks;
        if (lock == QLatin1String("read-only file"))
            userChecks = std::make_unique<UserAccessChecks>();
        // Every turned file takes more.
        std::unique_ptr<FileSizeLimit> limit;
        if (lock == QLatin1String("file size limit")) {
            limit = std::make_unique<FileSizeLimit>(512);
            QVERIFY(limit->isActive());
        }
        emit button(ViewImageBar::RotateRight)->clicked();
    }
    // Gives the owner full rights on the folder again so cleanup can remove it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // One box more than before: the error after the earlier warning and question.
    QCOMPARE(boxes.shown, damaged ? 3 : 1);
    const QString told = boxes.texts.last();
    const QString title = QStringLiteral("Failed to rotate the specified file. It is left "
                                         "unchanged: ") +
                          QDir::toNativeSeparators(path) + QLatin1Char(' ');
    // The text is the title and path followed by a space and a non-empty reason.
    QVERIFY2(told.startsWith(title) && told.size() > title.size(), qPrintable(told));
    if (lock == QLatin1String("file size limit"))
        QVERIFY2(told.endsWith(QLatin1String("File too large")), qPrintable(told));
    // Same bytes and same listing, so no partial write and no extra file were left.
    QCOMPARE(fileBytes(path), original);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), listed);
    QCOMPARE(m_page->viewer()->path(), path);
    // The viewer still shows the same file as the file shows it.
    QVERIFY(looksLike(m_page->viewer()->image(), shownPicture(path)));
}

void TestLibraryPage::fileChangedOnDiskShowsAsItIs_data()
{
    QTest::addColumn<QString>("original");
    // Empty: the file is deleted.
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<TestPictureFiles::Rewrite>("how");

    using TestPictureFiles::Rewrite;
    // Each row names the fixture written over f.jpg and the Rewrite way it is written.
    QTest::newRow("replaced by another photo") << "orientation-1.jpg"
                                               << "sample.jpg" << false << Rewrite::Replaced;
    QTest::newRow("replaced by a truncated file") << "orientation-1.jpg"
                                                  << "truncated.jpg" << true << Rewrite::Replaced;
    QTest::newRow("replaced, same size") << "sample.jpg"
                                         << "corrupt-data.jpg" << true << Rewrite::Replaced;
    QTest::newRow("replaced, same size and time")
            << "sample.jpg"
            << "corrupt-data.jpg" << true << Rewrite::ReplacedTimeKept;
    QTest::newRow("written in place, same size and time")
            << "sample.jpg"
            << "corrupt-data.jpg" << true << Rewrite::InPlaceTimeKept;
    QTest::newRow("deleted") << "orientation-1.jpg"
                             << "" << false << Rewrite::Replaced;
}

void TestLibraryPage::fileChangedOnDiskShowsAsItIs()
{
    QFETCH(QString, original);
    QFETCH(QString, replacement);
    QFETCH(bool, damaged);
    QFETCH(TestPictureFiles::Rewrite, how);

    const QString path = addFile(QStringLiteral("f.jpg"), original);
    // g.png follows f.jpg, so Next moves the viewer away before the file changes.
    const QString next = addPicture(QStringLiteral("g.png"), Qt::blue);
    openPage();
    // With no answers given, BoxWatch answers every box with 1.
    BoxWatch boxes;
    ViewImageWidget *viewer = m_page->viewer();
    SelectImageWidget *grid = m_page->grid();
    m_page->showFile(path);
    const QImage before = shownPicture(path);
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(viewer->image(), before), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(thumbnail(grid, path), before), 20000);
    // Kept to prove that the later picture and thumbnail are new ones, not the old ones still
    // shown.
    const QImage shownBefore = viewer->image();
    const QImage thumbnailBefore = thumbnail(grid, path);
    // Warnings seen so far, so that only those raised by the change are counted.
    const int warnings = boxes.texts.size();
    // The viewer shows g.png while f.jpg changes, so the change must be picked up while f.jpg is
    // not shown.
    emit button(ViewImageBar::Next)->clicked();
    QCOMPARE(viewer->path(), next);
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(viewer->image(), filled(QSize(320, 240), Qt::blue)), 20000);

    if (replacement.isEmpty()) {
        QVERIFY(QFile::remove(path));
    } else {
        QVERIFY(TestPictureFiles::rewriteFile(
                path, fileBytes(TestEnvironment::dataPath(replacement)), how));
        // The sizes are equal exactly in the rows tagged "same size", so those rows do change the
        // file in a way its size cannot reveal.
        QCOMPARE(QFileInfo(path).size() == QFileInfo(TestEnvironment::dataPath(original)).size(),
                 QByteArray(QTest::currentDataTag()).contains("same size"));
    }
    const QImage now = shownPicture(path);

    // The grid lists the folder again and reads the file's thumbnail again.
    if (replacement.isEmpty()) {
        // A deleted file leaves the grid's list.
        QTRY_VERIFY_WITH_TIMEOUT(!grid->paths().contains(path), 10000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(thumbnail(grid, path) != thumbnailBefore &&
                                         looksLike(thumbnail(grid, path), now),
                                 10000);
    }
    // Back in the viewer the file shows as it is now, with the warning when it is damaged.
    emit button(ViewImageBar::Previous)->clicked();
    QCOMPARE(viewer->path(), path);
    if (replacement.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(viewer->isErrorShown(), 20000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(viewer->image() != shownBefore && looksLike(viewer->image(), now),
                                 20000);
    }
    // Only a damaged replacement adds one warning.
    QTRY_COMPARE(boxes.texts.size(), warnings + (damaged ? 1 : 0));
    if (damaged)
        QVERIFY(boxes.texts.last().endsWith(QDir::toNativeSeparators(path)));
    // At no point were two boxes up at once.
    QVERIFY(boxes.mostAtOnce <= 1);
}

void TestLibraryPage::fileWrittenWhileTheGridShowsIt_data()
{
    // The fixtures written over the file one after the other, and how.
    QTest::addColumn<QStringList>("writes");
    // One Rewrite way per write, matched by index.
    QTest::addColumn<QList<TestPictureFiles::Rewrite>>("hows");

    using TestPictureFiles::Rewrite;
    // The folder tells of no write into a file already there.
    QTest::newRow("written in place")
            << QStringList{"orientation-1.jpg"} << QList<Rewrite>{Rewrite::InPlace};
    QTest::newRow("written in place, same size and time")
            << QStringList{"corrupt-data.jpg"} << QList<Rewrite>{Rewrite::InPlaceTimeKept};
    // The new file under the name is watched as the old one was.
    QTest::newRow("replaced with size and time kept, then written in place")
            << QStringList{"corrupt-data.jpg", "orientation-1.jpg"}
            << QList<Rewrite>{Rewrite::ReplacedTimeKept, Rewrite::InPlace};
}

void TestLibraryPage::fileWrittenWhileTheGridShowsIt()
{
    QFETCH(QStringList, writes);
    QFETCH(QList<TestPictureFiles::Rewrite>, hows);

    const QString path = addFile(QStringLiteral("f.jpg"), QStringLiteral("sample.jpg"));
    addPicture(QStringLiteral("g.png"), Qt::blue);
    // The library is set before the window is shown, so the grid is what opens.
    m_page->setLibraryDir(m_folder->path());
    openPage();
    SelectImageWidget *grid = m_page->grid();
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(thumbnail(grid, path), shownPicture(path)), 20000);

    for (int step = 0; step < writes.size(); ++step) {
        // Taken before each write, so every write must bring a new thumbnail.
        const QImage thumbnailBefore = thumbnail(grid, path);
        QVERIFY(TestPictureFiles::rewriteFile(
                path, fileBytes(TestEnvironment::dataPath(writes.at(step))), hows.at(step)));
        const QImage now = shownPicture(path);
        QTRY_VERIFY_WITH_TIMEOUT(thumbnail(grid, path) != thumbnailBefore &&
                                         looksLike(thumbnail(grid, path), now),
                                 10000);
        // Writing into the file neither hides the grid nor opens the viewer.
        QVERIFY(grid->isVisible());
        QVERIFY(!m_page->isViewerShown());
    }
    settleForScreenshot();
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The tag becomes the file name: "written in place, same size and time" gives
    // "library-grid-written-in-place-same-size-and-time".
    saveScreenshot(m_window->grab().toImage(),
                   QStringLiteral("library-grid-") +
                           tag.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts)
                                   .join(QLatin1Char('-')));
}

void TestLibraryPage::handOversTellOfDamageOneBoxAtATime_data()
{
    QTest::addColumn<QStringList>("handOvers");
    // Whether they come while the warning about f.jpg is up.
    QTest::addColumn<bool>("whileUp");
    // The files told of, in order.
    QTest::addColumn<QStringList>("told");

    const QString f = QStringLiteral("f.jpg");
    // Showing f.jpg again raises no second warning. Of two damaged files handed over while the
    // warning is up, only the later, i.jpg, is told of, since h.jpg was replaced before it could
    // show.
    QTest::newRow("the file shown, twice") << QStringList{f, f} << false << QStringList{f};
    QTest::newRow("the file shown, twice, while up") << QStringList{f, f} << true << QStringList{f};
    QTest::newRow("two damaged files while up")
            << QStringList{"b/h.jpg", "b/i.jpg"} << true << QStringList{f, "b/i.jpg"};
    QTest::newRow("a damaged file, then a whole one, while up")
            << QStringList{"b/h.jpg", "b/w.png"} << true << QStringList{f};
    QTest::newRow("a damaged file, then back, while up")
            << QStringList{"b/h.jpg", f} << true << QStringList{f};
}

void TestLibraryPage::handOversTellOfDamageOneBoxAtATime()
{
    QFETCH(QStringList, handOvers);
    QFETCH(bool, whileUp);
    QFETCH(QStringList, told);

    openPage();
    addHandOverFiles();
    // A failed QVERIFY inside the helper returns only from the helper, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    BoxWatch boxes;
    bool handedOver = false;
    // The context for the queued hand-overs. It lives to the end of the test, and once it is
    // destroyed, pending hand-overs are dropped.
    QObject turns;
    if (whileUp) {
        // The warning stays up until all have come.
        boxes.shown = [&] {
            if (boxes.texts.size() == 1)
                handOverInTurns(&turns, handOvers, &handedOver);
        };
        // Every box stays up while hand-overs remain.
        boxes.hold = [&] {
            return !handedOver;
        };
    }

    // Boxes that wait come up within this one.
    handOver(QStringLiteral("f.jpg"));
    QTRY_VERIFY(!boxes.texts.isEmpty());
    if (!whileUp) {
        // Without whileUp, the hand-overs start only after the warning has been answered.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        handOverInTurns(&turns, handOvers, &handedOver);
    }
    QTRY_VERIFY(handedOver);
    // Pictures handed over while the warning was up show once it has closed.
    QTRY_COMPARE(m_page->viewer()->path(), handOverPath(handOvers.last()));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCoreApplication::processEvents();

    QStringList expected;
    for (const QString &name : qAsConst(told)) {
        expected << QStringLiteral("The file is damaged or incomplete. Only the part that could "
                                   "be read is shown: ") +
                            QDir::toNativeSeparators(handOverPath(name));
    }
    QCOMPARE(boxes.texts, expected);
    // Exactly one box at a time: at least one came up, and never two together.
    QCOMPARE(boxes.mostAtOnce, 1);
    QCOMPARE(m_page->viewer()->path(), handOverPath(handOvers.last()));
}

void TestLibraryPage::handOverWhileTheRotateQuestionIsUp_data()
{
    QTest::addColumn<QStringList>("handOvers");
    // The previous, next and rotate buttons' states for the last file handed over.
    QTest::addColumn<QList<bool>>("buttons");
    QTest::addColumn<bool>("lastToldOf");

    const QString f = QStringLiteral("f.jpg");
    // In folder b, g.png is first (no Previous) and a PNG (no rotate). h.jpg has neighbours and is
    // a JPEG. f.jpg sits between a.png and z.png.
    QTest::newRow("a whole file") << QStringList{"b/g.png"} << QList<bool>{false, true, false}
                                  << false;
    QTest::newRow("a damaged file")
            << QStringList{"b/h.jpg"} << QList<bool>{true, true, true} << true;
    QTest::newRow("another file, then back")
            << QStringList{"b/g.png", f} << QList<bool>{true, true, true} << false;
}

void TestLibraryPage::handOverWhileTheRotateQuestionIsUp()
{
    QFETCH(QStringList, handOvers);
    QFETCH(QList<bool>, buttons);
    QFETCH(bool, lastToldOf);

    openPage();
    addHandOverFiles();
    if (QTest::currentTestFailed())
        return;
    // The file being turned, f.jpg, which is damaged, so the turn is asked about.
    const QString rotated = handOverPath(QStringLiteral("f.jpg"));
    const QImage before = shownPicture(rotated);
    // The warning about f.jpg, then the question before its turn, answered Rotate.
    BoxWatch boxes({1, 2});
    handOver(QStringLiteral("f.jpg"));
    QTRY_COMPARE(boxes.texts.size(), 1);
    // The warning is gone before the turn is started.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    bool handedOver = false;
    QObject turns;
    // The hand-overs start when the second box, the rotate question, comes up; hold keeps it up
    // until all have run.
    boxes.shown = [&] {
        if (boxes.texts.size() == 2)
            handOverInTurns(&turns, handOvers, &handedOver);
    };
    boxes.hold = [&] {
        return !handedOver;
    };

    ImageManager *manager = m_page->findChild<ImageManager *>();
    QSignalSpy loaded(manager, &ImageManager::imageLoaded);
    emit button(ViewImageBar::RotateRight)->clicked();
    // The click returns only once the question is answered, and the question was held up until
    // every hand-over ran, so handedOver is already set.
    QVERIFY(handedOver);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The turn ends on the file it was asked for.
    const QImage turned = turnedRight(before, 1);
    // The turn is written to f.jpg, not to the file shown by then.
    QVERIFY(looksLike(shownPicture(rotated), turned));
    // The viewer shows the file handed over last, in its own place with its own buttons.
    const QString last = handOverPath(handOvers.last());
    ViewImageWidget *viewer = m_page->viewer();
    // It waited for the question to close.
    QTRY_COMPARE(viewer->path(), last);
    QCOMPARE(m_page->carousel()->currentFilePath(), last);
    QCOMPARE(m_page->viewBar()->titleLabel()->text(), QFileInfo(last).completeBaseName());
    QCOMPARE(button(ViewImageBar::Previous)->isEnabled(), buttons.at(0));
    QCOMPARE(button(ViewImageBar::Next)->isEnabled(), buttons.at(1));
    QCOMPARE(button(ViewImageBar::RotateRight)->isEnabled(), buttons.at(2));
    QTRY_VERIFY_WITH_TIMEOUT(looksLike(viewer->image(), shownPicture(last)), 20000);
    // Only a damaged file is told of, once the question has gone, and never the turned one, also
    // once it has been read again.
    const auto readAgain = [&loaded, &rotated] {
        // Looks for an imageLoaded whose second argument is f.jpg's path: the turned file read
        // again, which must raise no warning.
        return std::any_of(loaded.cbegin(), loaded.cend(), [&rotated](const QList<QVariant> &load) {
            return load.at(1).toString() == rotated;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(readAgain(), 20000);
    QCoreApplication::processEvents();
    // The warning and the question, plus one more box only when the last file is damaged.
    QTRY_COMPARE(boxes.texts.size(), lastToldOf ? 3 : 2);
    if (lastToldOf)
        QVERIFY(boxes.texts.last().endsWith(QDir::toNativeSeparators(last)));
    QCOMPARE(boxes.mostAtOnce, 1);
}

void TestLibraryPage::handOverWhileTheDeleteQuestionIsUp_data()
{
    QTest::addColumn<QString>("handedOver");
    // What the viewer shows once the question has gone, and the files it then steps through.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("stepping");

    // a.png and c.png remain after b.png is removed.
    const QStringList rest = {QStringLiteral("a.png"), QStringLiteral("c.png")};
    QTest::newRow("a file of the same folder") << "a.png"
                                               << "a.png" << rest;
    QTest::newRow("a file of another folder")
            << "sub/g.png"
            << "sub/g.png" << QStringList{QStringLiteral("sub/g.png"), QStringLiteral("sub/h.png")};
    // Gone by the time it would show: the viewer goes on as after any removal.
    QTest::newRow("the file asked about") << "b.png"
                                          << "c.png" << rest;
}

void TestLibraryPage::handOverWhileTheDeleteQuestionIsUp()
{
    QFETCH(QString, handedOver);
    QFETCH(QString, shown);
    QFETCH(QStringList, stepping);

    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("sub")));
    const QStringList names = {"a.png", "b.png", "c.png", "sub/g.png", "sub/h.png"};
    for (const QString &name : names)
        addPicture(name, Qt::darkCyan);
    openPage();
    // b.png sits in the middle of a, b, c.
    const QString removed = m_folder->filePath(QStringLiteral("b.png"));
    m_page->showFile(removed);
    // Passes hand-overs to the page as the main window does; the connection ends with the page.
    connect(Application::instance(), &Application::openGallery, m_page, &LibraryPage::showFile);

    // The second start hands its picture over while the user is asked, who then answers Yes.
    BoxWatch boxes({removeAnswerYes});
    boxes.shown = [&] {
        handOver(handedOver);
    };
    pressKey(Qt::Key_Delete);
    // Delete returns only after the question was answered, with its one text recorded.
    QCOMPARE(boxes.texts.size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The file asked about is the one removed; the picture handed over then shows, in its
    // folder's stepping list.
    QVERIFY(!QFileInfo::exists(removed));
    QVERIFY(QFileInfo::exists(trashedFile(QStringLiteral("b.png"))));
    QTRY_COMPARE(m_page->viewer()->path(), handOverPath(shown));
    QCOMPARE(m_page->carousel()->currentFilePath(), handOverPath(shown));
    QStringList expected;
    for (const QString &name : qAsConst(stepping))
        expected << QFileInfo(name).fileName();
    QCOMPARE(m_page->carousel()->files(), expected);
    QVERIFY(!m_page->grid()->paths().contains(removed));
    // Removes the trash entry and its record, so a later b.png trashed gets the same name.
    QVERIFY(removeTrashed(QStringLiteral("b.png")));
}

void TestLibraryPage::deletingInTheViewer_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("next");

    const QStringList three = {QStringLiteral("a.png"), QStringLiteral("b.png"),
                               QStringLiteral("c.png")};
    // Deleting the middle file moves on to the next; deleting the last goes back to the previous;
    // deleting the only file leaves nothing.
    QTest::newRow("middle") << three << QStringLiteral("b.png") << QStringLiteral("c.png");
    QTest::newRow("last") << three << QStringLiteral("c.png") << QStringLiteral("b.png");
    QTest::newRow("only") << QStringList{QStringLiteral("only.png")} << QStringLiteral("only.png")
                          << QString();
}

void TestLibraryPage::deletingInTheViewer()
{
    QFETCH(QStringList, names);
    QFETCH(QString, shown);
    QFETCH(QString, next);

    for (const QString &name : names)
        addPicture(name, Qt::darkYellow);
    openPage();
    const QString removed = m_folder->filePath(shown);
    m_page->showFile(removed);
    // Accepts the removal question when it comes up.
    answerWhenShown(QStringLiteral("OrbMessageBox"), removeAnswerYes);
    pressKey(Qt::Key_Delete);

    QVERIFY(!QFileInfo::exists(removed));
    QVERIFY(QFileInfo::exists(trashedFile(shown)));
    QVERIFY(!m_page->grid()->paths().contains(removed));
    if (next.isEmpty()) {
        // Nothing is left to show: the viewer gives way to the empty grid.
        QVERIFY(!m_page->isViewerShown());
        QVERIFY(m_page->grid()->isEmptyStateShown());
    } else {
        QVERIFY(m_page->isViewerShown());
        QCOMPARE(m_page->viewer()->path(), m_folder->filePath(next));
    }
    // Takes the moved file out of the trash again.
    QVERIFY(QFile::remove(trashedFile(shown)));
}

void TestLibraryPage::leavingAndEditing()
{
    const QString path = addPicture(QStringLiteral("a.png"), Qt::red);
    addPicture(QStringLiteral("b.png"), Qt::blue);
    openPage();
    QSignalSpy finished(m_page, &LibraryPage::finished);
    m_page->showFile(path);
    // Next moves to b.png, so Edit must pass the file shown, not the one first opened.
    emit button(ViewImageBar::Next)->clicked();
    emit button(ViewImageBar::Edit)->clicked();
    QCOMPARE(finished.count(), 1);
    // finished carries the path of the file to edit.
    QCOMPARE(finished.takeFirst().first().toString(), m_folder->filePath(QStringLiteral("b.png")));

    // Back leaves the library from the viewer as from the grid.
    emit m_page->selectBar()->backButton()->clicked();
    QCOMPARE(finished.count(), 1);
    // Back carries an empty string, which means leaving without a file.
    QCOMPARE(finished.takeFirst().first().toString(), QString());
    QVERIFY(!m_page->isViewerShown());

    // A click beside the picture closes the viewer.
    m_page->showFile(path);
    ViewImageWidget *viewer = m_page->viewer();
    QTRY_VERIFY(!viewer->image().isNull());
    // A click near the viewport's corner, beside the picture.
    QTest::mouseClick(viewer->view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!m_page->isViewerShown());
}

// The library as a user meets it in the program's main window: a picture handed over at start
// opens over the blurred grid; keys and the wheel step; a phone photo turns right; animations
// play; closing, filtering and deleting in the grid; and Edit.
void TestLibraryPage::browsingAFolder()
{
    // The page inside the main window replaces the test's own for this test; m_window from init is
    // still deleted in cleanup.
    Ui::instance()->initMainWindow();
    auto *main = qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
    QVERIFY(main);
    m_page = main->libraryPage();
    addPicture(QStringLiteral("a.png"), Qt::red);
    // In name order: a, b, cat, d, e, wildcat.
    const QString b = addFile(QStringLiteral("b.jpg"), QStringLiteral("orientation-6.jpg"));
    const QString cat = addPicture(QStringLiteral("cat.png"), Qt::gray);
    addFile(QStringLiteral("d.gif"), QStringLiteral("animation-100-200-300.gif"));
    addFile(QStringLiteral("e.webp"), QStringLiteral("animation-100-200-300.webp"));
    addPicture(QStringLiteral("wildcat.png"), Qt::darkGray);
    ViewImageWidget *viewer = m_page->viewer();
    QSignalSpy finished(m_page, &LibraryPage::finished);

    // As the program starts with a picture on its command line.
    emit Application::instance()->openGallery(b);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QCOMPARE(main->pages()->currentWidget(), m_page);
    QVERIFY(m_page->isViewerShown());
    // Once the window has settled, the page holds the keyboard for the viewer's keys.
    QTRY_COMPARE(main->focusWidget(), m_page);
    QTRY_VERIFY(looksLike(viewer->image(), shownPicture(b)));
    QTRY_VERIFY(m_page->overlay()->grabCount() > 0);
    settleForScreenshot();
    saveScreenshot(main->grab().toImage(), QStringLiteral("library-viewer"));

    // Rotate right turns the shown picture a quarter clockwise.
    const QImage upright = viewer->image();
    pressKey(Qt::Key_Right, Qt::ControlModifier);
    QTRY_VERIFY(looksLike(viewer->image(), turnedRight(upright, 1)));

    // Right and the wheel step; the GIF and the WebP play.
    pressKey(Qt::Key_Right);
    QCOMPARE(viewer->path(), cat);
    QTRY_VERIFY(!viewer->view()->isIdleTimerActive());
    for (const QString &animated : {QStringLiteral("d.gif"), QStringLiteral("e.webp")}) {
        // Each notch toward the user steps on: cat.png to d.gif, then to e.webp.
        sendWheel(viewer, -120);
        QCOMPARE(viewer->path(), m_folder->filePath(animated));
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->image().isNull(), 10000);
        const QImage first = viewer->image();
        // The picture must change within 2 s, which shows the animation advancing.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->image() != first, 2000);
        saveScreenshot(main->grab().toImage(),
                       QStringLiteral("library-viewer-") + QFileInfo(animated).suffix());
    }

    // Close shows the grid; "cat" filters it; Delete moves the current picture to the trash.
    emit button(ViewImageBar::Close)->clicked();
    QVERIFY(!m_page->isViewerShown());
    QTRY_VERIFY(m_page->grid()->isVisible());
    settleForScreenshot();
    saveScreenshot(main->grab().toImage(), QStringLiteral("library-grid"));
    QTest::keyClicks(m_page->selectBar()->searchField(), QStringLiteral("cat"));
    // Only cat.png and wildcat.png have "cat" in their base names.
    QCOMPARE(m_page->grid()->shownCount(), 2);
    ListView *list = m_page->grid()->listView();
    list->setFocus();
    // The first row is cat.png, which Delete then moves to the trash once the question is answered
    // yes.
    list->setCurrentIndex(list->model()->index(0, 0));
    answerWhenShown(QStringLiteral("OrbMessageBox"), removeAnswerYes);
    pressKey(Qt::Key_Delete);
    QVERIFY(QFileInfo::exists(trashedFile(QStringLiteral("cat.png"))));
    QCOMPARE(m_page->grid()->shownCount(), 1);

    // Enter opens the picture left; Edit hands it to the editor.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_page->isViewerShown());
    emit button(ViewImageBar::Edit)->clicked();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toString(),
             m_folder->filePath(QStringLiteral("wildcat.png")));
    // After finished, the main window switches to its editor page.
    QTRY_COMPARE(main->pages()->currentWidget(), static_cast<QWidget *>(main->editorPage()));
    // Takes the trashed cat.png out of the trash again.
    QVERIFY(QFile::remove(trashedFile(QStringLiteral("cat.png"))));
    delete OrbUi::instance();
}

// The program's application, so its controller asks the real questions and its main window runs.
LUMOGRAPH_TEST_MAIN_APP(TestLibraryPage, Application)
#include "tst_librarypage.moc"
