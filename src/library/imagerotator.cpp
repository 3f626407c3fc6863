#include "library/imagerotator.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <memory>

#include <turbojpeg.h>

#include "core/jpegdamage.h"
#include "core/picturelimit.h"
#include "core/wholefilewriter.h"
#include "library/jpegexif.h"

namespace {

using Transformations = QImageIOHandler::Transformations;

enum class Failure { None, Read, Write };

// A transformation as the matrix it applies to (x, y), y pointing down.
struct Matrix
{
    int xx, xy, yx, yy;

    Matrix operator*(const Matrix &other) const
    {
        return {xx * other.xx + xy * other.yx, xx * other.xy + xy * other.yy,
                yx * other.xx + yy * other.yx, yx * other.xy + yy * other.yy};
    }
    bool operator==(const Matrix &other) const
    {
        return xx == other.xx && xy == other.xy && yx == other.yx && yy == other.yy;
    }
};

Matrix matrixOf(Transformations transformation)
{
    // A reader mirrors, then flips, then turns a quarter clockwise.
    Matrix matrix{1, 0, 0, 1};
    if (transformation & QImageIOHandler::TransformationMirror)
        matrix = Matrix{-1, 0, 0, 1} * matrix;
    if (transformation & QImageIOHandler::TransformationFlip)
        matrix = Matrix{1, 0, 0, -1} * matrix;
    if (transformation & QImageIOHandler::TransformationRotate90)
        matrix = Matrix{0, -1, 1, 0} * matrix;
    return matrix;
}

// The one transformation that does first, then then.
Transformations combined(Transformations first, Transformations then)
{
    const Matrix wanted = matrixOf(then) * matrixOf(first);
    for (int value = 0; value < 8; ++value) {
        const Transformations candidate(value);
        if (matrixOf(candidate) == wanted)
            return candidate;
    }
    return QImageIOHandler::TransformationNone;
}

QImage transformedImage(const QImage &image, Transformations transformation)
{
    QImage result = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                                   transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        result = result.transformed(QTransform().rotate(90));
    return result;
}

int turboOperation(Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return TJXOP_HFLIP;
    case QImageIOHandler::TransformationFlip:
        return TJXOP_VFLIP;
    case QImageIOHandler::TransformationRotate180:
        return TJXOP_ROT180;
    case QImageIOHandler::TransformationRotate90:
        return TJXOP_ROT90;
    case QImageIOHandler::TransformationRotate270:
        return TJXOP_ROT270;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return TJXOP_TRANSPOSE;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return TJXOP_TRANSVERSE;
    }
    return TJXOP_NONE;
}

struct TurboHandleDeleter
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
using TurboHandle = std::unique_ptr<void, TurboHandleDeleter>;

