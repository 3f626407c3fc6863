#include "canvas/rotatepreview.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"

RotatePreview::RotatePreview(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

QImage RotatePreview::applyToImage() const
{
    const GraphicsObject *object = item() ? item()->object() : nullptr;
    return object ? qvariant_cast<QImage>(object->value(PropertyKey::Image)) : QImage();
}

QRectF RotatePreview::boundingRect() const
{
    return QRectF();
}

void RotatePreview::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
