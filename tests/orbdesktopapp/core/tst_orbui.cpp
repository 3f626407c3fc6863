// The UI hub: its services, the main window and its first show, file dialogs from any thread,
// links and files opened in the desktop, the deferred actions and the day-change interval.
#include "orbui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QSignalSpy>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QtTest>

#include "notannoyingmessagetimer.h"
#include "orbsettings.h"
#include "platform/qtsingleapplication.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "utils/orbdatetimeutils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbmessagebox.h"
#include "windows/orbwindow.h"

namespace {
// No session bus: the file manager is reached through xdg-open, which the tests provide.
const bool kNoSessionBus =
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumograph-test-bus");

// Answers the next modal file dialog with a path (empty: cancels) and keeps what it showed.
class FileDialogAnswer : public QObject
{
public:
    // Polls every 10 ms on the main thread; a modal dialog runs a nested event loop, so the timer
    // keeps firing while the dialog is open.
    explicit FileDialogAnswer(const QString &answer)
        : m_answer(answer)
    {
        connect(&m_poll, &QTimer::timeout, this, &FileDialogAnswer::poll);
        m_poll.start(10);
    }

    // Results the test reads after answered turns true; dialogThread records which thread owns the
    // dialog that was shown.
    bool answered = false;
    QStringList filters;
    QString directory;
    QThread *dialogThread = nullptr;

private:
    void poll()
    {
        // Only a visible QFileDialog that is the active modal widget counts; anything else waits
        // for the next tick.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Polling stops at the first dialog, so one instance answers exactly one dialog.
        m_poll.stop();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        dialogThread = dialog->thread();
        // An empty answer rejects the dialog, which the test expects to come back as an empty
        // result.
        if (m_answer.isEmpty()) {
            dialog->reject();
        } else {
            acceptFileDialog(dialog, m_answer);
        }
        answered = true;
    }

    QString m_answer;
    QTimer m_poll;
};

// Answers every message box that shows with a button (0: Return, the default) and keeps its
// message and buttons.
class MessageBoxAnswer : public QObject
{
public:
    // Button 0 presses Return instead of clicking a numbered button.
    explicit MessageBoxAnswer(int button = 0)
        : m_button(button)
    {
        connect(&m_poll, &QTimer::timeout, this, &MessageBoxAnswer::poll);
        m_poll.start(10);
    }

    QStringList messages;
    QStringList buttons;

private:
    void poll()
    {
        // Finds shown boxes by object name, and the static_cast below relies on that name. It
        // handles at most one box per tick and never stops polling, so later boxes are answered
        // too.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("OrbMessageBox") && widget->isVisible()) {
                auto *box = static_cast<OrbMessageBox *>(widget);
                messages << box->messageLabel()->text();
                // Indices 1 to 3 are tried; an index without an OrbButton adds nothing, so a
                // two-button box records two texts.
                for (int index = 1; index <= 3; ++index) {
                    if (auto *button = qobject_cast<OrbButton *>(box->button(index)))
                        buttons << button->text();
                }
                // A click is simulated by emitting clicked directly on the chosen button.
                if (m_button)
                    emit static_cast<OrbButton *>(box->button(m_button))->clicked();
                else
                    QTest::keyClick(box, Qt::Key_Return);
                return;
            }
        }
    }

    int m_button;
    QTimer m_poll;
};
} // namespace

