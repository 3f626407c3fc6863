// Writes the picture fixtures of tests/data: a few real-looking pictures, the broken files every
// loader must survive, animations and JPEG files with each Exif orientation. Run once after
// changing it; the results are committed.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "support/jpegvariants.h"
#include "support/testpicturefiles.h"
#include "support/testpictures.h"

namespace {

QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(0.6, QColor(190, 215, 235));
    sky.setColorAt(1, QColor(80, 120, 60));
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(width * 0.75, height * 0.25, height * 0.15);
    sun.setColorAt(0, QColor(255, 240, 180));
    sun.setColorAt(1, QColor(255, 200, 80, 0));
    painter.setBrush(sun);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * 0.75, height * 0.25), height * 0.15, height * 0.15);
    painter.setBrush(QColor(60, 90, 50));
    QPolygonF hills;
    hills << QPointF(0, height);
    for (int x = 0; x <= width; x += width / 16)
        hills << QPointF(x, height * (0.62 + 0.08 * ((x * 7919) % 13) / 13.0));
    hills << QPointF(width, height);
    painter.drawPolygon(hills);
    painter.setBrush(QColor(180, 40, 40));
    painter.drawRect(QRectF(width * 0.2, height * 0.55, width * 0.12, height * 0.15));
    painter.end();
    // A little deterministic grain so filters have texture to work on.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 28) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

QImage solid(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tests/data");
    QDir().mkpath(dir);
    const auto at = [&dir](const char *name) {
        return dir + QLatin1Char('/') + QLatin1String(name);
    };
    const auto write = TestPictureFiles::writeFile;

    const QImage sample = photoLike(640, 427);
    bool ok = sample.save(at("sample.png")) && sample.save(at("sample.jpg"), "JPEG", 90);
    QImage alpha = sample.scaled(160, 120).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x)
            alpha.setPixel(x, y,
                           (alpha.pixel(x, y) & 0x00ffffffu) | (quint32(x * 255 / 159) << 24));
    ok = ok && alpha.save(at("alpha.png"));
    ok = ok &&
         sample.scaled(160, 120).convertToFormat(QImage::Format_Grayscale8).save(at("grey8.png"));
    ok = ok &&
         sample.scaled(160, 120).convertToFormat(QImage::Format_Indexed8).save(at("indexed.png"));
    ok = ok && sample.scaled(1, 1).save(at("onepixel.png"));

    QByteArray png;
    {
        QFile in(at("sample.png"));
        ok = ok && in.open(QIODevice::ReadOnly);
        png = in.readAll();
    }
    ok = ok && write(at("empty.png"), {});
    ok = ok && write(at("truncated.png"), png.left(png.size() / 3));
    ok = ok && write(at("png-with-jpg-extension.jpg"), png);
    ok = ok && write(at("not-a-picture.png"), "This is a text file, not a picture.\n");
    ok = ok && write(at("huge-declared-size.png"), TestPictures::pngDeclaring(QSize(40000, 40000)));
    ok = ok && write(at("malformed.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
    // A well-formed picture without a pixel: it declares no size of its own.
    ok = ok && write(at("no-size.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");

    // JPEG files the decoder reads only in part, warning as it goes: one cut short, as an
    // interrupted copy leaves it, and one with scrambled bytes early in its coded data, which
    // throw the decoder off the rest of the picture.
    QByteArray jpeg;
    {
        QFile in(at("sample.jpg"));
        ok = ok && in.open(QIODevice::ReadOnly);
        jpeg = in.readAll();
    }
    ok = ok && write(at("truncated.jpg"), jpeg.left(jpeg.size() * 2 / 5));
    const int scan = jpeg.indexOf("\xff\xda");
    ok = ok && scan > 0;
    QByteArray scrambled = jpeg;
    for (int i = scan + 3000; i < scan + 3040; ++i)
        scrambled[i] = char(scrambled.at(i) ^ 0x5a);
    ok = ok && write(at("corrupt-data.jpg"), scrambled);
    // A whole JPEG with zero bytes before its end marker, as some cameras and tools pad it: every
    // pixel reads, though the decoder warns of the extra bytes.
    ok = ok && jpeg.endsWith("\xff\xd9");
    ok = ok && write(at("zero-padded-end.jpg"),
                     jpeg.left(jpeg.size() - 2) + QByteArray(8, '\0') + jpeg.right(2));
    // A progressive JPEG cut short: its first scans give the whole picture coarsely.
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(true);
        ok = ok && buffer.open(QIODevice::WriteOnly) && writer.write(sample);
    }
    ok = ok && write(at("truncated-progressive.jpg"), progressive.left(progressive.size() / 2));
    // The same cut right before its last scan: every scan read is whole, yet the last refinement
    // of the picture is missing.
    ok = ok && write(at("progressive-cut-between-scans.jpg"),
                     JpegVariants::cutBeforeScan(progressive, progressive.count("\xff\xda")));
    // A whole JPEG without its end marker, as some programs leave it: all its coded data is there.
    ok = ok && write(at("no-end-marker.jpg"), jpeg.left(jpeg.size() - 2));
    // A whole JPEG with restart markers and two zero bytes before each, as some cameras pad them.
    const QByteArray restarts = JpegVariants::written(sample, JpegVariants::Coding::Interleaved, 2);
    ok = ok && !restarts.isEmpty();
    ok = ok && write(at("zero-padded-restarts.jpg"),
                     JpegVariants::beforeRestarts(restarts, QByteArray(2, '\0')));
    // A progressive JPEG the decoder gives up on partway, after a warning: stray bytes before its
    // third scan, whose header names a Huffman table the file does not have.
    int third = -1;
    for (int found = 0; found < 3; ++found)
        third = progressive.indexOf("\xff\xda", third + 1);
    ok = ok && third > 0;
    QByteArray unreadable = progressive;
    unreadable[third + 6] = '\xee';
    unreadable.insert(third, "stray");
    ok = ok && write(at("unreadable-scan.jpg"), unreadable);

    // Three frames shown 100, 200 and 300 ms, in colours the GIF palette holds exactly.
    const QSize frameSize(48, 32);
    const QList<QImage> frames = {solid(frameSize, QColor(255, 0, 0)),
                                  solid(frameSize, QColor(0, 255, 0)),
                                  solid(frameSize, QColor(0, 0, 255))};
    const QList<int> delays = {100, 200, 300};
    ok = ok &&
         write(at("animation-100-200-300.gif"), TestPictureFiles::animatedGif(frames, delays));
    ok = ok &&
         write(at("animation-100-200-300.webp"), TestPictureFiles::animatedWebp(frames, delays));

    // Stored so that each shows the same upright picture; both sides are whole blocks of 16.
    const QImage upright = TestPictureFiles::asymmetricPicture(QSize(64, 48));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QImage stored = TestPictureFiles::untransformed(
                upright, TestPictureFiles::exifTransformation(orientation));
        ok = ok && write(dir + QStringLiteral("/orientation-%1.jpg").arg(orientation),
                         TestPictureFiles::withApp1(
                                 TestPictureFiles::jpeg(stored),
                                 TestPictureFiles::exifOrientationPayload(orientation)));
    }
    return ok ? 0 : 1;
}
