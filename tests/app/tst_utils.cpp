/*
 * Unit tests for the shared helpers: enum-to-string lookup, collision-free file names, a
 * hidden-file extended attribute, localised size and date texts, polygon, star and arrow path
 * geometry, rounded polygon corners, checkerboard and scaled-image painting, point and pointer
 * helpers, and a byte-counting I/O device. Each `_data` slot fills a table whose rows `QFETCH`
 * reads in the slot of the same name. `initTestCase` runs first: it checks the shared temporary
 * folder, sets an English default locale and registers the enumerations. The anonymous-namespace
 * helpers compare points within a tolerance, flatten paths into points and build a half-red,
 * half-blue test image.
 */
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

#include <sys/xattr.h>

#include <cmath>

#include "core/devicesize.h"
#include "core/enums.h"
#include "core/roundedpolygon.h"
#include "core/utils.h"
#include "orbapplication.h"
#include "orbtranslator.h"
#include "support/testenvironment.h"

// A class inside a namespace that names an enumeration of that namespace without its scope.
namespace UtilsProbe {
// `Q_NAMESPACE` gives the namespace its own meta-object, so that `Q_ENUM_NS` can register `Kind`.
// `Holder` supplies the meta-object passed with the bare name "Kind".
Q_NAMESPACE
enum class Kind { First, Second };
Q_ENUM_NS(Kind)

class Holder : public QObject
{
    Q_OBJECT
};
} // namespace UtilsProbe

namespace {
// Expected colours of the two checker squares. The checkerboard test compares every pixel for
// exact equality, so any blended shade fails.
const QRgb checkerGrey = qRgb(0xB3, 0xB3, 0xB3);
const QRgb checkerWhite = qRgb(0xFF, 0xFF, 0xFF);

// Both coordinates must differ by strictly less than the tolerance.
bool fuzzyPoint(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

// Compares sizes with the default tolerance of 1e-6 by treating width and height as x and y.
bool fuzzyPoint(const QSizeF &a, const QSizeF &b)
{
    return fuzzyPoint(QPointF(a.width(), a.height()), QPointF(b.width(), b.height()));
}

// Every path element becomes a point, curve control points included. A closed polygon with n
// corners therefore gives n + 1 points, the first repeated at the end.
QVector<QPointF> pathPoints(const QPainterPath &path)
{
    QVector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// Red fills the left part and blue covers x from `width / 2` onward. For an odd width the blue
// part is the wider one: width 5 gives red columns 0 and 1 and blue columns 2 to 4.
QImage twoColourImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}
} // namespace

// Slots run in declaration order. `m_dir` outlives each slot, so files made in it stay until the
// object is destroyed.
class TstUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void enumValueToString_data();
    void enumValueToString();

    void uniqueFileName_data();
    void uniqueFileName();
    void hiddenAttribute();

    void formatDataSize_data();
    void formatDataSize();
    void formatDateTimeDropsTimeZone();
    void localeTextsFollowInterfaceLanguage();

    void regularPolygonPath_data();
    void regularPolygonPath();
    void regularPolygonDegenerate_data();
    void regularPolygonDegenerate();
    void starPathInnerPoints();
    void roundedPolygonTooFewCorners();
    void roundedPolygonLargeRadiusRoundsAtMiddle();
    void arrowPathRunsFromTailToTip();

    void drawCheckerboard_data();
    void drawCheckerboard();
    void drawScaledImage_data();
    void drawScaledImage();
    void drawScaledImageFollowsChangedPixels();

    void pointHelpers();
    void deviceSizeCountsEncodedBytes();

private:
    QTemporaryDir m_dir;
};

void TstUtils::initTestCase()
{
    // A failed check in `initTestCase` stops the remaining test functions from running, which
    // matters because later slots write into `m_dir`.
    QVERIFY(m_dir.isValid());
    // Without an installed translator the texts follow the default locale.
    QLocale::setDefault(QLocale(QStringLiteral("en")));
    // The application registers its enumerations at start-up.
    qMetaTypeId<Enums::Tool>();
    // The test-only enumeration is registered the same way before any row uses it.
    qMetaTypeId<UtilsProbe::Kind>();
}

