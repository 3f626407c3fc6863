/*
 * Tests the Application singleton in one process: startup metrics and the executable's hash,
 * OpenGL context creation and failure, instance messages and command-line files checked for
 * readability, document replacement, the image cache, image name filters and the update prompt. Qt
 * runs the slots in declaration order. The cases share the settings made in initTestCase and
 * whatever state the cases before them leave on the application, so order matters: the OpenGL and
 * document cases start by expecting that nothing exists yet. Each update case deletes the Updater
 * it made.
 */
#include <QImageReader>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "app/launchfile.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "library/imagecash.h"
#include "orbsettings.h"
#include "orbui.h"
#include "support/dialoganswer.h"
#include "support/loopbackhttpserver.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "updater/updater.h"

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startupEventsAndFingerprint();
    void effectEngineComesOnlyFromItsStep();
    void failedEngineEndsTheStart();
    void engineSetupFailureIsReported();

    void instanceMessagesOpenOnlyReadablePictures_data();
    void instanceMessagesOpenOnlyReadablePictures();
    void commandLineUnreadableFile_data();
    void commandLineUnreadableFile();

    void newDocumentReplacesAndSilencesTheOld();
    void imageCashIsMadeOnce();
    void nameFiltersFollowTheReader();

    void updatePromptIsAskedOncePerVersion();
    void switchingTheCheckOnAsksAgain();

private:
    Application *app() const { return Application::instance(); }
    // Closes the next modal box the application shows; returns whether one came.
    static std::unique_ptr<QTimer> closeModalBoxes(bool *shown);

    QTemporaryDir m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

// The settings file lives in the temporary folder for the whole run. Version 1.5.0 is what the
// update checks compare server replies against.
void TestApplication::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_settings = std::make_unique<OrbSettings>(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    app()->setSettings(m_settings.get());
    app()->setApplicationVersion(QStringLiteral("1.5.0"));
}

// Polls every 10 ms for an active modal widget. When it is a QMessageBox, the poll records whether
// it is the expected parentless error box with an information icon and accepts it so its modal
// loop returns. Each box seen overwrites *shown, so the last one decides. Polling lasts as long as
// the returned timer lives.
std::unique_ptr<QTimer> TestApplication::closeModalBoxes(bool *shown)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    // The lambda keeps the raw pointer, so the flag must outlive the timer.
    QObject::connect(poll.get(), &QTimer::timeout, [shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *shown = box->text() == QLatin1String("OpenGl initialization error!") &&
                 box->windowTitle() == QLatin1String("Error") &&
                 box->icon() == QMessageBox::Information && !box->parent();
        box->accept();
    });
    poll->start();
    return poll;
}

void TestApplication::effectEngineComesOnlyFromItsStep()
{
    // Asked twice to show that the getter never creates a context by itself.
    QVERIFY(!app()->openGLContext());
    QVERIFY(!app()->openGLContext());

    QVERIFY(app()->createOpenGLContext());
    OpenGLContext *first = app()->openGLContext();
    QVERIFY(first);
    QVERIFY(!first->hasError());

    // The QPointer turns null when the first context is destroyed, which proves that a second
    // create replaces it.
    QPointer<OpenGLContext> replaced(first);
    QVERIFY(app()->createOpenGLContext());
    QVERIFY(!replaced);
    QVERIFY(app()->openGLContext());
}

void TestApplication::failedEngineEndsTheStart()
{
    // A throwing factory makes init fail; init must catch the exception and return false rather
    // than let it escape.
    Application::setOpenGLContextFactory(
            []() -> std::unique_ptr<OpenGLContext> { throw std::runtime_error("no OpenGL"); });
    bool shown = false;
    const auto poll = closeModalBoxes(&shown);
    MessageCapture log;

    QVERIFY(!app()->init());

    // The default factory is restored before the checks, so a failing check leaves no throwing
    // factory for later cases.
    Application::setOpenGLContextFactory({});
    QVERIFY(shown);
    // The log line is checked apart from the box text, which closeModalBoxes compares on its own.
    QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("OpenGL initialization error!")));
    // The main window is never built after a failed start.
    QVERIFY(!OrbUi::instance()->mainWindow());
}

void TestApplication::engineSetupFailureIsReported()
{
    // The forced setup failure still yields a context, only one flagged with an error. The next
    // create after switching it off gives a clean one.
    OpenGLContext::setSetupFailureForTesting(true);
    QVERIFY(app()->createOpenGLContext());
    OpenGLContext::setSetupFailureForTesting(false);
    QVERIFY(app()->openGLContext()->hasError());
    QVERIFY(app()->createOpenGLContext());
    QVERIFY(!app()->openGLContext()->hasError());
}

