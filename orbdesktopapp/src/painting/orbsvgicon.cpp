#include "painting/orbsvgicon.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QStringBuilder>
#include <QSvgRenderer>
#include <exception>

#include "painting/orbiconsprovider.h"
#include "painting/orbiconvariants.h"
#include "painting/orbpixmapcache.h"

OrbSvgIcon::OrbSvgIcon(const QString &path)
{
    const std::shared_ptr<QSvgRenderer> base = createSvgRenderer(path, "");
    if (!base)
        return;
    m_renderers.insert(OrbPainting::Normal, base);
    setSize1x(base->defaultSize());
    setName(path);
    for (const OrbIconVariants::Variant &variant : OrbIconVariants::variants) {
        std::shared_ptr<QSvgRenderer> renderer = createSvgRenderer(path, variant.svgSuffix);
        m_renderers.insert(variant.state,
                           renderer ? renderer : m_renderers.value(variant.fallback));
    }
}

OrbSvgIcon::~OrbSvgIcon() = default;

bool OrbSvgIcon::isValid() const
{
    return !m_renderers.isEmpty();
}

std::shared_ptr<QSvgRenderer> OrbSvgIcon::createSvgRenderer(const QString &path, const char *suffix)
{
    const QString variant = OrbIconVariants::variantPath(path, suffix);
    if (!QFile::exists(variant))
        return {};
    try {
        auto renderer = std::make_shared<QSvgRenderer>(variant);
        // A picture of no size (or a declared size no icon can have) cannot be drawn.
        const QSize size = renderer->defaultSize();
        if (!renderer->isValid() || size.isEmpty() ||
            qint64(size.width()) * size.height() > OrbIcon::maxDevicePixels)
            return {};
        return renderer;
    } catch (const std::exception &) {
        qWarning() << "Can't init svgRenderer for file:" << variant;
        return {};
    }
}

QPixmap OrbSvgIcon::pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           OrbPainting::WidgetState state) const
{
    if (!isValid()) {
        qCritical() << "Pixmap requested for invalid OrbSvgIcon: path:" << name();
        return QPixmap();
    }
    const QSize device = deviceSize(logicalSize(size), devicePixelRatio);
    if (!device.isValid()) {
        qWarning() << "Invalid size requested for OrbSvgIcon:" << name() << "m_size1x:" << size1x()
                   << "resize1x:" << size << "pixelRatio:" << devicePixelRatio;
        return QPixmap();
    }

    OrbIconsProvider *provider = iconsProvider();
    OrbPixmapCache *cache = provider ? provider->pixmapCache() : nullptr;
    QString key;
    if (!name().isEmpty()) {
        const QChar dash(QLatin1Char('-'));
        key = QLatin1String("OrbIcon-") % name() % dash % colorKey(color) % dash %
              (color.isValid() ? QString::number(color.alpha()) : QStringLiteral("original")) %
              dash % ratioKey(devicePixelRatio) % dash % QString::number(device.width()) % dash %
              QString::number(device.height()) % dash % QString::number(int(state)) %
              QLatin1Char(')');
        QPixmap cached;
        if (cache && cache->find(key, &cached))
            return cached;
    }

    const std::shared_ptr<QSvgRenderer> renderer = m_renderers.value(state);
    if (!renderer) {
        qWarning() << "Can't find svgRenderer for:" << name() << ", WidgetState" << int(state);
        return QPixmap();
    }

    QPixmap result;
    if (color.isValid()) {
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setOpacity(color.alphaF());
            renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
        }
        OrbPainting::colorizeImage(image, color);
        result = QPixmap::fromImage(image);
    } else {
        result = QPixmap(device);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    result.setDevicePixelRatio(devicePixelRatio);

    if (!key.isEmpty() && cache && !result.isNull() && cachesRenders())
        cache->insert(key, result);
    return result;
}
