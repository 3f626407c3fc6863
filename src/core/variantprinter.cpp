/*
 * Turns property values into one line of display text and into a small picture for a decoration
 * role. variantToString tries its cases in a fixed order: the fixed formats of printedOwnType for
 * lists, geometry, palettes, icons, cursors and transforms, then bytes, matrices, vectors and
 * byte-array sets, then enumeration keys, then JSON values, then entry counts for lists and
 * hashes, and finally QVariant's own conversion. variantToDecoration paints 16 x 16 swatches, most
 * of them over a checkerboard and all of them inside a frame, for colours, brushes, pens and
 * pictures. In the fixed formats every real goes through printedNumber, so it is printed with six
 * significant digits.
 */
#include "core/variantprinter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLine>
#include <QLocale>
#include <QMatrix4x4>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QTransform>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <optional>

#include "core/properties.h"
#include "core/utils.h"

namespace {
// Side of every swatch in pixels. The frame and the offset of the pen line are both derived from
// it.
constexpr int kDecorationSize = 16;
// Squares of 4 pixels make a board of 4 x 4 squares across a 16-pixel swatch.
constexpr int kDecorationCheckerCell = 4;

// Six significant digits, in whichever of fixed or exponent form is shorter: 3.14159265 prints as
// 3.14159, 10000000 as 1e+07 and 0.5 as 0.5.
QString printedNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// A container is shown by its size, never by its content: 0 gives <empty>, 3 gives <3 entries> and
// 1 gives <1 entries>.
QString printedCount(int count)
{
    return count == 0 ? QStringLiteral("<empty>") : QStringLiteral("<%1 entries>").arg(count);
}

// Scalars print as their value and strings print bare, without quotes. Arrays and objects print as
// counts. Undefined, and any type the switch does not list, falls through to undefined.
QString printedJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return printedNumber(value.toDouble());
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return printedCount(value.toArray().size());
    case QJsonValue::Object:
        return printedCount(value.toObject().size());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("undefined");
}

// Rows are read through matrix(row, column) and separated by commas, with spaces between the
// elements of a row: the identity prints as [1 0 0 0, 0 1 0 0, 0 0 1 0, 0 0 0 1].
QString printedMatrix(const QMatrix4x4 &matrix)
{
    QStringList rows;
    for (int row = 0; row < 4; ++row) {
        QStringList elements;
        for (int column = 0; column < 4; ++column)
            elements << printedNumber(matrix(row, column));
        rows << elements.join(QLatin1Char(' '));
    }
    return QLatin1Char('[') + rows.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Each float widens to double for printedNumber: a QVector3D(1, 2.5, 0) prints as [1, 2.5, 0].
QString printedComponents(std::initializer_list<float> components)
{
    QStringList texts;
    for (float component : components)
        texts << printedNumber(component);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Elements are decoded as UTF-8 and listed in the set's iteration order, which is not sorted. An
// empty set gives an empty text.
QString printedByteArraySet(const QSet<QByteArray> &set)
{
    QStringList texts;
    for (const QByteArray &element : set)
        texts << QString::fromUtf8(element);
    return texts.join(QStringLiteral(", "));
}

// Lists the sizes the icon offers in normal mode and off state, each printed through
// variantToString as, for example, 16 x 16. An icon that lists no sizes gives an empty text, while
// a null icon gives <no icon>.
QString printedIconSizes(const QIcon &icon)
{
    if (icon.isNull())
        return QStringLiteral("<no icon>");
    QStringList texts;
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize &size : sizes)
        texts << variantToString(size);
    return texts.join(QStringLiteral(", "));
}

// Qt cannot iterate a hash with Latin-1 keys on its own; give Properties the hash view once.
void registerPropertiesAsHash()
{
    // The lambda runs once, on the first call, as the initialiser of a function-local static. A
    // converter that another part has already registered is kept, because registering a second one
    // for the same pair of types fails.
    static const bool registered = [] {
        if (QMetaType::hasRegisteredConverterFunction<Properties, QVariantHash>())
            return true;
        return QMetaType::registerConverter<Properties, QVariantHash>(
                [](const Properties &properties) {
                    QVariantHash hash;
                    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                        hash.insert(it.key(), it.value());
                    return hash;
                });
    }();
    Q_UNUSED(registered)
}

// The types that have a text of their own; nothing for the others.
std::optional<QString> printedOwnType(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        // A single entry prints as itself, any other list as a count: ["a"] gives a, ["a", "b"]
        // gives <2 entries>, and an empty list gives <empty>.
        return list.size() == 1 ? list.first() : printedCount(list.size());
    }
    case QMetaType::QLocale:
        return value.toLocale().name();
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        // Position first, then size: QRect(10, 20, 30, 40) prints as 10, 20 30 x 40.
        return QStringLiteral("%1, %2 %3 x %4")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
    }
    case QMetaType::QRectF: {
        const QRectF rect = value.toRectF();
        return QStringLiteral("%1, %2 %3 x %4")
                .arg(printedNumber(rect.x()), printedNumber(rect.y()), printedNumber(rect.width()),
                     printedNumber(rect.height()));
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    }
    case QMetaType::QSizeF: {
        const QSizeF size = value.toSizeF();
        return QStringLiteral("%1 x %2").arg(printedNumber(size.width()),
                                             printedNumber(size.height()));
    }
    case QMetaType::QLine: {
        const QLine line = value.toLine();
        return QStringLiteral("%1, %2 -> %3, %4")
                .arg(line.x1())
                .arg(line.y1())
                .arg(line.x2())
                .arg(line.y2());
    }
    case QMetaType::QLineF: {
        const QLineF line = value.toLineF();
        return QStringLiteral("%1, %2 -> %3, %4")
                .arg(printedNumber(line.x1()), printedNumber(line.y1()), printedNumber(line.x2()),
                     printedNumber(line.y2()));
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QStringLiteral("%1, %2").arg(point.x()).arg(point.y());
    }
    case QMetaType::QPointF: {
        const QPointF point = value.toPointF();
        return QStringLiteral("%1, %2").arg(printedNumber(point.x()), printedNumber(point.y()));
    }
    case QMetaType::QPalette:
        // The value is compared with the application palette as a whole, so any role or group that
        // differs makes it custom.
        return value.value<QPalette>() == QGuiApplication::palette() ? QStringLiteral("<inherited>")
                                                                     : QStringLiteral("<custom>");
    case QMetaType::QIcon:
        return printedIconSizes(value.value<QIcon>());
    case QMetaType::QCursor:
        // Printed as the key of the cursor's shape. The enumeration is found by its name, because
        // a plain int carries no enumeration type of its own.
        return enumValueToString(int(value.value<QCursor>().shape()), "Qt::CursorShape");
    case QMetaType::QTransform: {
        const QTransform t = value.value<QTransform>();
        // Each arg call fills the lowest-numbered placeholder still left, so the nine elements
        // land in row order: the identity prints as [1 0 0, 0 1 0, 0 0 1].
        QString text = QStringLiteral("[%1 %2 %3, %4 %5 %6, %7 %8 %9]");
        for (double element :
             {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
            text = text.arg(printedNumber(element));
        return text;
    }
    default:
        return std::nullopt;
    }
}
} // namespace

