/*
 * Keeps the undo history's pictures in one temporary file and hands out byte ranges in it. write
 * takes a range from allocate (the first free gap that fits, otherwise the end) and fills it with
 * pwrite. read fetches a range back with pread. release returns a range, joins it with free
 * neighbours, and shrinks or drops the file when the end comes free. The file is opened lazily in
 * m_folder on the first write, and discard starts over with no file.
 */
#include "document/spillfile.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used both to name new files and to match leftovers in removeLeftovers, so the two always agree.
const char spillFileSuffix[] = ".spill";

// Runs a pread or pwrite until all bytes are through; false with the reason otherwise.
template <typename Transfer>
bool spillTransfer(qint64 size, QString *error, Transfer transfer)
{
    // pread and pwrite may move fewer bytes than asked, so each call resumes at done. For size
    // 100, a first call returning 60 is followed by one for 40 bytes at offset + 60.
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = transfer(done);
        // A signal interrupted the call before any byte moved, so the same part is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, because pread returns it at end of file and the loop would
        // otherwise never end.
        if (count <= 0) {
            *error = count < 0 ? qt_error_string(errno) : QStringLiteral("the file ends early");
            return false;
        }
        done += count;
    }
    return true;
}

} // namespace

SpillFile::SpillFile(const QString &folder)
    : m_folder(folder)
{}

// The temporary file removes itself.
SpillFile::~SpillFile() = default;

QString SpillFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1String("/undo");
}

void SpillFile::removeLeftovers(const QString &folder)
{
    QDir dir(folder);
    const QStringList names = dir.entryList({QLatin1Char('*') + QLatin1String(spillFileSuffix)},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (dir.remove(name))
            qInfo() << "Removed the undo spill file of an earlier run:" << name;
        else
            qWarning() << "Can't remove the undo spill file of an earlier run:" << name;
    }
}

void SpillFile::setFolder(const QString &folder)
{
    m_folder = folder;
}

QString SpillFile::path() const
{
    return m_file ? m_file->fileName() : QString();
}

QString SpillFile::errorString() const
{
    return m_error;
}

qint64 SpillFile::write(const char *data, qint64 size)
{
    if (!open())
        return -1;
    const qint64 offset = allocate(size);
    const int handle = m_file->handle();
    if (!spillTransfer(size, &m_error, [&](qint64 done) {
            return ::pwrite(handle, data + done, size_t(size - done), offset + done);
        })) {
        // Gives the range back so a failed write keeps nothing; if the range was at the end,
        // release lowers m_end again.
        release(offset, size);
        return -1;
    }
    return offset;
}

bool SpillFile::read(qint64 offset, char *data, qint64 size)
{
    // Before the first write, or after discard, there is nothing to read.
    if (!m_file) {
        m_error = QStringLiteral("there is no spill file");
        return false;
    }
    const int handle = m_file->handle();
    return spillTransfer(size, &m_error, [&](qint64 done) {
        return ::pread(handle, data + done, size_t(size - done), offset + done);
    });
}

void SpillFile::release(qint64 offset, qint64 size)
{
    // The first free range at or after offset is joined when it starts right where this one ends.
    // For free {100:50}, release(60, 40) becomes 60 with 90 bytes.
    auto next = m_free.lowerBound(offset);
    if (next != m_free.end() && offset + size == next.key()) {
        size += next.value();
        next = m_free.erase(next);
    }
    // A range ending exactly at offset absorbs this one. Continuing the example, with {0:60} also
    // free, the result is 0 with 150 bytes.
    if (next != m_free.begin()) {
        const auto previous = std::prev(next);
        if (previous.key() + previous.value() == offset) {
            offset = previous.key();
            size += previous.value();
            m_free.erase(previous);
        }
    }
    // A free range reaching m_end is never stored; the file shrinks instead, so m_free always lies
    // below m_end.
    if (offset + size == m_end)
        shrinkTo(offset);
    else
        m_free.insert(offset, size);
}

bool SpillFile::isCut() const
{
    if (!m_file)
        return false;
    struct stat status;
    // A failed fstat also counts as cut, since the bytes can't be vouched for.
    return ::fstat(m_file->handle(), &status) != 0 || status.st_size < m_end;
}

void SpillFile::discard()
{
    m_free.clear();
    m_end = 0;
    m_file.reset();
}

bool SpillFile::open()
{
    if (m_file)
        return true;
    // mkpath also succeeds when the folder exists already.
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("can't create the folder ") + m_folder;
        return false;
    }
    // A temporary file is made readable and writable by its owner only.
    auto file = std::make_unique<QTemporaryFile>(m_folder + QLatin1String("/XXXXXX") +
                                                 QLatin1String(spillFileSuffix));
    if (!file->open()) {
        m_error = file->errorString();
        return false;
    }
    m_file = std::move(file);
    qInfo() << "Undo pictures spill to" << m_file->fileName();
    return true;
}

qint64 SpillFile::allocate(qint64 size)
{
    // First fit on the lowest offset, with the remainder kept free after the taken part. For free
    // {0:100}, allocate(30) returns 0 and leaves {30:70}.
    for (auto it = m_free.begin(); it != m_free.end(); ++it) {
        if (it.value() < size)
            continue;
        const qint64 offset = it.key();
        const qint64 rest = it.value() - size;
        m_free.erase(it);
        if (rest > 0)
            m_free.insert(offset + size, rest);
        return offset;
    }
    // No gap is big enough, so the range is appended and the file grows with the pwrite.
    const qint64 offset = m_end;
    m_end += size;
    return offset;
}

void SpillFile::shrinkTo(qint64 end)
{
    m_end = end;
    // Nothing is held any more, so the file itself goes.
    if (m_end == 0) {
        discard();
        return;
    }
    // Never longer: a file cut behind the program's back must not grow zeros where pictures were.
    struct stat status;
    // A failure is only logged: m_end is already lowered, so later writes reuse that room anyway.
    if (::fstat(m_file->handle(), &status) == 0 && status.st_size > m_end &&
        ::ftruncate(m_file->handle(), m_end) != 0)
        qWarning() << "Can't shorten the undo spill file:" << qt_error_string(errno);
}
