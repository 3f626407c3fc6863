/*
 * Shared helpers: enum lookup and conversion through Qt's meta-object system, bounded rounding to
 * int, free file names, a hidden mark kept as an extended file attribute, locale-aware dates and
 * sizes, shape outlines, and painting of scaled pictures and checkerboards. Shape builders lay
 * their corners out on an ellipse around the origin and then fit them onto the target rectangle.
 * Scaled pictures go through a process-wide, mutex-guarded cache of recent results. Checkerboards
 * use a per-thread brush that is rebuilt only when the cell size changes.
 */
#include "core/utils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>
#include <QTransform>
#include <QVariant>
#include <QtMath>

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/roundedpolygon.h"
#include "orbapplication.h"
#include "orbtranslator.h"

namespace {

// Gives an invalid QMetaEnum both for a null meta-object and for an undeclared name, so callers
// can chain lookups by testing isValid.
QMetaEnum utilsEnumIn(const QMetaObject *metaObject, const char *key)
{
    if (!metaObject)
        return {};
    const int index = metaObject->indexOfEnumerator(key);
    return index < 0 ? QMetaEnum() : metaObject->enumerator(index);
}

// Null when the name is unregistered or when the type has no meta-object, as for a plain enum or
// int.
const QMetaObject *utilsMetaObjectOfType(const QByteArray &typeName)
{
    const int type = QMetaType::type(typeName);
    return type == QMetaType::UnknownType ? nullptr : QMetaType::metaObjectForType(type);
}

bool utilsPathTaken(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link still names a file we must not write through.
    return info.exists() || info.isSymLink();
}

// Name of the extended attribute that marks a file hidden; hasHiddenAttribute tests only whether
// it is present, not its value.
constexpr char utilsHiddenAttribute[] = "user.lumograph.hidden";

// Only logs; a failure to set or clear the mark never reaches the caller.
void utilsLogHiddenFailure(const char *action, const QString &path, int error)
{
    qInfo().noquote() << "Can't" << action << "hidden mark of" << path << ":"
                      << qt_error_string(error);
}

// Before a translator has chosen a language the texts follow the default locale.
QLocale utilsInterfaceLocale()
{
    const OrbApplication *app = OrbApplication::instance();
    const OrbTranslator *translator = app ? app->translator() : nullptr;
    const QString language = translator ? translator->currentLanguage() : QString();
    return language.isEmpty() ? QLocale() : QLocale(language);
}

// Fits the outline's corners to the rectangle: stretched to its size, centred on it, closed.
QPainterPath utilsFittedOutline(QPolygonF corners, const QRectF &rect)
{
    // Fewer than three corners, or a box that is flat in either direction, cannot be stretched, so
    // an empty path is returned.
    const QRectF box = corners.boundingRect();
    if (corners.size() < 3 || !(box.width() > 0.0) || !(box.height() > 0.0))
        return {};
    const QRectF target = rect.normalized();
    // Each axis is scaled on its own and the aspect ratio is not kept: a 2 x 1 outline fitted into
    // a 100 x 100 rect becomes 100 x 100.
    const double sx = target.width() / box.width();
    const double sy = target.height() / box.height();
    const QPointF from = box.center();
    const QPointF to = target.center();
    for (QPointF &corner : corners)
        corner = QPointF((corner.x() - from.x()) * sx + to.x(),
                         (corner.y() - from.y()) * sy + to.y());
    // Repeating the first corner closes the polygon, so addPolygon yields a closed subpath.
    corners.append(corners.first());
    QPainterPath path;
    path.addPolygon(corners);
    return path;
}

// Point on an axis-aligned ellipse around the origin with half-axes a and b. Angles grow from +x
// towards +y, which is downwards on screen, so -90 degrees is the top.
QPointF utilsEllipsePoint(double degrees, double a, double b)
{
    const double radians = qDegreesToRadians(degrees);
    return {a * std::cos(radians), b * std::sin(radians)};
}

// Pictures pre-scaled for display. A canvas repaints the same picture at the same zoom many times,
// so the last few results are kept; the picture's cache key changes whenever its pixels do.
class UtilsScaledImageCache
{
public:
    // Looks up by cache key and target size under the lock. A hit moves to the front. A miss is
    // scaled outside the lock so other painters are not held up, then inserted first, and the list
    // is trimmed.
    QImage scaled(const QImage &image, const QSize &size)
    {
        const qint64 key = image.cacheKey();
        {
            QMutexLocker locker(&m_mutex);
            const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
                return e.key == key && e.size == size;
            });
            if (it != m_entries.end()) {
                // Rotating the range [begin, it + 1) moves the hit to the front and shifts the
                // more recent entries back by one, keeping the list most-recent first.
                std::rotate(m_entries.begin(), it, it + 1);
                return m_entries.front().image;
            }
        }
        const QImage result = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A result over the whole byte budget on its own could not stay in the cache anyway, so it
        // is returned uncached.
        if (result.sizeInBytes() > MaxBytes)
            return result;
        QMutexLocker locker(&m_mutex);
        m_entries.insert(m_entries.begin(), {key, size, result});
        // Keeps the longest prefix with at most MaxEntries entries and at most MaxBytes in total.
        // For example, with 20 MiB images three fit (60 MiB), and the fourth and older ones are
        // dropped.
        qsizetype bytes = 0;
        auto end = m_entries.begin();
        while (end != m_entries.end() && end - m_entries.begin() < MaxEntries &&
               bytes + end->image.sizeInBytes() <= MaxBytes) {
            bytes += end->image.sizeInBytes();
            ++end;
        }
        m_entries.erase(end, m_entries.end());
        return result;
    }

