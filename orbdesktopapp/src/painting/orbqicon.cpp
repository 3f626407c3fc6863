/*
 * Loads a raster image into one QIcon per widget state. The path itself gives the Normal icon.
 * Each variant state takes its own file when that file exists, and otherwise the icon already
 * stored for its fallback state. A fallback that is neither Normal nor an earlier entry of the
 * variant list gives a null icon. pixmap passes a lambda to cachedPixmap; the lambda paints the
 * state's icon centred on a fresh canvas and tints it when the color is valid.
 */
#include "painting/orbqicon.h"

#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "painting/orbiconvariants.h"

namespace {

// A null icon for a file that cannot be read, or whose declared size no icon can have (checked
// before anything is decoded).
QIcon readIcon(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // size() reads only the header, so a huge picture is turned away before any decoding. The
    // qint64 product keeps, for example, 50000 x 50000 from overflowing int. When the format
    // declares no size, the check is skipped and read() alone decides.
    const QSize declared = reader.size();
    if (declared.isValid() &&
        qint64(declared.width()) * declared.height() > OrbIcon::maxDevicePixels)
        return QIcon();
    const QImage image = reader.read();
    if (image.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

OrbQIcon::OrbQIcon(const QString &path)
{
    const QIcon base = readIcon(path);
    // Leaving early keeps m_icons empty, so isValid reports false and no size or name is set.
    if (base.isNull()) {
        qWarning() << "Can't load icon file:" << path << "returned size is null";
        return;
    }
    m_icons.insert(OrbPainting::Normal, base);
    const QList<QSize> sizes = base.availableSizes(QIcon::Normal, QIcon::Off);
    // The icon holds a single pixmap, so its size is the 1x size; an empty list leaves an invalid
    // QSize.
    setSize1x(sizes.isEmpty() ? QSize() : sizes.first());
    setName(path);
    for (const OrbIconVariants::Variant &variant : OrbIconVariants::variants) {
        const QString variantPath = OrbIconVariants::variantPath(path, variant.imageSuffix);
        // A variant file that exists but cannot be read stores a null icon for its state, not the
        // fallback. pixmap then warns and returns a null pixmap for that state.
        m_icons.insert(variant.state, QFile::exists(variantPath) ? readIcon(variantPath)
                                                                 : m_icons.value(variant.fallback));
    }
}

OrbQIcon::~OrbQIcon() = default;

bool OrbQIcon::isValid() const
{
    // Normal is inserted first, so any icon whose base loaded is valid.
    return !m_icons.isEmpty();
}

QPixmap OrbQIcon::pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                         OrbPainting::WidgetState state) const
{
    // The tint's alpha plays no part in the key: the picture keeps its own.
    return cachedPixmap("OrbQIcon", devicePixelRatio, size, color, state, QString(),
                        [&](const QSize &logical, const QSize &) {
                            const QIcon icon = m_icons.value(state);
                            if (icon.isNull()) {
                                qWarning() << "Can't find qtIcon for:" << name()
                                           << ", WidgetState:" << int(state);
                                return QPixmap();
                            }
                            // Only the logical size is used here; createPixmap gets the ratio
                            // along with it.
                            QPixmap canvas = createPixmap(devicePixelRatio, logical);
                            if (canvas.isNull())
                                return canvas;
                            {
                                // The painter is scoped so that it ends before toImage reads the
                                // canvas below.
                                QPainter painter(&canvas);
                                icon.paint(&painter, QRect(QPoint(0, 0), logical), Qt::AlignCenter,
                                           QIcon::Normal, QIcon::Off);
                            }
                            if (color.isValid()) {
                                QImage image = canvas.toImage();
                                OrbPainting::colorizeImage(image, color);
                                canvas = QPixmap::fromImage(image);
                            }
                            return canvas;
                        });
}
