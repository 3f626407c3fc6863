/*
 * Draws a sticker from the SVG file named by the object's source path. The constructor loads the
 * renderer once and gives the item the fixed default size. paint renders the SVG through the pixel
 * cache into the bounding rectangle, and a change of the shadow property goes to the shadow
 * effect. Without an object the renderer stays unloaded, so paint draws nothing.
 */
#include "graphics/graphicsiconitem.h"

#include <QPainter>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitemclone.h"
#include "graphics/shadowobject.h"
#include "graphics/shownpart.h"

GraphicsIconItem::GraphicsIconItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::StickerDrawing));
    if (!object)
        return;
    // The shadow exists only when there is an object, which is why onValueChanged checks m_shadow
    // before using it.
    m_shadow = new ShadowObject(this);
    // A copy made by Alt+drag must keep the shadow of its original.
    m_shadow->apply(Shadow::fromVariant(object->value(PropertyKey::Shadow)));
    m_sourcePath = object->value(PropertyKey::SourcePath).toString();
    m_renderer.load(m_sourcePath);
    // The item starts at the fixed default, not at the picture's own size: a 48×48 SVG still gets
    // a 122×122 item.
    setRect(QRectF(QPointF(0, 0), defaultSize()));
}

QSize GraphicsIconItem::defaultSize(const QString &svgPath)
{
    const QSvgRenderer renderer(svgPath);
    const QSize size = renderer.isValid() ? renderer.defaultSize() : QSize();
    // An unreadable file yields QSize(), which is empty, so it falls back to 122×122 as well.
    return size.isEmpty() ? defaultSize() : size;
}

QSize GraphicsIconItem::defaultSize()
{
    return QSize(122, 122);
}

GraphicsItem *GraphicsIconItem::clone()
{
    return cloneGraphicsItem<GraphicsIconItem>(*this);
}

void GraphicsIconItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    // A renderer that never loaded (no object, bad file) returns here, before object() is
    // dereferenced.
    if (!m_renderer.isValid())
        return;
    setZValue(object()->zIndex());
    painter->save();
    painter->setOpacity(object()->opacity());
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // render scales the SVG to the whole bounding rectangle, so the picture stretches with the
    // item.
    m_pixels.draw(painter, ShownPart(painter, size()), widget,
                  [this](QPainter *svgPainter) { m_renderer.render(svgPainter, boundingRect()); });
    painter->restore();
}

void GraphicsIconItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                      const QVariant &)
{
    if (property == PropertyKey::Shadow && m_shadow)
        m_shadow->apply(Shadow::fromVariant(newValue));
    // Every property change repaints, not only the shadow.
    update();
}
