// Placeholder until the enhancement layer lands: only what the scene and the document call.
#pragma once

#include <QImage>

#include "graphics/graphicslayer.h"

class GraphicsEnhancementLayer : public GraphicsLayer
{
public:
    explicit GraphicsEnhancementLayer(QObject *parent);

    void setRootItem(GraphicsItem *rootItem);
    // Nothing is enhanced yet: the picture of the root item.
    QImage image() const;

private:
    GraphicsItem *m_rootItem = nullptr;
};
