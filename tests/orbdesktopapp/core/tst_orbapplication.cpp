// The application object: hub creation, the native version override, the splash screen choice,
// the SSL preload and the whole-pixel mouse moves.
#include "orbapplication.h"

#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>
#include <QtConcurrent>
#include <QtTest>
#include <cmath>
#include <limits>

#include "orbsettings.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "windows/orbsplash.h"

// Counts splash destructions through the onSplashDestroyed hook, so splashScreen can check that
// deleting the splash reaches the application exactly once.
class ApplicationUnderTest : public TestUiApplication
{
    Q_OBJECT

public:
    using TestUiApplication::TestUiApplication;
    // Number of onSplashDestroyed calls since splashScreen last set it back to zero.
    int splashesDestroyed = 0;

protected:
    void onSplashDestroyed() override { ++splashesDestroyed; }
};

namespace {
// qobject_cast yields null unless the running application is an ApplicationUnderTest, and every
// test here dereferences the result without a check.
ApplicationUnderTest *app()
{
    return qobject_cast<ApplicationUnderTest *>(OrbApplication::instance());
}

// Keeps the local position of every mouse move it receives.
class MoveRecorder : public QWidget
{
public:
    // Mouse tracking lets the widget receive moves with no button held, which is the only kind the
    // test sends.
    MoveRecorder() { setMouseTracking(true); }
    QList<QPointF> moves;
    // Acceptance the widget sets on each move; wholeMouseMoves checks that the sender sees this
    // value afterwards.
    bool accept = true;

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        moves << event->localPos();
        event->setAccepted(accept);
    }
};
} // namespace

// Each test gets a fresh settings object over an ini file in its own temporary folder, registered
// with the application in init and unregistered in cleanup.
class TestOrbApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hubAndThread();
    void currentVersion_data();
    void currentVersion();
    void splashScreen_data();
    void splashScreen();
    void sslPreload();
    void wholeMouseMoves_data();
    void wholeMouseMoves();
    void moveToDestroyedWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

void TestOrbApplication::init()
{
    // Replacing the folder per test removes the previous one, so keys such as lastScreen never
    // carry over from one data row to the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    app()->setSettings(m_settings.get());
}

void TestOrbApplication::cleanup()
{
    // Unregister before destroying, so the application never keeps a pointer to deleted settings.
    app()->setSettings(nullptr);
    m_settings.reset();
}

// The application must have set both attributes by the time a test runs. The ui hub must be a
// TestUi, parented to the application and registered as OrbUi::instance(). After that hub is
// deleted, ui() must still return a hub.
void TestOrbApplication::hubAndThread()
{
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));

    OrbUi *ui = app()->ui();
    QVERIFY(qobject_cast<TestUi *>(ui));
    QCOMPARE(ui->parent(), app());
    QCOMPARE(app()->ui(), ui);
    QCOMPARE(OrbUi::instance(), ui);
    delete ui;
    QVERIFY(app()->ui());

    QVERIFY(app()->isMainThread());
    // result() blocks until the lambda has run on a pool thread, where isMainThread must report
    // false.
    QVERIFY(!QtConcurrent::run([] { return app()->isMainThread(); }).result());
}

// Of these rows only the first, a plain version string in the native store, replaces the
// application version; absent, empty, list, extra words, markup, 1 MB of digits and raw bytes all
// keep the 1.5.0 set by the test.
void TestOrbApplication::currentVersion_data()
{
    QTest::addColumn<QVariant>("native");
    QTest::addColumn<QString>("expected");
    QTest::newRow("newer installed") << QVariant("1.6.0") << "1.6.0";
    QTest::newRow("absent") << QVariant() << "1.5.0";
    QTest::newRow("empty") << QVariant("") << "1.5.0";
    QTest::newRow("list") << QVariant(QStringList{"1", "2"}) << "1.5.0";
    QTest::newRow("words") << QVariant("1.6.0; echo") << "1.5.0";
    QTest::newRow("markup") << QVariant("<b>2.0</b>") << "1.5.0";
    // 1 << 20 gives 1048576 '9' characters, a digit string far longer than any version.
    QTest::newRow("1 MB") << QVariant(QString(1 << 20, QLatin1Char('9'))) << "1.5.0";
    QTest::newRow("bytes") << QVariant(QByteArray("\xff\xfe\x00", 3)) << "1.5.0";
}

void TestOrbApplication::currentVersion()
{
    QFETCH(QVariant, native);
    QFETCH(QString, expected);
    app()->setDisplayName(QStringLiteral("Marlow Lumograph"));
    {
        // The native store is keyed by organization name and the display name set just above; the
        // block ends before setDisplayVersion, so the QSettings destructor has synced the write by
        // the time it is read.
        QSettings settings(QCoreApplication::organizationName(), app()->displayName());
        // An invalid QVariant stands for the "absent" row, so the key is removed rather than
        // written.
        if (native.isValid())
            settings.setValue(QStringLiteral("CurrentVersion"), native);
        else
            settings.remove(QStringLiteral("CurrentVersion"));
    }
    app()->setDisplayVersion(QStringLiteral("1.5.0"));
    // displayVersion keeps the value given, while applicationVersion takes the native one when it
    // is accepted.
    QCOMPARE(app()->displayVersion(), QStringLiteral("1.5.0"));
    QCOMPARE(QCoreApplication::applicationVersion(), expected);
}

