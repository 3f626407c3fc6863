/*
 * Finds the view that shows an item. It asks the render engine for its own view first and falls
 * back to the scene's list of views. Sizes given in view pixels are mapped into scene units
 * through the inverse of that view's transform.
 */
#include "canvas/canvasviewscale.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"

namespace CanvasViewScale {

QGraphicsView *view(const QGraphicsItem *item)
{
    QGraphicsScene *scene = item ? item->scene() : nullptr;
    if (!scene)
        return nullptr;
    // The canvas view is asked through its scene, never created here.
    if (auto *engine = qobject_cast<RenderEngine *>(scene)) {
        if (engine->view())
            return engine->view();
    }
    const QList<QGraphicsView *> views = scene->views();
    // Any other scene, or an engine without a view, falls back to its first attached view.
    return views.isEmpty() ? nullptr : views.constFirst();
}

QTransform viewTransform(const QGraphicsItem *item)
{
    const QGraphicsView *shown = view(item);
    return shown ? shown->transform() : QTransform();
}

QPointF toScene(const QGraphicsItem *item, const QPointF &pixels)
{
    // For example, at 200% zoom 14 pixels become 7 scene units; without a view the identity leaves
    // pixels equal to units.
    return viewTransform(item).inverted().map(pixels);
}

} // namespace CanvasViewScale
