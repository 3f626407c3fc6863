// The drop shadow of an item larger than the device, kept over what the device shows of it: a
// repaint that shows nothing new blurs nothing and a pan blurs only what comes into view; any
// other change of the view makes it anew.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>

#include "graphics/keptpart.h"

class QPainter;

class KeptShadow
{
public:
    // What the shadow is made of, in device pixels.
    struct Look
    {
        QPointF offset;
        qreal radius = 0;
        QColor color;
    };
    // Paints the item through a painter set up as the one it is shown with.
    using PaintItem = std::function<void(QPainter *painter)>;

    // Draws the shadow of the item whose bounding rectangle is `itemRect` onto a painter that
    // shows the item; `padded` is that rectangle on the device grown by the shadow.
    void draw(QPainter *painter, const QRectF &itemRect, const QRect &padded, const Look &look,
              const PaintItem &paintItem);
    void clear();
    // Device pixels of shadow blurred since the shadow was made.
    qint64 blurredPixels() const { return m_part.filledPixels(); }

    // The shadow of one source: its alpha moved by the offset, blurred and coloured.
    static QImage blurred(const QImage &source, const Look &look);

private:
    // Whether the shadow kept is the item's at this transform; `moved` tells how many whole
    // device pixels the view has panned since the shadow was started.
    bool fits(const QTransform &world, qreal opacity, const QRectF &itemRect, QPoint *moved) const;

    // In device pixels of the view it was started in. No margin: each strip is blurred with a
    // margin of its own that the blur reads, so blurring ahead would make some frames of a pan
    // far slower than the others.
    KeptPart m_part{0};
    // What it was made for: the world transform's scale and turn, its translation when the
    // shadow was started, the painter's opacity and the item's bounding rectangle.
    QTransform m_linear;
    QPointF m_origin;
    qreal m_opacity = 0;
    QRectF m_itemRect;
};