// The order of the checks matters. The exact formats come first, the enumeration lookup follows,
// and the container counts come just before the last resort, so a value reaches a generic check
// only when nothing more exact matched it.
QString variantToString(const QVariant &value)
{
    if (const std::optional<QString> own = printedOwnType(value))
        return *own;

    const int type = value.userType();
    if (type == QMetaType::UChar) {
        const uchar code = value.value<uchar>();
        // A byte prints as its number followed by its Latin-1 character: 65 gives 65 'A'.
        return QStringLiteral("%1 '%2'").arg(int(code)).arg(QChar(code));
    }
    if (type == QMetaType::QMatrix4x4)
        return printedMatrix(value.value<QMatrix4x4>());
    if (type == QMetaType::QVector2D) {
        const QVector2D v = value.value<QVector2D>();
        return printedComponents({v.x(), v.y()});
    }
    if (type == QMetaType::QVector3D) {
        const QVector3D v = value.value<QVector3D>();
        return printedComponents({v.x(), v.y(), v.z()});
    }
    if (type == QMetaType::QVector4D) {
        const QVector4D v = value.value<QVector4D>();
        return printedComponents({v.x(), v.y(), v.z(), v.w()});
    }
    // QSet<QByteArray> has no fixed metatype id, so its id is looked up at run time.
    if (type == qMetaTypeId<QSet<QByteArray>>())
        return printedByteArraySet(value.value<QSet<QByteArray>>());

    // An empty text means that no enumeration fits the value, and the checks below go on.
    const QString enumText = enumValueToString(value);
    if (!enumText.isEmpty())
        return enumText;

    if (type == QMetaType::QJsonObject)
        return printedCount(value.toJsonObject().size());
    if (type == QMetaType::QJsonArray)
        return printedCount(value.toJsonArray().size());
    if (type == QMetaType::QJsonValue)
        return printedJson(value.toJsonValue());
    // Counted through the converted container: an iterable view of a type that converts only
    // through a registered converter has no functions and would crash.
    if (value.canConvert<QVariantList>() && !value.canConvert<QString>())
        return printedCount(value.value<QVariantList>().size());
    // Registered just before the first hash check needs it, so a Properties value prints as its
    // entry count instead of falling through to toString.
    registerPropertiesAsHash();
    if (value.canConvert<QVariantHash>())
        return printedCount(value.value<QVariantHash>().size());
    // The last resort is QVariant's own conversion, which includes converters that other parts
    // register. A type with no converter gives an empty text.
    return value.toString();
}

