/*
 * Draws a frame inside the root item's rect, its kind and look taken from this layer's own object
 * properties: preset tile textures, a solid colour band, or the root picture blurred and darkened
 * along the band. applyProperty turns each property into clamped members and drops the cached
 * frame; paint then asks frameImage, which rebuilds the frame only after such a drop or a size
 * change, while the side-strip preset paints straight onto the painter. Blur and shadow images are
 * cached apart and marked stale on change, so they are made on the next paint that needs them.
 */
#include "graphics/graphicsframelayer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include "core/services.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsrootitem.h"
#include "graphics/openglcontext.h"
#include "graphics/shadow.h"

namespace {

// The base name of the empty preset.
QString frameLayerNoPreset()
{
    // Chosen presets are compared by base name too, so the empty preset is recognised whatever
    // folder or suffix its path has.
    return QFileInfo(notFramePath()).baseName();
}
// This preset lays its own two kinds of strip instead of four mitred bands.
const QLatin1String frameLayerSideStripPreset("frame_6");
// The panel's ranges; beyond them blur and shadow would only cost time and memory.
constexpr int frameLayerMaxBlur = 100;
constexpr int frameLayerMaxShadowRadius = 100;

// A tile the preset lacks loads as a null image, which every caller treats as absent.
QImage frameLayerTile(const QString &preset, const char *name)
{
    return QImage(QStringLiteral(":/frames/%1/%2.png").arg(preset, QLatin1String(name)));
}

// Returns a null image without an effect engine or a picture; callers then keep the unblurred
// image.
QImage frameLayerBlur(const QImage &image, float strength)
{
    const Services *services = Services::instance();
    OpenGLContext *engine = services ? services->openGLContext() : nullptr;
    if (!engine || image.isNull())
        return QImage();
    return engine->blur(image, strength);
}

// The tile scaled to the band width, as long as 40 band widths at most. A band never needs more
// than the picture's longer side, so a texture that would be longer (it would never repeat) is
// made only that long: a wide band on a large picture would otherwise ask for gigabytes.
QImage frameLayerWallTexture(const QImage &wall, int band, int longestSide)
{
    if (wall.isNull() || band <= 0)
        return QImage();
    // For example a 50x400 tile with band 20 is fitted into 22x800 keeping its aspect, giving
    // 22x176, which is scaled whole when 176 does not exceed the longer side.
    const QSize fitted = wall.size().scaled(QSize(band + 2, 40 * band), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return QImage();
    if (fitted.height() <= longestSide)
        return wall.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Otherwise only the top rows that cover longestSide are scaled: with a factor of 2 and a
    // longer side of 1000, 501 source rows become a 1002-pixel-long texture.
    const double factor = double(fitted.height()) / wall.height();
    const int rows = qMin(wall.height(), qCeil(longestSide / factor) + 1);
    return wall.copy(0, 0, wall.width(), rows)
            .scaled(QSize(fitted.width(), qMax(1, qRound(rows * factor))), Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation);
}

QImage frameLayerTransparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A size too large to allocate gives a null image, returned unfilled for the caller to check.
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

} // namespace

QString notFramePath()
{
    return QStringLiteral(":/frames/not_frame.svg");
}

GraphicsFrameLayer::GraphicsFrameLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Frame layer"), parent)
{
    // Hidden until the properties ask for a frame; visibility is then set only by setHasFrame and
    // setHeldBack.
    hide();
}

void GraphicsFrameLayer::setRootItem(GraphicsRootItem *rootItem)
{
    if (!rootItem)
        return;
    prepareGeometryChange();
    // Both old connections go before the new root is taken, so the old root's changes no longer
    // reach this layer.
    disconnect(m_rootObjectConnection);
    disconnect(m_rootRectConnection);
    m_rootItem = rootItem;
    followPicture();
    // A new root starts without a frame until the frame kind is applied again.
    m_frameType = NoFrame;
    setHasFrame(false);
    if (GraphicsObject *rootObject = rootItem->object()) {
        m_rootObjectConnection =
                connect(rootObject, &DocObject::valueChanged, this, [this](QLatin1String property) {
                    // Only a new picture matters here; any other root property is ignored.
                    if (property != PropertyKey::Image)
                        return;
                    prepareGeometryChange();
                    followPicture();
                    update();
                });
    }
    // A crop or resize changes the frame size, so the cached frame is dropped; shadowImage remakes
    // the shadow itself once the size differs.
    m_rootRectConnection = connect(rootItem, &GraphicsItem::changedRect, this, [this] {
        prepareGeometryChange();
        invalidateFrame();
        update();
    });
}

bool GraphicsFrameLayer::hasFrame() const
{
    return m_hasFrame;
}

void GraphicsFrameLayer::setHeldBack(bool heldBack)
{
    m_heldBack = heldBack;
    // Both setters recompute the same condition, so the order of the two calls does not matter.
    setVisible(m_hasFrame && !m_heldBack);
}

void GraphicsFrameLayer::setHasFrame(bool hasFrame)
{
    m_hasFrame = hasFrame;
    setVisible(m_hasFrame && !m_heldBack);
}

void GraphicsFrameLayer::followPicture()
{
    m_picture = m_rootItem ? m_rootItem->image() : QImage();
    // The unblurred picture stands in until blurredPicture runs; reapplying Blur below marks the
    // blur stale again.
    m_blurred = m_picture;
    m_blurStale = false;
    m_shadowStale = true;
    invalidateFrame();
    // Blur and shadow are made from the picture. The other settings do not depend on it, and
    // setting the frame kind and preset again, in whatever order, could hide a shown frame.
    for (const QLatin1String key : {PropertyKey::Blur, PropertyKey::Shadow}) {
        // Only stored properties are reapplied; the shadow size depends on the picture's longer
        // side, which may just have changed.
        if (object()->contains(key))
            applyProperty(key, object()->value(key));
    }
}

QRectF GraphicsFrameLayer::boundingRect() const
{
    // One pixel past the rect on each side, the same area paint draws the frame into.
    return m_rootItem ? m_rootItem->rect().adjusted(-1, -1, 1, 1) : QRectF();
}

QPainterPath GraphicsFrameLayer::shape() const
{
    QPainterPath outline;
    outline.addRect(boundingRect());
    QPainterPathStroker stroker;
    // A 2-pixel stroke, so the ring reaches one pixel either side of the bounding rect's outline.
    stroker.setWidth(2);
    return stroker.createStroke(outline).simplified();
}

void GraphicsFrameLayer::onValueChanged(QLatin1String property, const QVariant &newValue,
                                        const QVariant &oldValue)
{
    prepareGeometryChange();
    applyProperty(property, newValue);
    GraphicsLayer::onValueChanged(property, newValue, oldValue);
}

void GraphicsFrameLayer::applyProperty(QLatin1String property, const QVariant &value)
{
    if (property == PropertyKey::FrameType) {
        // Read as a number: a cast to the enumeration would already be undefined for 7.
        bool isNumber = false;
        const int type = value.toInt(&isNumber);
        // A non-number or a value outside NoFrame to ImageFrame becomes NoFrame, which hides the
        // frame.
        m_frameType = isNumber && type >= NoFrame && type <= ImageFrame ? type : NoFrame;
        // Only the preset kind cares whether a preset is chosen.
        setHasFrame(m_frameType != NoFrame &&
                    (m_frameType != PresetFrame || m_preset != frameLayerNoPreset()));
    } else if (property == PropertyKey::FramePreset) {
        // Folder and suffix are dropped; the name selects the tile folder in frameLayerTile.
        m_preset = QFileInfo(value.toString()).baseName();
        loadTiles();
        // Choosing the empty preset hides the frame whatever the kind.
        setHasFrame(m_preset != frameLayerNoPreset() && m_frameType != NoFrame);
    } else if (property == PropertyKey::Size) {
        // A negative size becomes 0, for which paint draws nothing.
        m_size = qMax(0, value.toInt());
    } else if (property == PropertyKey::RoundedCorners) {
        // Stored as a third of the property; innerPath turns it into a radius of that many percent
        // of half the shorter side, so 30 gives 10 and, on a 400-pixel shorter side, a radius of
        // 20.
        m_corners = qMax(0, value.toInt() / 3);
    } else if (property == PropertyKey::OutlineColor) {
        m_colour = qvariant_cast<QColor>(value);
    } else if (property == PropertyKey::Blur) {
        m_blurStrength = qBound(0, value.toInt(), frameLayerMaxBlur);
        m_blurStale = true;
    } else if (property == PropertyKey::Shadow) {
        const Shadow::Data shadow = Shadow::fromVariant(value);
        const int radius = qBound(0, shadow.blurRadius, frameLayerMaxShadowRadius);
        const int longSide = qMax(m_picture.width(), m_picture.height());
        // The shadow scales with the picture: a 1200-pixel longer side and radius 29 give 1200 *
        // 30 / 300 = 120 pixels; a disabled shadow gives 0, which drawShadow skips.
        m_shadowSize = shadow.enabled ? int(double(longSide) * (radius + 1) / 300) : 0;
        m_shadowOpacity = qBound(0.0, shadow.opacity, 1.0);
    } else {
        return;
    }
    // These three change the shadow's size or shape; blur, colour and preset do not.
    if (property == PropertyKey::Shadow || property == PropertyKey::Size ||
        property == PropertyKey::RoundedCorners)
        m_shadowStale = true;
    // Every handled property drops the cached frame; an unhandled one returned above without
    // touching it.
    invalidateFrame();
}

void GraphicsFrameLayer::loadTiles()
{
    // The side texture band goes back to 0, which no positive band matches, so
    // paintSideStripPreset rebuilds it from the new tiles.
    m_tiles = Tiles();
    m_sideTexture = QImage();
    m_sideTextureBand = 0;
    if (m_preset.isEmpty())
        return;
    // Rectangular strips win when a preset has both kinds of wall.
    m_tiles.wall = frameLayerTile(m_preset, "wall_2");
    // Mitred only when wall_2 is missing, in which case wall_1 is loaded instead.
    m_tiles.mitred = m_tiles.wall.isNull();
    if (m_tiles.mitred)
        m_tiles.wall = frameLayerTile(m_preset, "wall_1");
    m_tiles.corner = frameLayerTile(m_preset, "corner");
    // Only the side-strip preset uses the brush and left-right wall tiles.
    if (m_preset == frameLayerSideStripPreset) {
        m_tiles.brush = frameLayerTile(m_preset, "brush");
        m_tiles.sideWall = frameLayerTile(m_preset, "wall_lr");
    }
}

void GraphicsFrameLayer::invalidateFrame()
{
    m_frameValid = false;
    // The image is freed too, so a large frame is not held in memory until the next paint.
    m_frame = QImage();
}

void GraphicsFrameLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                               QWidget *widget)
{
    GraphicsLayer::paint(painter, option, widget);
    // The base layer has painted already; without a root or with a zero size nothing more is
    // drawn.
    if (!m_rootItem || m_size <= 0)
        return;
    const QRectF rect = m_rootItem->rect();
    const QSize size = rect.size().toSize();
    if (size.isEmpty())
        return;
    // The side-strip preset paints straight onto the painter without a cached image; other presets
    // and the colour and picture kinds go through frameImage, and any other kind draws nothing.
    if (m_frameType == PresetFrame) {
        if (m_preset.isEmpty())
            return;
        if (m_preset == frameLayerSideStripPreset) {
            // Capped at half the shorter side: size 50 on a 60x80 picture gives a band of 30.
            paintSideStripPreset(painter, rect,
                                 qMin(m_size, qMin(size.width(), size.height()) / 2));
            return;
        }
    } else if (m_frameType != ColorFrame && m_frameType != ImageFrame) {
        return;
    }
    drawScaledImage(painter, rect.adjusted(-1, -1, 1, 1), frameImage(size));
}

