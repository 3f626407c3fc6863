/*
 * Decodes a preview on a pool thread once its LoadClaim lets it start; a refused claim ends the
 * task without any finish signal. When the reader knows the size, the decoder scales straight to
 * the box. Otherwise the whole picture is read and then smoothly scaled, so the result fits the
 * box either way. A file that cannot be opened yields a null image.
 */
#include "library/taskpreview.h"

#include "library/libraryimagereader.h"
#include "library/loadclaim.h"

TaskPreview::TaskPreview(const QString &path, const QSize &box, std::shared_ptr<LoadClaim> claim)
    : m_path(path)
    , m_box(box)
    , m_claim(std::move(claim))
{}

TaskPreview::~TaskPreview() = default;

void TaskPreview::run()
{
    if (!m_claim->start())
        return;
    LibraryImageReader file(m_path);
    if (QImageReader *reader = file.reader()) {
        reader->setAutoTransform(true);
        // Decoded at the size that fits the box, whether that is larger or smaller than the file's.
        const QSize size = reader->size();
        if (size.isValid())
            reader->setScaledSize(LibraryImageReader::fitted(size, m_box));
        m_image = reader->read();
        if (!size.isValid() && !m_image.isNull())
            m_image = m_image.scaled(LibraryImageReader::fitted(m_image.size(), m_box),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    emit finish(m_image, m_path);
}
