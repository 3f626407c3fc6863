// The picture rendered flat for saving, copying, flattening and printing, as the current tool
// shows it.
#pragma once

#include <QPixmap>

#include "core/enums.h"

class QRectF;
class RenderEngine;
class StackingOrder;

namespace PictureRendering {

// Every item and layer drawn over the picture, without the editing aids; an empty rect stands
// for the whole picture. Null without a view.
QPixmap render(RenderEngine *scene, Enums::Tool tool, bool collageShown, const QRectF &rect);
QPixmap grabRoot(RenderEngine *scene);
// Something lies on the picture: an item or a pen stroke.
bool canFlatten(RenderEngine *scene, const StackingOrder *order);

} // namespace PictureRendering