void TstUtils::enumValueToString_data()
{
    // An empty `name` stands for no type name, and `withMetaObject` selects `Holder`'s meta-object
    // as context. An empty `expected` means no key was found.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("withMetaObject");
    QTest::addColumn<QString>("expected");

    // With no name given, the enumeration type comes from the variant itself, which `fromValue`
    // tagged with its type.
    QTest::newRow("type registered for the full name")
            << QVariant::fromValue(Enums::TextAlign::Center) << QByteArray() << false << "Center";
    // A plain int plus the fully qualified name must resolve to the "Crop" key.
    QTest::newRow("qualified name")
            << QVariant(1024) << QByteArray("Enums::Tool") << false << "Crop";
    QTest::newRow("Qt namespace") << QVariant(int(Qt::PointingHandCursor))
                                  << QByteArray("Qt::CursorShape") << false << "PointingHandCursor";
    // Flag values list their set keys joined by "|", whether held as `QFlags` or as a 64-bit
    // integer.
    QTest::newRow("flags held as QFlags")
            << QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignBottom))
            << QByteArray("Qt::Alignment") << false << "AlignHCenter|AlignBottom";
    QTest::newRow("flags held as long") << QVariant(qlonglong(Qt::AlignJustify))
                                        << QByteArray("Qt::Alignment") << false << "AlignJustify";
    QTest::newRow("name in the class's namespace")
            << QVariant(1) << QByteArray("Kind") << true << "Second";
    // `TextAlign(3)` is a value with no matching key, so the expected text is empty rather than a
    // number.
    QTest::newRow("value without key")
            << QVariant::fromValue(Enums::TextAlign(3)) << QByteArray() << false << "";
    QTest::newRow("unknown enumeration")
            << QVariant(4) << QByteArray("Nowhere::Missing") << false << "";
    // An invalid variant with no name has no type to look up and yields an empty string.
    QTest::newRow("no type at all") << QVariant() << QByteArray() << false << "";
}

void TstUtils::enumValueToString()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, name);
    QFETCH(bool, withMetaObject);
    QFETCH(QString, expected);

    const QMetaObject *metaObject =
            withMetaObject ? &UtilsProbe::Holder::staticMetaObject : nullptr;
    // An empty `name` is passed as a null pointer rather than an empty C string, so the rows
    // exercise the null path.
    QCOMPARE(::enumValueToString(value, name.isEmpty() ? nullptr : name.constData(), metaObject),
             expected);
}

void TstUtils::uniqueFileName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Rows give the files that already exist, the requested name and the expected result. The
    // counter goes before the first dot, so "a.tar.gz" with "a_1.tar.gz" taken becomes
    // "a_2.tar.gz".
    QTest::newRow("free") << QStringList() << "a.png"
                          << "a.png";
    QTest::newRow("taken") << QStringList{"a.png"} << "a.png"
                           << "a_1.png";
    QTest::newRow("double suffix") << QStringList{"a.tar.gz", "a_1.tar.gz"} << "a.tar.gz"
                                   << "a_2.tar.gz";
    QTest::newRow("no suffix") << QStringList{"notes"} << "notes"
                               << "notes_1";
    // A "%" followed by a digit must stay literal in the result, so the name must not be treated
    // as a format pattern.
    QTest::newRow("percent in name") << QStringList{"50%0off.png"} << "50%0off.png"
                                     << "50%0off_1.png";
}

void TstUtils::uniqueFileName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // A fresh folder per row keeps files from earlier rows from counting as taken.
    QTemporaryDir dir;
    for (const QString &file : existing) {
        QFile f(dir.filePath(file));
        // Opening for writing creates the empty file, which closes when `f` leaves scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::uniqueFileName(dir.filePath(name)), dir.filePath(expected));
}

