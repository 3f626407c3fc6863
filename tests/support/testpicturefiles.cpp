/*
 * Builds picture files byte by byte for tests: animated GIFs and WebPs from frames and millisecond
 * delays, Exif payloads spliced into a JPEG as an APP1 segment, and uncompressed multi-page grey
 * TIFFs. Small little- and big-endian writers lay out each number. Besides these, it reads a
 * JPEG's quantisation tables, applies and undoes an orientation's transformation, draws a picture
 * with one marked corner, and rewrites files with chosen modification times.
 */
#include "support/testpicturefiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTest>
#include <QTransform>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "support/testpictures.h"

namespace TestPictureFiles {

namespace {

void appendLe16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void appendLe24(QByteArray &out, quint32 value)
{
    appendLe16(out, value & 0xffff);
    out.append(char((value >> 16) & 0xff));
}

void appendLe32(QByteArray &out, quint32 value)
{
    appendLe16(out, value & 0xffff);
    appendLe16(out, value >> 16);
}

void appendUnsigned(QByteArray &out, quint32 value, int bytes, bool bigEndian)
{
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.append(char((value >> shift) & 0xff));
    }
}

// The entry count and the entries of an IFD.
void appendEntries(QByteArray &out, const QList<ExifEntry> &entries, bool bigEndian)
{
    appendUnsigned(out, quint32(entries.size()), 2, bigEndian);
    for (const ExifEntry &entry : entries) {
        appendUnsigned(out, entry.tag, 2, bigEndian);
        appendUnsigned(out, entry.type, 2, bigEndian);
        appendUnsigned(out, entry.count, 4, bigEndian);
        // A SHORT sits in the first two bytes of the value field.
        const int valueBytes = entry.type == 3 ? 2 : 4;
        // An orientation of 6 thus becomes 00 06 00 00 big-endian and 06 00 00 00 little-endian.
        appendUnsigned(out, entry.value, valueBytes, bigEndian);
        appendUnsigned(out, 0, 4 - valueBytes, bigEndian);
    }
}

// Packs a colour into the 3-3-2 bit palette that animatedGif writes: red and green are rounded to
// 0..7, blue to 0..3. For (255, 128, 0), red is 1912 / 255 = 7, green is 1023 / 255 = 4 and blue
// is 0, so the index is 7 << 5 | 4 << 2 = 240.
int paletteIndex(QRgb colour)
{
    const int red = (qRed(colour) * 7 + 127) / 255;
    const int green = (qGreen(colour) * 7 + 127) / 255;
    const int blue = (qBlue(colour) * 3 + 127) / 255;
    return red << 5 | green << 2 | blue;
}

// LZW data of one frame with 8-bit literals only: a clear code every 250 literals keeps the codes
// 9 bits wide, which every decoder reads.
QByteArray gifImageData(const QImage &frame)
{
    constexpr int clearCode = 256;
    constexpr int endCode = 257;
    QByteArray packed;
    quint32 bits = 0;
    int bitCount = 0;
    // Codes go out 9 bits each, least significant bit first; at most 7 bits wait between calls, so
    // 16 bits fit in the 32-bit buffer.
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            packed.append(char(bits & 0xff));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    int literals = 0;
    put(clearCode);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            if (literals == 250) {
                put(clearCode);
                literals = 0;
            }
            put(paletteIndex(rgb.pixel(x, y)));
            ++literals;
        }
    }
    put(endCode);
    // The last partial byte is flushed. A 2×2 frame writes six codes, 54 bits, which makes six
    // whole bytes and then this seventh.
    if (bitCount > 0)
        packed.append(char(bits & 0xff));

    QByteArray data(1, char(8)); // smallest code size
    // The packed codes go out in sub-blocks of at most 255 bytes, each after its length, and a
    // zero length ends them: 600 bytes become 255, 255 and 90.
    for (int at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    data.append('\0');
    return data;
}

