/*
 * Tests the main window: its default placement from a screen's available area, which stacked page
 * shows as the application and pages emit signals, the title bar buttons, maintenance mode, the
 * one-time engine failure report, themed screenshots, and the File and paste keys on the home and
 * library pages. Each case gets a fresh temporary directory with an ini settings file, installed
 * by init before any window exists. cleanup deletes the UI controller, so the next call to
 * window() builds a new window. Navigation is driven by emitting signals directly. Dialogs the
 * keys open are caught by a polling timer or answered by the support helpers.
 */
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "dialogs/newimagedialog.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "library/homepage.h"
#include "library/librarypage.h"
#include "library/listview.h"
#include "library/mainhomewidget.h"
#include "library/recentsmodel.h"
#include "library/selectimagewidget.h"
#include "library/viewimagebar.h"
#include "orbsettings.h"
#include "service/servicemodewindow.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/foreignpicture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "widgets/orbbutton.h"
#include "windows/orbdialog.h"
#include "windows/orbtitlebar.h"

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once; init and cleanup run around every case, including each data row.
    void initTestCase();
    void init();
    void cleanup();

    void defaultPlacement_data();
    void defaultPlacement();
    void opensOnTheSavedScreenOrThePrimary_data();
    void opensOnTheSavedScreenOrThePrimary();
    void pagesFollowTheApplication();
    void libraryReturnsToThePageBeforeIt_data();
    void libraryReturnsToThePageBeforeIt();
    void titleBarButtons();
    void maintenanceModeShowsTheServiceButton();
    void failedEngineSetUpIsReportedOnce();
    void screenshots();
    void fileHotkeysOnHomeAndLibrary_data();
    void fileHotkeysOnHomeAndLibrary();
    void pasteKeyJudgesAnotherProgramsPictureByItsHeader_data();
    void pasteKeyJudgesAnotherProgramsPictureByItsHeader();
    // Qt Test calls the slots in the order they are declared, so this case runs after the others,
    // which check that no document exists.
    void editOpensThePictureInTheEditor();

private:
    // Builds the main window on the current controller; qobject_cast yields null if that window is
    // not a MainWindow.
    MainWindow *window();
    // The user's own bindings: New moved to Ctrl+Alt+N.
    void useReboundHotkeys();
    // The File command the key started on the target ("new" or "open", each closed at once).
    QString pressKey(QWidget *target, int key, int modifiers);

    // Replaced in each init; assigning the new pointer deletes the previous directory and its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Reads and writes lumograph.ini inside m_dir; useReboundHotkeys swaps in a SettingsProvider
    // on the same file.
    std::unique_ptr<OrbSettings> m_settings;
};

MainWindow *TestMainWindow::window()
{
    Ui::instance()->initMainWindow();
    return qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
}

void TestMainWindow::initTestCase()
{
    // Supplies the "1.5.0" that the window title is expected to end with.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
}

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    // Installed before any window is built, so the window reads lastScreen and hotkeys from this
    // file.
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestMainWindow::cleanup()
{
    // Every case starts with a new controller and window.
    delete OrbUi::instance();
    // The application lets go of the settings before the object is destroyed, so it never points
    // at a deleted object.
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

void TestMainWindow::defaultPlacement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximized");

    // The rows expect a 1400 x 865 window centred in the available area, e.g. x = (1920 - 1400) /
    // 2 = 260 and y = (1040 - 865) / 2 = 87.5, rounded down to 87.
    QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << 600 << QRect(260, 87, 1400, 865)
                                 << false;
    // A minimum of 950 raises the height to 950, and y becomes (1040 - 950) / 2 = 45.
    QTest::newRow("1920 x 1040, taller minimum")
            << QRect(0, 0, 1920, 1040) << 950 << QRect(260, 45, 1400, 950) << false;
    // Width exactly 1400 leaves x at 0, and y = (900 - 865) / 2 = 17.
    QTest::newRow("1400 x 900: exactly wide enough")
            << QRect(0, 0, 1400, 900) << 600 << QRect(0, 17, 1400, 865) << false;
    // The height shrinks to 700 - 10 = 690, leaving a 5 px margin above.
    QTest::newRow("1400 x 700: 10 px under the height")
            << QRect(0, 0, 1400, 700) << 600 << QRect(0, 5, 1400, 690) << false;
    // An area narrower than 1400 gives the whole area inset by 10 px on every side, with the
    // window maximised.
    QTest::newRow("1366 x 728: maximised")
            << QRect(0, 0, 1366, 728) << 600 << QRect(10, 10, 1346, 708) << true;
    // The screen origin is added: x = 1920 + 260 = 2180, y = 40 + 87 = 127.
    QTest::newRow("second screen, task bar on top")
            << QRect(1920, 40, 1920, 1040) << 600 << QRect(2180, 127, 1400, 865) << false;
    QTest::newRow("second small screen")
            << QRect(1920, 0, 1280, 1024) << 600 << QRect(1930, 10, 1260, 1004) << true;
}

