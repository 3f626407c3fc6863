// An added picture: clipped to a shape, with an outline inside the shape's edge and an optional
// drop shadow.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPixmap>

#include "graphics/graphicsitem.h"

class ShadowObject;

class GraphicsImageItem : public GraphicsItem
{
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
    void rebuildCache();

    QImage m_image;
    ShadowObject *m_shadow = nullptr;
    bool m_shadowInBounds = true;
    QPainterPath m_outlinePath;
    QPixmap m_cache;
    // What the cache was built for; moves keep the size and reuse it.
    QSizeF m_cacheSize;
    bool m_cacheDirty = true;
};
