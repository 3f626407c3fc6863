/*
 * Deletes the file at m_path in the destructor or on remove(), unless keep() was called first.
 * m_ours is cleared before deleting, so the file is removed at most once.
 */
#include "document/temporarypicturefile.h"

#include <QDebug>
#include <QFile>

TemporaryPictureFile::TemporaryPictureFile(const QString &path)
    : m_path(path)
{}

TemporaryPictureFile::~TemporaryPictureFile()
{
    remove();
}

bool TemporaryPictureFile::isOurs() const
{
    return m_ours;
}

void TemporaryPictureFile::keep()
{
    m_ours = false;
}

void TemporaryPictureFile::remove()
{
    if (!m_ours)
        return;
    m_ours = false;
    QFile file(m_path);
    // A file that is already gone needs no removal and no log line.
    if (!file.exists())
        return;
    if (file.remove())
        qInfo() << "Delete temp file:" << m_path;
    else
        qWarning().noquote() << "Failed to delete the specified file. Error: " + file.errorString();
}
