#include "document/collagefile.h"

CollageFile::CollageFile(Document *document)
    : q(document)
{}

void CollageFile::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    const DocumentFile left = q->file();
    // A collage shown for the first time edits the picture's file until it is saved elsewhere.
    q->setFile(m_waiting.value_or(left));
    m_waiting = left;
}

void CollageFile::endCollage()
{
    if (!m_shown)
        m_waiting.reset();
}

void CollageFile::reset()
{
    m_shown = false;
    m_waiting.reset();
}

DocumentFile CollageFile::pictureFile() const
{
    return m_shown && m_waiting ? *m_waiting : q->file();
}

void CollageFile::setPictureFile(const DocumentFile &file)
{
    if (m_shown)
        m_waiting = file;
    else
        q->setFile(file);
}
