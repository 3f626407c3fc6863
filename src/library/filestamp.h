// What a file was when it was read: which file it was, its size and the times of its last change.
// A copy made of the file (a decoded picture, a preview) stands for it only while the file still
// has that stamp.
#pragma once

#include <QMetaType>
#include <QString>

class FileStamp
{
public:
    // The stamp of no file.
    FileStamp() = default;
    // The file at the path now; the stamp of no file when nothing is there.
    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const
    {
        return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size &&
               m_modified == other.m_modified && m_changed == other.m_changed;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = -1;
    // Nanoseconds since the epoch. A program may set the modification time back after writing,
    // but not the time of the last change to the file's contents or status.
    qint64 m_modified = 0;
    qint64 m_changed = 0;
};

Q_DECLARE_METATYPE(FileStamp)
