#include "app/imagefilewriter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return imageFileWriterFail(file.errorString(), error);
    // The writer guesses the format only from a plain file's name, and this device is not one.
    const QByteArray formatName =
            format ? QByteArray(format) : QFileInfo(path).suffix().toLower().toLatin1();
    QImageWriter writer(&file, formatName);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        const QString reason =
                file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return imageFileWriterFail(reason, error);
    }
    if (!file.commit())
        return imageFileWriterFail(file.errorString(), error);
    return true;
}