class TestOrbUi : public QObject
{
    Q_OBJECT

public slots:
    // Registered with QDesktopServices::setUrlHandler by method name, so it must stay a slot;
    // collects every URL the hub hands to the desktop services.
    void openTestLink(const QUrl &url) { m_opened.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneHubOwnedByTheApplication();
    void maintenanceModeSignalsOnlyChanges();
    void waitCursorIsLockedOnce();
    void waitCursorLeavesOtherCursorsAlone();
    void windowsDrawTheirOwnShadow();
    void openLinkUsesTheDesktopServices();
    void localFilesOpenAsFiles();
    void makeLink_data();
    void makeLink();
    void mainWindowIsCreatedOnce();
    void secondStartBringsTheWindowForward();
    void firstShowSignals_data();
    void firstShowSignals();
    void fileDialogs_data();
    void fileDialogs();
    void openLinkInExplorer_data();
    void openLinkInExplorer();
    void defaultAppQuestions_data();
    void defaultAppQuestions();
    void deferredActionWaitsForTheMainWindow();
    void dayChangeInterval_data();
    void dayChangeInterval();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    QList<QUrl> m_opened;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The application holds a raw pointer to these settings between init and cleanup.
    std::unique_ptr<OrbSettings> m_settings;
};

void TestOrbUi::initTestCase()
{
    QVERIFY(kNoSessionBus);
}

void TestOrbUi::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Each test gets a fresh folder with pictures/sub and an empty pictures/a.png, which serve as
    // targets for the link and dialog tests.
    QVERIFY(QDir().mkpath(path(QStringLiteral("pictures/sub"))));
    QFile picture(path(QStringLiteral("pictures/a.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    m_settings = std::make_unique<OrbSettings>(path(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
    m_opened.clear();
}

void TestOrbUi::cleanup()
{
    // Deleting the hub makes the next OrbUi::instance() build a new one, so the main window and
    // maintenance mode do not carry over between tests.
    delete OrbUi::instance();
    // The application drops the settings pointer before the settings are destroyed, so it never
    // points at a deleted object.
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

void TestOrbUi::oneHubOwnedByTheApplication()
{
    OrbUi *ui = OrbUi::instance();
    QVERIFY(ui);
    QCOMPARE(OrbUi::instance(), ui);
    QCOMPARE(ui->parent(), qApp);
    QVERIFY(ui->styleManager());
    QCOMPARE(ui->styleManager()->parent(), ui);
    QCOMPARE(styleManager(), ui->styleManager());

    // After deletion, instance() builds a fresh hub with its own style manager.
    delete ui;
    OrbUi *next = OrbUi::instance();
    QVERIFY(next);
    QVERIFY(next->styleManager());
}

void TestOrbUi::maintenanceModeSignalsOnlyChanges()
{
    OrbUi *ui = OrbUi::instance();
    QSignalSpy changed(ui, &OrbUi::maintenanceModeStateChanged);
    QVERIFY(!ui->maintenanceModeState());
    // Setting the current value emits nothing; of the two true calls only the first changes the
    // state, so the count is one.
    ui->setMaintenanceModeState(false);
    QCOMPARE(changed.count(), 0);
    ui->setMaintenanceModeState(true);
    ui->setMaintenanceModeState(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QVERIFY(ui->maintenanceModeState());
    // Every start begins with it off.
    delete ui;
    QVERIFY(!OrbUi::instance()->maintenanceModeState());
}

void TestOrbUi::waitCursorIsLockedOnce()
{
    OrbUi *ui = OrbUi::instance();
    // Hiding when nothing is shown leaves no override cursor behind.
    ui->hideWaitCursor();
    QVERIFY(!QApplication::overrideCursor());

    QTest::ignoreMessage(QtWarningMsg, "UI is locked");
    // Two shows push one override cursor, not two: the single hide below removes it completely,
    // and each of the two warnings is expected once.
    ui->showWaitCursor();
    ui->showWaitCursor();
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::ignoreMessage(QtWarningMsg, "UI is unlocked");
    ui->hideWaitCursor();
    QVERIFY(!QApplication::overrideCursor());
}

void TestOrbUi::waitCursorLeavesOtherCursorsAlone()
{
    OrbUi *ui = OrbUi::instance();
    // A cursor set elsewhere survives repeated hides; the hub only restores a cursor it pushed
    // itself.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    ui->hideWaitCursor();
    ui->hideWaitCursor();
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
}

void TestOrbUi::windowsDrawTheirOwnShadow()
{
    // There is no desktop window manager frame: a window made now takes the custom shadow, also
    // when no compositor runs yet.
    QCOMPARE(OrbUi::instance()->defaultShadowType(), OrbWindow::DWM_API);
    OrbWindow window(OrbWindow::TitleBar);
    QCOMPARE(window.shadowType(), OrbWindow::Custom_D2D_Compatible);
}

void TestOrbUi::openLinkUsesTheDesktopServices()
{
    // A custom scheme handler catches the URL, so the test sees exactly what the hub asked to
    // open, query included, and no program is started.
    QDesktopServices::setUrlHandler(QStringLiteral("lumotest"), this, "openTestLink");
    QVERIFY(OrbUi::instance()->openLink(QStringLiteral("lumotest://page?x=1")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("lumotest"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("lumotest://page?x=1"))});
}

void TestOrbUi::localFilesOpenAsFiles()
{
    // A file and a folder alike reach the desktop services as file URLs, while linkOpened carries
    // the plain path.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openTestLink");
    OrbUi *ui = OrbUi::instance();
    QSignalSpy opened(ui, &OrbUi::linkOpened);
    QVERIFY(ui->openLinkInSuitableApp(path(QStringLiteral("pictures/a.png"))));
    QVERIFY(ui->openLinkInSuitableApp(path(QStringLiteral("pictures/sub"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(path(QStringLiteral("pictures/a.png"))),
                                    QUrl::fromLocalFile(path(QStringLiteral("pictures/sub")))}));
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.first().first().toString(), path(QStringLiteral("pictures/a.png")));
}

void TestOrbUi::makeLink_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");
    // Expected anchor: %1 takes the colour name and %2 the extra style text.
    const QString link = QStringLiteral("<a href='https://example.com/a' style='color: %1; %2'>"
                                        "Help</a>");
    QTest::newRow("plain") << 0 << QColor(Qt::red) << link.arg("#ff0000", "");
    QTest::newRow("no underline") << 1 << QColor(Qt::red)
                                  << link.arg("#ff0000", "text-decoration: none;");
    // Flags 6 add both wrappers, with the bold tag inside the italic one.
    QTest::newRow("bold, then italic")
            << 6 << QColor(Qt::blue) << "<i><b>" + link.arg("#0000ff", "") + "</b></i>";
    // An invalid colour makes the link take the current style's colour at index 18.
    QTest::newRow("style colour") << 0 << QColor()
                                  << link.arg(currentStyle()->color(18).name(), "");
}

void TestOrbUi::makeLink()
{
    QFETCH(int, flags);
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(OrbUi::makeLink(QStringLiteral("https://example.com/a"), QStringLiteral("Help"), flags,
                             color),
             expected);
}

void TestOrbUi::mainWindowIsCreatedOnce()
{
    // No main window: the hub says so and stays without one.
    TestUi *ui = TestUi::installMainWindow(nullptr);
    QSignalSpy created(ui, &OrbUi::mainWindowCreated);
    // With no window installed, initMainWindow still emits mainWindowCreated once, carrying a null
    // pointer.
    ui->initMainWindow();
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().value<OrbWindow *>(), nullptr);
    QVERIFY(!ui->mainWindow());

    QPointer<OrbWindow> window = new OrbWindow(OrbWindow::TitleBar);
    // A hub that already has a window neither emits again nor replaces it.
    ui = TestUi::installMainWindow(window);
    QCOMPARE(ui->mainWindow(), window.data());
    QSignalSpy again(ui, &OrbUi::mainWindowCreated);
    ui->initMainWindow();
    QCOMPARE(again.count(), 0);
    QCOMPARE(ui->mainWindow(), window.data());
    // The hub owns its main window.
    delete ui;
    // QPointer turns null when the hub deletes the window it owns.
    QVERIFY(!window);
}

void TestOrbUi::secondStartBringsTheWindowForward()
{
    auto *window = new OrbWindow(OrbWindow::TitleBar);
    window->resize(300, 200);
    TestUi::installMainWindow(window);
    QVERIFY(!window->isVisible());
    auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance());
    // A message from another start of the program shows the hidden main window.
    emit app->messageReceived(QStringLiteral("--second"));
    QVERIFY(window->isVisible());
}

void TestOrbUi::firstShowSignals_data()
{
    QTest::addColumn<bool>("wizard");
    QTest::newRow("first start ever") << true;
    QTest::newRow("later start") << false;
}

void TestOrbUi::firstShowSignals()
{
    QFETCH(bool, wizard);
    // In both rows the wizard setting is cleared after the first show; only the first-ever signal
    // depends on it.
    m_settings->setShowFirstStartWizard(wizard);
    auto *window = new OrbWindow(OrbWindow::TitleBar);
    window->resize(300, 200);
    TestUi *ui = TestUi::installMainWindow(window);
    QSignalSpy ever(ui, &OrbUi::mainWindowShowedFirstTimeEver);
    QSignalSpy session(ui, &OrbUi::mainWindowShowedFirstTimeInCurrentSession);
    window->show();
    // QTRY_COMPARE keeps the event loop running until the signal comes, since it may arrive after
    // show() returns.
    QTRY_COMPARE(session.count(), 1);
    QCOMPARE(ever.count(), wizard ? 1 : 0);
    QVERIFY(!m_settings->showFirstStartWizard());

    // Hiding and showing again in the same session emits neither signal a second time; waiting for
    // exposure and processing events gives any late signal the chance to arrive.
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QCOMPARE(session.count(), 1);
    QCOMPARE(ever.count(), wizard ? 1 : 0);
}

void TestOrbUi::fileDialogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("shownFilters");
    QTest::addColumn<QString>("remembered");

    // The last folder starts as "pictures/sub".
    const QString images = QStringLiteral("Images (*.png *.jpg)");
    // Fullwidth brackets in a filter are shown as plain ASCII brackets in the dialog.
    const QString fullwidth = QStringLiteral("Images \uFF08*.png *.jpg\uFF09");
    // Accepting a file remembers the folder that holds it, pictures.
    QTest::newRow("open, fullwidth filter")
            << "open" << fullwidth << "" << false << "pictures/a.png" << QStringList{images}
            << "pictures";
    QTest::newRow("open from a worker") << "open" << images << "" << true << "pictures/a.png"
                                        << QStringList{images} << "pictures";
    // When the caller names a folder, the dialog starts there and the remembered folder stays
    // pictures/sub.
    QTest::newRow("open in a given folder")
            << "open" << images << "pictures" << false << "pictures/a.png" << QStringList{images}
            << "pictures/sub";
    // A missing start folder still shows a dialog; its start folder is not compared, and the
    // remembered folder is unchanged.
    QTest::newRow("open, missing folder, worker")
            << "open" << images << "missing" << true << "pictures/a.png" << QStringList{images}
            << "pictures/sub";
    // Cancelling returns an empty string and leaves the remembered folder alone.
    QTest::newRow("open, cancelled")
            << "open" << images << "" << false << "" << QStringList{images} << "pictures/sub";
    // With an empty filter, the shown filters are not compared.
    QTest::newRow("several, empty filter, worker")
            << "several"
            << ""
            << "" << true << "pictures/a.png" << QStringList() << "pictures";
    QTest::newRow("save with a name") << "save" << fullwidth << "" << false << "pictures/new.png"
                                      << QStringList{images} << "pictures";
    // Choosing a folder remembers its parent, written as . for the temporary folder itself.
    QTest::newRow("folder from a worker") << "folder"
                                          << ""
                                          << "" << true << "pictures" << QStringList() << ".";
}

void TestOrbUi::fileDialogs()
{
    QFETCH(QString, kind);
    QFETCH(QString, filter);
    QFETCH(QString, initial);
    QFETCH(bool, fromWorker);
    QFETCH(QString, answer);
    QFETCH(QStringList, shownFilters);
    QFETCH(QString, remembered);
    const QString last = path(QStringLiteral("pictures/sub"));
    m_settings->setLastOpenFilePath(last);
    // An empty initial path means the dialog should start in the remembered last folder.
    const QString initialPath = initial.isEmpty() ? QString() : path(initial);
    const QString answerPath = answer.isEmpty() ? QString() : path(answer);

    OrbUi *ui = OrbUi::instance();
    // Runs the dialog kind named by the row; for several files only the first chosen path is
    // compared.
    auto call = [&]() -> QString {
        if (kind == QLatin1String("open"))
            return ui->getOpenFileName(QStringLiteral("Open"), filter, initialPath);
        if (kind == QLatin1String("several"))
            return ui->getOpenFileNames(QStringLiteral("Open"), filter, initialPath).value(0);
        if (kind == QLatin1String("save"))
            return ui->getSaveFileName(QStringLiteral("Save"), filter, QStringLiteral("new.png"),
                                       initialPath);
        return ui->getExistingDirectory(QStringLiteral("Folder"), initialPath);
    };

    FileDialogAnswer dialog(answerPath);
    QString result;
    // From a worker, the main thread must keep its event loop running, here inside QTRY_VERIFY, so
    // the dialog can appear and be answered. wait() then joins the worker, which makes result safe
    // to read.
    if (fromWorker) {
        std::unique_ptr<QThread> worker(QThread::create([&] { result = call(); }));
        worker->start();
        QTRY_VERIFY(dialog.answered);
        QVERIFY(worker->wait(5000));
    } else {
        result = call();
    }
    QVERIFY(dialog.answered);
    // Whichever thread asked, the dialog belongs to the application's main thread.
    QCOMPARE(dialog.dialogThread, QCoreApplication::instance()->thread());
    QCOMPARE(result, answerPath);
    if (!shownFilters.isEmpty())
        QCOMPARE(dialog.filters, shownFilters);
    if (initial != QLatin1String("missing"))
        QCOMPARE(dialog.directory, initial.isEmpty() ? last : initialPath);
    QCOMPARE(m_settings->lastOpenFilePath(),
             remembered == QLatin1String(".") ? m_dir->path() : path(remembered));
}

void TestOrbUi::openLinkInExplorer_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("xdgOpen");
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain") << QByteArray("plain") << true << true << true;
    QTest::newRow("spaces") << QByteArray("with some spaces") << true << true << true;
    QTest::newRow("quotes") << QByteArray("it's \"quoted\"") << true << true << true;
    QTest::newRow("leading dash") << QByteArray("-rf") << true << true << true;
    QTest::newRow("newline") << QByteArray("two\nlines") << true << true << true;
    QTest::newRow("shell") << QByteArray("$(touch pwned); `id`") << true << true << true;
    QTest::newRow("missing file") << QByteArray("plain") << false << true << false;
    QTest::newRow("no xdg-open") << QByteArray("plain") << true << false << false;
}

