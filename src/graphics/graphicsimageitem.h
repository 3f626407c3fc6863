// An added picture: clipped to a shape, with an outline inside the shape's edge and an optional
// drop shadow.
#pragma once

#include <QImage>
#include <QPainterPath>

#include "graphics/graphicsitem.h"
#include "graphics/keptpart.h"

class ShadowObject;
class ShownPart;

class GraphicsImageItem : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsImageItem(GraphicsObject *object, QObject *parent);

    // With false the shadow still draws but no longer enlarges the bounding rectangle, so the
    // crop frame fits the picture.
    void setShadowEnabled(bool inBounds);

    void setRect(const QRectF &rect) override;
    GraphicsItem *clone() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    // Shape and outline for the current size; the clipped picture follows at the next paint.
    void rebuildCache();
    // The picture clipped to its shape, at the resolution the painter shows it, kept at least
    // over the shown part; null when nothing shows.
    const KeptPart *cachedPicture(const ShownPart &shown);
    // The picture halved as often as the shown size allows, so a large picture is not
    // resampled in full at every step of a resize.
    QImage reducedPicture(const QSize &shownSize);

    QImage m_image;
    ShadowObject *m_shadow = nullptr;
    bool m_shadowInBounds = true;
    QPainterPath m_outlinePath;
    QPainterPath m_clipPath;
    KeptPart m_cache;
    // The shown size whose pixels the cache holds.
    QSize m_cacheShownSize;
    // What the shape was built for; moves keep the size and reuse it.
    QSizeF m_cacheSize;
    bool m_cacheDirty = true;
    QImage m_reduced;
    int m_reducedHalvings = -1;
};