void TestMainWindow::defaultPlacement()
{
    QFETCH(QRect, available);
    QFETCH(int, minimumHeight);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximized);

    // A static function of the area and minimum height, so it is checked without building a
    // window.
    const MainWindow::Placement placement = MainWindow::defaultPlacement(available, minimumHeight);
    QCOMPARE(placement.geometry, geometry);
    QCOMPARE(placement.maximized, maximized);
}

void TestMainWindow::opensOnTheSavedScreenOrThePrimary_data()
{
    // A QVariant column, so a row can hold no value, an int or a string.
    QTest::addColumn<QVariant>("lastScreen");

    QTest::newRow("nothing saved") << QVariant();
    QTest::newRow("the primary") << QVariant(0);
    QTest::newRow("a screen that was removed") << QVariant(5);
    QTest::newRow("negative") << QVariant(-3);
    QTest::newRow("garbage") << QVariant(QStringLiteral("left"));
}

void TestMainWindow::opensOnTheSavedScreenOrThePrimary()
{
    QFETCH(QVariant, lastScreen);
    // The key is written only for valid rows, so "nothing saved" leaves it absent from the file.
    if (lastScreen.isValid())
        m_settings->setValue(QStringLiteral("lastScreen"), lastScreen);

    MainWindow *main = window();
    QVERIFY(main);
    // Every row, including the valid index 0, expects the placement on the primary screen, using
    // the window's own minimum height.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const MainWindow::Placement expected =
            MainWindow::defaultPlacement(available, main->minimumSizeHint().height());
    QCOMPARE(main->geometry(), expected.geometry);
    QCOMPARE(main->isMaximized(), expected.maximized);
}

void TestMainWindow::pagesFollowTheApplication()
{
    MainWindow *main = window();
    Application *application = Application::instance();
    QStackedWidget *pages = main->pages();
    const QString product = QStringLiteral("Marlow Lumograph 1.5.0");

    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->widget(0), main->homePage());
    QCOMPARE(pages->widget(1), main->editorPage());
    QCOMPARE(pages->widget(2), main->libraryPage());
    QCOMPARE(pages->currentWidget(), main->homePage());
    QCOMPARE(main->windowTitle(), product);
    QCOMPARE(main->titleBar()->titleLabel()->text(), product);

    // The footer's library button does nothing without a picture.
    QVERIFY(!application->document());
    // With no document, the footer's library request leaves home showing.
    emit main->editorPage()->libraryChanged();
    QCOMPARE(pages->currentWidget(), main->homePage());

    // A name taken while another page shows appears once the editor does.
    emit application->projectCreated(m_dir->filePath(QStringLiteral("first.png")));
    QCOMPARE(main->windowTitle(), product);
    // fileChanged switches to the editor, which then shows the base name of the remembered path.
    emit application->fileChanged(m_dir->filePath(QStringLiteral("first.png")));
    QCOMPARE(pages->currentWidget(), main->editorPage());
    QCOMPARE(main->windowTitle(), product + QStringLiteral(" - first.png"));
    // Only the file name of the saved path reaches the title label, not its folder.
    emit application->projectSaved(QStringLiteral("/elsewhere/Saved as.jpg"));
    QCOMPARE(main->titleBar()->titleLabel()->text(), product + QStringLiteral(" - Saved as.jpg"));

    // A picture handed over by a second start shows in the library's viewer.
    const QString picture = m_dir->filePath(QStringLiteral("a.png"));
    // A real file is written because the library's viewer is expected to show it.
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    QVERIFY(pixels.save(picture));
    emit application->openGallery(picture);
    QCOMPARE(pages->currentWidget(), main->libraryPage());
    // On the library page the title drops the file name again.
    QCOMPARE(main->windowTitle(), product);
    QVERIFY(main->libraryPage()->isViewerShown());
}

