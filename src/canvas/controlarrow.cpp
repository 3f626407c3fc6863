/*
 * Edits an arrow item through two dot handles placed at the middle of the left and right edges of
 * its rect, turned with the item's rotation about its position. A handle press stores both handle
 * positions. Each move places the dragged handle and rebuilds the arrow's rect from the two
 * points. The release pushes one undo step carrying the positions from the press. The item's
 * changedRect signal puts the handles back whenever the arrow changes by other means.
 */
#include "canvas/controlarrow.h"

#include <QSignalBlocker>

#include "canvas/canvasviewscale.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "document/graphicsobject.h"
#include "document/undohistory.h"
#include "graphics/graphicsarrowitem.h"

namespace {

constexpr int controlArrowFreePoint = 8;

} // namespace

ControlArrow::ControlArrow(int id, QObject *parent)
    : AbstractControl(id, parent)
    , m_startHandle(new DotItemHandle(this, nullptr))
    , m_endHandle(new DotItemHandle(this, nullptr))
{
    setAcceptHoverEvents(true);
    setHandlesChildEvents(false);
    // Both handles share the same slots; onHandleMoved tells them apart by signalOwner.
    for (DotItemHandle *handle : {m_startHandle, m_endHandle}) {
        handle->setIndex(controlArrowFreePoint);
        QObject::connect(handle, &DotItemHandle::pressEvent, this, &ControlArrow::onHandlePressed);
        QObject::connect(handle, &DotItemHandle::moveEvent, this, &ControlArrow::onHandleMoved);
        QObject::connect(handle, &DotItemHandle::releaseEvent, this,
                         &ControlArrow::onHandleReleased);
    }
}

void ControlArrow::setItem(GraphicsItem *newItem)
{
    GraphicsItem *current = item();
    if (newItem != current) {
        // The previous item is disconnected so its changedRect no longer moves these handles.
        if (current)
            QObject::disconnect(current, nullptr, this, nullptr);
        hide();
    }
    // A non-arrow item becomes null here, so the control stays hidden with no item.
    auto *arrow = qobject_cast<GraphicsArrowItem *>(newItem);
    AbstractControl::setItem(arrow);
    if (!arrow)
        return;
    show();
    const auto *scene = qobject_cast<RenderEngine *>(arrow->scene());
    // The handles are enabled only when the render engine allows resizing this drawing type; any
    // other scene gives false.
    const bool resizable = scene && scene->itemModification(int(drawingTypeOf(arrow)))
                                            .testFlag(Enums::ItemModification::ItemIsResizable);
    m_startHandle->setHandleEnabled(resizable);
    m_endHandle->setHandleEnabled(resizable);
    updateHandles();
    // UniqueConnection keeps a second setItem with the same arrow from connecting twice.
    QObject::connect(arrow, &GraphicsItem::changedRect, this, &ControlArrow::updateHandles,
                     Qt::UniqueConnection);
}

void ControlArrow::updateHandles()
{
    const GraphicsItem *arrow = item();
    if (!arrow)
        return;
    const QRectF rect = arrow->transformedRect();
    const QPointF position = arrow->pos();
    // Rotation about the item's position. For example, with rect (0, 0, 100, 20), pos (0, 0) and
    // rotation 90, the start handle goes to (-10, 0) and the end handle to (-10, 100).
    const QTransform turn = QTransform()
                                    .translate(position.x(), position.y())
                                    .rotate(arrow->rotation())
                                    .translate(-position.x(), -position.y());
    const double middle = rect.top() + rect.height() / 2;
    m_startHandle->setPos(turn.map(QPointF(rect.left(), middle)));
    m_endHandle->setPos(turn.map(QPointF(rect.left() + rect.width(), middle)));
}

DotItemHandle *ControlArrow::startHandle() const
{
    return m_startHandle;
}

DotItemHandle *ControlArrow::endHandle() const
{
    return m_endHandle;
}

void ControlArrow::onHandlePressed()
{
    // Both positions at the press are kept as the "before" state of the undo step.
    if (item())
        m_pointsAtPress = {m_startHandle->pos(), m_endHandle->pos()};
}

void ControlArrow::onHandleMoved(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers,
                                 const QPointF &pos)
{
    GraphicsItem *arrow = item();
    if (!arrow)
        return;
    // An unknown owner moves neither handle but still rebuilds the rect from the current handles.
    if (signalOwner == m_startHandle)
        m_startHandle->setPos(pos);
    else if (signalOwner == m_endHandle)
        m_endHandle->setPos(pos);
    // The arrow's own changedRect would put the handles back under the pointer.
    const QSignalBlocker blocker(arrow);
    arrow->setRectFromPoints(m_startHandle->pos(), m_endHandle->pos(), modifiers);
}

void ControlArrow::onHandleReleased()
{
    GraphicsItem *arrow = item();
    UndoHistory *history = undoHistory();
    // One undo step per drag, holding the press-time points; nothing is pushed without an item or
    // a history.
    if (arrow && history)
        history->pushChangeArrow(arrow, m_pointsAtPress);
}

QPainterPath ControlArrow::sceneShape() const
{
    // The handle's size in view pixels, turned into scene units. For example, a 10-pixel handle at
    // 50% zoom spans 20 units and gets a radius of 10.
    const QSizeF pixels = m_startHandle->rect().size();
    const QPointF size = CanvasViewScale::toScene(this, QPointF(pixels.width(), pixels.height()));
    QPainterPath path;
    for (const DotItemHandle *handle : {m_startHandle, m_endHandle})
        path.addEllipse(handle->scenePos(), size.x() / 2, size.y() / 2);
    return path;
}

QRectF ControlArrow::boundingRect() const
{
    // The control draws nothing of its own; its hit area is the two handle circles from
    // sceneShape.
    return QRectF(0, 0, 0, 0);
}

void ControlArrow::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
