// The start-up splash: placement, text areas at every display scale, the dots and the hand-over
// to the main window.
#include "windows/orbsplash.h"

#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "orbapplication.h"
#include "orbui.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "windows/orbwindow.h"

namespace {

QPixmap splashPicture(double dpr)
{
    QPixmap pixmap(qRound(400 * dpr), qRound(240 * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(QColor(40, 60, 90));
    return pixmap;
}

double screenRatio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

OrbSplash *makeSplash(int minDurationMs, int tickMs, int firstDots, int maxDots,
                      bool showMainWindow, QColor textColor = QColor())
{
    return new OrbSplash(QGuiApplication::primaryScreen()->availableGeometry(),
                         splashPicture(screenRatio()), QStringLiteral("1.2.3"), minDurationMs,
                         tickMs, firstDots, maxDots, showMainWindow, QPoint(), QPoint(), textColor);
}

// Records the progress line of every paint, and the changes of the line.
class PaintedLines : public QObject
{
public:
    explicit PaintedLines(OrbSplash *splash)
        : m_splash(splash)
    {
        splash->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QString text = m_splash->progressText();
        if (event->type() == QEvent::Paint && !text.isEmpty()) {
            ++paints;
            if (lines.isEmpty() || lines.last() != text)
                lines << text;
        }
        return false;
    }
    QStringList lines;
    int paints = 0;

private:
    OrbSplash *m_splash;
};

} // namespace

class TestOrbSplash : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void placement_data();
    void placement();
    void textAreas();
    void dots_data();
    void dots();
    void handOver_data();
    void handOver();
    void screenshot();
};

void TestOrbSplash::cleanup()
{
    TestUi::installMainWindow(nullptr);
}

void TestOrbSplash::placement_data()
{
    QTest::addColumn<QRect>("screenGeometry");
    QTest::addColumn<bool>("onPrimary");
    QTest::newRow("centre on the screen") << QRect(100, 100, 800, 600) << false;
    QTest::newRow("centre on no screen") << QRect(-20000, -20000, 400, 400) << true;
    QTest::newRow("empty geometry") << QRect() << true;
}

void TestOrbSplash::placement()
{
    QFETCH(QRect, screenGeometry);
    QFETCH(bool, onPrimary);
    OrbSplash splash(screenGeometry, splashPicture(screenRatio()), QString(), 100000, 10, 0, 3,
                     false);
    const QPoint centre = onPrimary ? QGuiApplication::primaryScreen()->availableGeometry().center()
                                    : screenGeometry.center();
    QVERIFY((splash.geometry().center() - centre).manhattanLength() <= 1);
}

void TestOrbSplash::textAreas()
{
    // The text area is the picture in logical pixels: half the pixels at a ratio of 2.
    const double dpr = screenRatio();
    const QPixmap pixmap = splashPicture(dpr);
    const QRect area = QRectF(0, 0, pixmap.width() / dpr, pixmap.height() / dpr).toAlignedRect();
    QCOMPARE(area.size(), QSize(400, 240));
    OrbSplash defaults(QRect(), pixmap, QStringLiteral("7"), 100000, 10, 0, 3, false);
    QCOMPARE(defaults.textRect(), area.adjusted(105, 0, 0, -46));
    QCOMPARE(defaults.versionRect(), area.adjusted(0, 0, -20, -20));
    OrbSplash offsets(QRect(), pixmap, QStringLiteral("7"), 100000, 10, 0, 3, false, QPoint(8, 9),
                      QPoint(3, 4));
    QCOMPARE(offsets.textRect(), area.adjusted(8, 0, 0, -9));
    QCOMPARE(offsets.versionRect(), area.adjusted(0, 0, -3, -4));

    // An unreadable icon gives a null picture: an empty area, no crash when painted.
    OrbSplash empty(QRect(), QPixmap(), QString(), 100000, 0, 0, 3, false);
    QVERIFY(empty.textRect().width() <= 0);
    QVERIFY(!empty.grab().isNull() || empty.size().isEmpty());
}

void TestOrbSplash::dots_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("firstDots");
    QTest::addColumn<int>("maxDots");
    QTest::newRow("0 to 3") << 5 << 0 << 3;
    QTest::newRow("tick interval 0") << 0 << 1 << 2;
    QTest::newRow("first above the maximum") << 5 << 5 << 3;
}