private:
    static constexpr int MaxEntries = 8;
    static constexpr qsizetype MaxBytes = 64 * 1024 * 1024;

    struct Entry
    {
        qint64 key;
        QSize size;
        QImage image;
    };

    QMutex m_mutex;
    std::vector<Entry> m_entries; // most recently used first
};

UtilsScaledImageCache &utilsScaledImageCache()
{
    static UtilsScaledImageCache cache;
    return cache;
}

// Cells up to this size use a ready-made tile; larger ones a 2 x 2 tile enlarged by the brush.
constexpr int UtilsLargestCheckerTileCell = 64;

// Brush of a 2 x 2 board of cell-sized squares, white with grey on the top right and bottom left.
// It is kept per thread and rebuilt only when cell changes.
const QBrush &utilsCheckerBrush(int cell)
{
    // Per thread: painting on images may happen off the GUI thread.
    thread_local int brushCell = 0;
    thread_local QBrush brush;
    if (brushCell != cell) {
        // Cell 8 gives a 16 x 16 tile. Cell 100 gives a 2 x 2 pixel tile that the brush transform
        // scales by 100, so huge cells never need a huge tile.
        const int tileCell = cell <= UtilsLargestCheckerTileCell ? cell : 1;
        QImage tile(2 * tileCell, 2 * tileCell, QImage::Format_RGB32);
        tile.fill(Qt::white);
        const QRgb grey = qRgb(0xB3, 0xB3, 0xB3);
        for (int y = 0; y < tile.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
            const int start = y < tileCell ? tileCell : 0;
            std::fill(line + start, line + start + tileCell, grey);
        }
        brush = QBrush(tile);
        if (tileCell != cell)
            brush.setTransform(QTransform::fromScale(cell, cell));
        brushCell = cell;
    }
    return brush;
}

void utilsFillCheckerboard(QPainter *painter, const QRectF &rect, int cellSize)
{
    if (rect.isEmpty())
        return;
    // A cell below one unit would be an empty tile; the finest board is the closest sight.
    const int cell = std::max(1, cellSize);
    // Nearest sampling keeps the squares crisp under a zoomed canvas and is several times faster
    // than smoothing the tile, which would only blur the edges of the squares.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The pattern brush is aligned to the painter's brush origin, so squares line up across
    // separate fills.
    painter->fillRect(rect, utilsCheckerBrush(cell));
    painter->restore();
}

} // namespace

