/*
 * Keeps a resize frame and a rotate frame matched to the current item and turns their drags into
 * item changes through the ResizeHandler and RotateHandler callbacks. setItem sets the aspect
 * rules and the handle access from the tool's mask. After that, syncToItem copies rect, rotation
 * and transform to both frames whenever the item reports changedRect. Each gesture records the
 * item's state at its start. The crop button lives on the view's viewport and is re-placed after
 * every change to the item or the view.
 */
#include "canvas/controlitem.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalBlocker>

#include "canvas/canvasviewscale.h"
#include "canvas/controlresize.h"
#include "canvas/controlrotate.h"
#include "canvas/renderdebug.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicstextitem.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"

namespace {

// View pixels kept between the crop button and the view's edges.
constexpr int controlItemViewMargin = 8;
// Extra view pixels between the button's bottom and the item's top-left corner.
constexpr int controlItemButtonGap = 19;

// What the current tool allows on the item; nothing outside the editor scene.
RenderEngine::Modifications controlItemModifications(const GraphicsItem *item)
{
    // No item, or a scene that is not a RenderEngine, gives an empty mask, which turns both
    // frames' handles off.
    const auto *scene = item ? qobject_cast<RenderEngine *>(item->scene()) : nullptr;
    return scene ? scene->itemModification(int(drawingTypeOf(const_cast<GraphicsItem *>(item))))
                 : RenderEngine::Modifications();
}

} // namespace

ControlItem::ControlItem(int id, QObject *parent)
    : AbstractControl(id, parent)
{
    // Children take their own mouse events, so each frame handles its drags itself.
    setHandlesChildEvents(false);
    // Both frames get this control as handler; the rotate frame sits below the resize frame.
    auto *resize = new ControlResize(this, parent);
    resize->setParentItem(this);
    auto *rotate = new ControlRotate(this, parent);
    rotate->setParentItem(this);
    rotate->setZValue(-1);
    hide();
    WorkplaceView *view = WorkplaceView::instance();
    // The button sits on the viewport in view pixels, so it is re-placed whenever the zoom, the
    // visible scene or the view size changes.
    m_cropButton = new OrbButton(Style::WT_Button_CanvasRound, QStringLiteral(":/svg/crop.svg"),
                                 view->viewport());
    m_cropButton->setCursor(Qt::ArrowCursor);
    m_cropButton->hide();
    connect(m_cropButton, &OrbButton::clicked, this, &ControlItem::crop);
    connect(view, &WorkplaceView::zoomChanged, this, &ControlItem::placeCropButton);
    connect(view, &WorkplaceView::visibleSceneChanged, this, &ControlItem::placeCropButton);
    connect(view, &WorkplaceView::resized, this, &ControlItem::placeCropButton);
    retranslate();
    setObjectName(QStringLiteral("ControlItem"));
}

// The button lives on the view, which outlives the scene's controls only sometimes.
ControlItem::~ControlItem()
{
    delete m_cropButton;
}

OrbButton *ControlItem::cropButton() const
{
    return m_cropButton;
}

void ControlItem::retranslate()
{
    if (m_cropButton)
        m_cropButton->setToolTip(QCoreApplication::translate("MainWindow_Tool_AddImage", "Crop",
                                                             "Small crop toolbar in viewer"));
}

bool ControlItem::isPicture() const
{
    return item() && drawingTypeOf(item()) == Enums::DrawingType::ImageDrawing;
}

void ControlItem::setItem(GraphicsItem *newItem)
{
    GraphicsItem *current = item();
    // Switching items hides the control and the button first, and drops only the old item's and
    // its object's connections to this control.
    if (newItem != current) {
        if (current) {
            disconnect(current, nullptr, this, nullptr);
            if (current->object())
                disconnect(current->object(), nullptr, this, nullptr);
        }
        hide();
        if (m_cropButton)
            m_cropButton->hide();
    }
    AbstractControl::setItem(newItem);
    // With no item the control stays hidden.
    if (!newItem)
        return;

    const Enums::DrawingType type = drawingTypeOf(newItem);
    const RenderEngine::Modifications mask = controlItemModifications(newItem);
    ControlResize *resize = resizeControl();
    if (type == Enums::DrawingType::ImageDrawing) {
        // Both modifiers keep the picture's proportions.
        const QRectF rect = newItem->rect();
        // e.g. a 400 x 300 picture gives 1.333 for both modifiers. A zero height gives an infinite
        // ratio, which ControlResize treats as a free drag.
        resize->setModifierAspect(Qt::ShiftModifier, rect.width() / rect.height());
        resize->setModifierAspect(Qt::ControlModifier, rect.width() / rect.height());
        if (newItem->object())
            connect(newItem->object(), &DocObject::valueChanged, this,
                    &ControlItem::onPictureChanged, Qt::UniqueConnection);
    } else {
        // Zero lets ControlResize fall back to its own rule: Shift keeps the size at press,
        // Control makes a square.
        resize->setModifierAspect(Qt::ShiftModifier, 0);
        resize->setModifierAspect(Qt::ControlModifier, 0);
    }
    // The handles follow what the current tool allows for this drawing type.
    resize->setHandlesEnabled(mask.testFlag(Enums::ItemModification::ItemIsResizable));
    rotateControl()->setHandlesEnabled(mask.testFlag(Enums::ItemModification::ItemIsRotatable));
    if (m_cropButton)
        m_cropButton->setVisible(type == Enums::DrawingType::ImageDrawing);
    // The frames are matched to the item before the changedRect connection is made;
    // UniqueConnection stops repeated calls from stacking connections.
    syncToItem();
    connect(newItem, &GraphicsItem::changedRect, this, &ControlItem::syncToItem,
            Qt::UniqueConnection);
    if (auto *text = qobject_cast<GraphicsTextItem *>(newItem))
        connect(text, &GraphicsTextItem::activateTextChanged, this,
                &ControlItem::onTextEditingChanged, Qt::UniqueConnection);
    show();
}

