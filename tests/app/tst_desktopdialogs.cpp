// The program's dialogs and questions over its main window under a real window manager, with
// another program beside it and input given as a person gives it.
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/metatypes.h"
#include "app/ui.h"
#include "core/settingsprovider.h"
#include "eventfilters/orbglobalmousewatcher.h"
#include "library/librarypage.h"
#include "library/viewimagewidget.h"
#include "support/otherprogram.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/windowmanager.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"

namespace {

// The settings' folder button.
constexpr int folderSelectorStyle = 1029;

// The modal dialog up now, once the window manager has handed it the keyboard and Qt has learnt
// so.
QWidget *activeDialog()
{
    QWidget *dialog = QApplication::activeModalWidget();
    return dialog && dialog->isVisible() && dialog->isActiveWindow() &&
                           WindowManager::activeWindow() == WindowManager::xid(dialog)
                   ? dialog
                   : nullptr;
}

// Runs look once on the next modal dialog but over that comes up with the keyboard, from the event
// loop that dialog runs in; the dialog may come up from any turn of the loop, later too.
void whenDialogUp(QObject *context, const std::function<void(QWidget *)> &look,
                  const QWidget *over = nullptr)
{
    auto *poll = new QTimer(context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, context, [poll, look, over] {
        QPointer<QWidget> dialog = activeDialog();
        if (!dialog || dialog == over)
            return;
        // Qt asks the manager to activate the dialog once it knows the dialog is mapped, which
        // may be after the manager has given it the keyboard of its own accord. The look starts
        // once the manager has handled that request: handled later, it would take the keyboard
        // back from a program the look brings over the dialog, or bring back a minimised window.
        poll->stop();
        if (!WindowManager::sync() || !dialog) {
            poll->start();
            return;
        }
        poll->deleteLater();
        look(dialog);
    });
    poll->start();
}

// What the window manager made of a dialog, seen while it was up.
struct Seen
{
    bool shown = false;
    quint32 owner = 0;
    QByteArray type;
    QVector<quint32> frame;
    // It came forward with the main window, over the other program, with the keyboard.
    bool forward = false;
    // The managed windows and the active one when it did not.
    QString state;
    bool done = false;
};

} // namespace

class TestDesktopDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dialogStaysOverTheMainWindow_data();
    void dialogStaysOverTheMainWindow();
    void dialogWaitsWhileTheWindowIsMinimised_data();
    void dialogWaitsWhileTheWindowIsMinimised();
    void handOverWaitsForTheSettings();
    void folderChooserGivesTheSettingsBack();
    void informationClosesOnAClickOutside_data();
    void informationClosesOnAClickOutside();

private:
    MainWindow *mainWindow() const;
    // Brings up one of the program's dialogs or questions, by the name of a test row, and
    // returns when it has gone.
    void open(const QString &dialog);
    // Runs while the next dialog is up: the other program takes the keyboard, then the action.
    // The screenshot after it takes the name.
    void watchNextDialog(const QString &action, const QString &name, Seen *seen);

    QTemporaryDir m_dir;
    SettingsProvider *m_settings = nullptr;
    QString m_photo;
    QString m_cutPhoto;
};

void TestDesktopDialogs::initTestCase()
{
    QVERIFY2(WindowManager::waitUntilReady(), "no window manager took the screen");
    QVERIFY(m_dir.isValid());
    registerMetaTypes();
    m_settings = new SettingsProvider(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));
    m_settings->setLibraryPath(folder);
    m_settings->setHomePath(folder);
    // A whole photo, and one cut off after 40 % of its bytes, which the viewer warns of.
    m_photo = QDir(folder).filePath(QStringLiteral("harbour.jpg"));
    QVERIFY(QFile::copy(TestEnvironment::dataPath(QStringLiteral("sample.jpg")), m_photo));
    QFile whole(m_photo);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    m_cutPhoto = QDir(folder).filePath(QStringLiteral("cut.jpg"));
    QFile cut(m_cutPhoto);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    QVERIFY(cut.write(bytes.left(bytes.size() * 2 / 5)) > 0);
    cut.close();
    // As the program's start-up wires a second start.
    connect(Application::instance(), &QtSingleApplication::messageReceived, Application::instance(),
            &Application::handleInstanceMessage);

    Ui::instance()->initMainWindow();
    MainWindow *window = mainWindow();
    QVERIFY(window);
    window->setGeometry(60, 60, 1400, 865);
    QVERIFY(WindowManager::showActive(window));
}

