#include "document/flatpicture.h"

#include <QImage>
#include <QRectF>
#include <algorithm>
#include <memory>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"

namespace {

// What a render hands the writer: the pixels on a transparent premultiplied pixmap, without the
// file's resolution, text, colour space or pixel ratio, which the writers would store. An opaque
// 32-bit picture already has those pixels.
QImage flatPictureAsRendered(const QImage &picture)
{
    const bool asDrawn = picture.format() == QImage::Format_RGB32 ||
                         picture.format() == QImage::Format_ARGB32_Premultiplied;
    auto owned = std::make_unique<QImage>(
            asDrawn ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QImage *pixels = owned.get();
    if (pixels->isNull())
        return QImage();
    // The same pixels under a bare header, not a copy of them; the header keeps them alive.
    return QImage(
            pixels->constBits(), pixels->width(), pixels->height(), pixels->bytesPerLine(),
            pixels->format(), [](void *shared) { delete static_cast<QImage *>(shared); },
            owned.release());
}

} // namespace

namespace FlatPicture {

QImage of(const Document &document)
{
    const RenderEngine *scene = document.renderEngine();
    // The render puts the enhancement preview in the picture's place, shown or not.
    const bool bare =
            scene && document.tool() != Enums::Tool::ImageEnhancement && !isCovered(*scene);
    return bare ? flatPictureAsRendered(rootPicture(&document))
                : document.renderToPixmap(QRectF()).toImage();
}

bool isCovered(const RenderEngine &scene)
{
    const GraphicsItem *root = scene.rootItem();
    const GraphicsObject *object = root ? root->object() : nullptr;
    const QImage picture = itemPicture(root);
    if (picture.isNull() || !root->isVisible() || root->rect() != QRectF(picture.rect()) ||
        !root->sceneTransform().isIdentity() || root->effectiveOpacity() < 1.0 ||
        object->opacity() < 1.0 || root->graphicsEffect())
        return true;
    const QGraphicsItem *pen = scene.penLayer();
    const QGraphicsItem *frame = scene.frameLayer();
    const QList<QGraphicsItem *> items = scene.items();
    return std::any_of(items.cbegin(), items.cend(), [&](const QGraphicsItem *item) {
        if (item == root || !item->isVisible())
            return false;
        // These two stay shown with nothing to draw.
        if (item == pen)
            return !scene.penLayer()->strokes().isEmpty();
        if (item == frame)
            return scene.frameLayer()->hasFrame();
        return true;
    });
}

} // namespace FlatPicture