// Last: the application keeps its one document for good, bound to this window's canvas.
void TestMainWindow::editOpensThePictureInTheEditor()
{
    MainWindow *main = window();
    Application *application = Application::instance();
    QStackedWidget *pages = main->pages();
    const QString picture = m_dir->filePath(QStringLiteral("b.png"));
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    QVERIFY(pixels.save(picture));

    // The picture is first shown in the library's viewer, whose Edit button is then clicked by
    // emitting clicked().
    emit application->openGallery(picture);
    QVERIFY(main->libraryPage()->isViewerShown());
    emit main->libraryPage()->viewBar()->button(ViewImageBar::Edit)->clicked();
    // QTRY_COMPARE keeps processing events until the editor shows, so the switch may happen after
    // the click returns; the cast gives both sides the same pointer type.
    QTRY_COMPARE(pages->currentWidget(), static_cast<QWidget *>(main->editorPage()));
    QVERIFY(application->document());
    QCOMPARE(application->document()->filePath(), picture);

    // With a picture, the footer's library button shows its folder with the picture selected.
    emit main->editorPage()->libraryChanged();
    QCOMPARE(pages->currentWidget(), main->libraryPage());
    // The grid's current index has the picture's full path as its display data.
    QCOMPARE(main->libraryPage()->grid()->listView()->currentIndex().data().toString(), picture);
}

void TestMainWindow::libraryReturnsToThePageBeforeIt_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::newRow("from home") << false;
    QTest::newRow("from the editor") << true;
}

void TestMainWindow::libraryReturnsToThePageBeforeIt()
{
    QFETCH(bool, fromEditor);
    MainWindow *main = window();
    QStackedWidget *pages = main->pages();
    if (fromEditor)
        emit Application::instance()->fileChanged(QString());
    QWidget *before = pages->currentWidget();
    QCOMPARE(before, fromEditor ? static_cast<QWidget *>(main->editorPage()) : main->homePage());

    // The home page's signal is emitted even when the editor shows; in both rows it opens the
    // library.
    emit main->homePage()->openGalleryClicked();
    QCOMPARE(pages->currentWidget(), main->libraryPage());
    // Asked again while it shows: the way back stays.
    emit main->homePage()->openGalleryClicked();
    emit main->libraryPage()->finished(QString());
    QCOMPARE(pages->currentWidget(), before);
    // A second finished keeps the earlier page rather than moving elsewhere.
    emit main->libraryPage()->finished(QString());
    QCOMPARE(pages->currentWidget(), before);
}

void TestMainWindow::titleBarButtons()
{
    MainWindow *main = window();
    // The window is shown and exposed first, because isVisible is false for children of a hidden
    // window.
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    QVERIFY(!main->updateButton()->isVisible());
    QVERIFY(main->settingsButton()->isVisible());
    QVERIFY(!main->helpButton()->isVisible());
    QCOMPARE(main->updateButton()->text(), QStringLiteral("Update available"));
    QCOMPARE(main->settingsButton()->toolTip(), QStringLiteral("Application settings ..."));
    QCOMPARE(main->helpButton()->toolTip(), QStringLiteral("Show help ..."));
    for (OrbButton *button :
         {main->updateButton(), main->settingsButton(), main->helpButton(), main->serviceButton()})
        QVERIFY(main->titleBar()->isAncestorOf(button));

    // The update button stays hidden until the application announces an update.
    emit Application::instance()->updateAvailable();
    QVERIFY(main->updateButton()->isVisible());
}