void TestOrbUi::openLinkInExplorer()
{
    QFETCH(QByteArray, folder);
    QFETCH(bool, create);
    QFETCH(bool, xdgOpen);
    QFETCH(bool, shown);

    // A stand-in xdg-open that writes its arguments, each ended by a NUL byte.
    const QString bin = path(QStringLiteral("bin"));
    const QString log = path(QStringLiteral("xdg-open.log"));
    QVERIFY(QDir().mkpath(bin));
    if (xdgOpen) {
        QFile script(bin + QStringLiteral("/xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes each argument followed by a NUL into a .part file and then renames it,
        // so the log appears only when complete and the QTRY below never reads half of it. mv is
        // called by absolute path because PATH holds only the bin folder.
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$LUMOTEST_LOG.part\"\n"
                     "/bin/mv \"$LUMOTEST_LOG.part\" \"$LUMOTEST_LOG\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray oldPath = qgetenv("PATH");
    // With PATH reduced to the bin folder, only this script can be found as xdg-open, and in the
    // no-xdg-open row nothing can; PATH is restored right after the call.
    qputenv("PATH", QFile::encodeName(bin));
    qputenv("LUMOTEST_LOG", QFile::encodeName(log));

    const QString folderPath = path(QString::fromUtf8(folder));
    // The file name contains a space and lies in a folder named by the row's byte string.
    const QString file = folderPath + QStringLiteral("/a b.png");
    if (create) {
        QVERIFY(QDir().mkpath(folderPath));
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::WriteOnly));
    }

    OrbUi *ui = OrbUi::instance();
    QSignalSpy opened(ui, &OrbUi::linkOpened);
    QSignalSpy failed(ui, &OrbUi::shellExecuteFailed);
    MessageCapture messages;
    MessageBoxAnswer boxes;
    const bool result = ui->openLinkInExplorer(file);
    qputenv("PATH", oldPath);

    QCOMPARE(result, shown);
    QCOMPARE(opened.count(), shown ? 1 : 0);
    if (shown) {
        QTRY_VERIFY(QFile::exists(log));
        QFile written(log);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // xdg-open receives exactly one argument: the folder holding the file, byte for byte,
        // whatever quotes, dashes or newlines its name has.
        QCOMPARE(written.readAll(), QFile::encodeName(folderPath) + '\0');
    } else {
        // A missing file only gives this warning and a false result; no failure signal and no box
        // follow.
        QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("the link is not exists.")));
    }
    // shellExecuteFailed fires only when the file exists but xdg-open cannot be started.
    QCOMPARE(failed.count(), create && !shown ? 1 : 0);
    // The user hears of a failed start, not of a file that went missing meanwhile.
    QCOMPARE(boxes.messages,
             failed.isEmpty()
                     ? QStringList()
                     : QStringList{
                               QStringLiteral("An error has occurred when trying to open: \"%1\"")
                                       .arg(file)});
    if (!failed.isEmpty())
        QCOMPARE(failed.first(), (QList<QVariant>{file, 0}));
    // The shell row's folder name would create this file if any shell evaluated it, so its absence
    // shows the name was passed as plain data.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