// Columns: the message text, whether openGallery is emitted with it, and whether a box is answered
// and "Error open file: " plus the message is logged as a warning.
void TestApplication::instanceMessagesOpenOnlyReadablePictures_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("reported");
    const QString sample = TestEnvironment::dataPath(QStringLiteral("sample.png"));
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("picture") << sample << true << false;
    // The file's content decides, not its suffix.
    QTest::newRow("mislabelled picture")
            << TestEnvironment::dataPath(QStringLiteral("png-with-jpg-extension.jpg")) << true
            << false;
    // A relative path is neither opened nor reported.
    QTest::newRow("relative") << QStringLiteral("tests/data/sample.png") << false << false;
    // What exists but is no picture is told in the window.
    QTest::newRow("a folder") << TestEnvironment::dataPath(QString()) << false << true;
    QTest::newRow("not a picture")
            << TestEnvironment::dataPath(QStringLiteral("not-a-picture.png")) << false << true;
    QTest::newRow("empty file") << TestEnvironment::dataPath(QStringLiteral("empty.png")) << false
                                << true;
    QTest::newRow("device") << QStringLiteral("/dev/zero") << false << true;
    // So is a path that names nothing: a command line could have named it.
    QTest::newRow("missing") << sample + QLatin1String(".gone") << false << true;
    // 1 << 20 gives 1,048,576 'a' characters, a relative name, so it is not reported.
    QTest::newRow("1 MB") << QString(1 << 20, QLatin1Char('a')) << false << false;
    QTest::newRow("with a newline") << sample + QLatin1String("\n") + sample << false << true;
    // Longer than any path the system opens.
    QTest::newRow("1 MB path") << QLatin1Char('/') + QString(1 << 20, QLatin1Char('a')) << false
                               << false;
    // A command line could name a URL; the second start sends it as given.
    QTest::newRow("remote URL") << QStringLiteral("https://example.invalid/a.jpg") << false << true;
}

