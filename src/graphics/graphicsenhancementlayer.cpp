#include "graphics/graphicsenhancementlayer.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"

GraphicsEnhancementLayer::GraphicsEnhancementLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Enhancement layer"), parent)
{}

void GraphicsEnhancementLayer::setRootItem(GraphicsItem *rootItem)
{
    m_rootItem = rootItem;
}

QImage GraphicsEnhancementLayer::image() const
{
    return m_rootItem ? qvariant_cast<QImage>(m_rootItem->object()->value(PropertyKey::Image))
                      : QImage();
}