const QImage &GraphicsFrameLayer::frameImage(const QSize &size)
{
    // Rebuilt only after a change: repaints draw the same image, whose scaled copy is cached.
    if (m_frameValid && m_frame.size() == size)
        return m_frame;
    // For example size 300 on a 400x500 picture gives a preset band of 200, while colour and
    // picture bands keep 300.
    const int shorterSide = qMin(size.width(), size.height());
    switch (m_frameType) {
    case PresetFrame:
        // Bands wider than half the picture would cross each other.
        m_frame = presetFrame(size, qMin(m_size, shorterSide / 2));
        break;
    case ColorFrame:
        m_frame = colourFrame(size, qMin(m_size, shorterSide));
        break;
    case ImageFrame:
        m_frame = pictureFrame(size, qMin(m_size, shorterSide));
        break;
    default:
        m_frame = QImage();
        break;
    }
    // A failed build also counts as valid, but a null frame's size never matches, so the next
    // paint tries again.
    m_frameValid = true;
    return m_frame;
}

QImage GraphicsFrameLayer::presetFrame(const QSize &size, int band) const
{
    QImage frame = frameLayerTransparentImage(size);
    if (frame.isNull() || band <= 0)
        return frame;
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&frame);
    painter.setPen(Qt::NoPen);
    const QPointF corners[] = {{0, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}};

    const QImage wall = frameLayerWallTexture(m_tiles.wall, band, qMax(w, h));
    if (!wall.isNull()) {
        painter.setBrush(QBrush(wall));
        // Mitred strips are trapezoids inset by the band at both ends; plain strips are full
        // rectangles that overlap at the corners.
        const double inset = m_tiles.mitred ? band : 0;
        // One band along the left, top, right and bottom edge in turn; the texture runs along it.
        for (int i = 0; i < 4; ++i) {
            // After rotating by 90 * i about each corner, the strip runs along the next edge
            // clockwise: even i down a height, odd i along a width.
            const double length = i % 2 ? w : h;
            painter.save();
            painter.translate(corners[i]);
            painter.rotate(90 * i);
            painter.drawPolygon(QPolygonF(
                    {{0, 0}, {double(band), inset}, {double(band), length - inset}, {0, length}}));
            painter.restore();
        }
    }
    if (!m_tiles.corner.isNull()) {
        for (int i = 0; i < 4; ++i) {
            painter.save();
            painter.translate(corners[i]);
            painter.rotate(90 * i);
            // Each corner tile covers twice the band on both axes, rotated to its corner and drawn
            // over the strip ends.
            drawScaledImage(&painter, QRect(0, 0, 2 * band, 2 * band), m_tiles.corner);
            painter.restore();
        }
    }
    return frame;
}