// A saved index 0 is found and logged as info; 5 and -1 match no screen, log a warning and fall
// back to the default screen.
void TestOrbApplication::splashScreen_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("log");
    QTest::newRow("saved screen") << 0 << "Previously saved screen number: 0";
    QTest::newRow("screen gone")
            << 5
            << "No screen found for previous saved main window pos. Use default screen. Old "
               "screen number is 5";
    QTest::newRow("negative")
            << -1
            << "No screen found for previous saved main window pos. Use default screen. Old "
               "screen number is -1";
}

void TestOrbApplication::splashScreen()
{
    QFETCH(int, saved);
    QFETCH(QString, log);
    m_settings->setValue(QStringLiteral("lastScreen"), saved);
    app()->splashesDestroyed = 0;

    MessageCapture messages;
    // The icon name matches no icon, and a splash must still be shown; of the numeric arguments
    // only the pixel size 24 is checked below.
    QPointer<OrbSplash> splash = app()->showSplash(QStringLiteral("no-such-icon"), 100000, 10, 0, 3,
                                                   QStringLiteral("DejaVu Sans"), 24, false);
    QVERIFY(splash);
    QCOMPARE(app()->splash(), splash.data());
    QVERIFY(app()->isSplashVisible());
    QVERIFY(messages.contains(saved == 0 ? QtInfoMsg : QtWarningMsg, log));
    // Every row ends on the primary screen, whether the saved index was found or not.
    QCOMPARE(splash->screen(), QGuiApplication::primaryScreen());
    QCOMPARE(splash->font().pixelSize(), 24);

    // Deleting through the QPointer must fire the destruction hook once and clear both the
    // application's splash pointer and its visibility flag.
    delete splash;
    QCOMPARE(app()->splashesDestroyed, 1);
    QVERIFY(!app()->splash());
    QVERIFY(!app()->isSplashVisible());
}

// The final check builds its expected text from QSslSocket::supportsSsl(), so the test passes
// whether or not SSL libraries are present on the machine.
void TestOrbApplication::sslPreload()
{
    MessageCapture messages;
    app()->prepareNetworkAccessManager();
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("Init SSL libraries: begin")));
    QVERIFY(messages.contains(QtInfoMsg,
                              QStringLiteral("Init SSL libraries: done, elapsed time:")));
    QVERIFY(messages.contains(
            QtInfoMsg,
            QStringLiteral(", Enabled: %1").arg(QSslSocket::supportsSsl() ? "true" : "false")));
}

// Positions are floored, not rounded: 10.7 gives 10, -3.5 gives -4 and -0.2 gives -1. NaN and
// infinities become 0, and magnitudes beyond QWIDGETSIZE_MAX are clamped to ±QWIDGETSIZE_MAX.
void TestOrbApplication::wholeMouseMoves_data()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QPointF>("sent");
    QTest::addColumn<QPointF>("delivered");
    QTest::addColumn<bool>("accept");
    QTest::newRow("fractions") << QPointF(10.7, 3.2) << QPointF(10, 3) << true;
    // This row uses accept false, so both acceptance outcomes are covered.
    QTest::newRow("whole") << QPointF(20, 30) << QPointF(20, 30) << false;
    QTest::newRow("negative") << QPointF(-3.5, -0.2) << QPointF(-4, -1) << true;
    QTest::newRow("not a number") << QPointF(nan, 5.5) << QPointF(0, 5) << true;
    QTest::newRow("infinite") << QPointF(-inf, inf) << QPointF(0, 0) << true;
    QTest::newRow("huge") << QPointF(1e12, -1e12) << QPointF(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX)
                          << true;
}

void TestOrbApplication::wholeMouseMoves()
{
    QFETCH(QPointF, sent);
    QFETCH(QPointF, delivered);
    QFETCH(bool, accept);
    // The hub's hover workaround follows the moves as well.
    QVERIFY(app()->ui());
    MoveRecorder window;
    window.accept = accept;
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // All three positions carry the same value, so the widget's local position can only be the
    // rewritten one.
    QMouseEvent move(QEvent::MouseMove, sent, sent, sent, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Starting from the opposite acceptance proves that the widget's choice reaches back to the
    // event the sender holds.
    move.setAccepted(!accept);
    // The event goes to the QWindow, not the widget, so it passes through the application's
    // handling before the widget sees it.
    QCoreApplication::sendEvent(window.windowHandle(), &move);
    QCOMPARE(window.moves, QList<QPointF>{delivered});
    QCOMPARE(move.isAccepted(), accept);
}

// A move sent from the window's destroyed signal reaches an object that is half torn down; the
// hub's handling must cope, and sent proves the handler ran exactly once.
void TestOrbApplication::moveToDestroyedWindow()
{
    QVERIFY(app()->ui());
    int sent = 0;
    auto *window = new QWindow;
    window->resize(50, 50);
    // destroyed is emitted from ~QObject on this thread, so the lambda runs synchronously inside
    // delete, and the reference capture of sent stays valid.
    connect(window, &QObject::destroyed, this, [&](QObject *object) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3.5, 4.5), QPointF(3.5, 4.5), QPointF(3.5, 4.5),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(object, &move);
        ++sent;
    });
    window->show();
    delete window;
    QCOMPARE(sent, 1);
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbApplication, ApplicationUnderTest)
#include "tst_orbapplication.moc"
