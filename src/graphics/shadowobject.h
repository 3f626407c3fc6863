// The drop shadow of an image, sticker or text item. Only the shadow comes from a pixmap; the
// item itself is painted over it as vectors, so it stays sharp. Offset and blur are in item
// pixels; the shadow is made at the resolution it is shown at.
#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>

#include "graphics/shadow.h"

class ShadowObject : public QGraphicsDropShadowEffect
{
public:
    // Installs itself as the item's graphics effect; the item owns it from then on.
    explicit ShadowObject(QGraphicsItem *item);

    void apply(const Shadow::Data &data);
    Shadow::Data data() const;

protected:
    void draw(QPainter *painter) override;

private:
    // The item as the device shows it, padded for its shadow; an item larger than the device only
    // as far as its shadow can reach into the device, margin device pixels around it.
    QPixmap shownSource(QPainter *painter, int margin, QPoint *position);
    // The item itself and its children, sharp, over the shadow.
    void paintItem(QPainter *painter);
    // The blurred shadow of one source pixmap, kept until the item, the view's scale or the
    // shadow changes.
    const QImage &shadowFor(const QPixmap &source, const QPointF &offset, qreal radius);

    QGraphicsItem *m_item;
    Shadow::Data m_data;
    qint64 m_cachedSourceKey = 0;
    QPointF m_cachedOffset;
    qreal m_cachedRadius = 0;
    QImage m_cachedShadow;
};
