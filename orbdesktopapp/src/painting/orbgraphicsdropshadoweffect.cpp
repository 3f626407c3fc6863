/*
 * Draws the widget with a blurred, coloured copy of its shape behind it, moved by the offset and
 * faded with the inherited opacity and slide. draw takes the source pixmap padded to
 * boundingRectFor, builds the shadow in shadowImage and composites both. Shadows are cached in the
 * UI hub's shadow cache only for widgets that paint opaquely, keyed by size, ratio and all shadow
 * settings.
 */
#include "painting/orbgraphicsdropshadoweffect.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "orbui.h"
#include "painting/orbpainting.h"
#include "painting/orbpixmapcache.h"

namespace {
// A shadow whose padded picture would exceed this many device pixels is left out: blurring it
// would take seconds and hundreds of megabytes for every paint.
constexpr double maxShadowDevicePixels = 2048.0 * 2048.0;
} // namespace

OrbGraphicsDropShadowEffect::OrbGraphicsDropShadowEffect(QWidget *widget)
    : OrbGraphicsOpacityEffect(widget)
{
    // Passing false to setAutoDisable enables the effect, so the shadow shows even at opacity 1.
    setAutoDisable(false);
}

OrbGraphicsDropShadowEffect::~OrbGraphicsDropShadowEffect() = default;

QPointF OrbGraphicsDropShadowEffect::offset() const
{
    return m_offset;
}

double OrbGraphicsDropShadowEffect::xOffset() const
{
    return m_offset.x();
}

double OrbGraphicsDropShadowEffect::yOffset() const
{
    return m_offset.y();
}

double OrbGraphicsDropShadowEffect::blurRadius() const
{
    return m_blurRadius;
}

QColor OrbGraphicsDropShadowEffect::color() const
{
    return m_color;
}

void OrbGraphicsDropShadowEffect::setOffset(const QPointF &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    // The offset moves the shadow's rect, so the effect's bounding rect has to be recomputed.
    updateBoundingRect();
    emit offsetChanged(offset);
}

void OrbGraphicsDropShadowEffect::setXOffset(double x)
{
    setOffset(QPointF(x, m_offset.y()));
}

void OrbGraphicsDropShadowEffect::setYOffset(double y)
{
    setOffset(QPointF(m_offset.x(), y));
}

void OrbGraphicsDropShadowEffect::setBlurRadius(double radius)
{
    // A NaN would poison the bounding rect, and a negative radius would shrink the shadow.
    if (!(radius > 0.0))
        radius = 0.0;
    if (qFuzzyCompare(1.0 + radius, 1.0 + m_blurRadius))
        return;
    m_blurRadius = radius;
    updateBoundingRect();
    emit blurRadiusChanged(radius);
}

void OrbGraphicsDropShadowEffect::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // Colour does not change the bounding rect, so a repaint is enough.
    update();
    emit colorChanged(color);
}

QRectF OrbGraphicsDropShadowEffect::boundingRectFor(const QRectF &rect) const
{
    // For a 100 x 50 rect at (0,0), offset (8,8) and radius 1, grow is 2, the shadow spans (6,6)
    // to (110,60), and the union is (0,0,110,60).
    const double grow = 2.0 * m_blurRadius;
    const QRectF shadow = rect.translated(m_offset).adjusted(-grow, -grow, grow, grow);
    return rect.united(shadow);
}

void OrbGraphicsDropShadowEffect::draw(QPainter *painter)
{
    // Without blur or offset there is no visible shadow, and the plain opacity drawing is used.
    if (m_blurRadius <= 0.0 && m_offset.isNull()) {
        OrbGraphicsOpacityEffect::draw(painter);
        return;
    }
    const QRectF padded = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The comparison is negated so a NaN or infinite area also falls back to the plain drawing.
    // The 110 x 60 example at ratio 2 needs 26,400 device pixels, well within the limit.
    if (!(padded.width() * padded.height() * ratio * ratio <= maxShadowDevicePixels)) {
        OrbGraphicsOpacityEffect::draw(painter);
        return;
    }
    QPoint offset;
    // The padding gives the shifted and blurred shadow room inside the same pixmap size.
    const QPixmap source = currentSourcePixmap(&offset, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    const QImage shadow = shadowImage(source);
    const QPointF position = QPointF(offset) + slideOffset();

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setWorldTransform(QTransform());
    // At full opacity shadow and source go straight onto the painter; otherwise they are first
    // merged into one pixmap, so the fade applies once to the result and the shadow does not show
    // through the widget.
    if (qFuzzyCompare(opacity(), 1.0)) {
        if (!shadow.isNull())
            painter->drawImage(position, shadow);
        painter->drawPixmap(position, source);
    } else {
        QPixmap composed(source.size());
        composed.setDevicePixelRatio(source.devicePixelRatioF());
        composed.fill(Qt::transparent);
        {
            QPainter composer(&composed);
            if (!shadow.isNull())
                composer.drawImage(QPointF(0, 0), shadow);
            composer.drawPixmap(QPointF(0, 0), source);
        }
        painter->setOpacity(opacity());
        painter->drawPixmap(position, composed);
    }
    painter->restore();
}

QImage OrbGraphicsDropShadowEffect::shadowImage(const QPixmap &source) const
{
    if (source.isNull())
        return QImage();

    // Only widgets with WA_OpaquePaintEvent use the cache, as the key leaves out the pixels
    // themselves.
    QWidget *owner = widget();
    OrbUi *ui = OrbUi::instance();
    OrbPixmapCache *cache = owner && ui && owner->testAttribute(Qt::WA_OpaquePaintEvent)
                                    ? ui->shadowCache()
                                    : nullptr;
    const double ratio = source.devicePixelRatioF();
    QString key;
    if (cache) {
        // The image is already coloured, so the colour is part of what it depends on.
        key = QStringLiteral("ShadowEffect-%1-%2-%3-%4-%5-%6-%7")
                      .arg(source.width())
                      .arg(source.height())
                      .arg(ratio)
                      .arg(m_blurRadius)
                      .arg(m_offset.x())
                      .arg(m_offset.y())
                      .arg(m_color.rgba());
        QPixmap cached;
        if (cache->find(key, &cached))
            return cached.toImage();
    }

    QImage drawn(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull())
        return QImage();
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Source mode copies the widget's pixels into the transparent image as they are, shifted
        // by the shadow offset.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(m_offset, source);
    }

    QImage blurred(source.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(ratio);
    blurred.fill(0);
    {
        QPainter painter(&blurred);
        // The radius is doubled and taken to device pixels, matching the 2 * radius growth in
        // boundingRectFor.
        OrbPainting::blurImage(&painter, drawn, ratio * 2.0 * m_blurRadius, false, true);
    }
    {
        QPainter painter(&blurred);
        // SourceIn keeps only the blurred alpha and replaces every colour with m_color, so the
        // widget's own colours never reach the shadow.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(blurred.size()) / ratio), m_color);
    }

    if (cache)
        cache->insert(key, QPixmap::fromImage(blurred));
    return blurred;
}
