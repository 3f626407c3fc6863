/*
 * Measures how far two pictures differ, draws test pictures with known layouts, checks which
 * quarter colour a pixel shows, and builds PNG bytes by hand. Both difference measures share one
 * walk over pixels read as straight ARGB, so images in different formats compare by the colours
 * they show. Quarter colours, quarter centres and quarterFault all number quarters top left, top
 * right, bottom left, bottom right.
 */
#include "support/testpictures.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtEndian>
#include <algorithm>

namespace {

// Calls visit with the four channel differences of every pixel, both images read as straight ARGB.
template <typename Visit>
void visitDifferences(const QImage &a, const QImage &b, Visit visit)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    // The loop covers the left image's size only, so both callers return early when the sizes
    // differ.
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            visit(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                  qAbs(qAlpha(p) - qAlpha(q)));
        }
    }
}

} // namespace

namespace TestPictures {

int largestDifference(const QImage &a, const QImage &b)
{
    // 256 lies above any channel difference, which is at most 255, so a size mismatch cannot pass
    // for a close match.
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    visitDifferences(a, b, [&worst](int red, int green, int blue, int alpha) {
        worst = std::max({worst, red, green, blue, alpha});
    });
    return worst;
}

double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    // Two null images have equal sizes and no pixels; returning here keeps the division below from
    // dividing by zero.
    if (a.isNull())
        return 0;
    qint64 sum = 0;
    visitDifferences(a, b, [&sum](int red, int green, int blue, int alpha) {
        sum += red + green + blue + alpha;
    });
    // Each pixel counts four channels: a 2 by 2 image differing only by 40 in one red gives 40 /
    // 16 = 2.5.
    return double(sum) / (4.0 * a.width() * a.height());
}

QImage edgedScene(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0, QColor(40, 30, 180));
    sky.setColorAt(1, QColor(220, 220, 90));
    painter.fillRect(area, sky);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    painter.fillRect(QRectF(w * 0.2, h * 0.3, w * 0.25, h * 0.2), QColor(250, 240, 20));
    painter.fillRect(QRectF(w * 0.55, h * 0.15, w * 0.1, h * 0.6), QColor(10, 20, 90));
    painter.setBrush(QColor(200, 30, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(w * 0.3, h * 0.55, w * 0.35, h * 0.3));
    QRadialGradient glow(QPointF(w * 0.75, h * 0.7), h * 0.2);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(area, glow);
    return image;
}

QImage quartered(const QSize &size, const QColor (&colours)[4])
{
    QImage image(size, QImage::Format_RGB32);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, halfWidth, halfHeight, colours[0]);
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, colours[1]);
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, colours[2]);
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight,
                     colours[3]);
    return image;
}

QImage quartered(const QSize &size)
{
    return quartered(size,
                     {quarterColour(0), quarterColour(1), quarterColour(2), quarterColour(3)});
}

QColor quarterColour(int quarter)
{
    // quarter must lie between 0 and 3, the indexes of this table.
    static const QColor colours[] = {{220, 30, 30}, {30, 190, 40}, {30, 50, 220}, {240, 220, 30}};
    return colours[quarter];
}

QPointF quarterCentre(const QRectF &rect, int quarter)
{
    // Even quarters lie on the left, and quarters 0 and 1 lie on top; for a 100 by 80 rect at the
    // origin, quarter 3 gives 75,60.
    const double x = quarter % 2 == 0 ? 0.25 : 0.75;
    const double y = quarter < 2 ? 0.25 : 0.75;
    return rect.topLeft() + QPointF(rect.width() * x, rect.height() * y);
}

QString quarterFault(const QImage &image, const QPoint &at, int quarter, const QColor &background)
{
    const QRgb pixel = image.convertToFormat(QImage::Format_ARGB32).pixel(at);
    const QColor seen = QColor::fromRgba(pixel);
    const auto distance = [&seen](const QColor &colour) {
        const int red = seen.red() - colour.red();
        const int green = seen.green() - colour.green();
        const int blue = seen.blue() - colour.blue();
        const int alpha = seen.alpha() - colour.alpha();
        // Squared distance over all four channels, so a transparent pixel differs from an opaque
        // one of the same colour.
        return red * red + green * green + blue * blue + alpha * alpha;
    };
    const int own = distance(quarterColour(quarter));
    // Comparisons are strict: a pixel equally near its own colour and another colour counts as a
    // fault.
    bool nearest = own < distance(background);
    for (int other = 0; other < 4; ++other)
        nearest = nearest && (other == quarter || own < distance(quarterColour(other)));
    if (nearest)
        return QString();
    return QStringLiteral("quarter %1 at %2,%3 shows #%4")
            .arg(quarter)
            .arg(at.x())
            .arg(at.y())
            .arg(pixel, 8, 16, QLatin1Char('0'));
}

quint32 pngCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The register starts at all ones and the result is inverted, as the PNG chunk CRC requires.
    return ~crc;
}

namespace {

QByteArray pngChunk(const QByteArray &type, const QByteArray &payload)
{
    QByteArray chunk(4, '\0');
    // The length field counts the payload only; the CRC covers type and payload but not the
    // length.
    qToBigEndian<quint32>(quint32(payload.size()), chunk.data());
    const QByteArray body = type + payload;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc32(body), crc.data());
    return chunk + body + crc;
}

} // namespace

QByteArray encoded(const QImage &picture, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

QByteArray pngDeclaring(const QSize &size)
{
    // Bytes 10 to 12 (compression, filter and interlace method) stay zero. qCompress puts a
    // four-byte length before its zlib stream, so mid(4) leaves the bare stream that IDAT holds.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    // Readers learn the size only once they reach the first data chunk; this one holds no pixels.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray()).mid(4)) + pngChunk("IEND", {});
}

} // namespace TestPictures
