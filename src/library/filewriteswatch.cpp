/*
 * Keeps a system watch on each file in a set. Change notices are folded by a one-second
 * single-shot timer that re-watches the set and then emits written.
 */
#include "library/filewriteswatch.h"

#include <QStringList>

namespace {

constexpr int quietMs = 1000;

} // namespace

FileWritesWatch::FileWritesWatch(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    // Every notice restarts the timer, so a burst of writes gives one written a second after the
    // last.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_quiet, qOverload<>(&QTimer::start));
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // A file gone or written anew has lost its watch; the one now under the name gets it.
        setFiles(m_files);
        emit written();
    });
}

void FileWritesWatch::setFiles(const QSet<QString> &paths)
{
    m_files = paths;
    const QStringList watched = m_watcher.files();
    QStringList dropped;
    for (const QString &path : watched) {
        if (!paths.contains(path))
            dropped.append(path);
    }
    // Only the difference is changed: paths no longer wanted are removed, new ones are added.
    if (!dropped.isEmpty())
        m_watcher.removePaths(dropped);
    QSet<QString> missing = paths;
    for (const QString &path : watched)
        missing.remove(path);
    if (!missing.isEmpty())
        m_watcher.addPaths(missing.values());
}