void TstUtils::hiddenAttribute()
{
    const QString path = m_dir.filePath(QStringLiteral("hidden.png"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // On a missing path, setting the attribute must not create the file, and the query must report
    // false.
    setHiddenAttribute(missing);
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!hasHiddenAttribute(missing));

    // A symbolic link to a missing file is not a file either: nothing is created behind it.
    const QString dangling = m_dir.filePath(QStringLiteral("dangling.png"));
    // Makes a dangling symbolic link. Setting the attribute through it must not create its target
    // either.
    QVERIFY(QFile::link(missing, dangling));
    setHiddenAttribute(dangling);
    QVERIFY(!QFile::exists(missing));

    const QByteArray native = QFile::encodeName(path);
    if (::setxattr(native.constData(), "user.probe", "1", 1, 0) != 0)
        QSKIP("The test folder's file system keeps no extended attributes");

    QVERIFY(!hasHiddenAttribute(path));
    // Setting and clearing twice each checks that repeating either call keeps the state unchanged.
    setHiddenAttribute(path);
    QVERIFY(hasHiddenAttribute(path));
    setHiddenAttribute(path);
    QVERIFY(hasHiddenAttribute(path));
    clearHiddenAttribute(path);
    QVERIFY(!hasHiddenAttribute(path));
    clearHiddenAttribute(path);
    QVERIFY(!hasHiddenAttribute(path));
}

void TstUtils::formatDataSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    // Below 1024, the unit is "bytes" and no decimals are shown, even with precision 2.
    QTest::newRow("bytes") << qint64(512) << 2 << "512 bytes";
    // 1536 / 1024 = 1.5, printed with one decimal as "1.5 kB".
    QTest::newRow("kilobytes") << qint64(1536) << 1 << "1.5 kB";
    // 5 × 1024² + 512 × 1024 bytes is 5.5 in megabyte units, shown with two decimals as "5.50 MB".
    QTest::newRow("megabytes") << qint64(5) * 1024 * 1024 + 512 * 1024 << 2 << "5.50 MB";
    // 3 × 1024³ = 3221225472 exceeds the 32-bit int range, so this row checks that the 64-bit
    // count is kept. Precision 0 gives "3 GB".
    QTest::newRow("beyond 32 bits") << qint64(3) * 1024 * 1024 * 1024 << 0 << "3 GB";
}

void TstUtils::formatDataSize()
{
    QFETCH(qint64, bytes);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(::formatDataSize(bytes, precision), expected);
}

void TstUtils::formatDateTimeDropsTimeZone()
{
    const QDateTime moment(QDate(2026, 3, 4), QTime(13, 5, 9));
    // The expected text is the long English form with a 12-hour clock and nothing after the time,
    // so no zone name or offset may appear.
    QCOMPARE(formatDateTime(moment), QStringLiteral("Wednesday, March 4, 2026 1:05:09 PM"));
}

void TstUtils::localeTextsFollowInterfaceLanguage()
{
    auto *app = OrbApplication::instance();
    // Installs the translator from the folder given by the build definition. `localeForLanguage`
    // returns an empty string when no German catalogue exists, and then the test is skipped.
    app->installTranslator(QStringLiteral("lumograph"), QStringLiteral(LUMOGRAPH_QM_DIR));
    OrbTranslator *translator = app->translator();
    QVERIFY(translator);
    const QString german = translator->localeForLanguage(QStringLiteral("de"));
    if (german.isEmpty() || !translator->translate(german))
        QSKIP("The German translation is not built");

    const QDateTime moment(QDate(2026, 3, 4), QTime(13, 5, 9));
    // Under German, the decimal separator becomes a comma and the date uses German day and month
    // names with a 24-hour clock.
    QCOMPARE(::formatDataSize(1536, 1), QStringLiteral("1,5 kB"));
    QCOMPARE(formatDateTime(moment), QStringLiteral("Mittwoch, 4. M\u00e4rz 2026 13:05:09"));

    // Switches back to English and checks that the dot separator returns, so the language change
    // is undone.
    QVERIFY(translator->translate(translator->localeForLanguage(QStringLiteral("en"))));
    QCOMPARE(::formatDataSize(1536, 1), QStringLiteral("1.5 kB"));
}

