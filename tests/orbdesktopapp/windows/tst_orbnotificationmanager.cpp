/*
 * Tests the notification manager through the windows it opens: each showNotification call returns
 * an id and shows a top-level OrbWindow whose object name carries that id, and windowOf finds it
 * again by that name. init gives the application a fresh INI settings file in a temporary
 * directory and parks the pointer in a corner so that no notification is held by hover. cleanup
 * detaches the settings before destroying them. The cases cover where the display time comes from,
 * bottom-right stacking, hover holding, clicks against drags, link filtering, bursts, teardown
 * while windows are shown or fading, and a second hide during the fade-out.
 */
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <climits>
#include <memory>

#include "animators/orbopacityanimator.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbnotificationmanager.h"
#include "windows/orbwindow.h"

class TestOrbNotificationManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void displayTime_data();
    void displayTime();
    void stacking();
    void hoverPausesTimer();
    void clickAndClose();
    void linksOnlyWeb_data();
    void linksOnlyWeb();
    void fiftyAtOnce();
    void destroyedWhileVisible_data();
    void destroyedWhileVisible();
    void hiddenTwiceDuringTheFadeGoes_data();
    void hiddenTwiceDuringTheFadeGoes();
    void hubOwnsManager();
    void screenshots();

private:
    // Holds s.ini for the current test; it is reset after m_settings so the directory still exists
    // while the settings object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

namespace {
// Linear search of the application's top-level widgets by the name "OrbNotificationWindow_<id>";
// nullptr means the window is gone, which several tests use as their check that a notification was
// removed.
OrbWindow *windowOf(int id)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("OrbNotificationWindow_%1").arg(id))
            return qobject_cast<OrbWindow *>(widget);
    }
    return nullptr;
}

// Fade length from the current style, added by the tests to millisecond display times.
int fade()
{
    return currentStyle()->metric(OrbStyle::MT_FadeDuration);
}

// Builds a synchronous left-button event; the buttons state is the state after the event, so a
// release carries Qt::NoButton and a press carries LeftButton.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, pos, window->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}
} // namespace

void TestOrbNotificationManager::init()
{
    // A pointer resting on a notification holds it.
    QCursor::setPos(QPoint(1, 1));
    // A new directory per test keeps a MessageDuration stored by one data row from reaching the
    // next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("s.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestOrbNotificationManager::cleanup()
{
    // The application is detached first so it never holds a pointer to the settings being
    // destroyed below.
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
    m_dir.reset();
}

// Rows encode the rule under test: a positive argument wins over the setting; otherwise a stored
// MessageDuration from 1 to 600 seconds is used; zero, negative, too large or non-numeric values
// fall back to 5000 ms. For example, "0, setting 601" expects 5000 and "0, setting 600" expects
// 600000.
void TestOrbNotificationManager::displayTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("expected");
    // An invalid QVariant marks rows where no setting is written at all.
    const QVariant none;
    QTest::newRow("3 s ignores the setting") << 3 << QVariant(7) << qint64(3000);
    QTest::newRow("0, no setting") << 0 << none << qint64(5000);
    QTest::newRow("negative, setting 5") << -4 << QVariant(5) << qint64(5000);
    QTest::newRow("0, setting 2") << 0 << QVariant(2) << qint64(2000);
    QTest::newRow("0, setting 600") << 0 << QVariant(600) << qint64(600000);
    QTest::newRow("0, setting 601") << 0 << QVariant(601) << qint64(5000);
    QTest::newRow("0, setting 0") << 0 << QVariant(0) << qint64(5000);
    QTest::newRow("0, setting -3") << 0 << QVariant(-3) << qint64(5000);
    QTest::newRow("0, setting text") << 0 << QVariant(QStringLiteral("abc")) << qint64(5000);
    // The product is formed in qint64, so INT_MAX seconds does not overflow here.
    QTest::newRow("INT_MAX held") << INT_MAX << none << qint64(INT_MAX) * 1000;
}

