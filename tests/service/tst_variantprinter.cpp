/*
 * Checks variantToString and variantToDecoration, which turn a QVariant into display text and into
 * a small picture or icon. Data-driven rows pair each value with the exact text expected, covering
 * geometry, containers, JSON, enumerations, matrices and types that reach text only through
 * registered converters. The decoration tests read single pixels of the returned pixmap to check
 * the black frame, the checkerboard behind clear colours, brush fills, pen lines and scaled
 * pictures. initTestCase must run first, since the converter rows depend on the conversions it
 * registers.
 */
#include "app/metatypes.h"
#include "core/enums.h"
#include "core/hotkey.h"
#include "core/properties.h"
#include "core/variantprinter.h"
#include "support/testenvironment.h"

#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMatrix4x4>
#include <QPen>
#include <QSet>
#include <QTransform>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

namespace {
// Stand-ins for value types of other parts: one brings its own text, one has none.
struct PrintableSetting
{
    // Fed through the QString converter registered in initTestCase, so 7 prints as "strength 7".
    int strength = 0;
};
// No converter is registered for this type, so its row expects empty text.
struct SilentSetting
{
    int strength = 0;
};
// Converted only to a two-element QVariantList, so it is expected to print like a list, as "<2
// entries>".
struct ListedSetting
{
    int strength = 0;
};
// Converted only to a one-key QVariantHash, so it is expected to print "<1 entries>".
struct KeyedSetting
{
    int strength = 0;
};

// The darker square of the checkerboard behind a transparent colour; colourSwatch expects it at
// (5, 1), with white at (1, 1) and (5, 5).
const QColor kCheckerGrey(0xB3, 0xB3, 0xB3);

// A new pixmap's contents are undefined, so it is filled so that every pixel the swatch tests read
// back has the given colour.
QPixmap filledPixmap(int width, int height, const QColor &color)
{
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

// One red square pixmap per size, so the icon's sizes are exactly those listed, which the "icon"
// row expects printed as "16 x 16, 32 x 32".
QIcon iconOfSizes(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(filledPixmap(size, size, Qt::red));
    return icon;
}
} // namespace

// Lets QVariant::fromValue hold these types and lets QMetaType::registerConverter name them.
Q_DECLARE_METATYPE(PrintableSetting)
Q_DECLARE_METATYPE(SilentSetting)
Q_DECLARE_METATYPE(ListedSetting)
Q_DECLARE_METATYPE(KeyedSetting)

class TestVariantPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void text_data();
    void text();
    void paletteText();
    void noDecoration_data();
    void noDecoration();
    void colourSwatch();
    void brushAndPenSwatches();
    void pictureSwatch_data();
    void pictureSwatch();
    void cursorAndIconDecoration();

private:
    // Returns the decoration as an ARGB32 image when it is a pixmap; anything else, including an
    // icon or an invalid variant, gives a null image, whose 0 x 0 size makes the size checks fail.
    static QImage decorationImage(const QVariant &value);
};

void TestVariantPrinter::initTestCase()
{
    registerMetaTypes();
    // A direct QString conversion, which the printer is expected to use as the value's text.
    QMetaType::registerConverter<PrintableSetting, QString>([](const PrintableSetting &setting) {
        return QStringLiteral("strength %1").arg(setting.strength);
    });
    // Only a list conversion, no QString one; {7, 0} has two elements, hence "<2 entries>".
    QMetaType::registerConverter<ListedSetting, QVariantList>([](const ListedSetting &setting) {
        return QVariantList{setting.strength, 0};
    });
    // A hash conversion with the single key "strength", hence "<1 entries>".
    QMetaType::registerConverter<KeyedSetting, QVariantHash>([](const KeyedSetting &setting) {
        return QVariantHash{{"strength", setting.strength}};
    });
}

