/*
 * Implements the shared machinery of icons: size and cache-key helpers, the cached render path
 * that file icons go through, the blending of state variants for animations, and painting on
 * device pixels. cachedPixmap builds a key from the name, tint, ratio, device size and state. It
 * returns a hit from the provider's pixmap cache, or else calls the subclass's render function and
 * may store the result. animatedPixmap layers the pixmaps of several states through the virtual
 * pixmap, and turns off caching for those calls while a tint is being mixed. paint and
 * paintAnimated fetch a pixmap at the painter's ratio and place it in the target rect.
 */
#include "painting/orbicon.h"

#include <QDebug>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStringBuilder>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpixmapcache.h"
#include "utils/orbgeometryutils.h"

namespace {

// Tolerance for telling fractional ratios from whole ones and a progress from its ends.
constexpr double ratioEpsilon = 1e-12;

// The qint64 product cannot overflow for clamped sides: 5000 × 5000 = 25,000,000 exceeds 4096 ×
// 4096 = 16,777,216 and is refused.
bool fitsIconLimit(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width * height <= OrbIcon::maxDevicePixels;
}

bool isPassing(double progress)
{
    // Strictly inside 0..1 by more than the epsilon, so a progress that has settled at either end
    // does not count.
    return progress > ratioEpsilon && progress < 1.0 - ratioEpsilon;
}

// Some progress is between its ends: the state colours are being mixed.
bool isAnimating(const OrbWidgetStateAnimator *animator)
{
    // A null animator counts as not animating.
    return animator &&
           (isPassing(animator->hoveredProgress()) || isPassing(animator->pressedProgress()) ||
            isPassing(animator->checkedProgress()) || isPassing(animator->disabledProgress()));
}

// Halves away from zero, as std::round does.
double snapToDevicePixel(double coordinate, double ratio)
{
    // Converts to device pixels, rounds, and converts back: at ratio 1.5, x = 3 gives 4.5, rounded
    // to 5, back to 3.333.
    return std::round(coordinate * ratio) / ratio;
}

} // namespace

OrbIcon::OrbIcon() = default;

OrbIcon::~OrbIcon() = default;

QSize OrbIcon::size1x() const
{
    return m_size1x;
}

QString OrbIcon::name() const
{
    return m_name;
}

void OrbIcon::setSize1x(const QSize &size)
{
    m_size1x = size;
}

void OrbIcon::setName(const QString &name)
{
    m_name = name;
}

QSize OrbIcon::logicalSize(const QSize &size) const
{
    return size.isValid() ? size : m_size1x;
}

