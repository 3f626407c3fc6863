#include "library/filestamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp::FileStamp(qint64 size, qint64 modified)
    : m_size(size)
    , m_modified(modified)
{}

FileStamp FileStamp::of(const QString &path)
{
    // One system call: the grid asks for every cell it fills. A link stands for its target, which
    // is what is read.
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileStamp();
    constexpr qint64 nanoseconds = 1000 * 1000 * 1000;
    return FileStamp(status.st_size,
                     qint64(status.st_mtim.tv_sec) * nanoseconds + status.st_mtim.tv_nsec);
}
