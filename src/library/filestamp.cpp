#include "library/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000 * 1000 * 1000 + time.tv_nsec;
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    // One system call: the grid asks for every cell it fills. A link stands for its target, which
    // is what is read. A file written anew under the name (by a rename over it) is another file
    // even where its size and times are kept.
    struct stat status;
    FileStamp stamp;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.m_device = status.st_dev;
    stamp.m_inode = status.st_ino;
    stamp.m_size = status.st_size;
    stamp.m_modified = nanoseconds(status.st_mtim);
    stamp.m_changed = nanoseconds(status.st_ctim);
    return stamp;
}