void TstUtils::regularPolygonPath_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QVector<QPointF>>("expected");

    // Corners start at the top centre and go clockwise on screen, with a repeated closing point.
    // The diamond reaches every edge midpoint of the rectangle: (60,20), (110,45), (60,70),
    // (10,45).
    QTest::newRow("diamond") << 4 << QRectF(10, 20, 100, 50)
                             << QVector<QPointF>{{60, 20}, {110, 45}, {60, 70}, {10, 45}, {60, 20}};
    // The triangle's base corners sit at the rectangle's bottom corners, so the shape is stretched
    // to fill the rectangle rather than inscribed in a circle.
    QTest::newRow("triangle") << 3 << QRectF(0, 0, 90, 60)
                              << QVector<QPointF>{{45, 0}, {90, 60}, {0, 60}, {45, 0}};
}

void TstUtils::regularPolygonPath()
{
    QFETCH(int, corners);
    QFETCH(QRectF, rect);
    QFETCH(QVector<QPointF>, expected);

    const QVector<QPointF> points = pathPoints(::regularPolygonPath(corners, rect, 1.0));
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(fuzzyPoint(points.at(i), expected.at(i)), qPrintable(QString::number(i)));
}

void TstUtils::regularPolygonDegenerate_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("starEmpty");

    // A 1-wide or 1.5-high rectangle, a rectangle with negative width and height, a zero scale and
    // zero corners must all give empty paths.
    QTest::newRow("too narrow") << 4 << QRectF(0, 0, 1, 50) << 1.0 << true;
    QTest::newRow("too low") << 5 << QRectF(0, 0, 50, 1.5) << 1.0 << true;
    QTest::newRow("unnormalised") << 4 << QRectF(110, 70, -100, -50) << 1.0 << true;
    QTest::newRow("zero scale") << 5 << QRectF(0, 0, 50, 50) << 0.0 << true;
    QTest::newRow("no corners") << 0 << QRectF(0, 0, 50, 50) << 1.0 << true;
    // Two corners give no polygon, but `starPath` still draws something.
    QTest::newRow("two corners") << 2 << QRectF(0, 0, 50, 50) << 1.0 << false;
}

void TstUtils::regularPolygonDegenerate()
{
    QFETCH(int, corners);
    QFETCH(QRectF, rect);
    QFETCH(double, scale);
    QFETCH(bool, starEmpty);
    QVERIFY(::regularPolygonPath(corners, rect, scale).isEmpty());
    QCOMPARE(starPath(corners, rect, scale).isEmpty(), starEmpty);
}

void TstUtils::starPathInnerPoints()
{
    // A rectangle of the five-pointed star's own proportions, so the fit stretches it evenly.
    const double width = 2 * std::cos(qDegreesToRadians(18.0));
    // A five-pointed star with outer radius 1 and its top point up spans 2·cos 18° across, and
    // from the top (1) down to the lower points (−cos 36°) vertically. Scaling by 100 makes the
    // outer radius 100.
    const double height = 1 + std::cos(qDegreesToRadians(36.0));
    const QRectF rect(5, 5, 100 * width, 100 * height);
    const QPainterPath path = starPath(5, rect, 1.0);
    const QVector<QPointF> points = pathPoints(path);
    // Five outer points, five inner points and the closing repeat make 11 points. Even indices are
    // outer points.
    QCOMPARE(points.size(), 11);
    QCOMPARE(points.first(), points.last());
    QVERIFY(fuzzyPoint(points.first(), QPointF(rect.center().x(), rect.top())));
    QVERIFY(fuzzyPoint(path.boundingRect().size(), rect.size()));

    QPointF centre;
    // The star's centre is the average of the five outer points. It is not the rectangle's centre:
    // the star reaches 100 above its centre but only 100·cos 36° below.
    for (int i = 0; i < 10; i += 2)
        centre += points.at(i) / 5;
    const double outer = pointDistance(points.at(0), centre);
    QVERIFY(std::abs(outer - 100) < 1e-9);
    for (int i = 1; i < 10; ++i) {
        // Odd indices are inner points, expected at 0.382 of the outer radius within 1e-9.
        const double expected = i % 2 ? 0.382 * outer : outer;
        QVERIFY2(std::abs(pointDistance(points.at(i), centre) - expected) < 1e-9,
                 qPrintable(QString::number(i)));
    }
}