void TestApplication::instanceMessagesOpenOnlyReadablePictures()
{
    QFETCH(QString, message);
    QFETCH(bool, opens);
    QFETCH(bool, reported);
    QSignalSpy gallery(app(), &Application::openGallery);
    // Answers any modal box with 0 and counts how many were asked.
    ModalAnswer closed(0);
    MessageCapture log;

    app()->handleInstanceMessage(message);
    // The report waits for the event loop.
    QCoreApplication::sendPostedEvents();

    QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Message received:")));
    // However long the message, the log takes a bounded line of it.
    QVERIFY2(log.all().size() < 10000, qPrintable(QString::number(log.all().size())));
    QCOMPARE(gallery.count(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(gallery.at(0).at(0).toString(), message);
    QCOMPARE(closed.asked(), reported ? 1 : 0);
    QCOMPARE(log.contains(QtWarningMsg, QStringLiteral("Error open file: ") + message), reported);
}

// Each row gives the arguments after the program name and the path LaunchFile::firstUnreadable
// must return, empty when nothing is to be reported.
void TestApplication::commandLineUnreadableFile_data()
{
    // Names in the working folder, "{work}" standing for it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reported");

    const QString empty = QStringLiteral("empty.png");
    const QString emptyPath = QStringLiteral("{work}/empty.png");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("installer switch") << QStringList{QStringLiteral("--inst")} << QString();
    QTest::newRow("short installer switch") << QStringList{QStringLiteral("-inst")} << QString();
    // Also when a file of that name is there.
    QTest::newRow("other switch") << QStringList{QStringLiteral("-garbage.png")} << QString();
    QTest::newRow("empty file") << QStringList{empty} << emptyPath;
    QTest::newRow("garbage") << QStringList{QStringLiteral("garbage.png")}
                             << QStringLiteral("{work}/garbage.png");
    QTest::newRow("a folder") << QStringList{QStringLiteral("folder")}
                              << QStringLiteral("{work}/folder");
    QTest::newRow("after a switch") << QStringList{QStringLiteral("--inst"), empty} << emptyPath;
    // A path that names nothing is still one the user meant to open.
    const QString gone = QStringLiteral("gone.png");
    QTest::newRow("missing") << QStringList{gone} << QStringLiteral("{work}/gone.png");
    // Arguments are checked in order, and the first unreadable one is returned: gone.png, not
    // empty.png.
    QTest::newRow("missing first") << QStringList{gone, empty} << QStringLiteral("{work}/gone.png");
    // An empty argument names nothing to report.
    QTest::newRow("empty argument") << QStringList{QString()} << QString();
    QTest::newRow("a picture") << QStringList{QStringLiteral("picture.png")} << QString();
    // Desktops pass file URLs: they name their files.
    QTest::newRow("file URL of a picture")
            << QStringList{QStringLiteral("file://{work}/picture.png")} << QString();
    QTest::newRow("file URL of an empty file")
            << QStringList{QStringLiteral("file://{work}/empty.png")} << emptyPath;
    // %20 is decoded, so the URL names the empty file "my empty.png".
    QTest::newRow("file URL with escapes")
            << QStringList{QStringLiteral("file://{work}/my%20empty.png")}
            << QStringLiteral("{work}/my empty.png");
    // A localhost host counts as the local machine.
    QTest::newRow("file URL of localhost")
            << QStringList{QStringLiteral("file://localhost{work}/gone.png")}
            << QStringLiteral("{work}/gone.png");
    // Other URLs are no names in the working folder.
    const QString remote = QStringLiteral("https://example.invalid/a.jpg");
    // Non-file URLs and file URLs of other hosts come back unchanged.
    QTest::newRow("remote URL") << QStringList{remote} << remote;
    const QString otherHost = QStringLiteral("file://server/a.jpg");
    QTest::newRow("file URL of another host") << QStringList{otherHost} << otherHost;
}

// Builds the working folder before each row: a subfolder, a copied picture, two empty PNG files
// and two text files with PNG names.
void TestApplication::commandLineUnreadableFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reported);
    QTemporaryDir work;
    const QDir folder(work.path());
    QVERIFY(folder.mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::copy(TestEnvironment::dataPath(QStringLiteral("sample.png")),
                        folder.filePath(QStringLiteral("picture.png"))));
    for (const char *name : {"empty.png", "my empty.png", "garbage.png", "-garbage.png"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (QByteArray(name).contains("garbage"))
            file.write("This is a text file, not a picture.\n");
    }
    const QString workMark = QStringLiteral("{work}");
    // {work} is filled in both in the arguments and in the expected path, so both hold the same
    // absolute folder.
    arguments.replaceInStrings(workMark, folder.path());
    reported.replace(workMark, folder.path());
    const QString previous = QDir::currentPath();
    // Relative names resolve against the working folder. It is restored before the comparison, so
    // a failed row leaves the current folder as it was.
    QVERIFY(QDir::setCurrent(folder.path()));

    // The program name stands first, as argv[0] does.
    const QString found =
            LaunchFile::firstUnreadable(QStringList{QStringLiteral("lumograph")} + arguments);

    QDir::setCurrent(previous);
    QCOMPARE(found, reported);
}

// The application forwards the document's fileChanged, projectCreated and projectSaved signals. A
// second createDocument logs a warning, destroys the first document and forwards the new one's
// signals.
void TestApplication::newDocumentReplacesAndSilencesTheOld()
{
    QVERIFY(!app()->document());
    Document *first = app()->createDocument();
    QCOMPARE(app()->document(), first);
    QSignalSpy changed(app(), &Application::fileChanged);
    QSignalSpy created(app(), &Application::projectCreated);
    emit first->fileChanged(QStringLiteral("/pics/a.png"));
    emit first->projectCreated(QStringLiteral("/pics/a.png"), QSize(4, 4));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(created.takeFirst().at(0).toString(), QStringLiteral("/pics/a.png"));

    QPointer<Document> old(first);
    MessageCapture log;
    Document *second = app()->createDocument();
    QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Document is exist")));
    QVERIFY(!old);
    QCOMPARE(app()->document(), second);
    QSignalSpy saved(app(), &Application::projectSaved);
    emit second->projectSaved(QStringLiteral("/pics/b.png"));
    QCOMPARE(saved.count(), 1);
}

void TestApplication::imageCashIsMadeOnce()
{
    ImageCash *cache = app()->imageCash();
    QVERIFY(cache);
    // A second call returns the same cache, not a new one.
    QCOMPARE(app()->imageCash(), cache);
}

// Suffixes follow QImageReader's formats one to one and in order. Each filter is "*." plus the
// suffix, so "png" gives "*.png".
void TestApplication::nameFiltersFollowTheReader()
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const QStringList suffixes = Application::supportedImageSuffixes();
    const QStringList filters = Application::imageNameFilters();
    QCOMPARE(suffixes.size(), formats.size());
    QCOMPARE(filters.size(), formats.size());
    for (int i = 0; i < formats.size(); ++i) {
        QCOMPARE(suffixes.at(i), QString::fromLatin1(formats.at(i)));
        QCOMPARE(filters.at(i), QLatin1String("*.") + suffixes.at(i));
    }
}

