/*
 * Keeps the current item's picture and a straightening angle, and derives two rects from them in
 * item coordinates. These rects are recomputed whenever the angle, the item's rect or the item's
 * picture changes. A change of the item's transformation matrix is read back as an angle, so the
 * preview follows turns made elsewhere. Painting and applyToImage both draw the picture through
 * pictureTransform: painting draws onto the canvas under the shade, and applyToImage draws into a
 * new image of the item's size.
 */
#include "canvas/rotatepreview.h"

#include <QDebug>
#include <QPainter>
#include <cmath>

#include "canvas/previewshade.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"

namespace {

// Converts radians to degrees, as 180 divided by pi.
constexpr double rotatePreviewDegreesPerRadian = 57.29577951308232;

QRectF rotatePreviewCentred(const QSizeF &size, const QRectF &on)
{
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(on.center());
    return rect;
}

} // namespace

RotatePreview::RotatePreview(int id, QObject *parent)
    : AbstractControl(id, parent)
{
    setAcceptHoverEvents(true);
}

// For a 100 x 50 rect at 30 degrees, cos is 0.866 and sin is 0.5, giving 111.6 x 93.3. At 120
// degrees the fold gives 60 degrees, whose sine and cosine have the same sizes as those of 120, so
// the box is 93.3 x 111.6.
QRectF RotatePreview::rotatedBounds(const QSize &size, double angle)
{
    double r = angle * M_PI / 180.0;
    // Folded into [0, pi/2], where sine and cosine are not negative.
    if (std::fmod(std::floor(r / M_PI_2), 2.0) != 0)
        r = M_PI - r;
    // Brings the angle into [0, pi), negative angles included.
    r = std::fmod(std::fmod(r, M_PI) + M_PI, M_PI);
    const double c = std::abs(std::cos(r));
    const double s = std::abs(std::sin(r));
    return QRectF(0, 0, size.width() * c + size.height() * s, size.width() * s + size.height() * c);
}

void RotatePreview::setItem(GraphicsItem *newItem)
{
    GraphicsItem *previous = item();
    // The previous item's signals, and those of its object, are cut so its changes no longer move
    // this preview.
    if (previous && previous != newItem) {
        disconnect(previous, nullptr, this, nullptr);
        if (previous->object())
            disconnect(previous->object(), nullptr, this, nullptr);
    }
    AbstractControl::setItem(newItem);
    if (!newItem)
        return;
    // The picture comes from the object's Image property; an item without an object gives a null
    // picture.
    m_image = newItem->object()
                      ? qvariant_cast<QImage>(newItem->object()->value(PropertyKey::Image))
                      : QImage();
    // The kept angle is applied to the new item, so switching items keeps the same straightening.
    setAngle(m_angle);
    connect(newItem, &GraphicsItem::changedRect, this, &RotatePreview::onItemRectChanged,
            Qt::UniqueConnection);
    if (newItem->object())
        connect(newItem->object(), &DocObject::valueChanged, this, &RotatePreview::onValueChanged,
                Qt::UniqueConnection);
}

void RotatePreview::onItemRectChanged()
{
    setAngle(m_angle);
}

void RotatePreview::onValueChanged(QLatin1String property, const QVariant &newValue)
{
    if (property == PropertyKey::MatrixTransformation) {
        const GraphicsObject *object = item() ? item()->object() : nullptr;
        const QTransform t =
                object ? qvariant_cast<QTransform>(object->value(PropertyKey::MatrixTransformation))
                       : QTransform();
        // The matrix's angle is atan2 of its m12 and m11 entries; for a 90-degree turn m12 is 1
        // and m11 is 0, which gives 90.
        setAngle(std::atan2(t.m12(), t.m11()) * rotatePreviewDegreesPerRadian);
    } else if (property == PropertyKey::Image) {
        // A new picture changes the rects, and so the bounding rect.
        prepareGeometryChange();
        m_image = qvariant_cast<QImage>(newValue);
        setAngle(m_angle);
    }
}

