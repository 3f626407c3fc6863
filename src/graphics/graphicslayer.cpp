#include "graphics/graphicslayer.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"

GraphicsLayer::GraphicsLayer(const QString &name, QObject *parent)
    : GraphicsItem(new GraphicsObject(GraphicsObject::Layer, name), parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::NonDrawing));
}
