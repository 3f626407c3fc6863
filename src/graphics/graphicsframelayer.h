// Placeholder until the photo-frame layer lands: only what the scene calls.
#pragma once

#include <QPointer>

#include "graphics/graphicslayer.h"

class GraphicsRootItem;

class GraphicsFrameLayer : public GraphicsLayer
{
public:
    explicit GraphicsFrameLayer(QObject *parent);

    void setRootItem(GraphicsRootItem *rootItem);

    QRectF boundingRect() const override;

private:
    // Guarded: the scene deletes the old root before it hands over the new one.
    QPointer<GraphicsRootItem> m_rootItem;
};
