/*
 * Shades whatever part of the current item lies outside the kept rect m_rect. The kept rect resets
 * to the whole item each time an item is set, and setRect then moves it.
 */
#include "canvas/resizepreview.h"

#include <QPainter>

#include "canvas/previewshade.h"
#include "graphics/graphicsitem.h"

ResizePreview::ResizePreview(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

void ResizePreview::setItem(GraphicsItem *item)
{
    if (!item)
        return;
    // The bounding rect follows the item, so the scene is told before the item changes.
    prepareGeometryChange();
    AbstractControl::setItem(item);
    // The kept rect starts as the whole item, so nothing is cut off yet.
    m_rect = QRectF(QPointF(0, 0), item->size());
    update();
}

QRectF ResizePreview::rect() const
{
    return m_rect;
}

void ResizePreview::setRect(const QRectF &rect)
{
    // No geometry change is announced here, because the bounding rect depends only on the item and
    // not on this rect.
    m_rect = rect;
    update();
}

void ResizePreview::setRect(const QRect &rect)
{
    setRect(QRectF(rect));
}

QRectF ResizePreview::boundingRect() const
{
    const GraphicsItem *current = item();
    return current ? current->boundingRect() : QRectF();
}

void ResizePreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), current->size()));
    path.addRect(m_rect);
    paintPreviewShade(painter, path);
}