// The expected strings fix the formats: "x, y w x h" for rectangles, "x1, y1 -> x2, y2" for lines,
// six significant digits for reals, and a count or "<empty>" for containers.
void TestVariantPrinter::text_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Translating the identity by (1, 2, 3) puts the offsets in the fourth column, so printing row
    // by row gives "1 0 0 1, 0 1 0 2, 0 0 1 3, 0 0 0 1".
    QMatrix4x4 translation;
    translation.translate(1, 2, 3);

    // An invalid variant prints nothing.
    QTest::newRow("invalid") << QVariant() << QString();
    QTest::newRow("rect") << QVariant(QRect(10, 20, 30, 40)) << "10, 20 30 x 40";
    QTest::newRow("rectf") << QVariant(QRectF(0.5, 1, 2.25, 3)) << "0.5, 1 2.25 x 3";
    QTest::newRow("size") << QVariant(QSize(3, -1)) << "3 x -1";
    // One third shows the six significant digits as 0.333333.
    QTest::newRow("sizef") << QVariant(QSizeF(1.0 / 3, 2)) << "0.333333 x 2";
    QTest::newRow("line") << QVariant(QLine(1, 2, 3, 4)) << "1, 2 -> 3, 4";
    // 1e7 has more digits before the point than the six significant ones allow, so it prints in
    // exponent form as 1e+07.
    QTest::newRow("linef") << QVariant(QLineF(0.25, 2, 3, 1e7)) << "0.25, 2 -> 3, 1e+07";
    QTest::newRow("point") << QVariant(QPoint(-1, 2)) << "-1, 2";
    QTest::newRow("pointf") << QVariant(QPointF(1.5, 123456789)) << "1.5, 1.23457e+08";
    // A string list shows its only entry itself, but a count when it has several and "<empty>"
    // when it has none.
    QTest::newRow("no strings") << QVariant(QStringList()) << "<empty>";
    QTest::newRow("one string") << QVariant(QStringList{"only"}) << "only";
    QTest::newRow("three strings") << QVariant(QStringList{"a", "b", "c"}) << "<3 entries>";
    QTest::newRow("locale") << QVariant(QLocale(QLocale::German, QLocale::Austria)) << "de_AT";
    // QTransform prints its nine values row by row, so the translation lands in the third row as
    // "5 7 1".
    QTest::newRow("identity transform") << QVariant(QTransform()) << "[1 0 0, 0 1 0, 0 0 1]";
    QTest::newRow("translation") << QVariant(QTransform::fromTranslate(5, 7))
                                 << "[1 0 0, 0 1 0, 5 7 1]";
    // A cursor prints its shape name; one built from a pixmap has the bitmap shape.
    QTest::newRow("default cursor") << QVariant(QCursor()) << "ArrowCursor";
    QTest::newRow("bitmap cursor")
            << QVariant(QCursor(filledPixmap(32, 32, Qt::red))) << "BitmapCursor";
    QTest::newRow("null icon") << QVariant(QIcon()) << "<no icon>";
    QTest::newRow("icon") << QVariant(iconOfSizes({16, 32})) << "16 x 16, 32 x 32";
    // A uchar prints both its number and its character: 65 also shows as 'A'.
    QTest::newRow("uchar") << QVariant::fromValue(uchar(65)) << "65 'A'";
    QTest::newRow("identity matrix")
            << QVariant(QMatrix4x4()) << "[1 0 0 0, 0 1 0 0, 0 0 1 0, 0 0 0 1]";
    QTest::newRow("matrix by rows")
            << QVariant(translation) << "[1 0 0 1, 0 1 0 2, 0 0 1 3, 0 0 0 1]";
    QTest::newRow("vector2d") << QVariant(QVector2D(1, 2)) << "[1, 2]";
    QTest::newRow("vector3d") << QVariant(QVector3D(1, 2, 3)) << "[1, 2, 3]";
    QTest::newRow("vector4d") << QVariant(QVector4D(1, 2, 3, 0.5)) << "[1, 2, 3, 0.5]";
    // A set of byte arrays lists its entries; an empty one gives an empty string, not "<empty>" as
    // lists do.
    QTest::newRow("byte array set") << QVariant::fromValue(QSet<QByteArray>{"gl"}) << "gl";
    QTest::newRow("empty byte array set") << QVariant::fromValue(QSet<QByteArray>()) << "";
    QTest::newRow("enumeration") << QVariant::fromValue(Enums::TextAlign::Center) << "Center";
    QTest::newRow("qt enumeration") << QVariant::fromValue(Qt::CrossCursor) << "CrossCursor";
    // JSON objects and arrays are counted like variant lists, and so is a JSON value holding an
    // object; scalar JSON values print as JSON text, with null and undefined by name.
    QTest::newRow("empty json object") << QVariant(QJsonObject()) << "<empty>";
    QTest::newRow("json array") << QVariant(QJsonArray{1, 2, 3}) << "<3 entries>";
    QTest::newRow("json true") << QVariant(QJsonValue(true)) << "true";
    QTest::newRow("json number") << QVariant(QJsonValue(2.5)) << "2.5";
    QTest::newRow("json null") << QVariant(QJsonValue(QJsonValue::Null)) << "null";
    QTest::newRow("json undefined") << QVariant(QJsonValue(QJsonValue::Undefined)) << "undefined";
    QTest::newRow("json string") << QVariant(QJsonValue("text")) << "text";
    QTest::newRow("json nested object")
            << QVariant(QJsonValue(QJsonObject{{"a", 1}})) << "<1 entries>";
    QTest::newRow("empty list") << QVariant(QVariantList()) << "<empty>";
    QTest::newRow("list") << QVariant(QVariantList{1, "two"}) << "<2 entries>";
    QTest::newRow("map") << QVariant(QVariantMap{{"a", 1}, {"b", 2}}) << "<2 entries>";
    QTest::newRow("empty hash") << QVariant(QVariantHash()) << "<empty>";
    QTest::newRow("bool") << QVariant(true) << "true";
    QTest::newRow("int") << QVariant(-42) << "-42";
    QTest::newRow("double") << QVariant(0.1) << "0.1";
    QTest::newRow("string") << QVariant("Opacity") << "Opacity";
    QTest::newRow("colour") << QVariant(QColor(255, 0, 0)) << "#ff0000";
    // A brush has no text; it shows only as a swatch.
    QTest::newRow("brush") << QVariant(QBrush(Qt::red)) << "";
    QTest::newRow("properties") << QVariant::fromValue(Properties{{QLatin1String("Size"), 25}})
                                << "<1 entries>";
    // The expected count is the number of entries defaultHotkeys returns, so this row must change
    // whenever that list does.
    QTest::newRow("hotkeys") << QVariant::fromValue(defaultHotkeys()) << "<39 entries>";
    QTest::newRow("type with a converter")
            << QVariant::fromValue(PrintableSetting{7}) << "strength 7";
    QTest::newRow("type converted to a list")
            << QVariant::fromValue(ListedSetting{7}) << "<2 entries>";
    QTest::newRow("type converted to a hash")
            << QVariant::fromValue(KeyedSetting{7}) << "<1 entries>";
    QTest::newRow("type without a converter") << QVariant::fromValue(SilentSetting{7}) << "";
}