QSize OrbIcon::deviceSize(const QSize &logical, double devicePixelRatio)
{
    // Written as !(ratio > 0.0) so that NaN, which compares false, is also refused.
    if (!logical.isValid() || !(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        return QSize();
    const double width = std::round(logical.width() * devicePixelRatio);
    const double height = std::round(logical.height() * devicePixelRatio);
    // Each side is clamped to 1e9 before the cast, so a huge ratio cannot overflow the conversion;
    // the clamped sides then fail the area limit. E.g. 16×16 at 1.25 gives 20×20.
    if (!fitsIconLimit(qint64(qMin(width, 1e9)), qint64(qMin(height, 1e9))))
        return QSize();
    return QSize(int(width), int(height));
}

QString OrbIcon::colorKey(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("original");
}

QString OrbIcon::ratioKey(double devicePixelRatio)
{
    // Formatting a double costs more than the rest of a cache hit, and a program sees one or two
    // ratios; icons are painted on the GUI thread only.
    static double lastRatio = 1.0;
    static QString lastText = QStringLiteral("1");
    // A one-entry memo: the text is rebuilt only when the ratio differs from the last one asked
    // for, and ratio 1 never needs formatting.
    if (devicePixelRatio != lastRatio) {
        lastRatio = devicePixelRatio;
        lastText = QString::number(devicePixelRatio, 'g', 6);
    }
    return lastText;
}

QPixmap OrbIcon::createPixmap(double devicePixelRatio, const QSize &size) const
{
    const QSize logical = logicalSize(size);
    QPixmap canvas;
    if (logical.isValid() && devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio)) {
        // Unlike deviceSize, each side is rounded up so the canvas covers the whole logical area:
        // 15 logical pixels at 1.25 give ceil(18.75) = 19.
        const double width = std::ceil(logical.width() * devicePixelRatio);
        const double height = std::ceil(logical.height() * devicePixelRatio);
        if (fitsIconLimit(qint64(qMin(width, 1e9)), qint64(qMin(height, 1e9)))) {
            canvas = QPixmap(int(width), int(height));
            // With the ratio set, painters drawing on the canvas work in logical coordinates.
            canvas.setDevicePixelRatio(devicePixelRatio);
            // A new QPixmap holds undefined contents; filling it with transparency lets the layers
            // drawn on it blend.
            canvas.fill(Qt::transparent);
        }
    }
    if (canvas.isNull())
        qWarning() << "Invalid size requested for icon" << m_name << ", size1x:" << m_size1x
                   << ", resize1x" << size << ", pixelRato" << devicePixelRatio;
    return canvas;
}

QPixmap OrbIcon::pixmap(double devicePixelRatio, const QSize &size, const QColor &,
                        OrbPainting::WidgetState) const
{
    // Reaching the base means a subclass did not override it; the caller still gets a blank canvas
    // of the right size.
    qWarning() << "OrbIcon: Invalid usage!";
    return createPixmap(devicePixelRatio, size);
}

QPixmap OrbIcon::cachedPixmap(const char *className, double devicePixelRatio, const QSize &size,
                              const QColor &color, OrbPainting::WidgetState state,
                              const QString &keyExtra, const Render &render) const
{
    // Invalid icons and sizes return null before any cache access, naming the calling class in the
    // log.
    if (!isValid()) {
        qCritical()
                << (QByteArray("Pixmap requested for invalid ") + className + ": path:").constData()
                << name();
        return QPixmap();
    }
    const QSize logical = logicalSize(size);
    const QSize device = deviceSize(logical, devicePixelRatio);
    if (!device.isValid()) {
        qWarning() << (QByteArray("Invalid size requested for ") + className + ':').constData()
                   << name() << "m_size1x:" << size1x() << "resize1x:" << size
                   << "pixelRatio:" << devicePixelRatio;
        return QPixmap();
    }

    OrbIconsProvider *provider = iconsProvider();
    OrbPixmapCache *cache = provider ? provider->pixmapCache() : nullptr;
    QString key;
    // Without a name no key is built, so the icon is rendered on every call and never cached.
    if (!name().isEmpty()) {
        const QChar dash(QLatin1Char('-'));
        const QString extra = keyExtra.isEmpty() ? QString() : dash + keyExtra;
        // E.g. name "a.svg", red tint, ratio 1.5, 24×24 device pixels:
        // "OrbIcon-a.svg-#ff0000-1.5-24-24-" followed by the state number and ")".
        key = QLatin1String("OrbIcon-") % name() % dash % colorKey(color) % extra % dash %
              ratioKey(devicePixelRatio) % dash % QString::number(device.width()) % dash %
              QString::number(device.height()) % dash % QString::number(int(state)) %
              QLatin1Char(')');
        QPixmap cached;
        if (cache && cache->find(key, &cached))
            return cached;
    }

    // render gets the logical size and the rounded device size; a null result is returned without
    // being cached.
    QPixmap result = render(logical, device);
    if (result.isNull())
        return result;
    // Set here, so every renderer's output reports the requested ratio and draws at the logical
    // size.
    result.setDevicePixelRatio(devicePixelRatio);
    // cachesRenders is false while animatedPixmap mixes a tint, so those one-off results are not
    // inserted.
    if (!key.isEmpty() && cache && cachesRenders())
        cache->insert(key, result);
    return result;
}

QPixmap OrbIcon::animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                                const OrbWidgetStateAnimator *animator) const
{
    // The layers go onto a fresh canvas; a null canvas, from a bad size, is returned at once.
    QPixmap canvas = createPixmap(devicePixelRatio, size);
    if (canvas.isNull())
        return canvas;
    const bool checked = animator && animator->isChecked();
    // Checked picks the checked family for the base, hover and press layers.
    const auto base = checked ? OrbPainting::Checked : OrbPainting::Normal;
    const auto hovered = checked ? OrbPainting::CheckedHovered : OrbPainting::Hovered;
    const auto pressed = checked ? OrbPainting::CheckedPressed : OrbPainting::Pressed;
    const bool tinted = color.isValid();

    // A tint mixed by a running animation is drawn, not kept.
    const QScopedValueRollback<bool> keepRenders(
            m_cachesRenders, m_cachesRenders && !(tinted && isAnimating(animator)));
    // keepRenders puts the previous flag back when the function returns, so caching is off only
    // for the pixmap calls below.
    QPainter painter(&canvas);
    // Without a tint, the animator's overall opacity applies to every layer; with a tint only the
    // base state is drawn, at full opacity.
    if (!tinted && animator)
        painter.setOpacity(animator->opacity());
    painter.drawPixmap(QPointF(0, 0), pixmap(devicePixelRatio, size, color, base));
    if (!tinted && animator) {
        if (animator->isPressed()) {
            // Opacities multiply: animator opacity 0.5 and pressed progress 0.6 draw the pressed
            // layer at 0.3 over the base.
            painter.setOpacity(painter.opacity() * animator->pressedProgress());
            painter.drawPixmap(QPointF(0, 0), pixmap(devicePixelRatio, size, color, pressed));
        } else if (!animator->isDisabled() &&
                   std::abs(animator->hoveredProgress()) > ratioEpsilon) {
            // The hover layer is drawn only when the icon is not pressed, not disabled, and its
            // hover progress is away from zero.
            painter.setOpacity(painter.opacity() * animator->hoveredProgress());
            painter.drawPixmap(QPointF(0, 0), pixmap(devicePixelRatio, size, color, hovered));
        }
    }
    return canvas;
}

