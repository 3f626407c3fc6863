#include "library/imagemanager.h"

#include <QCache>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <limits>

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

} // namespace

class ImageManager::Private
{
public:
    struct PendingPreview
    {
        Priority priority;
        std::shared_ptr<LoadClaim> claim;
        quint64 ticket;
    };

    QThreadPool *pool = nullptr;
    QCache<QString, QImage> previews{256 * megabytes};
    QCache<QString, QImage> images{512 * megabytes};
    QCache<QString, ImageAnimation> animations{256 * megabytes};
    const int threadCount = QThread::idealThreadCount();
    // Each load carries a ticket; only the load holding the path's current ticket delivers.
    quint64 lastTicket = 0;
    QHash<QString, PendingPreview> pendingPreviews;
    QHash<QString, quint64> pendingImages;
    QSet<QString> pendingAnimations;
};

ImageManager::ImageManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->pool = new QThreadPool(this);
    d->pool->setMaxThreadCount(d->threadCount);
}

ImageManager::~ImageManager()
{
    d->pool->clear();
    d->pool->waitForDone();
}

QSize ImageManager::previewBox()
{
    return QSize(434, 434);
}

void ImageManager::loadPreview(const QString &path, const QSize &box, Priority priority)
{
    const auto pending = d->pendingPreviews.constFind(path);
    if (pending != d->pendingPreviews.constEnd() &&
        (pending->priority >= priority || !pending->claim->withdraw()))
        return;
    startPreview(path, box, priority);
}

void ImageManager::loadImage(const QString &path)
{
    if (!d->pendingImages.contains(path))
        startImage(path);
}

void ImageManager::loadAnimation(const QString &path)
{
    if (d->pendingAnimations.contains(path))
        return;
    auto *task = new TaskAnimation(path);
    d->pendingAnimations.insert(path);
    connect(
            task, &TaskAnimation::finish, this,
            [this](const ImageAnimation &animation, const QString &loaded) {
                d->pendingAnimations.remove(loaded);
                d->animations.insert(loaded, new ImageAnimation(animation),
                                     cacheCost(animationBytes(animation)));
                emit animationLoaded(animation, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(Priority::Viewer));
}

void ImageManager::reload(const QString &path)
{
    const auto pending = d->pendingPreviews.constFind(path);
    // A withdrawn load never runs; one already running is outrun by the new ticket.
    const Priority priority =
            pending == d->pendingPreviews.constEnd() ? Priority::Preview : pending->priority;
    if (pending != d->pendingPreviews.constEnd())
        pending->claim->withdraw();
    startPreview(path, previewBox(), priority);
    startImage(path);
}

void ImageManager::startPreview(const QString &path, const QSize &box, Priority priority)
{
    auto claim = std::make_shared<LoadClaim>();
    auto *task = new TaskPreview(path, box, claim);
    const quint64 ticket = ++d->lastTicket;
    d->pendingPreviews.insert(path, {priority, std::move(claim), ticket});
    // Emitted on a worker thread and always delivered on this object's thread; a connection made
    // queued registers its argument types itself.
    connect(
            task, &TaskPreview::finish, this,
            [this, ticket](const QImage &image, const QString &loaded) {
                const auto pending = d->pendingPreviews.constFind(loaded);
                if (pending == d->pendingPreviews.constEnd() || pending->ticket != ticket)
                    return;
                d->pendingPreviews.erase(pending);
                d->previews.insert(loaded, new QImage(image), cacheCost(image.sizeInBytes()));
                emit previewLoaded(image, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(priority));
}

void ImageManager::startImage(const QString &path)
{
    auto *task = new TaskImage(path);
    const quint64 ticket = ++d->lastTicket;
    d->pendingImages.insert(path, ticket);
    connect(
            task, &TaskImage::finish, this,
            [this, ticket](const QImage &image, const QString &loaded) {
                if (d->pendingImages.value(loaded) != ticket)
                    return;
                d->pendingImages.remove(loaded);
                d->images.insert(loaded, new QImage(image), cacheCost(image.sizeInBytes()));
                emit imageLoaded(image, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(Priority::Viewer));
}

QImage ImageManager::preview(const QString &path) const
{
    const QImage *found = d->previews.object(path);
    return found ? *found : QImage();
}

QImage ImageManager::image(const QString &path) const
{
    const QImage *found = d->images.object(path);
    return found ? *found : QImage();
}

ImageAnimation ImageManager::animation(const QString &path) const
{
    const ImageAnimation *found = d->animations.object(path);
    return found ? *found : ImageAnimation();
}
