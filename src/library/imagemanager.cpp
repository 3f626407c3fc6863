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
    };

    QThreadPool *pool = nullptr;
    QCache<QString, QImage> previews{256 * megabytes};
    QCache<QString, QImage> images{512 * megabytes};
    QCache<QString, ImageAnimation> animations{256 * megabytes};
    const int threadCount = QThread::idealThreadCount();
    QHash<QString, PendingPreview> pendingPreviews;
    QSet<QString> pendingImages;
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
    auto claim = std::make_shared<LoadClaim>();
    auto *task = new TaskPreview(path, box, claim);
    d->pendingPreviews.insert(path, {priority, std::move(claim)});
    // Emitted on a worker thread and always delivered on this object's thread; a connection made
    // queued registers its argument types itself.
    connect(
            task, &TaskPreview::finish, this,
            [this](const QImage &image, const QString &loaded) {
                d->pendingPreviews.remove(loaded);
                d->previews.insert(loaded, new QImage(image), cacheCost(image.sizeInBytes()));
                emit previewLoaded(image, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(priority));
}

void ImageManager::loadImage(const QString &path)
{
    if (d->pendingImages.contains(path))
        return;
    auto *task = new TaskImage(path);
    d->pendingImages.insert(path);
    connect(
            task, &TaskImage::finish, this,
            [this](const QImage &image, const QString &loaded) {
                d->pendingImages.remove(loaded);
                d->images.insert(loaded, new QImage(image), cacheCost(image.sizeInBytes()));
                emit imageLoaded(image, loaded);
            },
            Qt::QueuedConnection);
    d->pool->start(task, int(Priority::Viewer));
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