// A RIFF chunk holds the four-character code, the payload's size little-endian, the payload, and a
// pad byte when the size is odd; the size leaves the pad out. A 5-byte payload makes a 14-byte
// chunk.
QByteArray riffChunk(const char *fourcc, const QByteArray &payload)
{
    QByteArray chunk(fourcc, 4);
    appendLe32(chunk, quint32(payload.size()));
    chunk.append(payload);
    if (payload.size() % 2)
        chunk.append('\0');
    return chunk;
}

// The bitstream chunk ("VP8L" or "VP8 ") of a still WebP made by Qt.
QByteArray webpFrameChunk(const QImage &frame)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100); // lossless
    if (!writer.write(frame.convertToFormat(QImage::Format_RGB32)))
        return {};
    // Qt's output begins with the 12-byte RIFF header. The walk steps over each chunk's 8-byte
    // header and padded payload until it reaches a bitstream chunk, which it returns with its
    // header; the result is empty when the write fails or none is found.
    for (int at = 12; at + 8 <= encoded.size();) {
        const QByteArray fourcc = encoded.mid(at, 4);
        const int size = int(qFromLittleEndian<quint32>(encoded.constData() + at + 4));
        const int total = 8 + size + (size % 2);
        if (fourcc == "VP8L" || fourcc == "VP8 ")
            return encoded.mid(at, total);
        at += total;
    }
    return {};
}

} // namespace

// Needs at least one frame, the first setting the screen size. Each frame sits at the origin and
// uses the shared palette; a missing delay counts as 0.
QByteArray animatedGif(const QList<QImage> &frames, const QList<int> &delays)
{
    const QSize size = frames.first().size();
    QByteArray out("GIF89a");
    appendLe16(out, quint32(size.width()));
    appendLe16(out, quint32(size.height()));
    out.append(char(0xf7)); // global palette of 256 colours
    out.append('\0');       // background
    out.append('\0');       // aspect
    // The palette undoes paletteIndex: index 240 maps back to (255, 145, 0), since 4 × 255 / 7 is
    // 145.
    for (int index = 0; index < 256; ++index) {
        out.append(char(((index >> 5) & 7) * 255 / 7));
        out.append(char(((index >> 2) & 7) * 255 / 7));
        out.append(char((index & 3) * 255 / 3));
    }
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever
    for (int i = 0; i < frames.size(); ++i) {
        out.append("\x21\xf9\x04", 3);
        out.append(char(0x04)); // keep the frame when the next one comes
        // GIF counts delays in hundredths of a second, so 95 ms becomes 9.
        appendLe16(out, quint32(delays.value(i) / 10));
        out.append('\0');
        out.append('\0');
        out.append(char(0x2c));
        appendLe16(out, 0);
        appendLe16(out, 0);
        appendLe16(out, quint32(frames.at(i).width()));
        appendLe16(out, quint32(frames.at(i).height()));
        out.append('\0');
        out.append(gifImageData(frames.at(i)));
    }
    out.append(';');
    return out;
}

// The first frame's size is the canvas. Each frame becomes an ANMF chunk at the origin, with its
// size less one, its delay in milliseconds and the bitstream from webpFrameChunk; a 100×50 canvas
// is stored as 99 and 49.
QByteArray animatedWebp(const QList<QImage> &frames, const QList<int> &delays)
{
    const QSize size = frames.first().size();
    QByteArray header;
    header.append(char(0x02)); // animation
    header.append(3, '\0');
    appendLe24(header, quint32(size.width() - 1));
    appendLe24(header, quint32(size.height() - 1));
    QByteArray animation;
    appendLe32(animation, 0xffffffffu); // background
    appendLe16(animation, 0);           // loop forever
    QByteArray body = riffChunk("VP8X", header) + riffChunk("ANIM", animation);
    for (int i = 0; i < frames.size(); ++i) {
        QByteArray frame;
        appendLe24(frame, 0);
        appendLe24(frame, 0);
        appendLe24(frame, quint32(frames.at(i).width() - 1));
        appendLe24(frame, quint32(frames.at(i).height() - 1));
        appendLe24(frame, quint32(delays.value(i)));
        frame.append(char(0x02)); // no blending, no disposal
        frame.append(webpFrameChunk(frames.at(i)));
        body.append(riffChunk("ANMF", frame));
    }
    QByteArray out("RIFF");
    appendLe32(out, quint32(4 + body.size()));
    out.append("WEBP");
    out.append(body);
    return out;
}