void TstUtils::roundedPolygonTooFewCorners()
{
    // Each brace pair is a point and a corner radius, so this polygon has only two corners.
    const RoundedPolygon polygon{{{0, 0}, 1.0}, {{10, 0}, 1.0}};
    // `ignoreMessage` also makes the test fail if this exact warning is not emitted.
    QTest::ignoreMessage(QtWarningMsg, "Polygon should have at least 3 points!");
    QVERIFY(polygon.path().isEmpty());
}

void TstUtils::roundedPolygonLargeRadiusRoundsAtMiddle()
{
    // Corner 0 takes the default radius, and `cornerExit(0)` equal to the corner itself shows that
    // it is not rounded.
    RoundedPolygon square;
    square.append({0, 0});
    square.append({100, 0}, 80);
    square.append({100, 100});
    square.append({0, 100}, 10);
    QCOMPARE(square.cornerExit(0), QPointF(0, 0));
    // A radius of 80 cannot fit on edges 100 long, so corner 1 rounds from the edge midpoints: it
    // is entered at (50,0) and left at (100,50).
    QCOMPARE(square.cornerExit(1), QPointF(100, 50));
    // Corner 3 at (0,100) with radius 10 is left 10 along its edge toward corner 0, at (0,90).
    QCOMPARE(square.cornerExit(3), QPointF(0, 90));

    const QPainterPath path = square.path();
    // The point just inside the sharp corner (99,1) lies outside the curve that replaces that
    // corner, while (60,10) lies inside the shape.
    QVERIFY(path.contains(QPointF(99, 1)) == false);
    QVERIFY(path.contains(QPointF(60, 10)));
    const QVector<QPointF> points = pathPoints(path);
    // start, line to the entry of corner 1 (the middle of the top edge), curve to its exit...
    QCOMPARE(points.first(), QPointF(0, 0));
    QCOMPARE(points.at(1), QPointF(50, 0));
    QCOMPARE(path.elementAt(2).type, QPainterPath::CurveToElement);
    QCOMPARE(points.last(), QPointF(0, 0));
}

void TstUtils::arrowPathRunsFromTailToTip()
{
    const QRectF rect(10, 20, 300, 60);
    // `f` is a scale factor, and every expected distance below is a multiple of it.
    const double f = 1.5;
    const QPainterPath path = arrowPath(rect, f);
    const QRectF bounds = path.boundingRect();
    const double middle = rect.center().y();

    QVERIFY(std::abs(bounds.center().y() - middle) < 1e-9);
    QVERIFY(std::abs(bounds.left() - rect.left()) < f);
    QVERIFY(bounds.right() <= rect.right() + 1e-9);
    QVERIFY(bounds.right() > rect.right() - f);
    // The arrow is vertically centred on the rectangle and spans nearly its full width. Its height
    // lies between 38f and 40f, here 57 to 60, inside the rectangle's height of 60.
    QVERIFY(bounds.height() <= 40 * f && bounds.height() > 38 * f);

    // A thin shaft at the tail, a broad head at the tip.
    QVERIFY(path.contains(QPointF(rect.left() + 2 * f, middle)));
    // At 2f from the tail, the axis is inside but 2f off the axis is outside, so the shaft is less
    // than 2f thick on each side.
    QVERIFY(!path.contains(QPointF(rect.left() + 2 * f, middle + 2 * f)));
    QVERIFY(path.contains(QPointF(rect.right() - 25 * f, middle + 13 * f)));
    // 25f back from the tip, the head covers 13f off the axis but not 9.5f, so there the head does
    // not reach inward to the shaft.
    QVERIFY(!path.contains(QPointF(rect.right() - 25 * f, middle + 9.5 * f)));
    QVERIFY(path.contains(QPointF(rect.right() - 2 * f, middle)));
}

