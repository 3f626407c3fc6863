/*
 * Builds one QSvgRenderer per widget state, shared through shared_ptr. The base renderer comes
 * from the path itself (an empty suffix). Each variant state uses its suffixed file when that file
 * yields a usable renderer, and otherwise the renderer already stored for its fallback state.
 * pixmap renders the vector picture straight at the device size through cachedPixmap. With a tint,
 * it renders into an image at the tint's alpha as opacity and then colorizes that image.
 */
#include "painting/orbsvgicon.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <exception>

#include "painting/orbiconvariants.h"

OrbSvgIcon::OrbSvgIcon(const QString &path)
{
    const std::shared_ptr<QSvgRenderer> base = createSvgRenderer(path, "");
    // With no base the map stays empty, so isValid reports false.
    if (!base)
        return;
    m_renderers.insert(OrbPainting::Normal, base);
    // The SVG's declared default size serves as the 1x size.
    setSize1x(base->defaultSize());
    setName(path);
    for (const OrbIconVariants::Variant &variant : OrbIconVariants::variants) {
        std::shared_ptr<QSvgRenderer> renderer = createSvgRenderer(path, variant.svgSuffix);
        // A fallback not yet inserted yields an empty pointer, and pixmap warns for that state.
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
    // A missing variant is normal and returns empty without a warning; only a thrown exception
    // warns.
    if (!QFile::exists(variant))
        return {};
    try {
        auto renderer = std::make_shared<QSvgRenderer>(variant);
        // A picture of no size (or a declared size no icon can have) cannot be drawn.
        const QSize size = renderer->defaultSize();
        // The product is taken in qint64. For example, 20000 x 20000 is 400,000,000, which is
        // compared against the limit without overflowing int.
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
    // The tint's alpha is drawn as opacity, so it sets renders apart.
    const QString alpha =
            color.isValid() ? QString::number(color.alpha()) : QStringLiteral("original");
    // The lambda ignores the logical size: the renderer scales the picture directly to device
    // pixels.
    return cachedPixmap("OrbSvgIcon", devicePixelRatio, size, color, state, alpha,
                        [&](const QSize &, const QSize &device) {
                            const std::shared_ptr<QSvgRenderer> renderer = m_renderers.value(state);
                            if (!renderer) {
                                qWarning() << "Can't find svgRenderer for:" << name()
                                           << ", WidgetState" << int(state);
                                return QPixmap();
                            }
                            if (color.isValid()) {
                                // Tinting needs a QImage that colorizeImage can change in place.
                                // The painter is scoped to end before that call.
                                QImage image(device, QImage::Format_ARGB32_Premultiplied);
                                image.fill(Qt::transparent);
                                {
                                    QPainter painter(&image);
                                    // The tint's alpha becomes opacity; for example, alpha 128
                                    // gives about 0.502.
                                    painter.setOpacity(color.alphaF());
                                    renderer->render(&painter,
                                                     QRectF(QPointF(0, 0), QSizeF(device)));
                                }
                                OrbPainting::colorizeImage(image, color);
                                return QPixmap::fromImage(image);
                            }
                            // Without a tint, the picture is drawn directly into a transparent
                            // pixmap of the device size.
                            QPixmap result(device);
                            result.fill(Qt::transparent);
                            QPainter painter(&result);
                            renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
                            return result;
                        });
}