void TestOrbNotificationManager::displayTime()
{
    QFETCH(int, seconds);
    QFETCH(QVariant, stored);
    QFETCH(qint64, expected);
    if (stored.isValid())
        m_settings->setValue(QStringLiteral("MessageDuration"), stored);
    OrbNotificationManager manager;
    MessageCapture capture;
    const int id =
            manager.showNotification(QStringLiteral("Title"), QStringLiteral("Text"), seconds);
    QVERIFY(windowOf(id));
    // The timer starts when the window shows; the log names its interval.
    const qint64 interval = qMin<qint64>(expected + fade(), INT_MAX);
    QTRY_VERIFY(capture.contains(QtDebugMsg, QStringLiteral("Timer start: %1").arg(interval)));
}

void TestOrbNotificationManager::stacking()
{
    OrbNotificationManager manager;
    const int first = manager.showNotification(QStringLiteral("First"), QStringLiteral("One"), 60);
    OrbWindow *firstWindow = windowOf(first);
    QVERIFY(firstWindow);
    QVERIFY(QTest::qWaitForWindowExposed(firstWindow));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const OrbMargins placement = currentStyle()->margins(OrbStyle::MG_Notification_Placement);
    // The first window's bottom and right edges sit inset by the placement margins from the
    // screen's available area; QTRY waits while it moves into place.
    QTRY_COMPARE(firstWindow->geometry().bottom(), available.bottom() - placement.bottom());
    QCOMPARE(firstWindow->geometry().right(), available.right() - placement.right());
    // Showing a notification must not activate its window.
    QVERIFY(!firstWindow->isActiveWindow());

    const int second =
            manager.showNotification(QStringLiteral("Second"), QStringLiteral("Two"), 60);
    QVERIFY(second > first);
    OrbWindow *secondWindow = windowOf(second);
    // The second window's bottom is the row just above the first window, less the bottom margin as
    // a gap.
    QTRY_COMPARE(secondWindow->geometry().bottom(), firstWindow->y() - 1 - placement.bottom());
    const QRect secondPlace = secondWindow->geometry();
    // The QPointer turns null when the window is deleted, so "gone" means destroyed, not merely
    // hidden.
    QPointer<OrbWindow> gone = firstWindow;
    // The window's only OrbButton is taken as its close button.
    QVERIFY(clickLikeUser(firstWindow->findChild<OrbButton *>()));
    QTRY_VERIFY(!gone);
    // Removing the lower window leaves the one above it where it was.
    QCOMPARE(secondWindow->geometry(), secondPlace);

    // Shown in a burst, while the first still slides in: stacked without overlap.
    const int third = manager.showNotification(QStringLiteral("Third"), QStringLiteral("3"), 60);
    const int fourth = manager.showNotification(QStringLiteral("Fourth"), QStringLiteral("4"), 60);
    QTRY_COMPARE(windowOf(fourth)->geometry().bottom(),
                 windowOf(third)->y() - 1 - placement.bottom());
    QVERIFY(!windowOf(fourth)->geometry().intersects(windowOf(third)->geometry()));
}

void TestOrbNotificationManager::hoverPausesTimer()
{
    OrbNotificationManager manager;
    MessageCapture capture;
    // One second of display, short enough that an unheld window would be gone within the wait
    // below.
    const int id = manager.showNotification(QStringLiteral("Hover"), QStringLiteral("Stay"), 1);
    QPointer<OrbWindow> window = windowOf(id);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Enter is sent by hand because init parked the real pointer away from every window.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window, &enter);
    // Held well past its second while the pointer rests on it.
    QTest::qWait(1000 + 2 * fade() + 200);
    QVERIFY(window && window->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window, &leave);
    // After Leave the countdown resumes; the 5 s timeout leaves room for it and the fade-out.
    QTRY_VERIFY_WITH_TIMEOUT(!window, 5000);
}