void TestDesktopDialogs::cleanupTestCase()
{
    delete OrbUi::instance();
    OrbApplication::instance()->setSettings(nullptr);
}

MainWindow *TestDesktopDialogs::mainWindow() const
{
    return qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
}

void TestDesktopDialogs::open(const QString &dialog)
{
    Ui *ui = Ui::instance();
    const QMap<QString, std::function<void()>> openers = {
            {"damage",
             [this] {
                 // A new showing of the photo: the viewer warns of its damage again.
                 mainWindow()->findChild<LibraryPage *>()->setLibraryDir(m_dir.path());
                 Application::instance()->handleInstanceMessage(m_cutPhoto);
             }},
            {"overwrite",
             [this, ui] {
                 ui->askOverwriteFile(m_photo);
             }},
            {"quit",
             [ui] {
                 ui->askSaveOnQuit();
             }},
            {"save",
             [ui] {
                 ui->showSaveDialog();
             }},
            {"settings",
             [ui] {
                 ui->showSettings();
             }},
            {"information",
             [this, ui] {
                 ui->showFileInfo(m_photo);
             }},
            {"new",
             [ui] {
                 QImage created;
                 ui->showNewImageDialog(&created);
             }},
    };
    openers.value(dialog)();
}

void TestDesktopDialogs::watchNextDialog(const QString &action, const QString &name, Seen *seen)
{
    whenDialogUp(this, [this, action, name, seen](QWidget *shown) {
        QPointer<QWidget> dialog = shown;
        seen->shown = true;
        MainWindow *main = mainWindow();
        seen->owner = WindowManager::transientFor(WindowManager::xid(dialog));
        seen->type = WindowManager::windowTypes(WindowManager::xid(dialog)).value(0);
        if (QTest::qWaitFor([&] {
                return !WindowManager::frameExtents(WindowManager::xid(dialog)).isEmpty();
            }))
            seen->frame = WindowManager::frameExtents(WindowManager::xid(dialog));

        // Another program comes over the window and the dialog, and takes the keyboard.
        OtherProgram other(dialog->geometry().adjusted(-40, -40, 300, 200));
        const quint32 program = other.window();
        const bool otherFirst = other.activate();
        if (otherFirst) {
            if (action == QLatin1String("click")) {
                RealInput::click(main->mapToGlobal(QPoint(80, main->height() - 80)));
            } else if (action == QLatin1String("title bar")) {
                OrbTitleBar *bar = main->titleBar();
                RealInput::click(bar->mapToGlobal(QPoint(bar->width() / 4, bar->height() / 2)));
            } else {
                RealInput::switchWindow();
            }
            seen->forward = QTest::qWaitFor([&] {
                return dialog &&
                       WindowManager::stackedInOrder(
                               {program, WindowManager::xid(main), WindowManager::xid(dialog)}) &&
                       WindowManager::activeWindow() == WindowManager::xid(dialog);
            });
            saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                           QStringLiteral("desktop-dialog-%1-%2").arg(WindowManager::name(), name));
        }
        if (!seen->forward && dialog) {
            seen->state = QLatin1String(otherFirst ? "" : "the other program got no keyboard; ") +
                          WindowManager::describeStacking(
                                  {{program, QStringLiteral("other")},
                                   {WindowManager::xid(main), QStringLiteral("window")},
                                   {WindowManager::xid(dialog), QStringLiteral("dialog")}});
        }
        if (dialog)
            dialog->close();
        seen->done = true;
    });
}

void TestDesktopDialogs::dialogStaysOverTheMainWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("action");

    QTest::newRow("damage warning, click on the window") << "damage"
                                                         << "click";
    QTest::newRow("damage warning, Alt+Tab") << "damage"
                                             << "Alt+Tab";
    QTest::newRow("overwrite question, click on the title bar") << "overwrite"
                                                                << "title bar";
    QTest::newRow("save before exit, click on the window") << "quit"
                                                           << "click";
    QTest::newRow("save dialog, Alt+Tab") << "save"
                                          << "Alt+Tab";
    QTest::newRow("settings, click on the title bar") << "settings"
                                                      << "title bar";
    // Any click outside the information closes it.
    QTest::newRow("image information, Alt+Tab") << "information"
                                                << "Alt+Tab";
    QTest::newRow("new image, click on the window") << "new"
                                                    << "click";
}

