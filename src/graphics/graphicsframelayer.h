// Placeholder until the photo-frame layer lands: only what the scene calls.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsRootItem;

class GraphicsFrameLayer : public GraphicsLayer
{
public:
    explicit GraphicsFrameLayer(QObject *parent);

    void setRootItem(GraphicsRootItem *rootItem);

    QRectF boundingRect() const override;

private:
    GraphicsRootItem *m_rootItem = nullptr;
};
