#include "app/imagefilewriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "core/wholefilewriter.h"

namespace {
bool imageFileWriterFail(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

bool writeImageFile(const QString &path, const QImage &image, const char *format, int quality,
                    QString *error)
{
    // The writer guesses the format only from a plain file's name, and neither device is one.
    const QByteArray formatName =
            format ? QByteArray(format) : QFileInfo(path).suffix().toLower().toLatin1();
    // Encoded in memory first: a picture that cannot be encoded leaves nothing behind, and the
    // file gets one write whose shortfall is seen. The encoders write in pieces and miss a short
    // write of a large piece, which the file device does not flag either.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, formatName);
    writer.setQuality(quality);
    if (!writer.write(image))
        return imageFileWriterFail(writer.errorString(), error);
    return writeWholeFile(path, encoded.data(), error);
}