void TestDesktopDialogs::dialogStaysOverTheMainWindow()
{
    QFETCH(QString, dialog);
    QFETCH(QString, action);

    Seen seen;
    watchNextDialog(action, dialog + QLatin1Char('-') + QString(action).remove(QLatin1Char(' ')),
                    &seen);
    open(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(seen.done, 30000);

    QVERIFY(seen.shown);
    QCOMPARE(seen.owner, WindowManager::xid(mainWindow()));
    QCOMPARE(seen.type, QByteArray("_NET_WM_WINDOW_TYPE_DIALOG"));
    QCOMPARE(seen.frame, QVector<quint32>({0, 0, 0, 0}));
    QVERIFY2(seen.forward, qPrintable(seen.state));
    // The keyboard is back on the window once the dialog has gone.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(mainWindow()));
}

void TestDesktopDialogs::dialogWaitsWhileTheWindowIsMinimised_data()
{
    QTest::addColumn<QString>("dialog");

    for (const char *dialog : {"settings", "save", "new", "damage", "quit"})
        QTest::newRow(dialog) << QString::fromLatin1(dialog);
}

void TestDesktopDialogs::dialogWaitsWhileTheWindowIsMinimised()
{
    QFETCH(QString, dialog);

    MainWindow *main = mainWindow();
    bool gone = false;
    bool back = false;
    bool done = false;
    QSize shownSize;
    QSize backSize;
    QString state;
    // Owns the look for the dialog's return, which never comes when it was given up.
    QObject returnWatch;
    whenDialogUp(this, [&](QWidget *shown) {
        QPointer<QWidget> up = shown;
        shownSize = up ? up->size() : QSize();
        saveScreenshot(
                QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                QStringLiteral("desktop-minimising-%1-%2").arg(WindowManager::name(), dialog));
        WindowManager::minimize(WindowManager::xid(main));
        gone = QTest::qWaitFor([&] {
            return main->isMinimized() && up && !WindowManager::isViewable(WindowManager::xid(up));
        });
        // Brought back as a task bar does it; the dialog is looked for on a later turn of the
        // loop, when a dialog that stopped waiting has returned.
        WindowManager::activate(WindowManager::xid(main));
        whenDialogUp(&returnWatch, [&, up](QWidget *again) {
            back = again == up && QTest::qWaitFor([&] {
                       return !main->isMinimized() &&
                              WindowManager::stackedInOrder(
                                      {WindowManager::xid(main), WindowManager::xid(again)});
                   });
            // Whatever coming back changed in its layout has taken effect.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            backSize = again->size();
            if (!back) {
                state = QLatin1String(again == up ? "" : "another dialog; ") +
                        WindowManager::describeStacking(
                                {{WindowManager::xid(main), QStringLiteral("window")},
                                 {WindowManager::xid(again), QStringLiteral("dialog")}});
            }
            saveScreenshot(
                    QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                    QStringLiteral("desktop-restored-%1-%2").arg(WindowManager::name(), dialog));
            again->close();
            done = true;
        });
    });
    open(dialog);
    // The damage warning comes up once the picture has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);

    QVERIFY(gone);
    QVERIFY2(back, qPrintable(state));
    // It comes back as it was.
    QCOMPARE(backSize, shownSize);
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(main));
}

void TestDesktopDialogs::handOverWaitsForTheSettings()
{
    MainWindow *main = mainWindow();
    auto *library = main->findChild<LibraryPage *>();
    QPointer<QWidget> settings;
    bool cameForward = false;
    bool shownUnder = true;
    whenDialogUp(this, [&](QWidget *shown) {
        settings = shown;
        OtherProgram other(settings->geometry().adjusted(-40, -40, 300, 200));
        const quint32 program = other.window();
        if (other.activate()) {
            // A second start with a photo: the settings come forward with the window, and the
            // photo waits for them.
            emit Application::instance()->messageReceived(m_photo);
            cameForward = QTest::qWaitFor([&] {
                return settings && WindowManager::stackedInOrder({program, WindowManager::xid(main),
                                                                  WindowManager::xid(settings)});
            });
            shownUnder = library->viewer()->path() == m_photo;
        }
        if (settings)
            settings->close();
    });
    Ui::instance()->showSettings();
    QVERIFY(settings.isNull() || !settings->isVisible());
    QVERIFY(cameForward);
    QVERIFY(!shownUnder);

    // Once they are closed the photo shows.
    QTRY_COMPARE(library->viewer()->path(), m_photo);
    QVERIFY(library->isVisible());
}