void TestOrbUi::defaultAppQuestions_data()
{
    QTest::addColumn<bool>("windows8");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("answer");
    const QString notDefault =
            QStringLiteral("Lumograph is not currently your default app to process \"JPG\" files.");
    // Without the Windows 8 wording, the box asks a question with NO and YES buttons; button 2,
    // YES, returns true.
    QTest::newRow("yes") << false << 2 << notDefault + " Would you like to make it default?"
                         << QStringList{"NO", "YES"} << true;
    QTest::newRow("no") << false << 1 << notDefault + " Would you like to make it default?"
                        << QStringList{"NO", "YES"} << false;
    // The Windows 8 box only states the fact. LEARN MORE, button 1, opens the given link through
    // the desktop services, where the test handler records it; OK opens nothing.
    QTest::newRow("learn more") << true << 1 << notDefault << QStringList{"LEARN MORE", "OK"}
                                << true;
    QTest::newRow("ok") << true << 2 << notDefault << QStringList{"LEARN MORE", "OK"} << false;
}

void TestOrbUi::defaultAppQuestions()
{
    QFETCH(bool, windows8);
    QFETCH(int, button);
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);
    QFETCH(bool, answer);
    QDesktopServices::setUrlHandler(QStringLiteral("lumotest"), this, "openTestLink");
    OrbUi *ui = OrbUi::instance();
    MessageBoxAnswer boxes(button);
    // remember starts true and must still be true in every row.
    bool remember = true;
    const QString appName = QStringLiteral("Lumograph");
    if (windows8) {
        ui->showRegisterAsDefaultDialogWin8(QStringLiteral(".jpg"), appName,
                                            QStringLiteral("lumotest://learn"), &remember);
        QCOMPARE(m_opened.size(), answer ? 1 : 0);
    } else {
        QCOMPARE(ui->showRegisterAsDefaultDialog(QStringLiteral(".jpg"), appName, &remember),
                 answer);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("lumotest"));
    QCOMPARE(boxes.messages, QStringList{message});
    QCOMPARE(boxes.buttons, buttons);
    QVERIFY(remember);
}

