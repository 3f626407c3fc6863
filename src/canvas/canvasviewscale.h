// Handles and hit areas keep a fixed size in view pixels at every zoom; these helpers turn view
// pixels into scene units through the canvas view that shows an item.
#pragma once

#include <QPointF>
#include <QTransform>

class QGraphicsItem;
class QGraphicsView;

namespace CanvasViewScale {

// The canvas view of the editor scene the item stands in, else the first view of its scene;
// null when the item is in no scene or the scene is not shown.
QGraphicsView *view(const QGraphicsItem *item);

// That view's transform; the identity without a view.
QTransform viewTransform(const QGraphicsItem *item);

// A size or point in view pixels mapped through the inverse of the view's transform.
QPointF toScene(const QGraphicsItem *item, const QPointF &pixels);

} // namespace CanvasViewScale
