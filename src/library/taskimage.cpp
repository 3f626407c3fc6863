/*
 * Decodes one picture on a pool thread, with its decode size set by fitted to 1920 x 1080 when it
 * is narrower or shorter than that. It asks JpegDamage for a report only when a picture came out;
 * otherwise it emits a null image with an empty report.
 */
#include "library/taskimage.h"

#include "core/jpegdamage.h"
#include "library/libraryimagereader.h"

TaskImage::TaskImage(const QString &path)
    : m_path(path)
{}

void TaskImage::run()
{
    LibraryImageReader file(m_path);
    QString damage;
    if (QImageReader *reader = file.reader()) {
        const QSize screen(1920, 1080);
        const QSize size = reader->size();
        if (size.isValid() && (size.width() < screen.width() || size.height() < screen.height()))
            reader->setScaledSize(LibraryImageReader::fitted(size, screen));
        reader->setAutoTransform(true);
        m_image = reader->read();
        if (!m_image.isNull())
            damage = JpegDamage::fileReport(m_path);
    }
    emit finish(m_image, m_path, damage);
}