void TestVariantPrinter::text()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(variantToString(value), expected);
}

// A palette equal to the application's default prints "<inherited>"; changing a single colour role
// is enough to make it "<custom>".
void TestVariantPrinter::paletteText()
{
    QPalette palette = QGuiApplication::palette();
    QCOMPARE(variantToString(palette), "<inherited>");
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    QCOMPARE(variantToString(palette), "<custom>");
}

QImage TestVariantPrinter::decorationImage(const QVariant &value)
{
    const QVariant decoration = variantToDecoration(value);
    if (decoration.userType() != QMetaType::QPixmap)
        return QImage();
    // ARGB32 keeps channels unpremultiplied, so the compared colours match exactly, alpha
    // included.
    return decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Values with nothing to draw: plain numbers and strings, an invalid colour, no brush or pen, null
// pictures and a shape cursor, which has no pixmap.
void TestVariantPrinter::noDecoration_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("invalid") << QVariant();
    QTest::newRow("int") << QVariant(5);
    QTest::newRow("string") << QVariant("FillColor");
    QTest::newRow("invalid colour") << QVariant(QColor());
    QTest::newRow("no brush") << QVariant(QBrush());
    QTest::newRow("no pen") << QVariant(QPen(Qt::NoPen));
    QTest::newRow("null pixmap") << QVariant(QPixmap());
    QTest::newRow("null image") << QVariant(QImage());
    QTest::newRow("shape cursor") << QVariant(QCursor(Qt::ArrowCursor));
}

void TestVariantPrinter::noDecoration()
{
    QFETCH(QVariant, value);
    // Each must give an invalid variant, not an empty pixmap.
    QVERIFY(!variantToDecoration(value).isValid());
}

