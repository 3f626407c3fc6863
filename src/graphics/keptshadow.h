// The drop shadow of an item larger than the device, kept over what the device shows of it: a
// repaint that shows nothing new blurs nothing and a pan blurs only what comes into view; any
// other change of the view makes it anew. It is kept for the view alone; a render into a picture
// (saving, copying, a colour sample, a preview) is drawn without touching what the view keeps.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>

#include "graphics/keptblur.h"
#include "graphics/keptpart.h"
#include "graphics/scratchimage.h"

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
    // shows the item in the view, keeping it for the view's next frames; `padded` is that
    // rectangle on the device grown by the shadow.
    void draw(QPainter *painter, const QRectF &itemRect, const QRect &padded, const Look &look,
              const PaintItem &paintItem);
    // The same for any other target: the shadow is made for this draw alone and dropped after.
    void drawOnce(QPainter *painter, const QRect &padded, const Look &look,
                  const PaintItem &paintItem);
    // Forgets the shadow; its memory serves the next one.
    void clear();
    // Forgets the shadow and frees its memory.
    void release();
    // Device pixels of shadow blurred so far.
    qint64 blurredPixels() const { return m_part.filledPixels() + m_blurredOnce; }

    // The shadow of one source: its alpha moved by the offset, blurred and coloured.
    static QImage blurred(const QImage &source, const Look &look);

private:
    // What the shadow is made from: the item painted around what is missing of it, one area of
    // that moved by the offset, and the blur's own. Kept between frames, so a frame allocates
    // none of them.
    struct Scratch
    {
        ScratchImage source;
        ScratchImage moved;
        KeptBlur blur;
    };

    // How many whole device pixels the view has panned since the shadow was started; none when
    // the shadow kept is not the item's at this transform.
    std::optional<QPoint> panSince(const QTransform &world, qreal opacity,
                                   const QRectF &itemRect) const;
    // Blurs what is missing of a part whose pixels lie `pan` away from the painter's device;
    // `origin` is the pixel of the part the item's origin falls in.
    static KeptPart::Fill shadowFill(Scratch *scratch, const QPainter *painter,
                                     const QPoint &origin, const QPoint &pan, const Look &look,
                                     const PaintItem &paintItem);

    // In device pixels of the view it was started in. No margin: each strip is blurred with a
    // margin of its own that the blur reads, so blurring ahead would make some frames of a pan
    // far slower than the others.
    KeptPart m_part{0};
    Scratch m_scratch;
    // Device pixels blurred for other targets.
    qint64 m_blurredOnce = 0;
    // What it was made for: the world transform's scale and turn, its translation when the
    // shadow was started, the painter's opacity and the item's bounding rectangle.
    QTransform m_linear;
    QPointF m_origin;
    qreal m_opacity = 0;
    QRectF m_itemRect;
};
