/*
 * Parses just enough of a JPEG's header to find and change its Exif orientation. The constructor
 * walks the segments before the first scan, remembers where a new Exif segment could go, and
 * follows the first APP1's TIFF header and IFD chain to the orientation entry. withOrientation
 * then patches that entry in a copy or splices in a small segment; the parsed state is fixed at
 * construction and never changes.
 */
#include "library/jpegexif.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;
// Readers give up after this many IFDs; the standard knows five at most.
constexpr int maxIfdCount = 10;

// Indexed by orientation minus one: orientation 6 gives index 5, TransformationRotate90.
const QImageIOHandler::Transformation transformationByOrientation[] = {
        QImageIOHandler::TransformationNone,
        QImageIOHandler::TransformationMirror,
        QImageIOHandler::TransformationRotate180,
        QImageIOHandler::TransformationFlip,
        QImageIOHandler::TransformationFlipAndRotate90,
        QImageIOHandler::TransformationRotate90,
        QImageIOHandler::TransformationMirrorAndRotate90,
        QImageIOHandler::TransformationRotate270};

} // namespace

JpegExif::JpegExif(const QByteArray &jpeg)
    : m_jpeg(jpeg)
{
    findSegments();
}

QImageIOHandler::Transformations JpegExif::transformation(int orientation)
{
    // Values outside 1 to 8 read as no transformation, matching the default orientation of 1.
    return orientation >= 1 && orientation <= 8 ? transformationByOrientation[orientation - 1]
                                                : QImageIOHandler::TransformationNone;
}

int JpegExif::orientation(QImageIOHandler::Transformations transformation)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        if (transformationByOrientation[orientation - 1] == transformation)
            return orientation;
    }
    // A transformation with no entry in the table falls back to orientation 1.
    return 1;
}

bool JpegExif::startsLikeJpeg(const QByteArray &bytes)
{
    // Only the start-of-image marker is checked; four bytes are required so the first segment's
    // marker can follow it.
    return bytes.size() >= 4 && uchar(bytes.at(0)) == 0xff && uchar(bytes.at(1)) == 0xd8;
}

QVector<JpegExif::Segment> JpegExif::headerSegments(const QByteArray &jpeg)
{
    QVector<Segment> segments;
    if (!startsLikeJpeg(jpeg))
        return segments;
    const int size = jpeg.size();
    int at = 2;
    // Four bytes must remain for a marker and its length field; the loop stops at any byte that is
    // not a marker's 0xff.
    while (at + 4 <= size && uchar(jpeg.at(at)) == 0xff) {
        const uchar marker = uchar(jpeg.at(at + 1));
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) // start of scan, end of picture
            break;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // markers without a length
            at += 2;
            continue;
        }
        const int length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        // The length counts its own two bytes but not the marker: a marker at 2 with length 16
        // ends at 20.
        const int end = at + 2 + length;
        if (length < 2 || end > size)
            break;
        segments.append({marker, at, end});
        at = end;
    }
    return segments;
}

void JpegExif::findSegments()
{
    if (!startsLikeJpeg(m_jpeg))
        return;
    // Right after the start-of-image marker, unless leading APP0 segments move it further.
    m_insertAt = 2;
    bool leadingApp0 = true;
    bool firstApp1 = true;
    for (const Segment &segment : headerSegments(m_jpeg)) {
        leadingApp0 = leadingApp0 && segment.marker == 0xe0;
        if (leadingApp0)
            m_insertAt = segment.end;
        if (segment.marker != 0xe1 || !firstApp1)
            continue;
        firstApp1 = false;
        // Skips the marker and the length field to reach the segment's data.
        const int payload = segment.start + 4;
        if (segment.end - payload >= 6 &&
            std::memcmp(m_jpeg.constData() + payload, "Exif\0\0", 6) == 0) {
            m_exifStart = payload + 6;
            findOrientation(m_exifStart, segment.end);
        }
    }
}

void JpegExif::findOrientation(int tiff, int end)
{
    if (end - tiff < 8)
        return;
    const QByteArray order = m_jpeg.mid(tiff, 2);
    if (order != "II" && order != "MM")
        return;
    m_bigEndian = order == "MM";
    // The byte-order mark must be followed by 42 in that order, or the block is not read as TIFF.
    if (read(tiff + 2, 2) != 42)
        return;
    qint64 ifd = tiff + qint64(read(tiff + 4, 4));
    qint64 lowest = tiff + 8;
    for (int n = 0; n < maxIfdCount; ++n) {
        // An IFD never lies before the end of the one that pointed to it, which also ends loops.
        if (ifd < lowest || ifd + 2 > end)
            return;
        const qint64 entries = ifd + 2;
        // The count is read before its entries are checked; each entry is then checked against the
        // end before any field in it is read.
        const qint64 count = read(int(ifd), 2);
        for (qint64 index = 0; index < count; ++index) {
            const qint64 entry = entries + 12 * index;
            if (entry + 12 > end)
                return;
            if (read(int(entry), 2) != orientationTag)
                continue;
            // Recorded even when the type, count or value is unusable, so withOrientation
            // overwrites this entry rather than adding a second one.
            m_entryOffset = int(entry);
            const quint32 value = read(int(entry) + 8, 2);
            // A reader takes the first entry, and only a single short from 1 to 8.
            if (read(int(entry) + 2, 2) == shortType && read(int(entry) + 4, 4) == 1 &&
                value >= 1 && value <= 8)
                m_orientation = int(value);
            return;
        }
        const qint64 next = entries + 12 * count;
        if (next + 4 > end)
            return;
        const quint32 offset = read(int(next), 4);
        // A zero offset ends the chain.
        if (offset == 0)
            return;
        lowest = next + 4;
        ifd = tiff + qint64(offset);
    }
}

quint32 JpegExif::read(int offset, int bytes) const
{
    // Performs no bounds check itself; every caller has already checked that offset plus bytes
    // stays within the segment.
    const char *at = m_jpeg.constData() + offset;
    if (bytes == 2)
        return m_bigEndian ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
    return m_bigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
}

QByteArray JpegExif::withOrientation(int orientation) const
{
    if (m_entryOffset >= 0) {
        QByteArray result = m_jpeg;
        char *entry = result.data() + m_entryOffset;
        if (m_bigEndian) {
            qToBigEndian<quint16>(shortType, entry + 2);
            qToBigEndian<quint32>(1, entry + 4);
            qToBigEndian<quint16>(quint16(orientation), entry + 8);
        } else {
            qToLittleEndian<quint16>(shortType, entry + 2);
            qToLittleEndian<quint32>(1, entry + 4);
            qToLittleEndian<quint16>(quint16(orientation), entry + 8);
        }
        // The value field is four bytes and the short fills only the first two, so the rest is
        // zeroed to leave no stale bytes.
        qToBigEndian<quint16>(0, entry + 10);
        return result;
    }
    // Nothing can be inserted into a file that does not start like a JPEG, and an existing Exif
    // block without the entry is left alone.
    if (m_insertAt < 0 || hasExifBlock())
        return {};
    // APP1 holding a big-endian TIFF header and one IFD with the orientation only.
    QByteArray segment("\xff\xe1\x00\x22"
                       "Exif\x00\x00"
                       "MM\x00\x2a\x00\x00\x00\x08"
                       "\x00\x01"
                       "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00"
                       "\x00\x00\x00\x00",
                       36);
    // Puts the orientation into the value of the segment's only entry before splicing it in at the
    // insertion point.
    segment[29] = char(orientation);
    return m_jpeg.left(m_insertAt) + segment + m_jpeg.mid(m_insertAt);
}