// A TIFF header follows the Exif header, and its offsets count from the TIFF header's own start,
// so the one IFD sits at 8. One entry makes 6 + 8 + 2 + 12 + 4 = 32 bytes.
QByteArray exifPayload(const QList<ExifEntry> &entries, bool bigEndian)
{
    QByteArray out("Exif\0\0", 6);
    out.append(bigEndian ? "MM" : "II");
    appendUnsigned(out, 42, 2, bigEndian);
    appendUnsigned(out, 8, 4, bigEndian); // the IFD follows the TIFF header
    appendEntries(out, entries, bigEndian);
    appendUnsigned(out, 0, 4, bigEndian); // no further IFD
    return out;
}

QByteArray exifOrientationPayload(int orientation, bool bigEndian)
{
    return exifPayload({{0x0112, 3, 1, quint32(orientation)}}, bigEndian);
}

// The APP1 segment goes right after the JPEG's first two bytes. Its big-endian length counts
// itself and the payload, so a 32-byte payload gives 34, written 00 22.
QByteArray withApp1(const QByteArray &jpeg, const QByteArray &payload)
{
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(((payload.size() + 2) >> 8) & 0xff));
    segment.append(char((payload.size() + 2) & 0xff));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Each page is written in order as raw rows, padded to an even offset, and then its IFD. pointerAt
// holds where the last next-IFD offset sits, first the header's, and each page patches it to point
// at its own IFD. For one 3×2 page the pixels start at 8, the IFD at 14 and the next pointer at
// 124, for 128 bytes in all.
QByteArray greyTiff(const QList<QImage> &pages)
{
    QByteArray out("II");
    appendLe16(out, 42);
    appendLe32(out, 0); // first IFD, set below
    int pointerAt = 4;
    for (const QImage &page : pages) {
        const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
        const quint32 pixelsAt = quint32(out.size());
        // Only width bytes of each scan line are copied, which drops QImage's row padding, so the
        // byte count below is width × height.
        for (int y = 0; y < grey.height(); ++y)
            out.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
        if (out.size() % 2)
            out.append('\0');
        qToLittleEndian<quint32>(quint32(out.size()), out.data() + pointerAt);
        constexpr quint16 shortType = 3;
        constexpr quint16 longType = 4;
        const QList<ExifEntry> entries = {
                {256, longType, 1, quint32(grey.width())},
                {257, longType, 1, quint32(grey.height())},
                {258, shortType, 1, 8},
                {259, shortType, 1, 1}, // no compression
                {262, shortType, 1, 1}, // black is zero
                {273, longType, 1, pixelsAt},
                {277, shortType, 1, 1},
                {278, longType, 1, quint32(grey.height())},
                {279, longType, 1, quint32(grey.width() * grey.height())}};
        appendEntries(out, entries, false);
        pointerAt = out.size();
        appendLe32(out, 0); // no further page unless the next one sets it
    }
    return out;
}

QByteArray jpeg(const QImage &image, int quality)
{
    return TestPictures::encoded(image, "JPEG", quality);
}

