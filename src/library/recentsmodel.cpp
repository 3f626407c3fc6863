#include "library/recentsmodel.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QTimer>

namespace {
// A listed file that vanished gets this long to reappear before it stays off the list.
constexpr int kRecentReappearDelayMs = 1000;

// Entries query the disk on every call: a cached canonical path would outlive a deleted file.
QFileInfo recentEntry(const QString &path)
{
    QFileInfo entry(QFileInfo(path).absoluteFilePath());
    entry.setCaching(false);
    return entry;
}

// QFileInfo's own equality calls two missing files equal (both canonical paths are empty).
bool isSameRecentFile(const QFileInfo &a, const QFileInfo &b)
{
    if (a.absoluteFilePath() == b.absoluteFilePath())
        return true;
    const QString canonical = a.canonicalFilePath();
    return !canonical.isEmpty() && canonical == b.canonicalFilePath();
}
} // namespace

class RecentsModel::Private
{
public:
    Private(RecentsModel *owner, const QString &path, int count);

    int indexOf(const QFileInfo &entry) const;
    void watch(const QString &path);
    void load();
    void save() const;
    void trim();
    void removeRow(int row);
    void onFileChanged(const QString &path);

    RecentsModel *q;
    QFileSystemWatcher watcher;
    QList<QFileInfo> files;
    QString filePath;
    int maxCount;
};

RecentsModel::Private::Private(RecentsModel *owner, const QString &path, int count)
    : q(owner)
    , filePath(path)
    , maxCount(qMax(0, count))
{}

int RecentsModel::Private::indexOf(const QFileInfo &entry) const
{
    for (int row = 0; row < files.size(); ++row) {
        if (isSameRecentFile(entry, files.at(row)))
            return row;
    }
    return -1;
}

void RecentsModel::Private::watch(const QString &path)
{
    if (!watcher.files().contains(path))
        watcher.addPath(path);
}

void RecentsModel::Private::load()
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;

    q->beginResetModel();
    QDataStream stream(&file);
    while (!stream.atEnd() && files.size() < maxCount) {
        QString path;
        stream >> path;
        // A value cut short or with an odd byte count ends the list; what came before stays.
        if (stream.status() != QDataStream::Ok)
            break;
        // Only absolute paths are ever written; a relative one would depend on the working folder.
        if (!QFileInfo(path).isAbsolute())
            continue;
        const QFileInfo entry = recentEntry(path);
        if (!entry.exists() || indexOf(entry) >= 0)
            continue;
        watch(entry.absoluteFilePath());
        files.append(entry);
    }
    q->endResetModel();
}

void RecentsModel::Private::save() const
{
    // Written aside and renamed over the old list, so a failed write leaves the old list whole.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Can't write the recent files list" << filePath << file.errorString();
        return;
    }
    QDataStream stream(&file);
    for (const QFileInfo &entry : files)
        stream << entry.absoluteFilePath();
    // Qt 5's QSaveFile misses an error of the final flush in commit(), so flush here.
    if (stream.status() != QDataStream::Ok || !file.flush())
        file.cancelWriting();
    if (!file.commit())
        qWarning() << "Can't write the recent files list" << filePath << file.errorString();
}

void RecentsModel::Private::trim()
{
    if (files.size() <= maxCount)
        return;
    q->beginRemoveRows(QModelIndex(), maxCount, files.size() - 1);
    while (files.size() > maxCount)
        watcher.removePath(files.takeLast().absoluteFilePath());
    q->endRemoveRows();
}

void RecentsModel::Private::removeRow(int row)
{
    q->beginRemoveRows(QModelIndex(), row, row);
    files.removeAt(row);
    q->endRemoveRows();
}

void RecentsModel::Private::onFileChanged(const QString &path)
{
    if (QFileInfo::exists(path)) {
        // A file replaced by a rename loses its watch; keep following the new one.
        watch(path);
        return;
    }
    const int row = indexOf(recentEntry(path));
    if (row >= 0)
        removeRow(row);
    // A file that is written again soon after being deleted (a save by another program)
    // comes back at the top.
    QTimer::singleShot(kRecentReappearDelayMs, q,
                       [model = q, path] { model->addFile(path, true); });
}

RecentsModel::RecentsModel(const QString &filePath, int maxCount, QObject *parent)
    : QAbstractListModel(parent)
    , d(std::make_unique<Private>(this, filePath, maxCount))
{
    setObjectName(QStringLiteral("RecentsModel"));
    d->load();
    connect(&d->watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString &path) { d->onFileChanged(path); });
}

RecentsModel::~RecentsModel() = default;

QList<QFileInfo> RecentsModel::files() const
{
    return d->files;
}

void RecentsModel::addFile(const QString &path, bool save)
{
    const QFileInfo entry = recentEntry(path);
    if (path.isEmpty() || !entry.exists())
        return;

    const int row = d->indexOf(entry);
    if (row == 0)
        return;
    if (row > 0) {
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), 0);
        d->files.move(row, 0);
        endMoveRows();
    } else {
        beginInsertRows(QModelIndex(), 0, 0);
        d->watch(entry.absoluteFilePath());
        d->files.prepend(entry);
        endInsertRows();
        d->trim();
    }
    if (save)
        d->save();
}

void RecentsModel::removeFile(const QString &path, bool save)
{
    const int row = d->indexOf(recentEntry(path));
    if (row < 0)
        return;
    d->removeRow(row);
    if (save)
        d->save();
}

void RecentsModel::clear(bool save)
{
    beginResetModel();
    const QStringList watched = d->watcher.files();
    if (!watched.isEmpty())
        d->watcher.removePaths(watched);
    d->files.clear();
    endResetModel();
    if (save)
        d->save();
}

int RecentsModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children below its rows.
    return parent.isValid() ? 0 : d->files.size();
}

QVariant RecentsModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this ||
        index.row() >= d->files.size())
        return QVariant();

    const QFileInfo &entry = d->files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString(entry.fileName() + QLatin1Char('|') + entry.absolutePath());
    case Qt::UserRole:
        return entry.absoluteFilePath();
    default:
        return QVariant();
    }
}