void ControlItem::onPictureChanged(QLatin1String property, const QVariant &newValue)
{
    if (property != PropertyKey::Image)
        return;
    const QImage picture = qvariant_cast<QImage>(newValue);
    // The ratio comes from the new image's pixels, not from the item's rect; other properties are
    // ignored.
    const double aspect = double(picture.width()) / picture.height();
    resizeControl()->setModifierAspect(Qt::ShiftModifier, aspect);
    resizeControl()->setModifierAspect(Qt::ControlModifier, aspect);
}

void ControlItem::onTextEditingChanged(bool editing)
{
    // While a text is being edited its frames are inert.
    const RenderEngine::Modifications mask = controlItemModifications(item());
    // When editing ends, the handles go back to what the tool mask allows, not simply to on.
    resizeControl()->setHandlesEnabled(mask.testFlag(Enums::ItemModification::ItemIsResizable) &&
                                       !editing);
    rotateControl()->setHandlesEnabled(mask.testFlag(Enums::ItemModification::ItemIsRotatable) &&
                                       !editing);
}

void ControlItem::setFramesEnabled(bool on)
{
    // Ignores the tool's mask, unlike setItem and onTextEditingChanged.
    resizeControl()->setHandlesEnabled(on);
    rotateControl()->setHandlesEnabled(on);
}

void ControlItem::syncToItem()
{
    GraphicsItem *current = item();
    if (!current)
        return;
    ControlResize *resize = resizeControl();
    // moveInside is true here; the rotate frame gets the rect without any clamping or ratio rules.
    resize->setResizeRect(current->rect(), true);
    resize->setFrameRotation(current->rotation());
    resize->setTransform(current->transform());
    ControlRotate *rotate = rotateControl();
    rotate->setFrameRect(current->rect());
    rotate->setFrameRotation(current->rotation());
    rotate->setTransform(current->transform());
    placeCropButton();
}

QPoint ControlItem::cropButtonPosition(const QSize &buttonSize) const
{
    const QGraphicsView *view = CanvasViewScale::view(this);
    if (!view || !item())
        return QPoint();
    // The button's size plus the gap is converted to scene units with the inverse view transform,
    // so the on-screen offset is the same at any zoom. Subtracting it puts the button's right edge
    // on the corner and its bottom 19 pixels above it.
    const QPointF offset = view->transform().inverted().map(
            QPointF(buttonSize.width() - 1, buttonSize.height() + controlItemButtonGap));
    const QPoint shown = view->mapFromScene(item()->sceneBoundingRect().topLeft() - offset);
    // Clamp into the view: e.g. a 32-pixel button in an 800-pixel-wide view keeps x between 8 and
    // 760.
    int x = std::max(controlItemViewMargin, shown.x());
    x = std::min(x, view->width() - buttonSize.width() - controlItemViewMargin);
    int y = std::max(controlItemViewMargin, shown.y());
    y = std::min(y, view->height() - buttonSize.height() - controlItemViewMargin);
    return QPoint(x, y);
}

void ControlItem::placeCropButton()
{
    if (m_cropButton && item())
        m_cropButton->move(cropButtonPosition(m_cropButton->size()));
}

void ControlItem::resizeStarted(const QRectF &rect)
{
    resizeControl()->setFrameRect(rect);
    if (GraphicsItem *current = item()) {
        // Position and rect before the drag, so resizeFinished can hand over the old rect.
        m_itemPosAtPress = current->pos();
        m_itemRectAtPress = current->rect();
    }
}

void ControlItem::resizing(const QRectF &rect)
{
    resizeControl()->setFrameGeometry(rect);
    GraphicsItem *current = item();
    if (!current)
        return;
    // Signals are blocked so the item's changedRect does not run syncToItem and reset the frames
    // mid-drag.
    const QSignalBlocker blocker(current);
    current->setRect(rect);
    rotateControl()->setFrameRect(rect);
    placeCropButton();
}