void RotatePreview::setAngle(double angle)
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    if (!std::isfinite(angle)) {
        qWarning() << "RotatePreview::setAngle: ignored angle" << angle;
        return;
    }
    prepareGeometryChange();
    m_angle = angle;
    QRectF crop = rotatedBounds(m_image.size(), angle);
    // Of the item's proportions: for a picture of the item's own size, the smallest such rect
    // whose turn still covers the whole item. An item without a height has no proportions.
    const QSizeF size = current->size();
    // For a 200 x 100 item k is 2, so the crop's width becomes twice its height; for a 100 x 200
    // item k is 0.5, so the height becomes twice the width. A zero height makes k endless or not a
    // number, and the crop keeps the picture's turned box.
    const double k = size.width() / size.height();
    if (std::isfinite(k) && k > 0) {
        if (k > 1)
            crop.setWidth(k * crop.height());
        else
            crop.setHeight(crop.width() / k);
    }
    m_cropRect = rotatePreviewCentred(crop.size(), current->rect());
    // The crop rect is rounded to whole units before its own turned box is taken; that box,
    // centred on the item, bounds the painting.
    const QRect whole = m_cropRect.toRect();
    m_boundsRect = rotatePreviewCentred(rotatedBounds(whole.size(), angle).size(), current->rect());
    update();
}

double RotatePreview::angle() const
{
    return m_angle;
}

QRectF RotatePreview::cropRect() const
{
    return m_cropRect;
}

QRectF RotatePreview::boundsRect() const
{
    return m_boundsRect;
}

QTransform RotatePreview::previewTransform() const
{
    const QPointF centre = m_cropRect.center();
    // Moves the crop centre to the origin, turns, and moves it back, so the turn is about the crop
    // rect's centre, which is also the item's centre.
    return QTransform()
            .translate(centre.x(), centre.y())
            .rotate(m_angle)
            .translate(-centre.x(), -centre.y());
}

QTransform RotatePreview::pictureTransform() const
{
    // The scale maps the picture's pixels onto the crop rect, putting its top-left pixel on the
    // crop's top-left; the turn is applied after.
    return QTransform::fromTranslate(m_cropRect.left(), m_cropRect.top())
                   .scale(m_cropRect.width() / m_image.width(),
                          m_cropRect.height() / m_image.height()) *
           previewTransform();
}

QImage RotatePreview::applyToImage() const
{
    const QSize size = item() ? item()->size().toSize() : QSize();
    // Without an item size or a picture there is nothing to straighten, so a null image is
    // returned.
    if (size.isEmpty() || m_image.isNull())
        return QImage();
    QImage straightened(size, m_image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
    // A failed allocation gives a null image, which is returned as is.
    if (straightened.isNull())
        return straightened;
    straightened.fill(Qt::transparent);
    QPainter painter(&straightened);
    // The turned crop rect covers the whole item, so without antialiasing every pixel is drawn,
    // and smooth sampling clamps to the picture's own edge rather than blending in transparency.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode writes the picture's pixels, alpha included, in place of the transparent fill
    // instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setTransform(pictureTransform());
    painter.drawImage(QPointF(0, 0), m_image);
    return straightened;
}

QRectF RotatePreview::boundingRect() const
{
    // One unit of margin surrounds the turned box.
    return item() ? m_boundsRect.adjusted(-1, -1, 1, 1) : QRectF();
}

void RotatePreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    const QTransform turn = previewTransform();
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), current->size()));
    path.addPolygon(turn.map(QPolygonF(m_cropRect)));
    // The turned picture is drawn first so the shade lies over it.
    if (!m_image.isNull()) {
        painter->save();
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->setTransform(pictureTransform(), true);
        drawScaledImage(painter, m_image.rect(), m_image);
        painter->restore();
    }
    paintPreviewShade(painter, path);
}