QString turboError(void *handle)
{
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

// Whether a TurboJPEG call gave its result, cleanly or with warnings; whether they told of damage
// is for JpegDamage to judge. Otherwise the reason is in error. TurboJPEG also calls a failure
// after a warning a warning, so the data must first be known to read through.
bool turboGaveResult(int status, void *handle, QString *error)
{
    if (status == 0 || tjGetErrorCode(handle) == TJERR_WARNING)
        return true;
    *error = turboError(handle);
    return false;
}

const unsigned char *turboBytes(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// Takes a buffer TurboJPEG allocated.
QByteArray takeTurboBuffer(unsigned char *data, unsigned long size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    tjFree(data);
    return bytes;
}

// The newly encoded JPEG with the original's metadata segments (Exif, XMP, ICC profile,
// comments ...) put back after the encoder's own leading APP0 or APP14 segments, which the
// original's would contradict.
QByteArray withOriginalMetadata(const QByteArray &encoded, const QByteArray &original)
{
    QByteArray metadata;
    for (const JpegExif::Segment &segment : JpegExif::headerSegments(original)) {
        const bool application = segment.marker >= 0xe1 && segment.marker <= 0xef;
        if ((application && segment.marker != 0xee) || segment.marker == 0xfe)
            metadata += original.mid(segment.start, segment.end - segment.start);
    }
    int insertAt = 2;
    for (const JpegExif::Segment &segment : JpegExif::headerSegments(encoded)) {
        if (segment.marker != 0xe0 && segment.marker != 0xee)
            break;
        insertAt = segment.end;
    }
    return encoded.left(insertAt) + metadata + encoded.mid(insertAt);
}

struct JpegHeader
{
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
};

// Reads the frame header; false, with the reason, when the file holds no picture to turn.
bool readJpegHeader(void *handle, const QByteArray &jpeg, JpegHeader *header, QString *error)
{
    if (tjDecompressHeader3(handle, turboBytes(jpeg), jpeg.size(), &header->width, &header->height,
                            &header->subsampling, &header->colourspace) != 0) {
        *error = turboError(handle);
        return false;
    }
    // Tables without a frame read as a header of no size.
    if (header->width <= 0 || header->height <= 0) {
        *error = QStringLiteral("JPEG datastream contains no image");
        return false;
    }
    if (exceedsPictureLimit(QSize(header->width, header->height))) {
        *error = QStringLiteral("The picture is too large: %1 x %2 pixels")
                         .arg(header->width)
                         .arg(header->height);
        return false;
    }
    return true;
}

// Decodes the stored pixels, turns them and encodes them again at the highest quality with the
// same sampling and colour model.
Failure reencodedJpeg(const QByteArray &jpeg, const JpegHeader &header, Transformations turn,
                      QByteArray *result, QString *error)
{
    int pixelFormat = TJPF_RGB;
    QImage::Format imageFormat = QImage::Format_RGB888;
    if (header.colourspace == TJCS_GRAY) {
        pixelFormat = TJPF_GRAY;
        imageFormat = QImage::Format_Grayscale8;
    } else if (header.colourspace == TJCS_CMYK || header.colourspace == TJCS_YCCK) {
        // Four bytes a pixel that are only moved around, never shown.
        pixelFormat = TJPF_CMYK;
        imageFormat = QImage::Format_ARGB32;
    }
    const TurboHandle decoder(tjInitDecompress());
    QImage stored(header.width, header.height, imageFormat);
    if (!decoder || stored.isNull()) {
        *error = turboError(decoder.get());
        return Failure::Read;
    }
    if (!turboGaveResult(tjDecompress2(decoder.get(), turboBytes(jpeg), jpeg.size(), stored.bits(),
                                       header.width, stored.bytesPerLine(), header.height,
                                       pixelFormat, 0),
                         decoder.get(), error))
        return Failure::Read;
    const QImage turned = transformedImage(stored, turn);
    const TurboHandle encoder(tjInitCompress());
    unsigned char *encoded = nullptr;
    unsigned long encodedSize = 0;
    if (!encoder || tjCompress2(encoder.get(), turned.constBits(), turned.width(),
                                turned.bytesPerLine(), turned.height(), pixelFormat, &encoded,
                                &encodedSize, header.subsampling, 100, 0) != 0) {
        tjFree(encoded);
        *error = turboError(encoder.get());
        return Failure::Write;
    }
    *result = withOriginalMetadata(takeTurboBuffer(encoded, encodedSize), jpeg);
    return Failure::None;
}

// Reads every coded block without writing any. False, with the reason, when they cannot be read.
bool readBlocks(void *handle, const QByteArray &jpeg, QString *error)
{
    tjtransform operation{};
    operation.options = TJXOPT_NOOUTPUT;
    unsigned char *unused = nullptr;
    unsigned long unusedSize = 0;
    return turboGaveResult(tjTransform(handle, turboBytes(jpeg), jpeg.size(), 1, &unused,
                                       &unusedSize, &operation, 0),
                           handle, error);
}

// The JPEG turned exactly through its coded blocks; empty when the size does not allow it.
// False, with the reason, when the blocks cannot be read.
bool transformedBlocks(void *handle, const QByteArray &jpeg, Transformations transformation,
                       QByteArray *result, QString *error)
{
    tjtransform operation{};
    operation.op = turboOperation(transformation);
    operation.options = TJXOPT_PERFECT;
    unsigned char *turned = nullptr;
    unsigned long turnedSize = 0;
    if (turboGaveResult(tjTransform(handle, turboBytes(jpeg), jpeg.size(), 1, &turned, &turnedSize,
                                    &operation, 0),
                        handle, error)) {
        *result = takeTurboBuffer(turned, turnedSize);
        return true;
    }
    tjFree(turned);
    // Without the demand for exactness the same blocks read well when only the size was at fault.
    result->clear();
    return readBlocks(handle, jpeg, error);
}

Failure turnedJpeg(const QByteArray &jpeg, Transformations turn, QByteArray *result,
                   QString *damage, QString *error)
{
    const TurboHandle transformer(tjInitTransform());
    JpegHeader header;
    if (!transformer || !readJpegHeader(transformer.get(), jpeg, &header, error))
        return Failure::Read;
    bool gaveUp = false;
    *damage = JpegDamage::report(jpeg, &gaveUp);
    if (gaveUp) {
        *error = *damage;
        return Failure::Read;
    }
    // What is stored, shown as the Exif orientation says, then turned.
    const JpegExif exif(jpeg);
    const Transformations wanted = combined(JpegExif::transformation(exif.orientation()), turn);
    if (wanted != QImageIOHandler::TransformationNone) {
        QByteArray turned;
        if (!transformedBlocks(transformer.get(), jpeg, wanted, &turned, error))
            return Failure::Write;
        if (!turned.isEmpty()) {
            // The blocks now stand as shown; the copied orientation would turn them again.
            const JpegExif turnedExif(turned);
            *result = turnedExif.hasOrientationEntry() ? turnedExif.withOrientation(1) : turned;
            return Failure::None;
        }
    } else if (!readBlocks(transformer.get(), jpeg, error)) {
        // Only the orientation changes, but blocks that cannot be read fail it as any turn.
        return Failure::Read;
    }
    // No exact turn at this size (an edge that is not a whole number of blocks): the pixels stay
    // and the orientation tells how to show them.
    *result = exif.withOrientation(JpegExif::orientation(wanted));
    if (!result->isEmpty())
        return Failure::None;
    return reencodedJpeg(jpeg, header, turn, result, error);
}

Failure turnedTiff(const QByteArray &tiff, Transformations turn, QByteArray *result, QString *error)
{
    QBuffer input;
    input.setData(tiff);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input, "tiff");
    reader.setAutoTransform(true);
    if (reader.imageCount() > 1) {
        // Only the first page would be written back.
        *error = QStringLiteral("The picture has %1 pages").arg(reader.imageCount());
        return Failure::Read;
    }
    if (exceedsPictureLimit(reader.size())) {
        *error = QStringLiteral("The picture is too large");
        return Failure::Read;
    }
    const QImage shown = reader.read();
    if (shown.isNull()) {
        *error = reader.errorString();
        return Failure::Read;
    }
    QBuffer output(result);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "tiff");
    writer.setCompression(1); // LZW: as lossless as the file, and smaller than none
    if (!writer.write(transformedImage(shown, turn))) {
        *error = writer.errorString();
        return Failure::Write;
    }
    return Failure::None;
}

