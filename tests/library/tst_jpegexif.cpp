/*
 * Checks JpegExif against QImageReader: every parsed orientation must give the same transformation
 * the reader reports for the same bytes, and every written orientation must read back. Payloads
 * come from TestPictureFiles and are placed as an APP1 segment on a plain JPEG made once in
 * initTestCase. The helper patched then overwrites single fields of those bytes to build damaged
 * or looping Exif blocks. Rows that have no usable orientation entry expect orientation 1, the
 * identity.
 */
#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include "library/jpegexif.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"

using TestPictureFiles::ExifEntry;

class TstJpegExif : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsOrientationAsReaderDoes_data();
    void readsOrientationAsReaderDoes();
    void setsOrientation_data();
    void setsOrientation();

private:
    QByteArray m_plain;
};

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;
constexpr quint16 longType = 4;
constexpr quint16 makeTag = 0x010f;
// Where the TIFF header starts in a JPEG with one APP1 right after the start marker.
constexpr int tiffStart = 2 + 4 + 6;

// Gives the transformation QImageReader derives from the JPEG's own metadata, which is the
// reference every row is compared against.
QImageIOHandler::Transformations readerTransformation(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // Without auto-transform the reader does not apply the orientation, so this cross-check would
    // not be on the same footing as JpegExif::transformation.
    reader.setAutoTransform(true);
    return reader.transformation();
}

// Returns a copy of bytes with one 2-byte field (size 2) or 4-byte field (any other size)
// overwritten at offset at. Exif fields default to little-endian, and bigEndian serves the JPEG
// segment length, e.g. writing 0xffff at offset 4.
QByteArray patched(QByteArray bytes, int at, quint32 value, int size, bool bigEndian = false)
{
    if (size == 2) {
        bigEndian ? qToBigEndian<quint16>(quint16(value), bytes.data() + at)
                  : qToLittleEndian<quint16>(quint16(value), bytes.data() + at);
    } else {
        bigEndian ? qToBigEndian<quint32>(value, bytes.data() + at)
                  : qToLittleEndian<quint32>(value, bytes.data() + at);
    }
    return bytes;
}

} // namespace

void TstJpegExif::initTestCase()
{
    // Encodes a flat 32 by 16 picture; the result carries no Exif block, as the "no Exif" row
    // relies on.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    m_plain = TestPictureFiles::jpeg(picture);
    QVERIFY(!m_plain.isEmpty());
}

void TstJpegExif::readsOrientationAsReaderDoes_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("exifBlock");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<int>("orientation");

    // Every row built this way has its APP1 right after the start marker, so tiffStart is 2 + 4 +
    // 6 = 12 for all of them.
    const auto with = [this](const QByteArray &payload) {
        return TestPictureFiles::withApp1(m_plain, payload);
    };
    // Orientation 6 stored little-endian; several broken rows patch this one.
    const QByteArray six = with(TestPictureFiles::exifOrientationPayload(6));
    // The orientation sits in the second entry, so a reader that stops at the first tag would miss
    // it.
    const QByteArray makeThenEight = with(TestPictureFiles::exifPayload(
            {{makeTag, longType, 1, 0}, {orientationTag, shortType, 1, 8}}));
    const QByteArray makeOnly = with(TestPictureFiles::exifPayload({{makeTag, longType, 1, 0}}));
    // The IFD of makeOnly starts at tiffStart + 8; its next-IFD pointer follows its one entry.
    const int nextPointer = tiffStart + 8 + 2 + 12;

    QTest::newRow("no Exif") << m_plain << false << false << 1;
    QTest::newRow("little-endian") << six << true << true << 6;
    QTest::newRow("big-endian") << with(TestPictureFiles::exifOrientationPayload(3, true)) << true
                                << true << 3;
    QTest::newRow("second entry") << makeThenEight << true << true << 8;
    // Values outside 1 to 8 are expected to fall back to 1, both here and for 9 below.
    QTest::newRow("value 0") << with(TestPictureFiles::exifOrientationPayload(0)) << true << true
                             << 1;
    QTest::newRow("value 9") << with(TestPictureFiles::exifOrientationPayload(9)) << true << true
                             << 1;
    // Type 4 instead of SHORT is expected to be rejected even though the value 6 is in range.
    QTest::newRow("stored as LONG")
            << with(TestPictureFiles::exifPayload({{orientationTag, longType, 1, 6}})) << true
            << true << 1;
    // A count of 2 is not a single orientation value, so the entry is expected to be ignored.
    QTest::newRow("two values") << with(TestPictureFiles::exifPayload(
                                           {{orientationTag, shortType, 2, 6}}))
                                << true << true << 1;
    QTest::newRow("no orientation entry") << makeOnly << true << false << 1;
    // The expected values require the Exif block to count as absent once another APP1 comes first,
    // and the reader check below must agree.
    QTest::newRow("XMP before Exif")
            << TestPictureFiles::withApp1(six, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33))
            << false << false << 1;

    // Broken blocks: every offset points outside or loops; nothing may be read past the end.
    QTest::newRow("IFD offset past the block")
            << patched(six, tiffStart + 4, 0xffffff00u, 4) << true << false << 1;
    // Offset 2 points into the 8-byte TIFF header itself, ahead of where any IFD can start.
    QTest::newRow("IFD offset before the IFD")
            << patched(six, tiffStart + 4, 2, 4) << true << false << 1;
    // 0xffff entries of 12 bytes each would need about 786 KB, far more than the block holds.
    QTest::newRow("entry count past the block")
            << patched(makeOnly, tiffStart + 8, 0xffff, 2) << true << false << 1;
    // Keeps the 6-byte prefix, 8-byte TIFF header, 2-byte count and only 6 of the 12 bytes of the
    // entry.
    QTest::newRow("entry cut in half")
            << with(TestPictureFiles::exifOrientationPayload(6).left(6 + 8 + 2 + 6)) << true
            << false << 1;
    // Pointing the next-IFD field back at offset 8 makes the chain loop onto the first IFD.
    QTest::newRow("next IFD is itself")
            << patched(makeOnly, nextPointer, 8, 4) << true << false << 1;
    QTest::newRow("next IFD past the block")
            << patched(makeOnly, nextPointer, 0x7fffffff, 4) << true << false << 1;
    // The byte-order field is the first two bytes of the TIFF header.
    QTest::newRow("unknown byte order") << patched(six, tiffStart, 0x5858, 2) << true << false << 1;
    // The TIFF magic follows the byte-order field.
    QTest::newRow("not 42") << patched(six, tiffStart + 2, 43, 2) << true << false << 1;
    // Nine bytes, fewer than the 14 the prefix and TIFF header need together.
    QTest::newRow("block shorter than its header")
            << with(QByteArray("Exif\0\0II*", 9)) << true << false << 1;
    // The JPEG segment length at bytes 4 and 5 is big-endian; 0xffff claims more bytes than the
    // file has.
    QTest::newRow("segment runs past the file")
            << patched(six, 4, 0xffff, 2, true) << false << false << 1;
    // A segment length counts its own two bytes, so 1 cannot be valid.
    QTest::newRow("segment length below 2") << patched(six, 4, 1, 2, true) << false << false << 1;
    // Twenty bytes stop inside the APP1 segment, before its declared end.
    QTest::newRow("file cut inside the segment") << six.left(20) << false << false << 1;
    // Not a JPEG start marker, so startsLikeJpeg skips the reader comparison for this row and the
    // next.
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n") << false << false << 1;
    QTest::newRow("empty") << QByteArray() << false << false << 1;

    // An orientation in the IFD after the first still counts, as readers take it.
    QByteArray secondIfd = TestPictureFiles::exifPayload({{makeTag, longType, 1, 0}});
    // Drops the 6-byte prefix and 8-byte TIFF header, leaving an IFD that starts with its entry
    // count.
    const QByteArray orientationIfd = TestPictureFiles::exifOrientationPayload(5).mid(6 + 8);
    // Sets the first IFD's next pointer at payload offset 6 + 8 + 2 + 12 = 28. The appended IFD
    // starts at secondIfd.size() in the payload, which is secondIfd.size() - 6 counted from the
    // TIFF header.
    secondIfd = patched(secondIfd, 6 + 8 + 2 + 12, quint32(secondIfd.size() - 6), 4);
    QTest::newRow("second IFD") << with(secondIfd + orientationIfd) << true << true << 5;
}

