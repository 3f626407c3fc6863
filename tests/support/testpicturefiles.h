// Writers of picture files that Qt cannot write itself, for fixtures and for tests that build
// variants of them: animated GIF and WebP, and JPEG files with an Exif block; and the ways
// programs write over a file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QList>
#include <QMetaType>

namespace TestPictureFiles {

// An endless animated GIF on a fixed 256-colour palette (3 bits red and green, 2 bits blue), so
// colours made of the levels 0, 36, 72, 109, 145, 182, 218, 255 (blue 0, 85, 170, 255) survive.
// Delays in milliseconds, stored in hundredths of a second.
QByteArray animatedGif(const QList<QImage> &frames, const QList<int> &delays);

// An endless animated WebP of lossless frames; delays in milliseconds.
QByteArray animatedWebp(const QList<QImage> &frames, const QList<int> &delays);

// One entry of a TIFF or Exif IFD whose value fits in the entry.
struct ExifEntry
{
    quint16 tag;
    quint16 type; // 3 = SHORT, 4 = LONG
    quint32 count;
    quint32 value; // a SHORT sits in the first two bytes of the value field
};

// The payload of an APP1 Exif segment ("Exif\0\0" and a TIFF block) with one IFD.
QByteArray exifPayload(const QList<ExifEntry> &entries, bool bigEndian = false);
// The Exif payload whose IFD holds only the orientation.
QByteArray exifOrientationPayload(int orientation, bool bigEndian = false);

// The JPEG with an APP1 segment of that payload placed right after the start marker.
QByteArray withApp1(const QByteArray &jpeg, const QByteArray &payload);

// An uncompressed grey TIFF with one page per image.
QByteArray greyTiff(const QList<QImage> &pages);

// The JPEG encoding of the image.
QByteArray jpeg(const QImage &image, int quality = 95);
// The payloads of the JPEG's quantisation table segments (DQT), in file order: the encoder derives
// them from the quality alone, so two files written at one quality carry the same. Empty for data
// that is no JPEG.
QList<QByteArray> jpegQuantisationTables(const QByteArray &jpeg);

// The image as a reader shows it after applying the transformation, and the reverse: the stored
// picture that shows as the image under that transformation.
QImage transformed(const QImage &image, QImageIOHandler::Transformations transformation);
QImage untransformed(const QImage &image, QImageIOHandler::Transformations transformation);

// What a reader applies for an Exif orientation (1 to 8).
QImageIOHandler::Transformations exifTransformation(int orientation);

// A picture whose every quarter and turn can be told apart: four coloured quarters and a marker
// in the top-left corner.
QImage asymmetricPicture(const QSize &size);

bool writeFile(const QString &path, const QByteArray &bytes);

// How a program puts new bytes in a file's place.
enum class Rewrite {
    // A new file renamed over it and dated an hour after the old one, as a program saving does.
    Replaced,
    // A new file renamed over it, with the old one's modification time (exiftool -P, rsync -t).
    ReplacedTimeKept,
    // Written into the same file (cp).
    InPlace,
    // Written into the same file, its modification time then set back (cp -p, touch -r).
    InPlaceTimeKept,
};
// Puts the bytes in the file's place the way given. It first waits until the clock the file
// system dates changes by has passed the file's last change, as it has whenever a person acts.
bool rewriteFile(const QString &path, const QByteArray &bytes, Rewrite how);

} // namespace TestPictureFiles

// For test data tables.
Q_DECLARE_METATYPE(TestPictureFiles::Rewrite)