void TestOrbUi::deferredActionWaitsForTheMainWindow()
{
    auto *window = new OrbWindow(OrbWindow::TitleBar);
    window->resize(300, 200);
    TestUi *ui = TestUi::installMainWindow(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // An open modal dialog keeps the main window busy, so the deferred action must not run yet.
    QDialog modal(window);
    modal.setModal(true);
    modal.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &modal);

    QObject owner;
    int runs = 0;
    MessageCapture messages;
    // The action is bound to owner; its NotAnnoyingMessageTimer is found among owner's children
    // until the action has run.
    ui->startNotAnnoyingMessageTimer(&owner, QStringLiteral("Update message"), 20, [&] { ++runs; });
    // Waits for ever, at the same pace: every retry says the same delay.
    const QString retry = QStringLiteral("Can't show Update message , because mainWindow is busy. "
                                         "Try again in 0 sec");
    // At least three retries give the same text, so the delay does not grow from one retry to the
    // next.
    QTRY_VERIFY(messages.all().count(retry) >= 3);
    // Every occurrence of Can't show belongs to that exact retry text, so no other delay was
    // reported.
    QCOMPARE(messages.all().count(QStringLiteral("Can't show")), messages.all().count(retry));
    QCOMPARE(runs, 0);

    modal.close();
    QApplication::setActiveWindow(window);
    // Once the modal dialog is closed and the main window is active, the action runs exactly once,
    // and the timer is then removed from owner.
    QTRY_COMPARE(runs, 1);
    QTRY_VERIFY(!owner.findChild<NotAnnoyingMessageTimer *>());
}

