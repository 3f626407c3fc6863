#include "app/splash.h"

#include <QElapsedTimer>

#include "orbapplication.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/metroprogressbar.h"
#include "windows/orbsplash.h"

namespace {

// Counts how many times a posted event was delivered.
class Counter : public QObject
{
public:
    int delivered = 0;

protected:
    void customEvent(QEvent *) override { ++delivered; }
};

void post(Counter &counter)
{
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
}

} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void hiddenSplashNeverPumps();
    void pumpsAtMostOnceWithin33ms();
    void startupSplashShowsVersionAndEndlessProgress();
};

void TestSplash::hiddenSplashNeverPumps()
{
    QVERIFY(!OrbApplication::instance()->splash());
    Counter counter;
    post(counter);
    Splash::processEvents();
    QCOMPARE(counter.delivered, 0);
    QCoreApplication::sendPostedEvents(&counter);
    QCOMPARE(counter.delivered, 1);
}

void TestSplash::pumpsAtMostOnceWithin33ms()
{
    OrbSplash *splash = OrbApplication::instance()->showSplash(
            QStringLiteral(":/appicon.svg"), 60000, 0, 0, 0, QStringLiteral("Segoe UI"), 24, false);
    if (!splash)
        QSKIP("no screen for the splash");
    QTRY_VERIFY(splash->isVisible());

    Counter counter;
    post(counter);
    // The first pump of the process is overdue by definition.
    Splash::processEvents();
    QCOMPARE(counter.delivered, 1);

    QElapsedTimer sinceFirst;
    sinceFirst.start();
    post(counter);
    Splash::processEvents();
    if (sinceFirst.elapsed() < 20)
        QCOMPARE(counter.delivered, 1);

    // Once the interval has passed the next call pumps again; nothing else runs the loop
    // meanwhile.
    while (sinceFirst.elapsed() <= 34) {
    }
    Splash::processEvents();
    QCOMPARE(counter.delivered, 2);
    splash->close();
}

void TestSplash::startupSplashShowsVersionAndEndlessProgress()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
    OrbSplash *splash = Splash::showSplash(60000, false);
    if (!splash)
        QSKIP("no screen for the splash");
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(OrbApplication::instance()->splash(), splash);
    // The picture sets the size; the version ends 40 from the right and 124 from the bottom.
    QCOMPARE(splash->size(), QSize(600, 340));
    QCOMPARE(splash->versionRect(), QRect(0, 0, 560, 216));
    auto *progress = splash->findChild<MetroProgressBar *>();
    QVERIFY(progress);
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 0);
    // Shown by the next pass of the event loop, as the start-up's pump gives it.
    QTRY_VERIFY(progress->isVisible());
    // Margins 80 at the sides and 22 below.
    QCOMPARE(progress->geometry().left(), 80);
    QCOMPARE(progress->geometry().right(), splash->width() - 81);
    QCOMPARE(progress->geometry().bottom(), splash->height() - 23);
    QTest::qWait(100);
    saveScreenshot(splash->grab().toImage(), QStringLiteral("splash"));
    splash->close();
}

LUMOGRAPH_TEST_MAIN_APP(TestSplash, OrbApplication)
#include "tst_splash.moc"