namespace {
// Draws the frame last, with the painter's default pen and whatever brush is set.
void frameSwatch(QPainter &painter)
{
    // The outline is drawn one pixel smaller than the swatch, because a rectangle drawn with a
    // one-pixel pen covers one pixel more than its width and height. Drawn last, the frame lies
    // over the board and over any fill.
    painter.drawRect(0, 0, kDecorationSize - 1, kDecorationSize - 1);
}

QPixmap pictureSwatch(const QPixmap &source)
{
    // Only a picture larger than the swatch is shrunk, keeping its aspect ratio. A smaller picture
    // keeps its own size.
    const QPixmap picture = source.width() > kDecorationSize || source.height() > kDecorationSize
                                    ? source.scaled(kDecorationSize, kDecorationSize,
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    : source;
    QPixmap swatch(kDecorationSize, kDecorationSize);
    QPainter painter(&swatch);
    // The board covers the whole new pixmap, so its uninitialised contents never show.
    drawCheckerboard(&painter, swatch.rect(), kDecorationCheckerCell);
    // The picture is centred with integer halves: a result of 16 x 8 is drawn at 0, 4.
    painter.drawPixmap((kDecorationSize - picture.width()) / 2,
                       (kDecorationSize - picture.height()) / 2, picture);
    frameSwatch(painter);
    painter.end();
    return swatch;
}
} // namespace

QVariant variantToDecoration(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QColor: {
        const QColor color = value.value<QColor>();
        if (!color.isValid())
            return QVariant();
        QPixmap swatch(kDecorationSize, kDecorationSize);
        QPainter painter(&swatch);
        drawCheckerboard(&painter, swatch.rect(), kDecorationCheckerCell);
        // The colour becomes the brush that frameSwatch fills with, so a translucent colour lets
        // the board show through it.
        painter.setBrush(color);
        frameSwatch(painter);
        painter.end();
        return swatch;
    }
    case QMetaType::QBrush: {
        const QBrush brush = value.value<QBrush>();
        if (brush.style() == Qt::NoBrush)
            return QVariant();
        QPixmap swatch(kDecorationSize, kDecorationSize);
        // No board is drawn here and nothing else covers the new pixmap, so it is cleared to
        // transparent first. The brush's own pattern then fills the frame.
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        painter.setBrush(brush);
        frameSwatch(painter);
        painter.end();
        return swatch;
    }
    case QMetaType::QPen: {
        const QPen pen = value.value<QPen>();
        if (pen.style() == Qt::NoPen)
            return QVariant();
        QPixmap swatch(kDecorationSize, kDecorationSize);
        QPainter painter(&swatch);
        drawCheckerboard(&painter, swatch.rect(), kDecorationCheckerCell);
        // save and restore keep the pen and the offset away from frameSwatch, which relies on the
        // painter's default pen.
        painter.save();
        painter.setPen(pen);
        // Integer halves: with a pen 4 wide the line is drawn 6 pixels down. It spans the full
        // width, under the frame.
        painter.translate(0, kDecorationSize / 2 - pen.width() / 2);
        painter.drawLine(0, 0, kDecorationSize, 0);
        painter.restore();
        frameSwatch(painter);
        painter.end();
        return swatch;
    }
    case QMetaType::QPixmap:
    case QMetaType::QImage: {
        // An image is converted to a pixmap first, so both kinds share pictureSwatch.
        const QPixmap source = value.userType() == QMetaType::QImage
                                       ? QPixmap::fromImage(value.value<QImage>())
                                       : value.value<QPixmap>();
        if (source.isNull())
            return QVariant();
        return pictureSwatch(source);
    }
    case QMetaType::QCursor: {
        const QPixmap pixmap = value.value<QCursor>().pixmap();
        if (pixmap.isNull())
            return QVariant();
        // The cursor's pixmap is scaled to fit 16 x 16 with fast sampling, in either direction and
        // keeping its aspect ratio. Pictures, by contrast, are only ever shrunk.
        return pixmap.scaled(kDecorationSize, kDecorationSize, Qt::KeepAspectRatio,
                             Qt::FastTransformation);
    }
    case QMetaType::QIcon:
        // The icon is returned unchanged, with all of its own sizes.
        return value;
    default:
        return QVariant();
    }
}