void TestOrbNotificationManager::clickAndClose()
{
    OrbNotificationManager manager;
    QSignalSpy clicked(&manager, &OrbNotificationManager::clicked);
    // A drag over the window is no click.
    const int dragged = manager.showNotification(QStringLiteral("Drag"), QString(), 60);
    QPointer<OrbWindow> window = windowOf(dragged);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The release is 50 px from the press, beyond the drag distance.
    sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(60, 10));
    QCOMPARE(clicked.count(), 0);
    // A click within the drag distance: clicked with the id, then it goes.
    sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10));
    // A 1 px move each way stays within the drag distance and counts as a click.
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(11, 11));
    QCOMPARE(clicked.count(), 1);
    // The first emission's first argument is the notification id.
    QCOMPARE(clicked.first().first().toInt(), dragged);
    QTRY_VERIFY(!window);

    // The close button hides without clicked; an empty title is fine.
    const int closed = manager.showNotification(QString(), QStringLiteral("Text"), 60);
    window = windowOf(closed);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The close button removes the window without emitting clicked, so the count stays at 1.
    QVERIFY(clickLikeUser(window->findChild<OrbButton *>()));
    QTRY_VERIFY(!window);
    QCOMPARE(clicked.count(), 1);
}

void TestOrbNotificationManager::linksOnlyWeb_data()
{
    QTest::addColumn<QString>("link");
    // None of these is a web link: a file URL, a script scheme and a bare path.
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("local path") << QStringLiteral("/usr/bin/xterm");
}

void TestOrbNotificationManager::linksOnlyWeb()
{
    // A link from outside text is logged and ignored, and the notification goes without clicked.
    QFETCH(QString, link);
    OrbNotificationManager manager;
    QSignalSpy clicked(&manager, &OrbNotificationManager::clicked);
    const int id = manager.showNotification(
            QStringLiteral("Update"),
            QStringLiteral("See <a href=\"%1\">notes</a>").arg(link.toHtmlEscaped()), 60);
    QPointer<OrbWindow> window = windowOf(id);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Capture starts after the window is shown, so the warning checked below comes from the
    // activation.
    MessageCapture capture;
    const QList<OrbLabel *> labels = window->findChildren<OrbLabel *>();
    // The window holds two labels; the last one is taken as the text label that carries the link.
    QCOMPARE(labels.size(), 2);
    // The signal is emitted directly, as a click on the link would emit it, with the unescaped
    // URL.
    emit labels.last()->linkActivated(link);
    QVERIFY(capture.contains(QtWarningMsg, QStringLiteral("Link ignored")));
    QTRY_VERIFY(!window);
    QCOMPARE(clicked.count(), 0);
}

void TestOrbNotificationManager::fiftyAtOnce()
{
    OrbNotificationManager manager;
    QList<int> ids;
    for (int i = 0; i < 50; ++i)
        ids << manager.showNotification(QStringLiteral("N %1").arg(i), QStringLiteral("Text"), 1);
    // Ids handed out in one burst are consecutive.
    for (int i = 1; i < ids.size(); ++i)
        QVERIFY(ids[i] == ids[i - 1] + 1);
    // All of them go on their own.
    QTRY_VERIFY_WITH_TIMEOUT(
            std::none_of(ids.cbegin(), ids.cend(), [](int id) { return windowOf(id); }), 10000);
}

void TestOrbNotificationManager::destroyedWhileVisible_data()
{
    QTest::addColumn<bool>("fading");
    QTest::newRow("visible") << false;
    QTest::newRow("fading out") << true;
}

void TestOrbNotificationManager::destroyedWhileVisible()
{
    QFETCH(bool, fading);
    // Held by unique_ptr so the manager can be destroyed mid-test.
    auto manager = std::make_unique<OrbNotificationManager>();
    QList<QPointer<OrbWindow>> windows;
    for (int i = 0; i < 3; ++i) {
        const int id = manager->showNotification(QStringLiteral("T"), QStringLiteral("x"), 60);
        windows << windowOf(id);
    }
    QVERIFY(QTest::qWaitForWindowExposed(windows.last()));
    // Only the "fading out" row starts the first window's fade-out before the manager goes.
    if (fading)
        windows.first()->hideAnimated();
    // Destroying the manager must take every window with it, the fading one included; QTRY allows
    // deletion to be deferred.
    manager.reset();
    for (const QPointer<OrbWindow> &window : qAsConst(windows))
        QTRY_VERIFY(!window);
}

