#include "app/imagefilewriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>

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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return imageFileWriterFail(file.errorString(), error);
    const QByteArray &bytes = encoded.data();
    if (file.write(bytes) != bytes.size()) {
        // The device keeps no reason for a short write; the system's is still at hand.
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return imageFileWriterFail(reason, error);
    }
    if (!file.commit())
        return imageFileWriterFail(file.errorString(), error);
    return true;
}
