/*
 * Supplies a recent file's picture as an icon. The constructor reads the file once, scaled to
 * cover a size in device pixels. pixmap crops the middle of that image into the requested square
 * and caches the result per ratio, size and state. registerFile makes at most one such icon per
 * path, sized for the highest device pixel ratio among the screens, and hands it to the icons
 * provider.
 */
#include "library/recentfileicon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/imageacceptance.h"
#include "painting/orbiconsprovider.h"

RecentFileIcon::RecentFileIcon(const QString &path, const QSize &logicalSize, const QSize &cover)
    : m_image(ImageAcceptance::readFileScaled(path, cover))
{
    setName(path);
    setSize1x(logicalSize);
}

bool RecentFileIcon::isValid() const
{
    // False when reading gave no image; the provider keeps such an icon all the same, so the file
    // is not read again.
    return !m_image.isNull();
}

QPixmap RecentFileIcon::pixmap(double devicePixelRatio, const QSize &size, const QColor &,
                               OrbPainting::WidgetState state) const
{
    return cachedPixmap("RecentFileIcon", devicePixelRatio, size, QColor(), state, QString(),
                        [this, devicePixelRatio](const QSize &logical, const QSize &) {
                            QPixmap canvas = createPixmap(devicePixelRatio, logical);
                            // A null canvas is returned as it is, with nothing drawn.
                            if (canvas.isNull())
                                return canvas;
                            // The middle of the picture, filling the square.
                            QSize source = logical.scaled(m_image.size(), Qt::KeepAspectRatio);
                            QRect sourceRect(QPoint(0, 0), source);
                            sourceRect.moveCenter(m_image.rect().center());
                            QPainter painter(&canvas);
                            painter.setRenderHint(QPainter::SmoothPixmapTransform);
                            painter.drawImage(QRect(QPoint(0, 0), logical), m_image, sourceRect);
                            return canvas;
                        });
}

void RecentFileIcon::registerFile(const QString &path, const QSize &logicalSize)
{
    OrbIconsProvider *provider = iconsProvider();
    // A path the provider already holds returns here, so a second call never rereads the file or
    // replaces its icon.
    if (!provider || path.isEmpty() || provider->contains(path))
        return;
    // Sharp on the sharpest screen there is.
    qreal ratio = 1;
    // The ratio starts at 1, so with no screens the cover is the logical size; with screens at 1.0
    // and 2.0, a 64x64 icon is read at 128x128.
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = qMax(ratio, screen->devicePixelRatio());
    provider->registerIcon(new RecentFileIcon(path, logicalSize, logicalSize * ratio));
}