void ControlItem::resizeFinished(const QRectF &rect)
{
    resizeControl()->setRectAtPress(rect);
    resizeControl()->updateHandles();
    GraphicsItem *current = item();
    // Only a real change emits resized, with the rect from before, so a click on a handle adds
    // nothing.
    if (current && current->rect() != m_itemRectAtPress)
        emit current->resized(current, m_itemRectAtPress);
}

void ControlItem::framePressed()
{
    if (GraphicsItem *current = item())
        m_itemPosAtPress = current->pos();
}

QPointF ControlItem::frameMoving(const QPointF &pos)
{
    // The clamped point is both where the item goes and what ControlResize takes as its new
    // position.
    const QPointF taken = resizeControl()->clampToBoundingArea(pos);
    GraphicsItem *current = item();
    if (!current)
        return taken;
    const QSignalBlocker blocker(current);
    current->moveTo(taken, false);
    rotateControl()->setFrameRect(current->rect());
    placeCropButton();
    return taken;
}

void ControlItem::frameReleased()
{
    GraphicsItem *current = item();
    // moved carries the position from before and fires only when the position changed.
    if (current && current->pos() != m_itemPosAtPress)
        emit current->moved(current, m_itemPosAtPress);
}

void ControlItem::frameDoubleClicked(QGraphicsSceneMouseEvent *event)
{
    // Only text items act on a double click; the event is handed on to them.
    if (auto *text = qobject_cast<GraphicsTextItem *>(item()))
        text->handleControlEvent(event);
}

void ControlItem::rotationStarted(double)
{
    if (GraphicsItem *current = item()) {
        m_itemPosAtPress = current->pos();
        m_itemRectAtPress = current->rect();
        // The rect is kept too, since rotated carries it along with the old angle.
        m_itemRotationAtPress = current->rotation();
    }
}

void ControlItem::rotating(double angle)
{
    // Both turn about their visual centre, not about their top-left.
    ControlRotate *rotate = rotateControl();
    // setRotation turns about the item's origin; the shift afterwards puts the scene centre back
    // where it was.
    QPointF before = rotate->sceneBoundingRect().center();
    rotate->setRotation(angle);
    rotate->setPos(rotate->scenePos() + (before - rotate->sceneBoundingRect().center()));
    rotate->updateHandles();

    GraphicsItem *current = item();
    if (!current)
        return;
    const QSignalBlocker blocker(current);
    before = current->sceneBoundingRect().center();
    current->setRotation(angle);
    current->moveTo(current->scenePos() + (before - current->sceneBoundingRect().center()), false);
    ControlResize *resize = resizeControl();
    // The resize frame takes the new angle and the item's rect again, which also re-places its
    // handles.
    resize->setFrameRotation(angle);
    resize->setResizeRect(current->rect(), true);
    placeCropButton();
}

void ControlItem::rotationFinished(double)
{
    GraphicsItem *current = item();
    if (current && current->rotation() != m_itemRotationAtPress)
        emit current->rotated(current, m_itemRotationAtPress, m_itemRectAtPress);
}

QPainterPath ControlItem::sceneShape() const
{
    const GraphicsItem *current = item();
    if (!current)
        return QPainterPath();
    const QPointF position = current->pos();
    // shape() is built before the turn, so it is rotated about the item's position and placed
    // there to give scene coordinates.
    return QTransform()
            .translate(position.x(), position.y())
            .rotate(current->rotation())
            .map(shape());
}

QRectF ControlItem::boundingRect() const
{
    return resizeControl()->sceneBoundingRect();
}

QPainterPath ControlItem::shape() const
{
    // Both frames turn with the item about its position; their shapes are taken before that
    // turn, with the item's own transform applied.
    const ControlResize *resize = resizeControl();
    const ControlRotate *rotate = rotateControl();
    return resize->transform().map(resize->shape()) | rotate->transform().map(rotate->shape());
}

void ControlItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Otherwise nothing is drawn; the frames draw themselves as child items.
    if (RenderDebug::controlItemDebugPainter())
        debugPainter(painter);
}

void ControlItem::debugPainter(QPainter *painter)
{
    painter->save();
    painter->setOpacity(0.5);
    painter->setBrush(Qt::NoBrush);
    if (RenderDebug::controlItemBoundingRect() && item()) {
        QRectF frame = resizeControl()->sceneBoundingRect();
        // The size of the resize frame's scene bounds, centred on the item.
        frame.moveCenter(item()->sceneBoundingRect().center());
        painter->setPen(Qt::yellow);
        painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        painter->drawRect(frame);
    }
    if (RenderDebug::controlItemShape()) {
        painter->setPen(Qt::darkBlue);
        painter->setBrush(QBrush(Qt::darkBlue, Qt::SolidPattern));
        painter->drawPath(sceneShape());
    }
    painter->restore();
}

QVariant ControlItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The crop button follows the control's visibility, for pictures only.
    if (change == ItemVisibleChange && m_cropButton && isPicture())
        m_cropButton->setVisible(value.toBool());
    return AbstractControl::itemChange(change, value);
}
