#include "graphics/graphicslayer.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"

namespace {

// Panels store the frame kind in a property before any layer reads it back by name.
void graphicsLayerRegisterTypes()
{
    qRegisterMetaType<GraphicsLayer::FrameType>("GraphicsLayer::FrameType");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(graphicsLayerRegisterTypes)

GraphicsLayer::GraphicsLayer(const QString &name, QObject *parent)
    : GraphicsItem(new GraphicsObject(GraphicsObject::Layer, name), parent)
{
    // Layers are never drawn by a tool; the canvas tells them from items by this.
    object()->setValue(PropertyKey::DrawingType,
                       QVariant::fromValue(Enums::DrawingType::NonDrawing));
}