// Resolves an enumeration from an explicit name or from the variant's type name. It tries several
// scopes in turn and finally retries with the name qualified by the enclosing namespace of
// metaObject's class.
QMetaEnum findMetaEnum(const QVariant &value, const char *enumName, const QMetaObject *metaObject)
{
    // Without an explicit name the variant's type name is used. A qualified name such as
    // "Scope::Kind" splits into scope "Scope" and key "Kind".
    const QByteArray name =
            enumName && *enumName ? QByteArray(enumName) : QByteArray(value.typeName());
    if (name.isEmpty())
        return {};
    const int split = name.lastIndexOf("::");
    const QByteArray scope = split < 0 ? QByteArray() : name.left(split);
    const QByteArray key = split < 0 ? name : name.mid(split + 2);

    // Search order: Qt's own namespace, the given meta-object, the meta-object of the full name,
    // then that of the scope, first as a value type and then registered as a pointer.
    QMetaEnum found = utilsEnumIn(qt_getQtMetaObject(), key.constData());
    if (!found.isValid())
        found = utilsEnumIn(metaObject, key.constData());
    if (!found.isValid())
        found = utilsEnumIn(utilsMetaObjectOfType(name), key.constData());
    if (!found.isValid() && !scope.isEmpty()) {
        const QMetaObject *scopeObject = utilsMetaObjectOfType(scope);
        if (!scopeObject)
            scopeObject = utilsMetaObjectOfType(scope + '*');
        found = utilsEnumIn(scopeObject, key.constData());
    }
    if (found.isValid() || !metaObject)
        return found;

    // An enumeration named without its class may belong to the class's enclosing namespace.
    const QByteArray className(metaObject->className());
    const int classScope = className.lastIndexOf("::");
    // Zero or negative means the class name has no "::" or starts with it, so there is no
    // enclosing namespace to try.
    if (classScope < 1)
        return {};
    // For class "App::Canvas" and name "Kind" the retry asks for "App::Kind". The retry passes a
    // null meta-object, so it cannot recurse again.
    const QByteArray qualified = className.left(classScope + 2) + name;
    return findMetaEnum(value, qualified.constData(), nullptr);
}

// Leaves *result untouched on any failure. Reals are rounded, e.g. 2.5 gives 3, and refused when
// not finite or within one of the int limits. Other types must convert to a whole number that fits
// in int.
bool variantToInt(const QVariant &value, int *result)
{
    const int type = value.userType();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double real = value.toDouble();
        // qRound itself overflows at the very ends of the range.
        if (!qIsFinite(real) || real <= std::numeric_limits<int>::min() + 1.0 ||
            real >= std::numeric_limits<int>::max() - 1.0)
            return false;
        *result = qRound(real);
        return true;
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A value such as 3000000000 converts to a long long but exceeds int, and is refused rather
    // than wrapped.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    *result = int(number);
    return true;
}

// Clamps instead of failing: NaN gives 0, and values within one of either limit give that limit.
// For example, 1e12 gives the largest int.
int boundedRound(double value)
{
    if (qIsNaN(value))
        return 0;
    if (value <= std::numeric_limits<int>::min() + 1.0)
        return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max() - 1.0)
        return std::numeric_limits<int>::max();
    return qRound(value);
}

// Empty when no enumeration is found. Flags give the keys of every set bit joined by "|", plain
// enums give their single key, and a value with no key gives an empty string.
QString enumValueToString(const QVariant &value, const char *enumName,
                          const QMetaObject *metaObject)
{
    const QMetaEnum metaEnum = findMetaEnum(value, enumName, metaObject);
    if (!metaEnum.isValid())
        return {};
    if (metaEnum.isFlag()) {
        // A QFlags value does not convert to int; its four bytes are the raw mask.
        int mask = 0;
        if (QMetaType::sizeOf(value.userType()) == int(sizeof(mask)))
            std::memcpy(&mask, value.constData(), sizeof(mask));
        else
            mask = value.toInt();
        return QString::fromUtf8(metaEnum.valueToKeys(mask));
    }
    return QString::fromUtf8(metaEnum.valueToKey(value.toInt()));
}

// Returns path itself when nothing is there; otherwise appends _1, _2 and so on to the base name
// until the name is free. "dir/shot.tar.gz" becomes "dir/shot_1.tar.gz": baseName stops at the
// first dot, so everything after it stays as the suffix.
QString uniqueFileName(const QString &path)
{
    if (!utilsPathTaken(path))
        return path;
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.baseName() + QLatin1Char('_');
    const QString suffix = info.completeSuffix();
    const QString dottedSuffix = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n) + dottedSuffix;
        if (!utilsPathTaken(candidate))
            return candidate;
    }
}