void TstJpegExif::readsOrientationAsReaderDoes()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, exifBlock);
    QFETCH(bool, entry);
    QFETCH(int, orientation);

    // Every row checks all three views of the block, so the reason for a fallback to 1 shows in
    // which flag differs.
    const JpegExif exif(jpeg);
    QCOMPARE(exif.hasExifBlock(), exifBlock);
    QCOMPARE(exif.hasOrientationEntry(), entry);
    QCOMPARE(exif.orientation(), orientation);
    // Rows without a JPEG start are left out because the reader would have no JPEG to open.
    if (JpegExif::startsLikeJpeg(jpeg))
        QCOMPARE(int(readerTransformation(jpeg)), int(JpegExif::transformation(orientation)));
}

void TstJpegExif::setsOrientation_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("settable");

    const auto with = [this](const QByteArray &payload) {
        return TestPictureFiles::withApp1(m_plain, payload);
    };
    // With no Exif block present, withOrientation is expected to add one rather than fail.
    QTest::newRow("no Exif: a block is added") << m_plain << true;
    QTest::newRow("entry, little-endian")
            << with(TestPictureFiles::exifOrientationPayload(6)) << true;
    QTest::newRow("entry, big-endian")
            << with(TestPictureFiles::exifOrientationPayload(1, true)) << true;
    QTest::newRow("entry stored as LONG")
            << with(TestPictureFiles::exifPayload({{orientationTag, longType, 1, 6}})) << true;
    // A block lacking the entry is expected to yield an empty result: withOrientation edits an
    // entry in place but does not insert one.
    QTest::newRow("block without the entry")
            << with(TestPictureFiles::exifPayload({{makeTag, longType, 1, 0}})) << false;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a") << false;
}

void TstJpegExif::setsOrientation()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, settable);

    // All eight valid orientations are tried on the same input, each producing a fresh result.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray result = JpegExif(jpeg).withOrientation(orientation);
        // An empty result is the only sign that the orientation could not be set.
        QCOMPARE(!result.isEmpty(), settable);
        if (!settable)
            continue;
        // The written bytes must parse back, be read the same way by QImageReader, and still
        // decode as an image.
        QCOMPARE(JpegExif(result).orientation(), orientation);
        QCOMPARE(int(readerTransformation(result)), int(JpegExif::transformation(orientation)));
        QVERIFY(!QImage::fromData(result, "JPEG").isNull());
    }
}

LUMOGRAPH_TEST_MAIN(TstJpegExif)
#include "tst_jpegexif.moc"
