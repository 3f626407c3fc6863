#include "library/imagemanager.h"

#include <QCache>
#include <QHash>
#include <QThread>
#include <QVector>
#include <algorithm>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "library/joinedthreadpool.h"
#include "library/loadclaim.h"
#include "library/taskanimation.h"
#include "library/taskimage.h"
#include "library/taskpreview.h"

namespace {

constexpr int megabytes = 1024 * 1024;

// What a cache entry costs at least, so failed loads kept as null images still count.
constexpr qint64 entryCost = 1024;

int cacheCost(qint64 bytes)
{
    return int(qBound<qint64>(entryCost, bytes, std::numeric_limits<int>::max()));
}

qint64 animationBytes(const ImageAnimation &animation)
{
    qint64 bytes = 0;
    for (const QImage &frame : animation.frames)
        bytes += frame.sizeInBytes();
    return bytes;
}

// The folder a path was listed in, as the grid joins them.
QString folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(qMax(slash, 1));
}

// Freed pictures may stay with malloc, in the main heap and in the arenas of the loading threads;
// this hands their whole pages back.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

class ImageManager::Private
{
public:
    struct PendingPreview
    {
        Priority priority;
        QSize box;
        // Null while the load is held back behind a viewer image.
        std::shared_ptr<LoadClaim> claim;
        quint64 ticket;
        // The file as it was when the load was asked for: no newer than what the load reads.
        FileStamp stamp;

        bool isHeld() const { return !claim; }
        // True when the load will not run: held, or taken back before it started.
        bool withdraw() const { return !claim || claim->withdraw(); }
    };

    // A load of a viewer image or an animation.
    struct PendingLoad
    {
        quint64 ticket;
        FileStamp stamp;
    };

    // A result with the file as it was read.
    template <typename T>
    struct Stamped
    {
        T value;
        FileStamp stamp;
    };

    // A viewer image with what its decoder said of damaged data.
    struct ViewerImage
    {
        QImage image;
        QString damage;
    };

    // The cached result for the path while the file is still the one it was read from.
    template <typename T>
    static const Stamped<T> *current(const QCache<QString, Stamped<T>> &cache, const QString &path)
    {
        const Stamped<T> *found = cache.object(path);
        return found && found->stamp == FileStamp::of(path) ? found : nullptr;
    }

    // Whether a load of that kind is pending for the path and reads the file as it is now.
    static bool isPendingForFile(const QHash<QString, PendingLoad> &pending, const QString &path)
    {
        const auto found = pending.constFind(path);
        return found != pending.constEnd() && found->stamp == FileStamp::of(path);
    }

    bool holdsStrayPreviews() const;
    void holdBackPreviews();

    JoinedThreadPool *pool = nullptr;
    // The grid keeps the previews around its view itself; these serve a scroll back past them and
    // the viewer's first picture.
    QCache<QString, Stamped<QImage>> previews{64 * megabytes};
    QCache<QString, Stamped<ViewerImage>> images{512 * megabytes};
    QCache<QString, Stamped<ImageAnimation>> animations{256 * megabytes};
    const int threadCount = QThread::idealThreadCount();
    // Each load carries a ticket; only the load holding the path's current ticket delivers.
    quint64 lastTicket = 0;
    QHash<QString, PendingPreview> pendingPreviews;
    QHash<QString, PendingLoad> pendingImages;
    QHash<QString, PendingLoad> pendingAnimations;
    // The folder whose previews are kept; any when empty.
    QString previewFolder;
    // Memory goes back once the previews of the folder left behind have all arrived.
    bool releasePending = false;
};

void ImageManager::Private::holdBackPreviews()
{
    for (PendingPreview &pending : pendingPreviews) {
        if (pending.priority < Priority::Viewer && !pending.isHeld() && pending.claim->withdraw())
            pending.claim.reset();
    }
}

