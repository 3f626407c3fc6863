#include "graphics/graphicslayer.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"

GraphicsLayer::GraphicsLayer(const QString &name, QObject *parent)
    : GraphicsItem(new GraphicsObject(GraphicsObject::Layer, name), parent)
{
    // Layers are never drawn by a tool; the canvas tells them from items by this.
    object()->setValue(PropertyKey::DrawingType,
                       QVariant::fromValue(Enums::DrawingType::NonDrawing));
}
