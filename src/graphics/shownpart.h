// What a painter shows of an item, in pixels at the resolution it shows it (never finer than the
// item's own units): what a paint may allocate for the item, however large the item and the zoom.
#pragma once

#include <QRect>
#include <QSizeF>
#include <QTransform>

class QPaintDevice;
class QPainter;

class ShownPart
{
public:
    ShownPart(const QPainter *painter, const QSizeF &itemSize);

    // The whole item at the shown resolution, at least a pixel each way.
    QSize shownSize() const { return m_shownSize; }
    // The part to draw, in shown pixels: the whole item while it holds no more pixels than the
    // painter's device, so a pan reuses it; otherwise only what the device can reach. Empty when
    // nothing shows.
    QRect pixels() const { return m_pixels; }
    // From item coordinates to shown pixels.
    QTransform toShown() const { return m_toShown; }
    // The part in item coordinates.
    QRectF itemRect() const;
    // The most of the item a device shows at the painter's scale and turn, wherever it pans, in
    // shown pixels: what the part comes to while the device pans over the item.
    QSize reach(const QPaintDevice *device) const;

    // The painter's device in the logical pixels its world transform ends in, or more: a widget
    // counts logical pixels, an image its own, and at a fractional pixel ratio one more on every
    // side holds the device pixels that straddle the edges.
    static QRect deviceReach(const QPainter *painter);

private:
    QSize m_shownSize;
    QRect m_pixels;
    QTransform m_toShown;
    // From the painter's logical pixels to item coordinates.
    QTransform m_toItem;
};