void TestOrbSplash::dots()
{
    QFETCH(int, tickMs);
    QFETCH(int, firstDots);
    QFETCH(int, maxDots);
    // No main window yet: the splash keeps ticking past its minimum time.
    std::unique_ptr<OrbSplash> splash(makeSplash(0, tickMs, firstDots, maxDots, true));
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
    // Once exposed, every tick repaints at once, so the painted lines follow the dots' cycle.
    PaintedLines painted(splash.get());
    QTRY_VERIFY(painted.paints >= 8);
    auto dots = [](const QString &line) {
        return line.size() - QStringLiteral("Loading").size();
    };
    for (int i = 1; i < painted.lines.size(); ++i) {
        const int next = dots(painted.lines.at(i - 1)) + 1;
        QCOMPARE(dots(painted.lines.at(i)), next > maxDots ? firstDots : next);
    }
    if (firstDots <= maxDots)
        QVERIFY(painted.lines.size() >= 4);
    else
        QCOMPARE(painted.lines, QStringList{QStringLiteral("Loading.....")});
    QVERIFY(splash->isVisible());
}

void TestOrbSplash::handOver_data()
{
    QTest::addColumn<bool>("showMainWindow");
    QTest::addColumn<bool>("windowBefore");
    QTest::addColumn<QString>("readyCall");
    QTest::addColumn<int>("minDurationMs");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("closedBefore");
    QTest::newRow("main window not wanted") << false << true << "" << 0 << false << false;
    QTest::newRow("main window before the minimum") << true << true << "" << 50 << true << false;
    QTest::newRow("minimum 0, window exists") << true << true << "" << 0 << true << false;
    QTest::newRow("ready after the minimum") << true << false << "window" << 0 << true << false;
    QTest::newRow("null after the minimum") << true << false << "null" << 0 << false << false;
    // Shown early for a handed-over picture and closed by the user before the splash's minimum.
    QTest::newRow("closed before the minimum") << true << true << "" << 300 << false << true;
}

void TestOrbSplash::handOver()
{
    QFETCH(bool, showMainWindow);
    QFETCH(bool, windowBefore);
    QFETCH(QString, readyCall);
    QFETCH(int, minDurationMs);
    QFETCH(bool, windowShown);
    QFETCH(bool, closedBefore);
    // Owned by the hub once it is the main window.
    auto *windowObject = new OrbWindow(OrbWindow::TitleBar);
    std::unique_ptr<OrbWindow> ownWindow(windowBefore ? nullptr : windowObject);
    OrbWindow &window = *windowObject;
    window.setGeometry(200, 200, 300, 200);
    if (windowBefore)
        TestUi::installMainWindow(windowObject);
    // Shown and closed before the splash starts counting, so that the close comes before the
    // minimum however long a busy machine takes to bring the window up.
    if (closedBefore) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
    }
    MessageCapture log;
    QPointer<OrbSplash> splash = makeSplash(minDurationMs, 5, 0, 3, showMainWindow);
    splash->show();
    if (!readyCall.isEmpty()) {
        // Before the minimum the call is ignored; the tick that reaches it says so.
        QTRY_VERIFY(log.contains(QtInfoMsg, QStringLiteral("Main window still not exists")));
        QVERIFY(splash);
        splash->setMainWindowIsReady(readyCall == QLatin1String("window") ? &window : nullptr);
    }
    QTRY_VERIFY(!splash);
    QCOMPARE(window.isVisible(), windowShown);
}

void TestOrbSplash::screenshot()
{
    // The picture as OrbApplication::showSplash makes it, at the screen's ratio.
    std::unique_ptr<OrbSplash> splash(makeSplash(100000, 10, 0, 3, true));
    splash->setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTRY_COMPARE(splash->progressText(), QStringLiteral("Loading..."));
    const double dpr = screenRatio();
    QImage shot(splash->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(dpr);
    splash->render(&shot);
    // The version line lies in the bottom-right corner, in white.
    const QRect version = splash->versionRect();
    bool white = false;
    for (int x = qRound((version.right() - 40) * dpr); x < qRound(version.right() * dpr); ++x)
        for (int y = qRound((version.bottom() - 12) * dpr); y < qRound(version.bottom() * dpr); ++y)
            white = white || qRed(shot.pixel(x, y)) > 200;
    QVERIFY(white);
    saveScreenshot(shot, QStringLiteral("splash"));
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbSplash, TestUiApplication)
#include "tst_orbsplash.moc"