void TstUtils::drawCheckerboard_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("brushOrigin");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("zoom");

    // A cell size of zero or less must paint like a cell size of 1, which matches the `qMax(1,
    // cell)` in the check.
    QTest::newRow("cell 0 as cell 1") << 0 << QPoint() << QRect(3, 4, 40, 30) << 1.0;
    QTest::newRow("negative cell as cell 1") << -5 << QPoint() << QRect(3, 4, 40, 30) << 1.0;
    QTest::newRow("cell 1") << 1 << QPoint() << QRect(0, 0, 20, 20) << 1.0;
    QTest::newRow("cell 3 shifted origin") << 3 << QPoint(2, 5) << QRect(7, 1, 50, 41) << 1.0;
    QTest::newRow("largest tile") << 64 << QPoint() << QRect(0, 0, 300, 200) << 1.0;
    QTest::newRow("enlarged tile") << 65 << QPoint() << QRect(0, 0, 300, 200) << 1.0;
    QTest::newRow("enlarged tile shifted origin")
            << 100 << QPoint(-30, 17) << QRect(5, 6, 290, 190) << 1.0;
    // The zoom rows pair zoom factors with cell sizes and origins that put every square edge on a
    // whole device pixel.
    QTest::newRow("zoomed in") << 3 << QPoint() << QRect(0, 0, 120, 80) << 2.0;
    QTest::newRow("zoomed out") << 4 << QPoint(2, 6) << QRect(0, 0, 600, 400) << 0.5;
    QTest::newRow("zoomed out enlarged tile") << 100 << QPoint() << QRect(0, 0, 600, 400) << 0.5;
}

void TstUtils::drawCheckerboard()
{
    QFETCH(int, cell);
    QFETCH(QPoint, brushOrigin);
    QFETCH(QRect, rect);
    QFETCH(double, zoom);

    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The canvas paints with smoothing on; the squares must still come out pure.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    painter.setBrushOrigin(brushOrigin);
    ::drawCheckerboard(&painter, rect, cell);
    painter.end();

    // `n` is the effective cell size. Each device pixel is tested at its centre, mapped back to
    // logical coordinates.
    const int n = qMax(1, cell);
    const auto cellIndex = [n](double v) {
        return int(std::floor(v / n));
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF logical((x + 0.5) / zoom, (y + 0.5) / zoom);
            QRgb expected = qRgb(0, 0, 0);
            if (QRectF(rect).contains(logical)) {
                // The parity of the cell indices, counted from the brush origin, chooses the
                // colour. Example for cell 3 with origin (2,5) at logical (7.5,1.5): floor(5.5/3)
                // = 1 and floor(−3.5/3) = −2 give a sum of −1. In C++, −1 % 2 is −1, which is
                // non-zero, so the pixel is grey.
                const bool grey = (cellIndex(logical.x() - brushOrigin.x()) +
                                   cellIndex(logical.y() - brushOrigin.y())) %
                                  2;
                expected = grey ? checkerGrey : checkerWhite;
            }
            // Pixels outside the rectangle must stay black. The first mismatch ends the test and
            // prints both colours in hex.
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixel(x, y), 0, 16)
                                         .arg(expected, 0, 16)));
        }
    }
}

void TstUtils::drawScaledImage_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRectF>("target");

    // Each target, scaled by its zoom, spans about the whole 100 × 50 device. The zoomed-in target
    // starts at a fractional position.
    QTest::newRow("zoomed out") << 0.25 << QRectF(0, 0, 400, 200);
    QTest::newRow("actual size") << 1.0 << QRectF(0, 0, 100, 50);
    QTest::newRow("zoomed in") << 4.0 << QRectF(0.4, 0.3, 25.2, 12.4);
}