void TestDesktopDialogs::folderChooserGivesTheSettingsBack()
{
    MainWindow *main = mainWindow();
    bool chooserShown = false;
    quint32 chooserOwner = 0;
    quint32 settingsWindow = 0;
    bool back = false;
    whenDialogUp(this, [&](QWidget *shown) {
        QPointer<QWidget> settings = shown;
        settingsWindow = WindowManager::xid(settings);
        OrbButton *folder = nullptr;
        for (OrbButton *button : settings->findChildren<OrbButton *>()) {
            if (button->styleType() == folderSelectorStyle)
                folder = button;
        }
        // The chooser runs from the click; the user closes it with Escape.
        whenDialogUp(
                this,
                [&chooserShown, &chooserOwner](QWidget *chooser) {
                    chooserShown = qobject_cast<QFileDialog *>(chooser);
                    chooserOwner = WindowManager::transientFor(WindowManager::xid(chooser));
                    RealInput::chord({RealInput::keyEscape});
                    if (chooser->isVisible())
                        chooser->close();
                },
                settings);
        if (folder)
            RealInput::click(RealInput::centreOf(folder));
        back = QTest::qWaitFor([&chooserShown] { return chooserShown; }) && QTest::qWaitFor([&] {
                   return settings &&
                          WindowManager::stackedInOrder(
                                  {WindowManager::xid(main), WindowManager::xid(settings)}) &&
                          WindowManager::activeWindow() == WindowManager::xid(settings);
               });
        if (settings)
            settings->close();
    });
    Ui::instance()->showSettings();
    QVERIFY(chooserShown);
    // Owned by the settings, it stays above them under any manager.
    QCOMPARE(chooserOwner, settingsWindow);
    QVERIFY(back);
}

void TestDesktopDialogs::informationClosesOnAClickOutside_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");

    QTest::newRow("just inside its corner") << "inside" << false;
    QTest::newRow("main window, just beside the dialog") << "beside" << true;
    QTest::newRow("main window's title bar") << "title bar" << true;
}

void TestDesktopDialogs::informationClosesOnAClickOutside()
{
    QFETCH(QString, where);
    QFETCH(bool, closes);

    MainWindow *main = mainWindow();
    // Qt hands the dialog its own presses: once it has this one, the dialog has seen it as well.
    OrbGlobalMouseWatcher presses;
    QSignalSpy pressed(&presses, &OrbGlobalMouseWatcher::mousePressed);
    bool shown = false;
    bool onTheMainWindow = false;
    bool closed = false;
    whenDialogUp(this, [&](QWidget *up) {
        QPointer<QWidget> dialog = up;
        shown = true;
        const QRect frame = dialog->frameGeometry();
        OrbTitleBar *bar = main->titleBar();
        const QMap<QString, QPoint> places = {
                {"inside", frame.bottomRight() - QPoint(2, 2)},
                {"beside", frame.bottomRight() + QPoint(2, 2)},
                {"title bar", bar->mapToGlobal(QPoint(bar->width() / 4, bar->height() / 2))},
        };
        onTheMainWindow = where == QLatin1String("inside") ||
                          main->frameGeometry().contains(places.value(where));
        RealInput::click(places.value(where));
        if (closes)
            static_cast<void>(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }));
        else
            static_cast<void>(QTest::qWaitFor([&] { return !pressed.isEmpty(); }));
        closed = !dialog || !dialog->isVisible();
        saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                       QStringLiteral("desktop-information-%1-%2")
                               .arg(WindowManager::name(), QString(where).remove(' ')));
        if (dialog)
            dialog->close();
    });
    open(QStringLiteral("information"));

    QVERIFY(shown);
    QVERIFY(onTheMainWindow);
    QCOMPARE(closed, closes);
    // A press on the dialog reaches it; the one that closes it reaches nothing else.
    QCOMPARE(pressed.count(), closes ? 0 : 1);
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(main));
}

LUMOGRAPH_TEST_MAIN_APP(TestDesktopDialogs, Application)
#include "tst_desktopdialogs.moc"