void TestVariantPrinter::colourSwatch()
{
    // A clear colour shows only the checkerboard inside the black frame.
    const QImage clear = decorationImage(QColor(255, 0, 0, 0));
    // Column and row 0 and 15 are the one-pixel black frame; everything inside is the
    // checkerboard, since the colour has zero alpha.
    QCOMPARE(clear.size(), QSize(16, 16));
    QCOMPARE(clear.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(clear.pixelColor(15, 15), QColor(Qt::black));
    QCOMPARE(clear.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(clear.pixelColor(5, 1), kCheckerGrey);
    QCOMPARE(clear.pixelColor(5, 5), QColor(Qt::white));

    const QImage opaque = decorationImage(QColor(0, 0, 255));
    // An opaque colour covers the checkerboard, while (15, 8) on the right edge stays frame black.
    QCOMPARE(opaque.pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(opaque.pixelColor(15, 8), QColor(Qt::black));
}

void TestVariantPrinter::brushAndPenSwatches()
{
    const QImage brush = decorationImage(QBrush(Qt::green));
    QCOMPARE(brush.size(), QSize(16, 16));
    QCOMPARE(brush.pixelColor(8, 8), QColor(Qt::green));
    // Column 0 is the frame even across the filled middle row.
    QCOMPARE(brush.pixelColor(0, 8), QColor(Qt::black));

    // A 4 pixel pen is lifted by half its width from the middle line.
    const QImage pen = decorationImage(QPen(Qt::red, 4));
    QCOMPARE(pen.size(), QSize(16, 16));
    // Rows 5 and 7 are red while row 9 is white, so the stroke lies above row 8 rather than
    // centred on it.
    QCOMPARE(pen.pixelColor(8, 5), QColor(Qt::red));
    QCOMPARE(pen.pixelColor(8, 7), QColor(Qt::red));
    QCOMPARE(pen.pixelColor(1, 9), QColor(Qt::white));
    QCOMPARE(pen.pixelColor(0, 9), QColor(Qt::black));
}

// The rectangle is where the scaled picture should land in the 16 by 16 swatch: 64 x 32 is shrunk
// by 4 to 16 x 8 at y 4, 10 x 40 by 0.4 to 4 x 16 at x 6, and 6 x 6 is not enlarged but centred at
// (5, 5).
void TestVariantPrinter::pictureSwatch_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QRect>("picture");

    QTest::newRow("wide pixmap") << QVariant(filledPixmap(64, 32, Qt::red)) << QRect(0, 4, 16, 8);
    QTest::newRow("tall image") << QVariant(filledPixmap(10, 40, Qt::red).toImage())
                                << QRect(6, 0, 4, 16);
    QTest::newRow("small pixmap") << QVariant(filledPixmap(6, 6, Qt::red)) << QRect(5, 5, 6, 6);
}

void TestVariantPrinter::pictureSwatch()
{
    QFETCH(QVariant, value);
    QFETCH(QRect, picture);

    const QImage swatch = decorationImage(value);
    QCOMPARE(swatch.size(), QSize(16, 16));
    // Clipped to inside the frame, since the frame covers the picture's outer pixels: the wide
    // pixmap's (0, 4, 16, 8) becomes (1, 4, 14, 8).
    const QRect inner = picture.intersected(QRect(1, 1, 14, 14));
    QCOMPARE(swatch.pixelColor(inner.center()), QColor(Qt::red));
    QCOMPARE(swatch.pixelColor(inner.topLeft()), QColor(Qt::red));
    QCOMPARE(swatch.pixelColor(inner.bottomRight()), QColor(Qt::red));
    // Outside the picture the checkerboard shows, and the frame is drawn over everything.
    if (picture.top() > 1)
        QVERIFY(swatch.pixelColor(8, picture.top() - 1) != QColor(Qt::red));
    // These checks run only where there is a gap before the picture: (8, 3) above the wide pixmap,
    // (5, 8) left of the tall image, and both (8, 4) and (4, 8) for the small pixmap.
    if (picture.left() > 1)
        QVERIFY(swatch.pixelColor(picture.left() - 1, 8) != QColor(Qt::red));
    // The frame stays black even where the wide and tall pictures reach the edge.
    QCOMPARE(swatch.pixelColor(0, 8), QColor(Qt::black));
    QCOMPARE(swatch.pixelColor(8, 0), QColor(Qt::black));
}

void TestVariantPrinter::cursorAndIconDecoration()
{
    const QImage cursor = decorationImage(QCursor(filledPixmap(32, 16, Qt::red)));
    // The 32 x 16 cursor pixmap is halved to 16 x 8 and comes back without a square swatch or
    // frame, so its corner pixel is red.
    QCOMPARE(cursor.size(), QSize(16, 8));
    QCOMPARE(cursor.pixelColor(0, 0), QColor(Qt::red));

    const QIcon icon = iconOfSizes({16});
    const QVariant decoration = variantToDecoration(icon);
    // An icon passes through as itself: the decoration holds the same icon, matched by cacheKey.
    QCOMPARE(decoration.userType(), int(QMetaType::QIcon));
    QCOMPARE(decoration.value<QIcon>().cacheKey(), icon.cacheKey());
}

LUMOGRAPH_TEST_MAIN(TestVariantPrinter)
#include "tst_variantprinter.moc"
