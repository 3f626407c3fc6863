/*
 * Keeps images by name in a hash that owns them. registerImage adds images the caller made, and
 * image() returns a registered one, else decodes a file at that path once and keeps the result,
 * else hands out one lazily made null image. imageCash() reaches the shared instance through
 * Services and gives null when there is none.
 */
#include "library/imagecash.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>

#include "core/services.h"

ImageCash::ImageCash(QObject *parent)
    : QObject(parent)
{}

ImageCash::~ImageCash()
{
    // Deletes registered images and those decoded from files alike; the shared null image goes
    // with its unique_ptr.
    qDeleteAll(m_images);
}

const QImage *ImageCash::image(const char *name)
{
    const QString key = QString::fromUtf8(name);
    if (QImage *found = m_images.value(key))
        return found;
    if (QFileInfo(key).isFile()) {
        // A file that cannot be decoded is remembered as a null image, so it is read only once.
        QImageReader reader(key);
        // The format comes from the bytes, not from the file's suffix.
        reader.setDecideFormatFromContent(true);
        return *m_images.insert(key, new QImage(reader.read()));
    }
    if (!m_nullImage)
        m_nullImage = std::make_unique<QImage>();
    return m_nullImage.get();
}

bool ImageCash::registerImage(QImage *image, const char *name)
{
    if (!image || image->isNull()) {
        qWarning() << "Trying to register null image";
        return false;
    }
    const QString key = QString::fromUtf8(name);
    // A name that image() already loaded from a file also counts as taken.
    if (m_images.contains(key)) {
        qWarning() << key << "is already registered in IconsProvider";
        return false;
    }
    m_images.insert(key, image);
    return true;
}

ImageCash *imageCash()
{
    Services *services = Services::instance();
    return services ? services->imageCash() : nullptr;
}
