// The drop shadow of an image, sticker or text item. Only the shadow comes from a pixmap; the
// item itself is painted over it as vectors, so it stays sharp. Offset and blur are in item
// pixels; the shadow is made at the resolution it is shown at.
#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>

#include "graphics/keptshadow.h"
#include "graphics/shadow.h"

class ShadowObject : public QGraphicsDropShadowEffect
{
public:
    // Installs itself as the item's graphics effect; the item owns it from then on.
    explicit ShadowObject(QGraphicsItem *item);

    void apply(const Shadow::Data &data);
    Shadow::Data data() const;
    // The item's look changed: the shadow is made anew at the next draw. Qt tells of an update
    // of the item only once it processes the scene's changes; an item that knows tells at once.
    void itemChanged();
    // Device pixels of shadow blurred so far: a repaint that shows nothing new adds none.
    qint64 blurredPixels() const;

protected:
    void draw(QPainter *painter) override;
    // Qt tells of every update of the item, its children included.
    void sourceChanged(ChangeFlags flags) override;

private:
    // The widget of the scene's view when the painter paints it, as the view does at every
    // frame; null for a render into a picture (saving, copying, a colour sample).
    QWidget *viewPaintedOn(const QPainter *painter) const;
    // The item itself and its children, sharp, over the shadow; `view` as Qt hands it to their
    // paint.
    void paintItem(QPainter *painter, QWidget *view);
    // The blurred shadow of Qt's source pixmap, kept as long as Qt keeps that pixmap: while the
    // item and the view stand still.
    const QImage &shadowFor(const QPixmap &source, const KeptShadow::Look &look);

    QGraphicsItem *m_item;
    Shadow::Data m_data;
    qint64 m_cachedSourceKey = 0;
    QPointF m_cachedOffset;
    qreal m_cachedRadius = 0;
    QImage m_cachedShadow;
    qint64 m_blurredPixels = 0;
    // For an item larger than the device, whose source Qt would make whole.
    KeptShadow m_keptShadow;
};
