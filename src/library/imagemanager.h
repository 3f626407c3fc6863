// Decodes the library's pictures off the GUI thread: previews for the thumbnail grid, viewer-sized
// images and the frames of animations. Each result comes back on the GUI thread, is kept in a
// bounded cache per path and is announced with a signal.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <memory>

#include "library/imageanimation.h"

class ImageManager : public QObject
{
    Q_OBJECT

public:
    // Viewer loads start ahead of waiting previews, so an opened picture never waits for a folder.
    enum class Priority { Preview = 0, Viewer = 1 };

    explicit ImageManager(QObject *parent = nullptr);
    // Loads still waiting are dropped and deliver nothing; running ones are waited for.
    ~ImageManager() override;

    // The box every preview of the library is fitted into.
    static QSize previewBox();

    // Each starts a load unless one of that kind is pending for the path; a waiting preview asked
    // again at the viewer's priority is started again at that priority. The caches are not looked
    // at: whether a load is needed is the caller's business.
    void loadPreview(const QString &path, const QSize &box, Priority priority = Priority::Preview);
    void loadImage(const QString &path);
    void loadAnimation(const QString &path);
    // The file at the path changed: its image and preview are loaded again, and loads of them
    // started before deliver nothing, so an older picture never lands after the new one.
    void reload(const QString &path);

    // The last result delivered for the path, as long as the cache keeps it; null or empty
    // otherwise. A failed load is kept as a null image or an empty animation.
    QImage preview(const QString &path) const;
    QImage image(const QString &path) const;
    ImageAnimation animation(const QString &path) const;

signals:
    void previewLoaded(const QImage &image, const QString &path);
    void imageLoaded(const QImage &image, const QString &path);
    void animationLoaded(const ImageAnimation &animation, const QString &path);

private:
    void startPreview(const QString &path, const QSize &box, Priority priority);
    void startImage(const QString &path);

    class Private;
    const std::unique_ptr<Private> d;
};