// Does nothing for a missing path. The mark is an extended attribute whose value is "1", and a
// failure to write it is only logged.
void setHiddenAttribute(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const QByteArray name = QFile::encodeName(path);
    if (::setxattr(name.constData(), utilsHiddenAttribute, "1", 1, 0) != 0)
        utilsLogHiddenFailure("set", path, errno);
}

void clearHiddenAttribute(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const QByteArray name = QFile::encodeName(path);
    // ENODATA means the mark was not there, which counts as already cleared.
    if (::removexattr(name.constData(), utilsHiddenAttribute) != 0 && errno != ENODATA)
        utilsLogHiddenFailure("clear", path, errno);
}

// With a null buffer and size zero getxattr only reports the value's size, so any non-negative
// answer means the mark exists. A missing file or attribute gives -1 and so false.
bool hasHiddenAttribute(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::getxattr(name.constData(), utilsHiddenAttribute, nullptr, 0) >= 0;
}

QString formatDateTime(const QDateTime &dateTime)
{
    // The interface locale supplies both the pattern and the month and day names.
    const QLocale locale = utilsInterfaceLocale();
    QString format = locale.dateTimeFormat(QLocale::LongFormat);
    // The time-zone name is noise in a file's dates.
    if (format.endsWith(QLatin1String(" t")))
        format.chop(2);
    return locale.toString(dateTime, format);
}

// The traditional format divides by 1024 and labels in KB, MB and so on. For example, 1536 bytes
// with precision 1 gives "1.5 KB" in an English locale.
QString formatDataSize(qint64 bytes, int precision)
{
    return utilsInterfaceLocale().formattedDataSize(bytes, precision,
                                                    QLocale::DataSizeTraditionalFormat);
}

// Arrow from the left middle of rect to its right middle. The shaft is 2 x widthFactor wide, and
// the head reaches 33 x widthFactor back from the tip and 20 x widthFactor to each side. The two
// radius-0 corners, where the shaft meets the head, stay sharp.
QPainterPath arrowPath(const QRectF &rect, double widthFactor)
{
    const QPointF tip(rect.x() + rect.width(), rect.y() + rect.height() / 2);
    const QPointF tail(rect.x(), rect.y() + rect.height() / 2);
    const double length = pointDistance(tail, tip);
    const double w = widthFactor;
    // Drawn with the tip at the origin and the tail along +x, then turned round onto the tip.
    const RoundedPolygon arrow{
            {{length, -w}, w},
            {{19.5 * w, -7 * w}, 0.0},
            {{33 * w, -18.5 * w}, w},
            {{32 * w, -20 * w}, w},
            {{0, 0}, w},
            {{32 * w, 20 * w}, w},
            {{33 * w, 18.5 * w}, w},
            {{19.5 * w, 7 * w}, 0.0},
            {{length, w}, w},
    };
    // The matrix (-1, 0, 0, -1) turns the outline by 180 degrees and then moves the origin onto
    // the tip. A shaft end at (length, ±w) thus lands on the tail at (tip.x - length, tip.y ∓ w).
    const QTransform turn(-1, 0, 0, -1, tip.x(), tip.y());
    return turn.map(arrow.path());
}

// Corners sit at equal angles from the top, 360 / corners degrees apart and clockwise on screen;
// four corners give top, right, bottom and left. Rects under 2 units on either side and fewer than
// one corner give an empty path, as do fewer than three corners once fitted.
QPainterPath regularPolygonPath(int corners, const QRectF &rect, double scale)
{
    if (rect.width() < 2 || rect.height() < 2 || corners < 1)
        return {};
    const double a = rect.width() * scale / 2;
    const double b = rect.height() * scale / 2;
    QPolygonF outline;
    outline.reserve(corners + 1);
    for (int i = 0; i < corners; ++i)
        outline.append(utilsEllipsePoint(360.0 / corners * i - 90.0, a, b));
    return utilsFittedOutline(outline, rect);
}

