// An added picture: clipped to a shape, with an outline inside the shape's edge and an optional
// drop shadow.
#pragma once

#include <QImage>
#include <QPainterPath>

#include "graphics/graphicsitem.h"
#include "graphics/shownpixels.h"

class ShadowObject;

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
    // The picture halved as often as the shown size allows, so a large picture is not
    // resampled in full at every step of a resize.
    QImage reducedPicture(const QSize &shownSize);

    QImage m_image;
    ShadowObject *m_shadow = nullptr;
    bool m_shadowInBounds = true;
    QPainterPath m_outlinePath;
    QPainterPath m_clipPath;
    // The picture clipped to its shape.
    ShownPixels m_cache;
    // What the shape was built for; moves keep the size and reuse it.
    QSizeF m_cacheSize;
    bool m_cacheDirty = true;
    QImage m_reduced;
    int m_reducedHalvings = -1;
};