// With locale de_DE, a first run logs "#frun:de:" plus the system locale and "#rinst:0", and a
// later run logs "#lang:de". The "#ha:" line with the MD5 hex of the test executable must be
// missing at once, appear within 6 s, and come no sooner than 1 s after the call.
void TestApplication::startupEventsAndFingerprint()
{
    m_settings->setLocaleName(QStringLiteral("de_DE"));
    QFile executable(QCoreApplication::applicationFilePath());
    QVERIFY(executable.open(QIODevice::ReadOnly));
    const QString digest =
            QCryptographicHash::hash(executable.readAll(), QCryptographicHash::Md5).toHex();

    struct Run
    {
        bool firstRun;
        QStringList expected;
    };
    const QList<Run> runs{
            {true,
             {QStringLiteral("#frun:de:") + QLocale::system().name(), QStringLiteral("#rinst:0")}},
            {false, {QStringLiteral("#lang:de")}},
    };
    for (const Run &run : runs) {
        app()->setFirstRun(run.firstRun);
        MessageCapture log;
        QElapsedTimer timer;
        timer.start();
        app()->sendStartupMetrics();
        for (const QString &line : run.expected)
            QVERIFY2(log.contains(QtInfoMsg, line), qPrintable(log.all()));
        QVERIFY(!log.contains(QtInfoMsg, QStringLiteral("#ha:")));
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtInfoMsg, QStringLiteral("#ha:") + digest), 6000);
        QVERIFY(timer.elapsed() >= 1000);
    }
}

// The local server answers 9.9.9 to every request, and 9.9.9 is stored as already shown.
// updateAvailable still fires once, but the log says the version was shown and no prompt is asked.
void TestApplication::updatePromptIsAskedOncePerVersion()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.setDefaultReply({200, QByteArrayLiteral("9.9.9"), 0});
    m_settings->setUpdateCheckerEnabled(true);
    m_settings->setUpdateCheckerShowedVersion(QStringLiteral("9.9.9"));
    QSignalSpy available(app(), &Application::updateAvailable);
    MessageCapture log;

    app()->setupUpdater(QStringLiteral("16"), server.address(QStringLiteral("/check.php")),
                        QStringLiteral("https://www.example.com/new"),
                        QStringLiteral("https://www.example.com/get"));
    QCOMPARE(app()->downloadUrl(), QStringLiteral("https://www.example.com/get"));
    // setupUpdater sends nothing while it runs; the single request comes later from the event
    // loop.
    QVERIFY(server.requests().isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 1, 8000);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(log.contains(QtInfoMsg, QStringLiteral("was already shown")));
    QVERIFY(!log.contains(QtInfoMsg, QStringLiteral("Ask about new version")));

    // The run's check is done: nothing more is asked until the user switches the check on.
    delete app()->findChild<Updater *>();
}

// The check starts disabled, so no request is sent until the setting is switched on. Enabling it
// triggers one request. The reply 1.0.0 is below the 1.5.0 set in initTestCase, and afterwards the
// stored shown version must be empty.
void TestApplication::switchingTheCheckOnAsksAgain()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.setDefaultReply({200, QByteArrayLiteral("1.0.0"), 0});
    m_settings->setUpdateCheckerEnabled(false);
    m_settings->setUpdateCheckerShowedVersion(QStringLiteral("9.9.9"));
    app()->setupUpdater(QStringLiteral("16"), server.address(QStringLiteral("/check.php")),
                        QString(), QString());
    // setupUpdater must make the Updater a child of the application, or the spy has no object to
    // watch.
    QSignalSpy finished(app()->findChild<Updater *>(), &Updater::finished);

    m_settings->setUpdateCheckerEnabled(true);

    QVERIFY(finished.wait(3000));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(m_settings->updateCheckerShowedVersion(), QString());
    delete app()->findChild<Updater *>();
}

int main(int argc, char *argv[])
{
    // The test environment is built before the Application, and the Application before any case
    // runs.
    TestEnvironment environment;
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_application.moc"
