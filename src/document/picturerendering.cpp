#include "document/picturerendering.h"

#include <optional>

#include "canvas/enhancementstandin.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/stackingorder.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicspenlayer.h"

namespace PictureRendering {

QPixmap render(RenderEngine *scene, Enums::Tool tool, bool collageShown, const QRectF &rect)
{
    WorkplaceView *view = scene ? scene->view() : nullptr;
    if (!view)
        return QPixmap();
    if (tool == Enums::Tool::CollageMaker && collageShown)
        return view->renderItemsToPixmap(scene->collageLayer()->renderedRect());
    std::optional<EnhancementStandIn> standIn;
    if (tool == Enums::Tool::ImageEnhancement && scene->enhancementLayer()) {
        standIn.emplace(*scene);
        // A preview the engine could not render is no picture to write.
        if (!standIn->isShown())
            return QPixmap();
    }
    // A rect with no width or no height renders the whole picture.
    if (rect.width() <= 0 || rect.height() <= 0)
        return view->renderImage();
    return view->renderToPixmap(rect);
}

QPixmap grabRoot(RenderEngine *scene)
{
    WorkplaceView *view = scene ? scene->view() : nullptr;
    return view ? view->renderImage() : QPixmap();
}

bool canFlatten(RenderEngine *scene, const StackingOrder *order)
{
    // Any entry in the stacking order counts; otherwise only a pen layer that is not empty does.
    if (order && order->count() > 0)
        return true;
    GraphicsPenLayer *pen = scene ? scene->penLayer() : nullptr;
    return pen && !pen->isEmpty();
}

} // namespace PictureRendering