QImage GraphicsFrameLayer::colourFrame(const QSize &size, int band)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return frame;
    // The whole image takes the colour, the shadow is drawn on it, and clearing the inside to
    // transparent then leaves only the band.
    frame.fill(m_colour);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow is the blurred and offset inside shape, so after the clear only the part that
    // spills onto the band stays visible.
    drawShadow(&painter, size, band);
    // The default pen clears the inner edge's outline as well.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawPath(innerPath(size, band));
    return frame;
}

QImage GraphicsFrameLayer::pictureFrame(const QSize &size, int band)
{
    // Without a picture the frame stays null and nothing is drawn.
    QImage frame = blurredPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return frame;
    if (frame.size() != size)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The band darkened: the whole rect with the inside cut out.
    QPainterPath darkened;
    darkened.addRect(QRectF(QPointF(0, 0), size));
    // The default odd-even fill makes the added inner path a hole in the rect.
    darkened.addPath(innerPath(size, band));
    painter.setBrush(QColor(0, 0, 0, 128));
    painter.drawPath(darkened);
    drawShadow(&painter, size, band);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawPath(innerPath(size, band));
    return frame;
}

QPainterPath GraphicsFrameLayer::innerPath(const QSize &size, int band) const
{
    // Each side is inset by half the band, so a side shows band / 2: band 40 on a 400x300 picture
    // gives the inner rect 20,20 360x260.
    const QRectF inner(band / 2.0, band / 2.0, size.width() - band, size.height() - band);
    QPainterPath path;
    // A band as wide as the picture leaves no inside, not even the outline of one.
    if (inner.isEmpty())
        return path;
    // For example m_corners 10 on a 300-pixel shorter side gives a radius of 15.
    const double radius = double(m_corners) * qMin(size.width(), size.height()) / 200;
    path.addRoundedRect(inner, radius, radius);
    return path;
}

