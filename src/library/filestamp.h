// What a file was when it was read: its size and the time of its last change. A copy made of the
// file (a decoded picture, a preview) stands for it only while the file still has that stamp.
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
        return m_size == other.m_size && m_modified == other.m_modified;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    FileStamp(qint64 size, qint64 modified);

    qint64 m_size = -1;
    qint64 m_modified = 0; // nanoseconds since the epoch
};

Q_DECLARE_METATYPE(FileStamp)
