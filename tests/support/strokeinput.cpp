/*
 * Builds graphics-scene mouse events by hand and hands them straight to the layer's event handler;
 * stroke sends one press, then the moves, then one release.
 */
#include "support/strokeinput.h"

#include <QGraphicsSceneMouseEvent>

#include "graphics/graphicsstrokelayer.h"

namespace StrokeInput {

bool mouse(GraphicsStrokeLayer *layer, QEvent::Type type, const QPointF &scenePos,
           Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    // Press and release name the button that changed, and a move names none; only the release
    // leaves no buttons held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
    return layer->event(&event);
}

void stroke(GraphicsStrokeLayer *layer, const QVector<QPointF> &points, Qt::MouseButton button)
{
    mouse(layer, QEvent::GraphicsSceneMousePress, points.first(), button);
    for (int i = 1; i < points.size(); ++i)
        mouse(layer, QEvent::GraphicsSceneMouseMove, points.at(i), button);
    mouse(layer, QEvent::GraphicsSceneMouseRelease, points.last(), button);
}

} // namespace StrokeInput
