// Decodes the library's pictures off the GUI thread: previews for the thumbnail grid, viewer-sized
// images and the frames of animations. Each result comes back on the GUI thread, is kept in a
// bounded cache per path and is announced with a signal.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <memory>

#include "library/filestamp.h"
#include "library/imageanimation.h"

class ImageManager : public QObject
{
    Q_OBJECT

public:
    // Viewer loads start ahead of waiting previews, so an opened picture never waits for a folder;
    // previews of the cells in view start ahead of those read ahead of the scrolling.
    enum class Priority { Preview = 0, Visible = 1, Viewer = 2 };

    explicit ImageManager(QObject *parent = nullptr);
    // Loads still waiting are dropped and deliver nothing; running ones are waited for, and so
    // are the loading threads until they have ended.
    ~ImageManager() override;

    // The box every preview of the library is fitted into.
    static QSize previewBox();

    // Each starts a load unless one of that kind is pending for the path and the file has not
    // changed since it was asked for; a waiting preview asked again at a higher priority is
    // started again at that priority. A load that is started again delivers nothing, so the file
    // as it was never lands after the file as it is. The caches are not looked at:
    // whether a load is needed is the caller's business. While a viewer image is on its way,
    // previews below the viewer's priority that have not started wait until it has arrived, so
    // the picture the user opened has the processors to itself.
    void loadPreview(const QString &path, const QSize &box, Priority priority = Priority::Preview);
    void loadImage(const QString &path);
    void loadAnimation(const QString &path);
    // A preview load of the path that has not started yet is dropped and delivers nothing.
    void cancelPreview(const QString &path);
    // Previews of pictures outside the folder leave the cache and their waiting loads are
    // dropped; those already decoding are still announced but not kept. Once the last of them
    // has arrived, the memory they held is given back to the system.
    void keepPreviewsOf(const QString &folder);
    // The file at the path changed: what is cached of it is dropped, its image and preview are
    // loaded again, and loads of it started before deliver nothing, so an older picture never
    // lands after the new one. Also for a change that kept the file's size and time.
    void reload(const QString &path);

    // The last result delivered for the path, as long as the cache keeps it and the file has not
    // changed since it was read (its size and time of change are looked at on each call); null
    // or empty otherwise. A failed load is kept as a null image or an empty animation.
    // stamp: set to the file as the preview was read from it.
    QImage preview(const QString &path, FileStamp *stamp = nullptr) const;
    QImage image(const QString &path) const;
    ImageAnimation animation(const QString &path) const;
    // The damage delivered with the cached image of the path; empty when it was whole or is not
    // cached.
    QString imageDamage(const QString &path) const;

signals:
    // stamp: the file as the preview was read from it.
    void previewLoaded(const QImage &image, const QString &path, const FileStamp &stamp);
    // damage: what the decoder said of damaged data in the file (cut short, corrupt), empty when
    // the data was whole. The image is then what could be read of it.
    void imageLoaded(const QImage &image, const QString &path, const QString &damage);
    void animationLoaded(const ImageAnimation &animation, const QString &path);

private:
    void startPreview(const QString &path, const QSize &box, Priority priority);
    void startImage(const QString &path);
    void previewArrived(const QImage &image, const QString &path, const FileStamp &stamp);
    void resumePreviews();

    class Private;
    const std::unique_ptr<Private> d;
};
