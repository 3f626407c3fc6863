// Helpers for canvas tests: a loaded picture, item rendering and mouse input on a view.
#pragma once

#include <QEvent>
#include <QImage>
#include <QPointF>

class GraphicsObject;
class QGraphicsItem;
class QGraphicsView;

namespace CanvasTest {

// A root object as a freshly opened picture carries it.
GraphicsObject *rootObject(const QImage &picture);

// A picture of one colour.
QImage filledImage(const QSize &size, const QColor &colour,
                   QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// The item painted on its own at its local origin, scaled by zoom, on a transparent image.
QImage renderItem(QGraphicsItem *item, const QSize &size, double zoom = 1.0);

// One mouse event on the view's viewport at a scene position.
void sendMouse(QGraphicsView *view, QEvent::Type type, const QPointF &scenePos,
               Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Press, move and release with the left button.
void dragLeft(QGraphicsView *view, const QPointF &from, const QPointF &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace CanvasTest
