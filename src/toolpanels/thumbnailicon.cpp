/*
 * Decodes a picture file once, at a reduced size, and draws it as an icon. Such icons are
 * registered with the shared icons provider under a name built from the file's absolute path,
 * modification time and cover size. The constructor works out the displayed size, asks the reader
 * to decode only as large as needed to cover the target, and records the natural size as the
 * icon's 1x size. pixmap draws the stored image stretched to the requested logical size, through
 * the base class's cache.
 */
#include "toolpanels/thumbnailicon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include "painting/orbiconsprovider.h"

ThumbnailIcon::ThumbnailIcon(const QString &path, const QSize &cover)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    // Turned pictures report their stored size; the shown one is the other way round.
    if (natural.isValid() &&
        reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        natural.transpose();
    if (!natural.isEmpty()) {
        // Worked example: a 4000×3000 picture with a 200×200 cover scales to 266×200, the smallest
        // size that covers the target while keeping the aspect ratio.
        const QSize scaled = natural.scaled(cover, Qt::KeepAspectRatioByExpanding);
        // The reader only ever shrinks: a 100×80 picture with a 200×200 cover is read at its
        // natural size.
        if (scaled.width() < natural.width())
            reader.setScaledSize(
                    reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                            ? scaled.transposed()
                            : scaled);
    }
    m_image = reader.read();
    // If the reader cannot report a size, no 1x size is set. If reading also fails, m_image stays
    // null and isValid reports false.
    if (!natural.isEmpty())
        setSize1x(natural);
}

bool ThumbnailIcon::isValid() const
{
    return !m_image.isNull();
}

QPixmap ThumbnailIcon::pixmap(double devicePixelRatio, const QSize &size, const QColor &,
                              OrbPainting::WidgetState state) const
{
    // The colour argument is ignored and an empty QColor goes into the cache key, so every tint
    // shares one cached pixmap.
    return cachedPixmap("ThumbnailIcon", devicePixelRatio, size, QColor(), state, QString(),
                        [this, devicePixelRatio](const QSize &logical, const QSize &) {
                            QPixmap canvas = createPixmap(devicePixelRatio, logical);
                            if (canvas.isNull())
                                return canvas;
                            QPainter painter(&canvas);
                            painter.setRenderHint(QPainter::SmoothPixmapTransform);
                            // The image fills the whole rectangle, so it is stretched if the
                            // requested size has another aspect ratio.
                            painter.drawImage(QRect(QPoint(0, 0), logical), m_image);
                            return canvas;
                        });
}

QString ThumbnailIcon::iconFor(const QString &path, const QSize &cover)
{
    const QFileInfo info(path);
    // The modification time is part of the name, so an edited file gets a new icon. Icons for
    // earlier versions stay registered.
    const QString name = QStringLiteral("thumbnail:%1:%2:%3x%4")
                                 .arg(info.absoluteFilePath())
                                 .arg(info.lastModified().toMSecsSinceEpoch())
                                 .arg(cover.width())
                                 .arg(cover.height());
    OrbIconsProvider *provider = iconsProvider();
    if (!provider)
        return QString();
    // Asking the provider about a name it does not know would log a warning.
    static QPointer<OrbIconsProvider> registeredWith;
    static QSet<QString> registered;
    // When the provider changes, the names registered with the old one no longer count, so the set
    // is reset.
    if (registeredWith != provider) {
        registeredWith = provider;
        registered.clear();
    }
    if (registered.contains(name))
        return name;
    // Only the first request for a name creates and registers an icon; later requests return the
    // name without touching the provider.
    registered.insert(name);
    auto *icon = new ThumbnailIcon(path, cover);
    icon->setName(name);
    provider->registerIcon(icon);
    return name;
}
