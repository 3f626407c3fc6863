// The Exif orientation of a JPEG file held in memory: the value a reader applies, where its entry
// sits, and the file with another value. Every offset read from the file is checked against its
// size first, so a broken Exif block is never read beyond its end.
#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QVector>

class JpegExif
{
public:
    explicit JpegExif(const QByteArray &jpeg);

    // The orientation (1 to 8) a reader applies: 1 without a valid entry.
    int orientation() const { return m_orientation; }
    // Whether the file has an Exif block, as readers find it: the first APP1 segment.
    bool hasExifBlock() const { return m_exifStart >= 0; }
    bool hasOrientationEntry() const { return m_entryOffset >= 0; }

    // The file with the orientation set: in its entry, or in a small Exif segment added after the
    // leading APP0 segments when the file has no Exif block. Empty for a file whose Exif block has
    // no orientation entry: adding one would mean rebuilding the block.
    QByteArray withOrientation(int orientation) const;

    // The transformation a reader applies for an orientation, and the orientation of one.
    static QImageIOHandler::Transformations transformation(int orientation);
    static int orientation(QImageIOHandler::Transformations transformation);

    // A segment of the header: from its marker's 0xff to the end of its data.
    struct Segment
    {
        uchar marker;
        int start;
        int end;
    };
    // The segments with a length before the first scan, up to the first that runs past the end.
    static QVector<Segment> headerSegments(const QByteArray &jpeg);
    static bool startsLikeJpeg(const QByteArray &bytes);

private:
    void findSegments();
    void findOrientation(int payloadStart, int payloadEnd);
    quint32 read(int offset, int bytes) const;

    QByteArray m_jpeg;
    int m_insertAt = -1;    // where a new Exif segment goes
    int m_exifStart = -1;   // the Exif block's TIFF header
    int m_entryOffset = -1; // the orientation entry
    bool m_bigEndian = false;
    int m_orientation = 1;
};
