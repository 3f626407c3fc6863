/*
 * Builds inputs for canvas tests: root objects carrying an image, single-colour images, an item
 * painted directly into an image, and mouse events sent to a graphics view's viewport.
 */
#include "support/canvastest.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"

namespace CanvasTest {

GraphicsObject *rootObject(const QImage &picture)
{
    auto *object = new GraphicsObject(GraphicsObject::Root, QStringLiteral("picture.png"));
    object->setValue(PropertyKey::Image, picture);
    object->setValue(PropertyKey::Resolution, picture.size());
    return object;
}

QImage filledImage(const QSize &size, const QColor &colour, QImage::Format format)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

QImage renderItem(QGraphicsItem *item, const QSize &size, double zoom)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparent, so pixels the item leaves unpainted read as alpha 0 rather than
    // undefined memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Scaling first multiplies item coordinates by zoom, so a 10-unit item at zoom 2 covers 20
    // pixels; size must allow for that.
    painter.scale(zoom, zoom);
    QStyleOptionGraphicsItem option;
    // The whole bounding rectangle counts as exposed, so an item that skips unexposed parts still
    // draws completely.
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    return image;
}

void sendMouse(QGraphicsView *view, QEvent::Type type, const QPointF &scenePos,
               Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget *viewport = view->viewport();
    // The scene position goes through the view's transform to viewport pixels, and from there to
    // screen coordinates for the event's global position.
    const QPoint local = view->mapFromScene(scenePos);
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, modifiers);
    // Sent synchronously to the viewport, where a QGraphicsView receives mouse input, so its
    // effect is in place when this returns.
    QApplication::sendEvent(viewport, &event);
}

void dragLeft(QGraphicsView *view, const QPointF &from, const QPointF &to,
              Qt::KeyboardModifiers modifiers)
{
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    // A move to the midpoint first gives motion handlers two move events; button is NoButton while
    // buttons holds the left button, as for a real drag.
    sendMouse(view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

} // namespace CanvasTest