void TstUtils::drawScaledImage()
{
    QFETCH(double, zoom);
    QFETCH(QRectF, target);

    QImage device(100, 50, QImage::Format_ARGB32_Premultiplied);
    device.fill(Qt::transparent);
    QPainter painter(&device);
    painter.scale(zoom, zoom);
    ::drawScaledImage(&painter, target, twoColourImage(600, 300));
    painter.end();

    // The whole device is covered: red on the left half, blue on the right, no stray colours.
    for (int y = 0; y < device.height(); y += 7) {
        QCOMPARE(device.pixelColor(10, y), QColor(Qt::red));
        QCOMPARE(device.pixelColor(89, y), QColor(Qt::blue));
    }
    // The corner pixels must be fully opaque, so no partly covered edge is left.
    QCOMPARE(device.pixelColor(0, 0).alpha(), 255);
    QCOMPARE(device.pixelColor(99, 49).alpha(), 255);
}

void TstUtils::drawScaledImageFollowsChangedPixels()
{
    QImage picture = twoColourImage(800, 400);
    QImage device(100, 50, QImage::Format_ARGB32_Premultiplied);
    // Each paint clears the device first, so the checked colours can only come from the latest
    // draw.
    const auto paint = [&] {
        device.fill(Qt::transparent);
        QPainter painter(&device);
        painter.scale(0.25, 0.25);
        ::drawScaledImage(&painter, QRect(0, 0, 400, 200), picture);
    };
    paint();
    QCOMPARE(device.pixelColor(10, 10), QColor(Qt::red));
    // After the source pixels change, the next draw must show the new colour everywhere, not the
    // earlier red and blue.
    picture.fill(Qt::green);
    paint();
    QCOMPARE(device.pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(device.pixelColor(90, 40), QColor(Qt::green));

    // A layer may keep its painter open between strokes.
    QPainter stroke(&picture);
    stroke.fillRect(picture.rect(), Qt::yellow);
    paint();
    QCOMPARE(device.pixelColor(10, 10), QColor(Qt::yellow));
    stroke.fillRect(picture.rect(), Qt::magenta);
    paint();
    QCOMPARE(device.pixelColor(10, 10), QColor(Qt::magenta));
}

void TstUtils::pointHelpers()
{
    // A 3-4-5 right triangle gives exactly 5. Identical points give 0.
    QCOMPARE(pointDistance(QPointF(1, 2), QPointF(4, 6)), 5.0);
    QCOMPARE(pointDistance(QPointF(-3, 0), QPointF(-3, 0)), 0.0);

    // Output is "0x" followed by lowercase hex padded to at least six digits. Parsing the text for
    // `this` must return the same address.
    QCOMPARE(pointerToString(nullptr), QStringLiteral("0x000000"));
    QCOMPARE(pointerToString(reinterpret_cast<void *>(0x1f)), QStringLiteral("0x00001f"));
    const QString text = pointerToString(this);
    QVERIFY(text.startsWith(QLatin1String("0x")));
    bool ok = false;
    QCOMPARE(text.mid(2).toULongLong(&ok, 16), quint64(reinterpret_cast<quintptr>(this)));
    QVERIFY(ok);
}

void TstUtils::deviceSizeCountsEncodedBytes()
{
    const QImage picture = twoColourImage(64, 48);
    QBuffer buffer;
    // Saving into a `QBuffer` gives the real PNG length, which `DeviceSize` must report after the
    // same save.
    QVERIFY(picture.save(&buffer, "PNG"));

    Util::DeviceSize device;
    QCOMPARE(device.size(), 0);
    QVERIFY(picture.save(&device, "PNG"));
    QCOMPARE(device.size(), buffer.size());
    // Closing resets the count to zero.
    device.close();
    QCOMPARE(device.size(), 0);

    QVERIFY(device.open(QIODevice::ReadWrite));
    QCOMPARE(device.write(QByteArray(3000, 'x')), 3000);
    QCOMPARE(device.size(), 3000);
    // Writes are counted but not stored: after 3000 bytes, reading back from the start returns
    // zero bytes.
    QVERIFY(device.seek(0));
    QCOMPARE(device.read(5), QByteArray(5, '\0'));
}

LUMOGRAPH_TEST_MAIN_APP(TstUtils, OrbApplication)

#include "tst_utils.moc"