void TestMainWindow::maintenanceModeShowsTheServiceButton()
{
    Ui *ui = Ui::instance();
    // Maintenance mode is forced off before the window is built, so the test starts with the
    // service button hidden.
    ui->setMaintenanceModeState(false);
    MainWindow *main = window();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(!main->serviceButton()->isVisible());
    QVERIFY(main->findChildren<ServiceModeWindow *>().isEmpty());

    // Turning the mode on both shows the button and opens exactly one ServiceModeWindow as a child
    // of the main window.
    ui->setMaintenanceModeState(true);
    QVERIFY(main->serviceButton()->isVisible());
    const QList<ServiceModeWindow *> opened = main->findChildren<ServiceModeWindow *>();
    QCOMPARE(opened.size(), 1);
    // QTRY_VERIFY waits while events are processed, so the service window may appear after the
    // call returns.
    QTRY_VERIFY(opened.first()->isVisible());

    // Off hides only the button; the window stays open.
    ui->setMaintenanceModeState(false);
    QVERIFY(!main->serviceButton()->isVisible());
    QVERIFY(opened.first()->isVisible());
    // The service window is closed here, because turning the mode off leaves it open.
    opened.first()->close();
}

void TestMainWindow::failedEngineSetUpIsReportedOnce()
{
    // The failure is forced only while this context is created; the flag is cleared at once, so
    // later contexts set up normally.
    OpenGLContext::setSetupFailureForTesting(true);
    QVERIFY(Application::instance()->createOpenGLContext());
    OpenGLContext::setSetupFailureForTesting(false);
    QVERIFY(Application::instance()->openGLContext()->hasError());

    int shown = 0;
    QString text;
    // The first message box shown is answered with 0, and each call counts it and gathers its
    // label texts.
    answerWhenShown(QStringLiteral("OrbMessageBox"), 0, [&](OrbDialog *dialog) {
        ++shown;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            text += label->text();
    });
    // Building the window is what reports the failed set-up; the count of 1 shows it is reported
    // once.
    QVERIFY(window());
    QCOMPARE(shown, 1);
    QVERIFY2(text.contains(QStringLiteral("OpenGL version 1.2 is not supported")),
             qPrintable(text));

    // A new context is created without an error, so later cases get a working one.
    QVERIFY(Application::instance()->createOpenGLContext());
    QVERIFY(!Application::instance()->openGLContext()->hasError());
}

void TestMainWindow::screenshots()
{
    RecentsModel *recents = Application::instance()->recentsModel();
    // The recents list is emptied before and after, so the screenshots show only these three
    // files.
    recents->clear(false);
    const QStringList names{QStringLiteral("Harbour at dawn.jpg"), QStringLiteral("scan-0042.png"),
                            QStringLiteral("A rather long name of a picture from the trip.png")};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = m_dir->filePath(names.at(i));
        QImage image(800, 600, QImage::Format_RGB32);
        // The hues are 30, 130 and 230, so each file gets a different colour.
        image.fill(QColor::fromHsv(30 + i * 100, 150, 210));
        QVERIFY(image.save(path));
        recents->addFile(path, false);
    }
    Ui::instance()->setMaintenanceModeState(false);
    // A new window is built for each theme, after the style is set.
    for (const QString &theme : {QStringLiteral("DarkStyle"), QStringLiteral("LightStyle")}) {
        styleManager()->setCurrentStyle(theme);
        MainWindow *main = window();
        main->resize(1400, 865);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Pending events, such as layout and paint, are handled before the window is grabbed.
        QCoreApplication::processEvents();
        saveScreenshot(main->grab().toImage(), QStringLiteral("mainwindow-") + theme);
        // The window is dropped together with its controller, and the settings are installed
        // again, as init does, before the next window is built.
        delete OrbUi::instance();
        OrbApplication::instance()->setSettings(m_settings.get());
    }
    // Leaves the dark style and an empty recents list for the later cases.
    styleManager()->setCurrentStyle(QStringLiteral("DarkStyle"));
    recents->clear(false);
}