void GraphicsFrameLayer::drawShadow(QPainter *painter, const QSize &frameSize, int band)
{
    if (m_shadowSize == 0)
        return;
    const QImage &shadow = shadowImage(frameSize, band);
    if (shadow.isNull())
        return;
    // The offset follows the picture: a 1920x1080 picture moves the shadow 8 pixels right and 8
    // down.
    painter->drawImage(QPointF(m_picture.width() / 240.0, m_picture.height() / 135.0), shadow);
}

const QImage &GraphicsFrameLayer::shadowImage(const QSize &frameSize, int band)
{
    // Cached per frame size; changes to shadow, size or corners set m_shadowStale.
    if (!m_shadowStale && m_shadowMadeFor == frameSize)
        return m_shadow;
    m_shadowStale = false;
    m_shadowMadeFor = frameSize;
    // Larger than the frame by 2 plus the shadow size so the blur can spread past the drawn path.
    QImage shape(frameSize.width() + 2 + m_shadowSize, frameSize.height() + 2 + m_shadowSize,
                 QImage::Format_ARGB32_Premultiplied);
    if (shape.isNull()) {
        m_shadow = QImage();
        return m_shadow;
    }
    shape.setDevicePixelRatio(m_picture.devicePixelRatio());
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        QColor black(Qt::black);
        black.setAlphaF(m_shadowOpacity);
        painter.setBrush(black);
        painter.drawPath(innerPath(frameSize, band));
    }
    // The blur strength is half the shadow size, so a 120-pixel shadow is blurred at 60.
    const QImage blurred = frameLayerBlur(shape, float(m_shadowSize * 0.5));
    // Without the effect engine the shadow stays sharp rather than vanishing.
    m_shadow = blurred.isNull() ? shape : blurred;
    return m_shadow;
}

