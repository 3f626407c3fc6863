/*
 * Builds and applies widget masks. A painter path is drawn into a one-bit bitmap at the device
 * pixel ratio and turned into a region in device pixels. That region is then scaled back to
 * logical pixels before QWidget::setMask. Null widgets are logged and ignored; a bad ratio, size
 * or factor gives an empty region.
 */
#include "utils/orbwindowmaskutils.h"

#include <QBitmap>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

#include "painting/orbpaintcontext.h"

namespace {

// Scaled coordinates are held to what a widget can measure, so that no factor overflows int.
int boundedCoordinate(double value)
{
    return int(qBound<double>(-QWIDGETSIZE_MAX, value, QWIDGETSIZE_MAX));
}

} // namespace

void OrbUtils::setMask(QWidget *widget, const QRegion &region)
{
    if (!widget) {
        qWarning("Trying to set mask to null target, ignore");
        return;
    }
    // The region is in device pixels and dividing by the ratio gives logical ones: at 2.0, (3, 5,
    // 7x9) becomes (1, 2, 4x5).
    widget->setMask(scaledRegion(region, 1.0 / widget->devicePixelRatioF()));
}

void OrbUtils::setMask(QWidget *widget, const QSize &size, const QPoint &offset,
                       const QPainterPath &path, double penWidth, bool inverted,
                       bool excludeOutline)
{
    if (!widget) {
        qWarning("Trying to set mask to null target, ignore");
        return;
    }
    setMask(widget, regionFromPath(widget->devicePixelRatioF(), size, offset, path, penWidth,
                                   inverted, excludeOutline));
}

void OrbUtils::clearMask(QWidget *widget)
{
    if (!widget) {
        qWarning("Trying to set mast to null target, ignore");
        return;
    }
    // An empty region removes the widget's mask.
    widget->setMask(QRegion());
}

QRegion OrbUtils::regionFromPath(double dpr, const QSize &size, const QPoint &offset,
                                 const QPainterPath &path, double penWidth, bool inverted,
                                 bool excludeOutline)
{
    if (!std::isfinite(dpr) || dpr <= 0.0 || size.isEmpty())
        return QRegion();
    const double width = size.width() * dpr;
    const double height = size.height() * dpr;
    if (width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX)
        return QRegion();

    // The bitmap has device pixels, and its ratio lets painting use logical coordinates.
    QBitmap bitmap(qRound(width), qRound(height));
    bitmap.setDevicePixelRatio(dpr);
    // Black pixels become the region, so the fill leaves the background outside the mask normally
    // and inside it when inverted.
    bitmap.fill(inverted ? Qt::black : Qt::white);
    {
        OrbPaintContext context(&bitmap);
        const double scale = context.scale();
        QPainter *painter = context.painter();
        // A white pen cuts the outline out of a black fill, and a black pen adds it.
        QPen pen(excludeOutline ? Qt::white : Qt::black);
        // The width snaps to whole units of the context's scale: 1.3 at scale 1.5 rounds 1.95 to
        // 2, giving about 1.33.
        pen.setWidthF(std::round(penWidth * scale) / scale);
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(inverted ? Qt::white : Qt::black);
        painter->translate(offset);
        painter->drawPath(path);
    }
    // The context's block has ended, so painting is over before the bitmap is read.
    return QRegion(bitmap);
}

QRegion OrbUtils::scaledRegion(const QRegion &region, double factor)
{
    if (!std::isfinite(factor))
        return QRegion();
    QRegion scaled;
    for (const QRect &rect : region) {
        // Origins round down and extents round up before the pieces are united.
        scaled += QRect(boundedCoordinate(std::floor(rect.x() * factor)),
                        boundedCoordinate(std::floor(rect.y() * factor)),
                        boundedCoordinate(std::ceil(rect.width() * factor)),
                        boundedCoordinate(std::ceil(rect.height() * factor)));
    }
    return scaled;
}