void TestMainWindow::useReboundHotkeys()
{
    auto *settings = new SettingsProvider(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                          QSettings::IniFormat);
    // Resetting deletes the OrbSettings made in init; the new provider reads and writes the same
    // ini file.
    m_settings.reset(settings);
    OrbApplication::instance()->setSettings(settings);
    Hotkeys hotkeys = defaultHotkeys();
    // Only the New binding changes; every other command keeps its default keys.
    for (HotKey &hotkey : hotkeys) {
        if (hotkey.id == HotKey::KI_New)
            hotkey.keySequence = QStringLiteral("Ctrl+Alt+N");
    }
    settings->setHotkeys(hotkeys);
    // The library and home paths point inside the temporary directory, so no real folder is
    // touched.
    settings->setLibraryPath(m_dir->path());
    settings->setHomePath(m_dir->filePath(QStringLiteral("new")));
}

QString TestMainWindow::pressKey(QWidget *target, int key, int modifiers)
{
    // Whatever the key opens is seen and closed.
    QString opened;
    // keyClick returns only after any dialog it opens has closed, because a modal dialog runs its
    // own event loop; this 10 ms timer fires inside that loop and closes the dialog.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // A tick with no visible modal does nothing, so the result stays empty when the key opens
        // nothing.
        if (!modal || !modal->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            opened = QStringLiteral("open");
            files->reject();
        } else if (auto *dialog = qobject_cast<NewImageDialog *>(modal)) {
            opened = QStringLiteral("new");
            // A result of 1 closes the new-picture dialog; the file dialog is rejected, and the
            // message box gets 0.
            dialog->done(1);
        } else if (modal->objectName() == QLatin1String("OrbMessageBox")) {
            opened = QStringLiteral("error");
            static_cast<OrbDialog *>(modal)->done(0);
        }
    });
    poll.start(10);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    return opened;
}

void TestMainWindow::fileHotkeysOnHomeAndLibrary_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clipboardPicture");
    QTest::addColumn<QString>("command");

    // The modifiers are kept as ints to fit the data column; pressKey turns them back into flags.
    const int ctrl = Qt::ControlModifier;
    const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("home: New, rebound") << "home" << int(Qt::Key_N) << ctrlAlt << false << "new";
    // After the rebinding, Ctrl+N alone is expected to open nothing.
    QTest::newRow("home: New's former key") << "home" << int(Qt::Key_N) << ctrl << false << "";
    QTest::newRow("home: Open") << "home" << int(Qt::Key_O) << ctrl << false << "open";
    QTest::newRow("home: unbound") << "home" << int(Qt::Key_F9) << 0 << false << "";
    // Without a picture on the clipboard: no question about changes, nothing.
    QTest::newRow("home: paste without a picture")
            << "home" << int(Qt::Key_V) << ctrl << false << "";
    // A picture on the clipboard whose named file wins and is broken: the new picture is tried
    // and refused, and no document is made that would outlive this window.
    QTest::newRow("home: paste a picture") << "home" << int(Qt::Key_V) << ctrl << true << "error";
    QTest::newRow("grid: New, rebound") << "grid" << int(Qt::Key_N) << ctrlAlt << false << "new";
    QTest::newRow("grid: Open") << "grid" << int(Qt::Key_O) << ctrl << false << "open";
    QTest::newRow("grid: paste a picture") << "grid" << int(Qt::Key_V) << ctrl << true << "error";
    QTest::newRow("viewer: New, rebound")
            << "viewer" << int(Qt::Key_N) << ctrlAlt << false << "new";
    QTest::newRow("viewer: Open") << "viewer" << int(Qt::Key_O) << ctrl << false << "open";
}

