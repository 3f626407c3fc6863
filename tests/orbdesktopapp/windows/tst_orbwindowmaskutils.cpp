/*
 * Qt tests for the OrbUtils mask helpers. regionFromPath turns a painter path, pen width,
 * inversion and outline flags into a device-pixel region. scaledRegion rescales a region. setMask
 * and clearMask apply masks to widgets in logical pixels. Each data-driven slot pairs a _data
 * function that fills rows with a test function that fetches them, and regions are compared by
 * covered area rather than by their rectangles. The last test shows real windows and checks a
 * screen grab.
 */
#include "utils/orbwindowmaskutils.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <cmath>

#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

// QTest columns and QFETCH need the type registered as a metatype, so QPainterPath rows would not
// compile without this.
Q_DECLARE_METATYPE(QPainterPath)

namespace {

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// Regions made differently may split the same area into different rectangles.
bool sameArea(const QRegion &a, const QRegion &b)
{
    // The symmetric difference is empty only when both regions cover exactly the same pixels, e.g.
    // one 4x2 rectangle against two 2x2 rectangles side by side.
    return a.xored(b).isEmpty();
}

QString describe(const QRegion &actual, const QRegion &expected)
{
    QString text;
    // Streaming through QDebug into the string lists both regions' rectangles in the failure
    // message.
    QDebug(&text) << actual << "expected" << expected;
    return text;
}

QRegion full(int side)
{
    return QRegion(0, 0, side, side);
}

// A window painting itself in one colour.
class ColourWindow : public QWidget
{
public:
    // Frameless, so the widget's geometry is the whole visible window and no decoration shifts the
    // grabbed pixels.
    explicit ColourWindow(const QColor &colour)
        : QWidget(nullptr, Qt::FramelessWindowHint)
        , m_colour(colour)
    {}

protected:
    // Filling the whole rect means any pixel the mask lets through shows exactly this colour.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace

class TestOrbWindowMaskUtils : public QObject
{
    Q_OBJECT

private slots:
    void regionFromPath_data();
    void regionFromPath();
    void fractionalRatioCoversThePath();
    void scaledRegion_data();
    void scaledRegion();
    void masksAreQtMasksInLogicalPixels_data();
    void masksAreQtMasksInLogicalPixels();
    void nullTargetsAreReported();
    void maskedWindowOnScreen();
};

void TestOrbWindowMaskUtils::regionFromPath_data()
{
    // Columns follow the argument order of regionFromPath, except the offset, which is picked by
    // row tag in the test function.
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("excludeOutline");
    QTest::addColumn<QRegion>("expected");

    // A 10x10 square at (5, 5) with a 2-pixel pen covers 4..16; its inside is 6..14.
    const QPainterPath square = rectPath(QRectF(5, 5, 10, 10));
    QTest::newRow("filled and outlined")
            << 1.0 << QSize(20, 20) << square << 2.0 << false << false << QRegion(4, 4, 12, 12);
    QTest::newRow("outline left out")
            << 1.0 << QSize(20, 20) << square << 2.0 << false << true << QRegion(6, 6, 8, 8);
    QTest::newRow("inverted keeps the outline")
            << 1.0 << QSize(20, 20) << square << 2.0 << true << false
            << full(20).subtracted(QRegion(6, 6, 8, 8));
    // Leaving the outline out of an inverted mask also removes the pen band 4..6 and 14..16, so
    // only the area outside 4..16 stays.
    QTest::newRow("inverted without outline") << 1.0 << QSize(20, 20) << square << 2.0 << true
                                              << true << full(20).subtracted(QRegion(4, 4, 12, 12));
    // The size is logical: 20 becomes 40 device pixels at ratio 2, so the doubled square 8..32 is
    // not clipped at 20.
    QTest::newRow("double ratio") << 2.0 << QSize(20, 20) << square << 2.0 << false << false
                                  << QRegion(8, 8, 24, 24);
    QTest::newRow("offset") << 1.0 << QSize(20, 20) << square << 2.0 << false << false
                            << QRegion(4, 4, 12, 12).translated(3, -2);
    // The huge pen would cover far more than the size; the expected region stops at the 20x20
    // area.
    QTest::newRow("pen width 1000")
            << 1.0 << QSize(20, 20) << square << 1000.0 << false << false << full(20);
    QTest::newRow("path outside the size")
            << 1.0 << QSize(20, 20) << rectPath(QRectF(100, 100, 10, 10)) << 2.0 << false << false
            << QRegion();
    QTest::newRow("NaN path") << 1.0 << QSize(20, 20) << rectPath(QRectF(qQNaN(), 5, 10, 10)) << 2.0
                              << false << false << QRegion();
    // Even an inverted mask of a zero-size area is expected to be empty.
    QTest::newRow("0x0 size") << 1.0 << QSize(0, 0) << square << 2.0 << true << false << QRegion();
    // A ratio of zero, NaN or below zero is expected to give an empty region, not an error.
    QTest::newRow("ratio 0") << 0.0 << QSize(20, 20) << square << 2.0 << false << false
                             << QRegion();
    QTest::newRow("ratio NaN") << qQNaN() << QSize(20, 20) << square << 2.0 << false << false
                               << QRegion();
    QTest::newRow("negative ratio")
            << -1.5 << QSize(20, 20) << square << 2.0 << false << false << QRegion();
}

void TestOrbWindowMaskUtils::regionFromPath()
{
    QFETCH(double, dpr);
    QFETCH(QSize, size);
    QFETCH(QPainterPath, path);
    QFETCH(double, penWidth);
    QFETCH(bool, inverted);
    QFETCH(bool, excludeOutline);
    QFETCH(QRegion, expected);

    // Only the "offset" row passes (3, -2); every other row uses a zero offset, so no column is
    // needed.
    const QPoint offset =
            QString(QTest::currentDataTag()) == QLatin1String("offset") ? QPoint(3, -2) : QPoint();
    const QRegion region =
            OrbUtils::regionFromPath(dpr, size, offset, path, penWidth, inverted, excludeOutline);
    QVERIFY2(sameArea(region, expected), qPrintable(describe(region, expected)));
}

void TestOrbWindowMaskUtils::fractionalRatioCoversThePath()
{
    // At 1.5 the square's edges fall between device pixels; what is inside stays inside and
    // what is well outside stays out.
    const QRegion region = OrbUtils::regionFromPath(
            1.5, QSize(20, 20), QPoint(), rectPath(QRectF(5, 5, 10, 10)), 2.0, false, false);
    // The square is symmetric, so a different width and height would show the two axes rounded
    // differently.
    QCOMPARE(region.boundingRect().size().width(), region.boundingRect().size().height());
    // At 1.5 the covered band 4..16 maps to 6..24, so 7..23 must be inside.
    QVERIFY(region.contains(QRect(7, 7, 16, 16)));
    QVERIFY(!region.intersects(QRect(0, 0, 30, 4)));
    QVERIFY(!region.intersects(QRect(26, 0, 4, 30)));
    // 30x30 is the 20x20 size at ratio 1.5.
    QVERIFY(QRect(0, 0, 30, 30).contains(region.boundingRect()));
}

void TestOrbWindowMaskUtils::scaledRegion_data()
{
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRegion>("expected");

    const QRegion square(1, 1, 3, 3);
    QTest::newRow("identity") << square << 1.0 << square;
    // Corner (1, 1) and size 3 both double, giving (2, 2) and 6.
    QTest::newRow("double") << square << 2.0 << QRegion(2, 2, 6, 6);
    // The corner is rounded down and the size up, so the scaled rectangle covers the original.
    QTest::newRow("two thirds") << square << 1.0 / 1.5 << QRegion(0, 0, 2, 2);
    // Halving maps 0..4 to 0..2 and 6..8 to 3..4, and height 2 to 1.
    QTest::newRow("two rectangles") << QRegion(0, 0, 4, 2).united(QRegion(6, 0, 2, 2)) << 0.5
                                    << QRegion(0, 0, 2, 1).united(QRegion(3, 0, 1, 1));
    QTest::newRow("empty") << QRegion() << 2.0 << QRegion();
    QTest::newRow("factor 0") << square << 0.0 << QRegion();
    QTest::newRow("factor NaN") << square << qQNaN() << QRegion();
    QTest::newRow("factor infinite") << square << qInf() << QRegion();
    // The expected corner and size are both QWIDGETSIZE_MAX, so coordinates that would overflow
    // are expected to be clamped.
    QTest::newRow("huge factor") << square << 1e12
                                 << QRegion(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX,
                                            QWIDGETSIZE_MAX);
}

void TestOrbWindowMaskUtils::scaledRegion()
{
    QFETCH(QRegion, region);
    QFETCH(double, factor);
    QFETCH(QRegion, expected);
    const QRegion scaled = OrbUtils::scaledRegion(region, factor);
    QVERIFY2(sameArea(scaled, expected), qPrintable(describe(scaled, expected)));
}

void TestOrbWindowMaskUtils::masksAreQtMasksInLogicalPixels_data()
{
    QTest::addColumn<bool>("window");

    QTest::newRow("child widget") << false;
    QTest::newRow("window") << true;
}

void TestOrbWindowMaskUtils::masksAreQtMasksInLogicalPixels()
{
    QFETCH(bool, window);

    QWidget top(nullptr, Qt::FramelessWindowHint);
    top.setGeometry(0, 0, 200, 200);
    auto *child = new QWidget(&top);
    child->setGeometry(10, 10, 100, 100);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QWidget *target = window ? &top : child;
    // The target's own ratio is used, since a child and its window are checked with the same
    // numbers.
    const double dpr = target->devicePixelRatioF();

    // A region in device pixels becomes the same area in logical pixels.
    const QRegion device(qRound(20 * dpr), qRound(20 * dpr), qRound(40 * dpr), qRound(30 * dpr));
    OrbUtils::setMask(target, device);
    // At ratio 2 the device rectangle (40, 40, 80, 60) comes back as (20, 20, 40, 30).
    QCOMPARE(target->mask(), QRegion(20, 20, 40, 30));

    const QPainterPath square = rectPath(QRectF(5, 5, 10, 10));
    OrbUtils::setMask(target, QSize(20, 20), QPoint(), square, 2.0, false, false);
    const QRegion fromPath =
            OrbUtils::regionFromPath(dpr, QSize(20, 20), QPoint(), square, 2.0, false, false);
    // The path overload is expected to match building the region at the widget's ratio and scaling
    // it back by 1/dpr.
    QCOMPARE(target->mask(), OrbUtils::scaledRegion(fromPath, 1.0 / dpr));
    // The logical inside 6..14 stays in the mask, while (1, 1) lies outside the pen band that
    // starts at 4.
    QVERIFY(target->mask().contains(QRect(6, 6, 8, 8)));
    QVERIFY(!target->mask().contains(QPoint(1, 1)));

    OrbUtils::clearMask(target);
    QVERIFY(target->mask().isEmpty());

    // A widget of no size gets no mask and logs nothing.
    MessageCapture messages;
    // No parent, so nothing is laid out or shown; only the zero size decides the outcome.
    QWidget empty;
    empty.resize(0, 0);
    OrbUtils::setMask(&empty, QSize(0, 0), QPoint(), square, 2.0, true, false);
    QVERIFY(empty.mask().isEmpty());
    QVERIFY(messages.all().isEmpty());
}

void TestOrbWindowMaskUtils::nullTargetsAreReported()
{
    MessageCapture messages;
    OrbUtils::setMask(nullptr, QRegion(0, 0, 5, 5));
    QVERIFY(messages.contains(QtWarningMsg, "Trying to set mask to null target, ignore"));
    // A new capture is made before each call, and each check uses the capture made just before it.
    MessageCapture pathMessages;
    OrbUtils::setMask(nullptr, QSize(5, 5), QPoint(), rectPath(QRectF(0, 0, 5, 5)), 1.0, false,
                      false);
    QVERIFY(pathMessages.contains(QtWarningMsg, "Trying to set mask to null target, ignore"));
    MessageCapture clearMessages;
    OrbUtils::clearMask(nullptr);
    QVERIFY(clearMessages.contains(QtWarningMsg, "Trying to set mast to null target, ignore"));
}

void TestOrbWindowMaskUtils::maskedWindowOnScreen()
{
    // In the screen's top-right corner, clear of the top-left where windows without a place of
    // their own appear.
    QScreen *screen = QGuiApplication::primaryScreen();
    // 180 in from the right edge leaves room for the 160-pixel background window.
    const QPoint origin = screen->geometry().topRight() + QPoint(-180, 20);
    ColourWindow background(Qt::white);
    background.setGeometry(QRect(origin, QSize(160, 160)));
    background.show();
    QVERIFY(QTest::qWaitForWindowExposed(&background));
    ColourWindow shaped(QColor(200, 30, 30));
    // Inset by 20, so grab coordinates equal the shaped window's coordinates plus 20.
    shaped.setGeometry(QRect(origin + QPoint(20, 20), QSize(120, 120)));
    QPainterPath rounded;
    // In grab coordinates the rounded square spans 30..130, with 30-pixel corner radii.
    rounded.addRoundedRect(QRectF(10, 10, 100, 100), 30, 30);
    OrbUtils::setMask(&shaped, shaped.size(), QPoint(), rounded, 4.0, false, false);
    shaped.show();
    shaped.raise();
    QVERIFY(QTest::qWaitForWindowExposed(&shaped));

    const double dpr = shaped.devicePixelRatioF();
    QImage shot;
    const auto pixel = [&](const QPoint &logical) {
        // The grabbed image is in device pixels, so logical points are scaled by the ratio and
        // rounded.
        return shot.pixelColor(QPoint(qRound(logical.x() * dpr), qRound(logical.y() * dpr)));
    };
    // Outside the rounded corner the window beneath shows; inside, the shaped window.
    const QColor red(200, 30, 30);
    const QColor white(Qt::white);
    const auto grabShowsTheShape = [&] {
        shot = screen->grabWindow(0, origin.x(), origin.y(), 160, 160).toImage();
        // (80, 80) is the centre and (32, 80) lies on the straight left edge, both red. (24, 24)
        // is window point (4, 4), outside the rounded corner. (80, 25) is window point (60, 5),
        // above the top edge at 10 and its 2-pixel half pen, so both show white.
        return pixel(QPoint(80, 80)) == red && pixel(QPoint(32, 80)) == red &&
               pixel(QPoint(24, 24)) == white && pixel(QPoint(80, 25)) == white;
    };
    // The mask and stacking may reach the screen after exposure, so the grab is retried for up to
    // 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(grabShowsTheShape(), 5000);
    // The last grab is saved under this name, whether it matched or not.
    saveScreenshot(shot, QStringLiteral("masked-window"));
}

LUMOGRAPH_TEST_MAIN(TestOrbWindowMaskUtils)
#include "tst_orbwindowmaskutils.moc"