// Alternates outer points with inner ones at 0.382 of the radius, 180 / points degrees apart. Five
// points give ten corners 36 degrees apart, the first at the top.
QPainterPath starPath(int points, const QRectF &rect, double scale)
{
    if (rect.width() < 2 || rect.height() < 2 || points < 1)
        return {};
    constexpr double innerRatio = 0.382;
    const double a = rect.width() * scale / 2;
    const double b = rect.height() * scale / 2;
    QPolygonF outline;
    outline.reserve(2 * points + 1);
    for (int i = 0; i < 2 * points; ++i) {
        const double ratio = i % 2 ? innerRatio : 1.0;
        outline.append(utilsEllipsePoint(180.0 / points * i - 90.0, a * ratio, b * ratio));
    }
    return utilsFittedOutline(outline, rect);
}

void drawScaledImage(QPainter *painter, const QRect &rect, const QImage &image)
{
    if (image.isNull() || rect.isEmpty())
        return;
    // Level of detail is the painter's scale, capped at 1 so the picture is never scaled up before
    // drawing. For example, a 400 x 300 rect at half zoom gets a 200 x 150 copy, which drawImage
    // stretches back over rect.
    const double detail = std::min(
            1.0, QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    const QSize size(qRound(rect.width() * detail), qRound(rect.height() * detail));
    // A very small zoom can round a side to zero, and then there is nothing to draw.
    if (size.isEmpty())
        return;
    QImage shown = image;
    if (size != image.size()) {
        // Pixels drawn by a painter that is still open leave the cache key as it was.
        shown = image.paintingActive()
                        ? image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        : utilsScaledImageCache().scaled(image, size);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, shown);
    painter->restore();
}

void drawScaledImage(QPainter *painter, const QRectF &rect, const QImage &image)
{
    drawScaledImage(painter, rect.toRect(), image);
}

// Same sizing as drawScaledImage, but the scaled copy is kept in the caller's *cache and reused
// while its size equals the size shown. When no scaling is needed, the image itself is returned
// and the cache is not touched.
const QImage &imageAsShown(const QPainter *painter, const QRectF &rect, const QImage &image,
                           QImage *cache)
{
    const QRect target = rect.toRect();
    const double detail = std::min(
            1.0, QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    const QSize shown(qRound(target.width() * detail), qRound(target.height() * detail));
    if (shown.isEmpty() || shown == image.size() || image.isNull())
        return image;
    if (cache->size() != shown)
        *cache = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return *cache;
}

void drawCheckerboard(QPainter *painter, const QRect &rect, int cellSize)
{
    utilsFillCheckerboard(painter, rect, cellSize);
}

// Fills the checkerboard only over whole device pixels inside picture, so it does not show through
// the half-covered pixels along the picture's edges.
void drawCheckerboardUnder(QPainter *painter, const QRectF &picture, int cellSize)
{
    const QTransform device = painter->deviceTransform();
    // A turned painter has no whole pixels along the picture's edges.
    if (device.type() > QTransform::TxScale || !device.isInvertible()) {
        utilsFillCheckerboard(painter, picture, cellSize);
        return;
    }
    // Edges that fall on a pixel border up to rounding count as on it.
    constexpr double slack = 1e-6;
    const QRectF mapped = device.mapRect(picture);
    // Left and top round up, right and bottom round down: a picture mapped to 10.3 .. 50.7 is
    // filled over 11 .. 50.
    const QRectF whole(
            QPointF(std::ceil(mapped.left() - slack), std::ceil(mapped.top() - slack)),
            QPointF(std::floor(mapped.right() + slack), std::floor(mapped.bottom() + slack)));
    // A picture that covers no whole pixel gives an invalid rect and no fill.
    if (whole.isValid())
        utilsFillCheckerboard(painter, device.inverted().mapRect(whole), cellSize);
}

double pointDistance(const QPointF &a, const QPointF &b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

QString pointerToString(const void *pointer)
{
    // What "%08p" gives: a "0x" prefix and the digits padded with zeros to eight characters.
    const auto address = static_cast<qulonglong>(reinterpret_cast<quintptr>(pointer));
    // Six hex digits after "0x" make the eight characters. Longer addresses keep all their digits,
    // since rightJustified does not truncate.
    return QLatin1String("0x") + QString::number(address, 16).rightJustified(6, QLatin1Char('0'));
}