bool ImageManager::Private::holdsStrayPreviews() const
{
    for (auto pending = pendingPreviews.cbegin(); pending != pendingPreviews.cend(); ++pending) {
        if (folderOf(pending.key()) != previewFolder)
            return true;
    }
    return false;
}

ImageManager::ImageManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->pool = new JoinedThreadPool(this);
    d->pool->setMaxThreadCount(d->threadCount);
}

ImageManager::~ImageManager()
{
    d->pool->clear();
    delete d->pool;
}

QSize ImageManager::previewBox()
{
    return QSize(434, 434);
}

void ImageManager::loadPreview(const QString &path, const QSize &box, Priority priority)
{
    const auto pending = d->pendingPreviews.constFind(path);
    if (pending != d->pendingPreviews.constEnd()) {
        const bool sameFile = pending->stamp == FileStamp::of(path);
        if (sameFile && pending->priority >= priority)
            return;
        // A load that already runs is outrun by the new ticket when the file has changed.
        if (!pending->withdraw() && sameFile)
            return;
        priority = qMax(priority, pending->priority);
    }
    startPreview(path, box, priority);
}

void ImageManager::loadImage(const QString &path)
{
    if (!Private::isPendingForFile(d->pendingImages, path))
        startImage(path);
}

void ImageManager::loadAnimation(const QString &path)
{
    if (Private::isPendingForFile(d->pendingAnimations, path))
        return;
    auto *task = new TaskAnimation(path);
    const quint64 ticket = ++d->lastTicket;
    d->pendingAnimations.insert(path, {ticket, FileStamp::of(path)});
    connect(
            task, &TaskAnimation::finish, this,
            [this, ticket](const ImageAnimation &animation, const QString &loaded) {
                const auto pending = d->pendingAnimations.constFind(loaded);
                if (pending == d->pendingAnimations.constEnd() || pending->ticket != ticket)
                    return;
                d->animations.insert(
                        loaded, new Private::Stamped<ImageAnimation>{animation, pending->stamp},
                        cacheCost(animationBytes(animation)));
                d->pendingAnimations.erase(pending);
                emit animationLoaded(animation, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(Priority::Viewer));
}

void ImageManager::cancelPreview(const QString &path)
{
    const auto pending = d->pendingPreviews.find(path);
    // The grid lets go of rows it scrolled away from; the viewer's preview stays asked for.
    if (pending != d->pendingPreviews.end() && pending->priority < Priority::Viewer &&
        pending->withdraw())
        d->pendingPreviews.erase(pending);
}

void ImageManager::keepPreviewsOf(const QString &folder)
{
    if (folder == d->previewFolder)
        return;
    d->previewFolder = folder;
    const QStringList cached = d->previews.keys();
    for (const QString &path : cached) {
        if (folderOf(path) != folder)
            d->previews.remove(path);
    }
    for (auto pending = d->pendingPreviews.begin(); pending != d->pendingPreviews.end();) {
        if (folderOf(pending.key()) != folder && pending->withdraw())
            pending = d->pendingPreviews.erase(pending);
        else
            ++pending;
    }
    d->releasePending = d->holdsStrayPreviews();
    if (!d->releasePending)
        releaseFreedMemory();
}

void ImageManager::reload(const QString &path)
{
    // What is cached goes even when the file kept its size and time, as a rewrite within the
    // resolution of the file system's clock may.
    d->previews.remove(path);
    d->images.remove(path);
    d->animations.remove(path);
    // An animation is asked for again by whoever shows it; the one on its way delivers nothing.
    d->pendingAnimations.remove(path);
    const auto pending = d->pendingPreviews.constFind(path);
    // A withdrawn load never runs; one already running is outrun by the new ticket.
    const Priority priority =
            pending == d->pendingPreviews.constEnd() ? Priority::Preview : pending->priority;
    if (pending != d->pendingPreviews.constEnd())
        pending->withdraw();
    startPreview(path, previewBox(), priority);
    startImage(path);
}

void ImageManager::startPreview(const QString &path, const QSize &box, Priority priority)
{
    const quint64 ticket = ++d->lastTicket;
    const FileStamp stamp = FileStamp::of(path);
    if (priority < Priority::Viewer && !d->pendingImages.isEmpty()) {
        d->pendingPreviews.insert(path, {priority, box, nullptr, ticket, stamp});
        return;
    }
    auto claim = std::make_shared<LoadClaim>();
    auto *task = new TaskPreview(path, box, claim);
    d->pendingPreviews.insert(path, {priority, box, std::move(claim), ticket, stamp});
    // Emitted on a worker thread and always delivered on this object's thread; a connection made
    // queued registers its argument types itself.
    connect(
            task, &TaskPreview::finish, this,
            [this, ticket](const QImage &image, const QString &loaded) {
                const auto pending = d->pendingPreviews.constFind(loaded);
                if (pending == d->pendingPreviews.constEnd() || pending->ticket != ticket)
                    return;
                const FileStamp stamp = pending->stamp;
                d->pendingPreviews.erase(pending);
                previewArrived(image, loaded, stamp);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(priority));
}

void ImageManager::previewArrived(const QImage &image, const QString &path, const FileStamp &stamp)
{
    const bool kept = d->previewFolder.isEmpty() || folderOf(path) == d->previewFolder;
    if (kept) {
        d->previews.insert(path, new Private::Stamped<QImage>{image, stamp},
                           cacheCost(image.sizeInBytes()));
    }
    emit previewLoaded(image, path, stamp);
    if (d->releasePending && !d->holdsStrayPreviews()) {
        d->releasePending = false;
        releaseFreedMemory();
    }
}

void ImageManager::startImage(const QString &path)
{
    auto *task = new TaskImage(path);
    const quint64 ticket = ++d->lastTicket;
    d->pendingImages.insert(path, {ticket, FileStamp::of(path)});
    connect(
            task, &TaskImage::finish, this,
            [this, ticket](const QImage &image, const QString &loaded, const QString &damage) {
                const auto pending = d->pendingImages.constFind(loaded);
                if (pending == d->pendingImages.constEnd() || pending->ticket != ticket)
                    return;
                d->images.insert(
                        loaded,
                        new Private::Stamped<Private::ViewerImage>{{image, damage}, pending->stamp},
                        cacheCost(image.sizeInBytes()));
                d->pendingImages.erase(pending);
                emit imageLoaded(image, loaded, damage);
                if (d->pendingImages.isEmpty())
                    resumePreviews();
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(Priority::Viewer));
    d->holdBackPreviews();
}

void ImageManager::resumePreviews()
{
    // In the order they were asked for, so the cells in view still come first.
    QVector<QPair<quint64, QString>> held;
    for (auto pending = d->pendingPreviews.cbegin(); pending != d->pendingPreviews.cend();
         ++pending) {
        if (pending->isHeld())
            held.append({pending->ticket, pending.key()});
    }
    std::sort(held.begin(), held.end());
    for (const auto &entry : qAsConst(held)) {
        const Private::PendingPreview pending = d->pendingPreviews.value(entry.second);
        startPreview(entry.second, pending.box, pending.priority);
    }
}

QImage ImageManager::preview(const QString &path, FileStamp *stamp) const
{
    const auto *found = Private::current(d->previews, path);
    if (!found)
        return QImage();
    if (stamp)
        *stamp = found->stamp;
    return found->value;
}

QImage ImageManager::image(const QString &path) const
{
    const auto *found = Private::current(d->images, path);
    return found ? found->value.image : QImage();
}

QString ImageManager::imageDamage(const QString &path) const
{
    const auto *found = Private::current(d->images, path);
    return found ? found->value.damage : QString();
}

ImageAnimation ImageManager::animation(const QString &path) const
{
    const auto *found = Private::current(d->animations, path);
    return found ? found->value : ImageAnimation();
}