void OrbIcon::paint(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                    const QSize &size, const QColor &color, OrbPainting::WidgetState state) const
{
    // Nothing is drawn for a null or inactive painter, or when the pixmap comes back null.
    if (!painter || !painter->isActive())
        return;
    const double ratio = painter->device()->devicePixelRatioF();
    // Asked at the device's own ratio, so the pixmap maps one to one onto device pixels.
    const QPixmap pm = pixmap(ratio, logicalSize(size), color, state);
    if (pm.isNull())
        return;
    const double pmRatio = pm.devicePixelRatioF();
    // The logical size is recovered from the pixmap itself rather than from the request: 20 device
    // pixels at 1.25 give 16.
    const QSize logical(qRound(pm.width() / pmRatio), qRound(pm.height() / pmRatio));
    QPointF topLeft = OrbUtils::alignRect(alignment, rect, logical, false).topLeft();
    // Only fractional ratios need snapping, because at whole ratios a whole logical position
    // already lies on a device pixel.
    if (std::abs(ratio - std::trunc(ratio)) > ratioEpsilon)
        topLeft = QPointF(snapToDevicePixel(topLeft.x(), ratio),
                          snapToDevicePixel(topLeft.y(), ratio));
    painter->drawPixmap(topLeft, pm);
}

void OrbIcon::paintAnimated(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                            const QSize &size, const QColor &color,
                            const OrbWidgetStateAnimator *animator) const
{
    if (!painter || !painter->isActive())
        return;
    const double ratio = painter->device()->devicePixelRatioF();
    const QPixmap pm = animatedPixmap(ratio, logicalSize(size), color, animator);
    if (pm.isNull())
        return;
    const double pmRatio = pm.devicePixelRatioF();
    const QSize logical(qRound(pm.width() / pmRatio), qRound(pm.height() / pmRatio));
    // Unlike paint, the position is not snapped to device pixels.
    painter->drawPixmap(OrbUtils::alignRect(alignment, rect, logical, false).topLeft(), pm);
}
