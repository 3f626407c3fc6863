#include "core/imageacceptance.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

#include "core/picturelimit.h"

namespace {

// QImageReader given a name it cannot open goes on to try the name with every known suffix added,
// so the file is opened here and handed over. Only regular files: opening a named pipe would wait
// for a writer.
bool imageAcceptanceOpen(QFile *file, QString *reason)
{
    const QFileInfo info(file->fileName());
    if (info.exists() && !info.isFile()) {
        *reason = QStringLiteral("Not a regular file");
        return false;
    }
    if (!file->open(QIODevice::ReadOnly)) {
        *reason = file->errorString();
        return false;
    }
    return true;
}

bool imageAcceptanceHeader(QImageReader *reader, QString *reason)
{
    // Shown the way the camera held it.
    reader->setAutoTransform(true);
    // Readers that declare no size (icns) still say whether they can read; the icon reader says
    // it cannot, yet declares the size and decodes.
    const QSize declared = reader->size();
    if (!declared.isValid() && !reader->canRead()) {
        *reason = reader->errorString();
        return false;
    }
    // A picture without a pixel (an SVG without a size) would come in as nothing to see.
    if (declared.isValid() && declared.isEmpty()) {
        *reason = QStringLiteral("The picture is empty: %1 x %2 pixels")
                          .arg(declared.width())
                          .arg(declared.height());
        return false;
    }
    if (exceedsPictureLimit(declared)) {
        *reason = QStringLiteral("The picture is too large: %1 x %2 pixels")
                          .arg(declared.width())
                          .arg(declared.height());
        return false;
    }
    return true;
}

// Asks the decoder for no more than covers the given size (an invalid one: the full picture);
// JPEG then decodes at a fraction of its size. Turned pictures declare their stored size, so the
// wanted size is turned back for the reader.
void imageAcceptanceScale(QImageReader *reader, const QSize &cover)
{
    QSize natural = reader->size();
    if (!cover.isValid() || natural.isEmpty())
        return;
    const bool turned = reader->transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (turned)
        natural.transpose();
    const QSize scaled = natural.scaled(cover, Qt::KeepAspectRatioByExpanding);
    if (scaled.width() < natural.width())
        reader->setScaledSize(turned ? scaled.transposed() : scaled);
}

QImage imageAcceptanceRead(QIODevice *device, QString *reason, const QSize &cover = QSize())
{
    QImageReader reader(device);
    if (!imageAcceptanceHeader(&reader, reason))
        return QImage();
    imageAcceptanceScale(&reader, cover);
    QImage image = reader.read();
    if (image.isNull())
        *reason = reader.errorString();
    return image;
}

void imageAcceptanceReport(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
}

// The types under which another program offers its picture encoded.
bool imageAcceptanceEncodedType(const QString &format)
{
    return format.startsWith(QLatin1String("image/"));
}

} // namespace

bool ImageAcceptance::acceptsFile(const QString &path, QString *error)
{
    QString reason;
    QFile file(path);
    bool accepted = imageAcceptanceOpen(&file, &reason);
    if (accepted) {
        QImageReader reader(&file);
        accepted = imageAcceptanceHeader(&reader, &reason);
    }
    imageAcceptanceReport(reason, error);
    return accepted;
}

QImage ImageAcceptance::readFile(const QString &path, QString *error)
{
    QString reason;
    QFile file(path);
    QImage image;
    if (imageAcceptanceOpen(&file, &reason))
        image = imageAcceptanceRead(&file, &reason);
    imageAcceptanceReport(reason, error);
    return image;
}

QImage ImageAcceptance::readFileScaled(const QString &path, const QSize &cover, QString *error)
{
    QString reason;
    QFile file(path);
    QImage image;
    if (imageAcceptanceOpen(&file, &reason))
        image = imageAcceptanceRead(&file, &reason, cover);
    imageAcceptanceReport(reason, error);
    return image;
}

QImage ImageAcceptance::readData(const QByteArray &bytes, QString *error)
{
    QString reason;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = imageAcceptanceRead(&buffer, &reason);
    imageAcceptanceReport(reason, error);
    return image;
}

bool ImageAcceptance::offersEncodedPicture(const QMimeData *data)
{
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(), imageAcceptanceEncodedType);
}

bool ImageAcceptance::offersPicture(const QMimeData *data)
{
    return offersEncodedPicture(data) || data->hasImage();
}

QByteArray ImageAcceptance::encodedPicture(const QMimeData *data)
{
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        if (!imageAcceptanceEncodedType(format))
            continue;
        const QByteArray bytes = data->data(format);
        if (!bytes.isEmpty())
            return bytes;
    }
    return QByteArray();
}

QImage ImageAcceptance::ownPicture(const QMimeData *data)
{
    if (offersEncodedPicture(data) || !data->hasImage())
        return QImage();
    return qvariant_cast<QImage>(data->imageData());
}

bool ImageAcceptance::acceptsMimeData(const QMimeData *data)
{
    if (!offersEncodedPicture(data))
        return !ownPicture(data).isNull();
    QBuffer buffer;
    buffer.setData(encodedPicture(data));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QString reason;
    return imageAcceptanceHeader(&reader, &reason);
}

QImage ImageAcceptance::readMimeData(const QMimeData *data, QString *error)
{
    return offersEncodedPicture(data) ? readData(encodedPicture(data), error) : ownPicture(data);
}