QList<QByteArray> jpegQuantisationTables(const QByteArray &jpeg)
{
    QList<QByteArray> tables;
    if (!jpeg.startsWith("\xff\xd8"))
        return tables;
    // Segments follow the start marker up to the scan: marker, two length bytes, payload.
    for (int at = 2; at + 4 <= jpeg.size() && uchar(jpeg.at(at)) == 0xff;) {
        const uchar marker = uchar(jpeg.at(at + 1));
        const int length = (uchar(jpeg.at(at + 2)) << 8) | uchar(jpeg.at(at + 3));
        // The walk stops at the scan, at a length too small to count its own two bytes, or at a
        // byte that is not a marker. Each table segment's payload is kept without its length
        // bytes; a segment at 2 with length 67 moves the walk to 71.
        if (marker == 0xda || length < 2)
            break;
        if (marker == 0xdb)
            tables.append(jpeg.mid(at + 4, length - 2));
        at += 2 + length;
    }
    return tables;
}

QImage transformed(const QImage &image, QImageIOHandler::Transformations transformation)
{
    // A reader mirrors, then flips, then turns a quarter clockwise.
    QImage result = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                                   transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        result = result.transformed(QTransform().rotate(90));
    return result;
}

QImage untransformed(const QImage &image, QImageIOHandler::Transformations transformation)
{
    // Undoes transformed in reverse order: the quarter turn back comes first, then the mirror and
    // flip, whose order between themselves does not matter.
    QImage result = image;
    if (transformation & QImageIOHandler::TransformationRotate90)
        result = result.transformed(QTransform().rotate(270));
    return result.mirrored(transformation & QImageIOHandler::TransformationMirror,
                           transformation & QImageIOHandler::TransformationFlip);
}

QImageIOHandler::Transformations exifTransformation(int orientation)
{
    static const QImageIOHandler::Transformation byOrientation[] = {
            QImageIOHandler::TransformationNone,
            QImageIOHandler::TransformationMirror,
            QImageIOHandler::TransformationRotate180,
            QImageIOHandler::TransformationFlip,
            QImageIOHandler::TransformationFlipAndRotate90,
            QImageIOHandler::TransformationRotate90,
            QImageIOHandler::TransformationMirrorAndRotate90,
            QImageIOHandler::TransformationRotate270};
    // Orientations 1 to 8 index the table from 0, so 6 gives Rotate90; any other value gives no
    // transformation.
    return orientation >= 1 && orientation <= 8 ? byOrientation[orientation - 1]
                                                : QImageIOHandler::TransformationNone;
}

QImage asymmetricPicture(const QSize &size)
{
    QImage picture = TestPictures::quartered(
            size, {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)});
    // A black block a quarter of each side, at least one pixel, marks the top-left corner: 10×6
    // gives 2×1, and 3×3 gives 1×1.
    QPainter(&picture).fillRect(0, 0, qMax(1, size.width() / 4), qMax(1, size.height() / 4),
                                Qt::black);
    return picture;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool rewriteFile(const QString &path, const QByteArray &bytes, Rewrite how)
{
    struct stat before;
    if (::stat(QFile::encodeName(path).constData(), &before) != 0)
        return false;
    // Waits until the coarse real-time clock passes the file's old change time, so the rewrite can
    // get a later one; returns false when the file is missing or the wait runs out.
    const bool waited = QTest::qWaitFor([&before] {
        timespec now;
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > before.st_ctim.tv_sec ||
               (now.tv_sec == before.st_ctim.tv_sec && now.tv_nsec > before.st_ctim.tv_nsec);
    });
    if (!waited)
        return false;
    // The replaced kinds write a new file and rename it over the path; the other kinds truncate
    // and rewrite the same file.
    if (how == Rewrite::Replaced || how == Rewrite::ReplacedTimeKept) {
        QSaveFile save(path);
        if (!save.open(QIODevice::WriteOnly) || save.write(bytes) != bytes.size() || !save.commit())
            return false;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return false;
    }
    if (how == Rewrite::InPlace)
        return true;
    // To the nanosecond, as the tools do.
    timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    // The access time is left alone. Replaced moves the modification time an hour past the old
    // one, and any other kind but InPlace gets the old time back.
    if (how == Rewrite::Replaced)
        times[1].tv_sec += 3600;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace TestPictureFiles