// False, with the reason for a caller that asked for it; never an empty one, which would read
// as nothing having failed.
bool failedWith(const QString &reason, QString *error)
{
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    return false;
}

// Reads the picture file and makes its turned bytes; damage gets the report of a JPEG whose
// coded data is missing or wrong.
Failure turnedFile(const QString &path, Transformations turn, QByteArray *result, QString *damage,
                   QString *error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return Failure::Read;
    }
    const QByteArray original = file.readAll();
    QBuffer probe;
    probe.setData(original);
    probe.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&probe).format();
    if (format == "jpeg")
        return turnedJpeg(original, turn, result, damage, error);
    if (format == "tiff")
        return turnedTiff(original, turn, result, error);
    *error = QStringLiteral("Unsupported image format");
    return Failure::Read;
}

} // namespace

bool ImageRotator::canRotate(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    return format == "jpeg" || (format == "tiff" && reader.imageCount() <= 1);
}

bool ImageRotator::rotate(const QString &path, QImageIOHandler::Transformations transformation,
                          const std::function<bool()> &rewriteDamaged, QString *error)
{
    QByteArray turned;
    QString damage;
    QString reason;
    switch (turnedFile(path, transformation, &turned, &damage, &reason)) {
    case Failure::Read:
        qInfo().noquote() << "Error rotate image: failed open copy file" << reason;
        return failedWith(reason, error);
    case Failure::Write:
        qInfo().noquote() << "Error rotate image: failed write copy file" << reason;
        return failedWith(reason, error);
    case Failure::None:
        break;
    }
    if (!damage.isEmpty() && !(rewriteDamaged && rewriteDamaged())) {
        qInfo().noquote() << "Rotate image: damaged file left as it is:" << damage;
        if (error)
            error->clear();
        return false;
    }
    // The turned picture is written beside the file and takes its place in one step, so the file
    // stays whole until then; through a symbolic link the target is replaced.
    if (!writeWholeFile(path, turned, &reason)) {
        qInfo().noquote() << "Error rotate image: failed write file" << path << reason;
        return failedWith(reason, error);
    }
    return true;
}