void TestOrbUi::dayChangeInterval_data()
{
    // Each row gives a moment and the milliseconds until 00:01 of the following calendar day in
    // that moment's time zone.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("expected");
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone santiago("America/Santiago");
    constexpr qint64 minute = 60 * 1000;
    constexpr qint64 hour = 60 * minute;
    QTest::newRow("started at 23:59")
            << QDateTime(QDate(2026, 6, 1), QTime(23, 59), berlin) << 2 * minute;
    QTest::newRow("fired at 00:01")
            << QDateTime(QDate(2026, 6, 2), QTime(0, 1), berlin) << 24 * hour;
    // On the day clocks spring forward the wait is 23 hours, and on the day they fall back it is
    // 25, so the result counts real elapsed time.
    QTest::newRow("spring forward")
            << QDateTime(QDate(2026, 3, 29), QTime(0, 1), berlin) << 23 * hour;
    QTest::newRow("fall back") << QDateTime(QDate(2026, 10, 25), QTime(0, 1), berlin) << 25 * hour;
    // Clocks there skip from 00:00 to 01:00: the day begins at 01:00 and has no 00:01.
    QTest::newRow("midnight gap") << QDateTime(QDate(2026, 9, 5), QTime(23, 0), santiago)
                                  << hour + minute;
    // At 00:00:59.999, the same day's 00:01 is 1 ms away, yet the target is the next day's, 24
    // hours and 1 ms ahead.
    QTest::newRow("just before 00:01")
            << QDateTime(QDate(2026, 6, 1), QTime(0, 0, 59, 999), Qt::UTC) << 24 * hour + 1;
}

void TestOrbUi::dayChangeInterval()
{
    QFETCH(QDateTime, now);
    QFETCH(qint64, expected);
    // A time zone unknown to the system gives an invalid date-time, and this check fails the row
    // instead of comparing against it.
    QVERIFY(now.isValid());
    QCOMPARE(OrbUtils::msecsToNextDayChange(now), expected);
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbUi, TestUiApplication)
#include "tst_orbui.moc"