const QImage &GraphicsFrameLayer::blurredPicture()
{
    // Rebuilt only after Blur was applied; until then m_blurred is the plain picture from
    // followPicture.
    if (!m_blurStale)
        return m_blurred;
    m_blurStale = false;
    m_blurred = m_picture;
    // m_blurStrength stays -1 until a Blur property arrives; once applied it is clamped to 0 to
    // 100, and 0 still goes through the engine.
    if (m_blurStrength >= 0 && !m_picture.isNull()) {
        const QImage blurred = frameLayerBlur(
                m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), m_blurStrength);
        // A failed pass keeps the frame showing the picture itself.
        if (!blurred.isNull())
            m_blurred = blurred;
    }
    return m_blurred;
}

void GraphicsFrameLayer::paintSideStripPreset(QPainter *painter, const QRectF &rect, int band)
{
    if (band <= 0)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    if (!m_tiles.brush.isNull()) {
        QPainterPath ground;
        ground.addRect(rect);
        // The ground covers the rect minus a rounded inside inset by the band on the left and
        // right and by a quarter band at top and bottom; the odd-even fill makes the hole.
        ground.addRoundedRect(QRectF(rect.x() + band, rect.y() + band / 4.0,
                                     rect.width() - 2 * band, rect.height() - band / 2.0),
                              band / 4.0, band / 4.0);
        painter->setBrush(QBrush(m_tiles.brush));
        painter->drawPath(ground);
    }
    // Rebuilt only when the band or the rect height changes, since frameLayerWallTexture scales
    // and may crop the tile.
    if (m_sideTextureBand != band || m_sideTextureLength != int(rect.height())) {
        m_sideTexture = frameLayerWallTexture(m_tiles.sideWall, band, int(rect.height()));
        m_sideTextureBand = band;
        m_sideTextureLength = int(rect.height());
    }
    const QImage &side = m_sideTexture;
    if (!side.isNull()) {
        painter->setBrush(QBrush(side));
        painter->drawRect(QRectF(rect.x(), rect.y(), band, rect.height()));
        // The origin moves so the right strip starts side.width() - 1 from the right edge, and the
        // brush, anchored at that origin, starts its texture at the strip's first column.
        painter->translate(rect.x() + rect.width() - (side.width() - 1), rect.y());
        painter->drawRect(QRectF(0, 0, band, rect.height()));
    }
    painter->restore();
}
