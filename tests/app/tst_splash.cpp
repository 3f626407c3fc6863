#include "app/splash.h"

#include <QElapsedTimer>

#include "orbapplication.h"
#include "support/testenvironment.h"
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

LUMOGRAPH_TEST_MAIN_APP(TestSplash, OrbApplication)
#include "tst_splash.moc"
