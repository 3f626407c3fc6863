// Mouse input sent straight to a stroke layer, the way the scene's event filter hands it on.
#pragma once

#include <QEvent>
#include <QPointF>
#include <QVector>

class GraphicsStrokeLayer;

namespace StrokeInput {

// One press, move or release at a scene position; true when the layer took it.
bool mouse(GraphicsStrokeLayer *layer, QEvent::Type type, const QPointF &scenePos,
           Qt::MouseButton button = Qt::LeftButton);

// Press at the first point, move through the rest, release at the last.
void stroke(GraphicsStrokeLayer *layer, const QVector<QPointF> &points,
            Qt::MouseButton button = Qt::LeftButton);

} // namespace StrokeInput