void TestOrbNotificationManager::hiddenTwiceDuringTheFadeGoes_data()
{
    // Where the first fade-out stands, as a fraction of its time, when the second hide comes.
    QTest::addColumn<double>("progress");
    QTest::newRow("at its start") << 0.0;
    QTest::newRow("half-way") << 0.5;
    QTest::newRow("late") << 0.9;
    // The opacity left is below the window's 1/255 step: it reads back as 0 while still shown.
    QTest::newRow("in its last step") << 0.99;
}

void TestOrbNotificationManager::hiddenTwiceDuringTheFadeGoes()
{
    QFETCH(double, progress);
    OrbNotificationManager manager;
    const int id = manager.showNotification(QStringLiteral("Twice"), QStringLiteral("Hidden"), 60);
    QPointer<OrbWindow> window = windowOf(id);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The opacity animator is a child of the window.
    auto *opacity = window->findChild<OrbOpacityAnimator *>();
    QVERIFY(opacity);
    // The fade-in must be over so the first click starts from full opacity.
    QTRY_VERIFY(!opacity->isRunning());
    MessageCapture capture;

    // Two clicks on the body, each of which hides it; the fade's clock is set between them.
    const auto click = [&window] {
        sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10));
        sendMouse(window, QEvent::MouseButtonRelease, QPoint(10, 10));
    };
    click();
    // It fades from where it stood; it does not vanish at the first step.
    QVERIFY(opacity->isRunning());
    QVERIFY(window->isVisible());
    // Right after the first click the fade has started but the opacity is still 1.0.
    QCOMPARE(window->windowOpacity(), 1.0);
    // This local fade shadows the helper; setCurrentTime jumps the animation clock to the row's
    // fraction, for example half its duration in the "half-way" row.
    auto *fade = opacity->findChild<QVariantAnimation *>();
    fade->setCurrentTime(int(fade->duration() * progress));
    QVERIFY(window->isVisible());
    // Only the 0.99 row checks the opacity that reads back as 0 while the window is still visible.
    if (progress > 0.98)
        QCOMPARE(window->windowOpacity(), 0.0);
    // A second hide mid-fade must still end in removal, which the debug message below confirms
    // with the id.
    click();

    QTRY_VERIFY(!window);
    QVERIFY(capture.contains(
            QtDebugMsg,
            QStringLiteral("Notification id: %1 Window hided, remove notification").arg(id)));
}

void TestOrbNotificationManager::hubOwnsManager()
{
    // The UI singleton hands out the same manager on each call and is its parent.
    OrbUi *ui = OrbUi::instance();
    QPointer<OrbNotificationManager> manager = ui->notificationManager();
    QVERIFY(manager);
    QCOMPARE(ui->notificationManager(), manager.data());
    QCOMPARE(manager->parent(), ui);
    delete manager;
    // After the manager is deleted, the accessor still returns a non-null manager.
    QVERIFY(ui->notificationManager());
}

void TestOrbNotificationManager::screenshots()
{
    OrbNotificationManager manager;
    // The first notification is shown so that the second one stacks above it in the stacked
    // picture.
    manager.showNotification(QStringLiteral("Picture saved"),
                             QStringLiteral("holiday-2026.png was saved to Pictures."), 60);
    const int id = manager.showNotification(
            QStringLiteral("Update available"),
            QStringLiteral("Version 2.1 is ready. <a href=\"https://example.com\">Notes</a>"), 60);
    OrbWindow *window = windowOf(id);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The grab waits for the fade-in to reach full opacity, then pauses a further 300 ms.
    QTRY_COMPARE(window->windowOpacity(), 1.0);
    QTest::qWait(300);
    saveScreenshot(window->grab().toImage(), QStringLiteral("notification"));
    // Both stacked, as on the screen.
    QScreen *screen = QGuiApplication::primaryScreen();
    // A 20 px border around the top window, reaching down to the bottom of the available area so
    // that both stacked windows are inside.
    const QRect area(window->x() - 20, window->y() - 20, window->width() + 40,
                     screen->availableGeometry().bottom() - window->y() + 20);
    // Window id 0 grabs the given rectangle of the whole screen rather than one window.
    saveScreenshot(screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
                   QStringLiteral("notifications-stacked"));
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbNotificationManager, OrbApplication)
#include "tst_orbnotificationmanager.moc"