void TestMainWindow::fileHotkeysOnHomeAndLibrary()
{
    QFETCH(QString, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clipboardPicture);
    QFETCH(QString, command);

    // The hotkeys are rebound before the window is built, so the window takes them from the
    // settings.
    useReboundHotkeys();
    const QString picture = m_dir->filePath(QStringLiteral("c.png"));
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::darkGreen);
    QVERIFY(pixels.save(picture));
    auto *clip = new QMimeData;
    const QString broken = TestEnvironment::dataPath(QStringLiteral("not-a-picture.png"));
    // With a picture, the text is a file URL to a file that is not a picture, alongside image
    // data.
    clip->setText(clipboardPicture ? QUrl::fromLocalFile(broken).toString()
                                   : QStringLiteral("no picture"));
    if (clipboardPicture) {
        clip->setImageData(pixels);
        // The warnings the refused file gives are declared in advance, so they do not fail the
        // case.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Error open file: " + broken));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error ")));
    }
    // The clipboard takes ownership of the mime data, which is why it is created with new and
    // never deleted here.
    QGuiApplication::clipboard()->setMimeData(clip);

    MainWindow *main = window();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QWidget *target = main->homePage();
    // "grid" opens the library from home and sends the key to its list view; "viewer" sends it to
    // the library page while the viewer shows.
    if (page == QLatin1String("grid")) {
        emit main->homePage()->openGalleryClicked();
        target = main->libraryPage()->grid()->listView();
    } else if (page == QLatin1String("viewer")) {
        emit Application::instance()->openGallery(picture);
        QVERIFY(main->libraryPage()->isViewerShown());
        target = main->libraryPage();
    }
    QCOMPARE(main->pages()->currentWidget(), target == main->homePage()
                                                     ? static_cast<QWidget *>(main->homePage())
                                                     : main->libraryPage());
    QCOMPARE(pressKey(target, key, modifiers), command);
    // No case may leave a document behind, because a document made here would outlive this window.
    QVERIFY(!Application::instance()->document());
    QGuiApplication::clipboard()->clear();
}

void TestMainWindow::pasteKeyJudgesAnotherProgramsPictureByItsHeader_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<bool>("onlyDecoded");

    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    // Each kind of clipboard picture is tried on the home page and in the library's viewer.
    for (const char *page : {"home", "viewer"}) {
        // Small enough for the decoder to allocate: 1.1 GB.
        QTest::addRow("%s: declares 17000 x 17000", page)
                << page << TestPictures::pngDeclaring(QSize(17000, 17000)) << false;
        QTest::addRow("%s: empty, the picture only decoded", page)
                << page << TestPictures::encoded(pixels) << true;
    }
}

// The key looks only at what the clipboard offers; the one path that reads the picture judges it
// by its header and tells of the refusal.
void TestMainWindow::pasteKeyJudgesAnotherProgramsPictureByItsHeader()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, encoded);
    QFETCH(bool, onlyDecoded);

    useReboundHotkeys();
    // The payload is offered either as encoded data or, through onlyDecoded, as a picture only
    // decoded.
    ForeignPicture *foreign =
            onlyDecoded ? ForeignPicture::onlyDecoded(encoded) : new ForeignPicture(encoded);
    QGuiApplication::clipboard()->setMimeData(foreign);
    MainWindow *main = window();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QWidget *target = main->homePage();
    if (page == QLatin1String("viewer")) {
        const QString shown = m_dir->filePath(QStringLiteral("shown.png"));
        QImage pixels(8, 8, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        QVERIFY(pixels.save(shown));
        emit Application::instance()->openGallery(shown);
        QVERIFY(main->libraryPage()->isViewerShown());
        target = main->libraryPage();
    }

    // The message box is answered with 1, and its texts are gathered for the comparison below.
    WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

    // No decode is expected in either row: the refusal comes without the picture being decoded.
    QCOMPARE(foreign->decodes(), 0);
    QCOMPARE(answers.texts,
             QStringList(QStringLiteral("Failed to open the picture on the clipboard.")));
    QVERIFY(!Application::instance()->document());
    QGuiApplication::clipboard()->clear();
}

LUMOGRAPH_TEST_MAIN_APP(TestMainWindow, Application)
#include "tst_mainwindow.moc"
