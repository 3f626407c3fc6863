#include "document/picturechildren.h"

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicsitem.h"

namespace {

// The turn or mirror about the origin, followed by the shift that brings the turned rect of
// that size back to the origin: how a picture's pixels move.
QTransform pictureChildrenOntoOrigin(const QTransform &linear, const QSizeF &size)
{
    const QRectF turned = linear.mapRect(QRectF(QPointF(0, 0), size));
    return linear * QTransform::fromTranslate(-turned.left(), -turned.top());
}

// The mirror of an item's own outline that stands for mirroring the item: shapes drawn
// symmetric come out as their exact mirror image; pictures and texts keep their reading
// direction and take the mirrored place and angle.
QTransform pictureChildrenOwnMirror(GraphicsItem *item, const QTransform &pictureMirror)
{
    switch (drawingTypeOf(item)) {
    case Enums::DrawingType::ArrowDrawing:
        // Along its shaft.
        return QTransform::fromScale(1, -1);
    case Enums::DrawingType::PolygonDrawing:
    case Enums::DrawingType::StarDrawing:
        // About their upright axis.
        return QTransform::fromScale(-1, 1);
    default:
        return pictureMirror;
    }
}

double pictureChildrenAngle(double degrees)
{
    if (degrees > 180)
        return degrees - 360;
    if (degrees <= -180)
        return degrees + 360;
    return degrees;
}

// Moves the item so that a point of its own lands on the target in its parent.
void pictureChildrenPlace(GraphicsItem *item, const QPointF &local, const QPointF &target)
{
    item->setPos(item->pos() + target - item->mapToParent(local));
}

QPointF pictureChildrenCentre(const QSizeF &size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

} // namespace

void PictureChildren::turn(Document *document, double degrees, const QSize &pictureBefore)
{
    carry(document, QTransform().rotate(degrees), degrees, pictureBefore);
}

void PictureChildren::mirror(Document *document, bool horizontal, bool vertical,
                             const QSize &pictureBefore)
{
    // Mirrored along both axes, the picture has made a half turn.
    carry(document, QTransform::fromScale(horizontal ? -1 : 1, vertical ? -1 : 1),
          horizontal && vertical ? 180 : 0, pictureBefore);
}

void PictureChildren::restore(Document *document) const
{
    for (const Placement &placement : m_placements) {
        GraphicsItem *item = placement.item;
        if (!item)
            continue;
        // The new canvas puts the layer back at the origin; its place follows.
        if (item == m_pen)
            m_pen->setStrokes(m_strokes, m_canvasSize);
        item->setTransform(placement.transform);
        item->setRotation(placement.rotation);
        item->setPos(placement.position);
    }
    if (RenderEngine *scene = document->renderEngine())
        scene->deselectAll();
}

void PictureChildren::carry(Document *document, const QTransform &linear, double turnDegrees,
                            const QSize &pictureBefore)
{
    m_placements.clear();
    m_pen = nullptr;
    RenderEngine *scene = document->renderEngine();
    GraphicsItem *root = scene ? scene->rootItem() : nullptr;
    if (!root)
        return;
    const QTransform pictureMap = pictureChildrenOntoOrigin(linear, pictureBefore);
    const QList<QGraphicsItem *> children = root->childItems();
    for (QGraphicsItem *child : children) {
        auto *item = dynamic_cast<GraphicsItem *>(child);
        // The blur layer is empty between its sequences and loads the picture as it finds it.
        if (!item || item == scene->blurLayer())
            continue;
        m_placements.append({item, item->transform(), item->rotation(), item->pos()});
        if (item == scene->penLayer())
            carryPen(scene->penLayer(), linear, pictureMap);
        else
            carryItem(item, linear, turnDegrees, pictureMap);
    }
    scene->deselectAll();
}

void PictureChildren::carryItem(GraphicsItem *item, const QTransform &linear, double turnDegrees,
                                const QTransform &pictureMap) const
{
    // Items turn about their own origin, before their transform, which scales them.
    const QPointF centre = pictureChildrenCentre(item->size());
    const QPointF target = pictureMap.map(item->mapToParent(centre));
    if (linear.determinant() > 0) {
        item->setTransform(linear.inverted() * item->transform() * linear);
        item->setRotation(pictureChildrenAngle(item->rotation() + turnDegrees));
    } else {
        const QTransform own = pictureChildrenOwnMirror(item, linear);
        item->setTransform(own * item->transform() * own);
        item->setRotation(pictureChildrenAngle((own == linear ? 0 : 180) - item->rotation()));
    }
    pictureChildrenPlace(item, centre, target);
}

void PictureChildren::carryPen(GraphicsPenLayer *pen, const QTransform &linear,
                               const QTransform &pictureMap)
{
    m_pen = pen;
    m_strokes = pen->strokes();
    m_canvasSize = pen->size().toSize();
    const QPointF target = pictureMap.map(pen->mapToParent(pictureChildrenCentre(m_canvasSize)));
    // In the layer's own units the strokes turn as the picture's pixels do, onto a canvas of
    // the turned shape.
    const QTransform strokeMap = pictureChildrenOntoOrigin(linear, m_canvasSize);
    QList<PenStroke> turned = m_strokes;
    for (PenStroke &stroke : turned)
        stroke.path = strokeMap.map(stroke.path);
    const QSize turnedSize = strokeMap.mapRect(QRectF(QPointF(0, 0), m_canvasSize)).size().toSize();
    pen->setTransform(linear.inverted() * pen->transform() * linear);
    pen->setStrokes(turned, turnedSize);
    pictureChildrenPlace(pen, pictureChildrenCentre(turnedSize), target);
}
