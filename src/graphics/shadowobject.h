// The drop shadow of an image, sticker or text item. Only the shadow comes from a pixmap; the
// item itself is painted over it as vectors, so it stays sharp.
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
    // The blurred shadow of one source pixmap, kept until the item or the shadow changes.
    const QImage &shadowFor(const QPixmap &source);

    QGraphicsItem *m_item;
    Shadow::Data m_data;
    qint64 m_cachedSourceKey = 0;
    QImage m_cachedShadow;
};
