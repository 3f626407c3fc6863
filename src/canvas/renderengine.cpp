/*
 * Holds the canvas scene: the root item for the open picture, the frame, pen, blur and enhancement
 * layers, an optional collage layer and six editing controls, kept in fixed Z bands. init builds
 * the layers and controls and must run before newProject. Each newProject swaps in a new root
 * item, re-parents the layers that outlive it and hands every control the new root. The current
 * item decides which control edits it, and a rule table picks, from the tool and drawing type,
 * what the user may do to an item.
 */
#include "canvas/renderengine.h"

#include <QPainter>
#include <cmath>

#include "canvas/abstractcontrol.h"
#include "canvas/controlareaselection.h"
#include "canvas/controlarrow.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/resizepreview.h"
#include "canvas/rotatepreview.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicsrootitem.h"

namespace {

// Controls sit above everything; the frame and enhancement layers share a band above the pen
// layer, and blur is lowest. With equal Z values, Qt's insertion order decides which of the frame
// and enhancement layers is on top.
constexpr qreal renderEngineControlZ = 4;
constexpr qreal renderEngineFrameZ = 3;
constexpr qreal renderEngineEnhancementZ = 3;
constexpr qreal renderEnginePenZ = 2;
constexpr qreal renderEngineBlurZ = 1;

// An opaque picture drawn at full opacity hides the whole board; skipping it halves the fill work
// of every frame while panning a large photo.
bool renderEnginePictureHidesBoard(const GraphicsRootItem *root)
{
    const QImage picture = root->image();
    // Any alpha channel counts as see-through, even if every pixel is opaque.
    return root->isVisible() && root->effectiveOpacity() >= 1.0 && root->object() &&
           root->object()->opacity() >= 1.0 && !picture.isNull() && !picture.hasAlphaChannel();
}

} // namespace

RenderEngine::RenderEngine(QObject *parent)
    : QGraphicsScene(parent)
{
    using T = Enums::Tool;
    using D = Enums::DrawingType;
    constexpr int all = int(Enums::ItemModification::All);
    // Under the Draw tool a shape can be selected, rotated and resized, but not dragged away.
    constexpr int drawing = int(Enums::ItemModification::ItemIsSelectable) |
                            int(Enums::ItemModification::ItemIsRotatable) |
                            int(Enums::ItemModification::ItemIsResizable);
    const auto rule = [](T tool, D type, int modifications) {
        return ItemModificationRule{int(tool), int(type), modifications};
    };
    // itemModification takes the first rule whose tool and drawing type both match exactly; a pair
    // not listed, such as Draw with ImageDrawing, allows nothing. T::All is compared like any
    // other tool, so its rules apply only while the current tool is All.
    m_modificationRules = {
            rule(T::All, D::NonDrawing, 0),
            rule(T::All, D::ImageDrawing, 0),
            rule(T::Select, D::ImageDrawing, all),
            rule(T::Select, D::StickerDrawing, all),
            rule(T::Select, D::TextDrawing, all),
            rule(T::Select, D::ArrowDrawing, all),
            rule(T::Select, D::StarDrawing, all),
            rule(T::Select, D::PolygonDrawing, all),
            rule(T::Select, D::RectangleDrawing, all),
            rule(T::Select, D::EllipseDrawing, all),
            rule(T::AddImage, D::ImageDrawing, all),
            rule(T::AddImage, D::StickerDrawing, all),
            rule(T::Text, D::TextDrawing, all),
            rule(T::Draw, D::ArrowDrawing, drawing),
            rule(T::Draw, D::StarDrawing, drawing),
            rule(T::Draw, D::PolygonDrawing, drawing),
            rule(T::Draw, D::RectangleDrawing, drawing),
            rule(T::Draw, D::EllipseDrawing, drawing),
    };
}

RenderEngine::~RenderEngine() = default;

void RenderEngine::init(WorkplaceView *view)
{
    m_view = view;
    // Each layer gets its band's Z; the blur and enhancement layers start hidden.
    m_frameLayer = new GraphicsFrameLayer(this);
    m_frameLayer->setZValue(renderEngineFrameZ);
    m_blurLayer = new GraphicsBlurLayer(this);
    m_blurLayer->setZValue(renderEngineBlurZ);
    m_blurLayer->hide();
    m_penLayer = new GraphicsPenLayer(this);
    m_penLayer->setZValue(renderEnginePenZ);
    m_enhancementLayer = new GraphicsEnhancementLayer(this);
    m_enhancementLayer->setZValue(renderEngineEnhancementZ);
    m_enhancementLayer->hide();
    createControls();
}

void RenderEngine::createControls()
{
    // Each control is built with its fixed id; addControl files it under that id and lifts it to
    // the control band.
    auto *rotatePreview = new RotatePreview(RotatePreviewId, this);
    auto *resizePreview = new ResizePreview(ResizePreviewId, this);
    auto *areaSelection = new ControlAreaSelection(ControlAreaSelectionId, this);
    auto *arrow = new ControlArrow(ControlArrowId, this);
    auto *itemControl = new ControlItem(ControlItemId, this);
    auto *crop = new ControlCrop(ControlCropId, this);
    for (AbstractControl *control :
         {static_cast<AbstractControl *>(rotatePreview),
          static_cast<AbstractControl *>(resizePreview),
          static_cast<AbstractControl *>(areaSelection), static_cast<AbstractControl *>(arrow),
          static_cast<AbstractControl *>(itemControl), static_cast<AbstractControl *>(crop)})
        addControl(control);

    // Cropping hands the item control's item to the crop control and swaps which of the two is
    // visible; cancel swaps them back.
    connect(itemControl, &ControlItem::crop, this, [itemControl, crop] {
        itemControl->hide();
        crop->setItem(itemControl->item());
        crop->show();
    });
    connect(crop, &ControlCrop::cancel, this, [itemControl, crop] {
        crop->hide();
        itemControl->show();
    });
}

void RenderEngine::addControl(AbstractControl *control)
{
    // A second control with an id already present is refused with a warning, and the first stays.
    if (m_controls.contains(control->id())) {
        qWarning() << "Warning: the control is already contained!";
        return;
    }
    m_controls.insert(control->id(), control);
    control->setZValue(renderEngineControlZ);
}

AbstractControl *RenderEngine::control(int id) const
{
    return m_controls.value(id);
}

AbstractControl *RenderEngine::activeControl() const
{
    // Returns the first visible control in the container's iteration order, or null when all are
    // hidden.
    for (AbstractControl *control : m_controls) {
        if (control->isVisible())
            return control;
    }
    return nullptr;
}

void RenderEngine::hideControls()
{
    // Pairs with restoreControls: a second call before the restore records every control as
    // hidden, since by then they all are.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        m_savedVisibility.insert(it.key(), it.value()->isVisible());
        it.value()->hide();
    }
}

void RenderEngine::restoreControls()
{
    // A control with no saved state comes back hidden.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        it.value()->setVisible(m_savedVisibility.value(it.key(), false));
}

void RenderEngine::retranslateControls()
{
    for (AbstractControl *control : qAsConst(m_controls))
        control->retranslate();
}

void RenderEngine::newProject(GraphicsObject *rootObject)
{
    Q_ASSERT_X(m_frameLayer, "RenderEngine::newProject", "init must run first");
    qInfo() << "New project: " << rootObject;
    const QSize resolution = rootObject->value(PropertyKey::Resolution).toSize();

    // The old root takes its children with it; these two layers outlive it. A resize of that
    // picture scaled them with its items: the next picture starts them at their own scale, and
    // the rects they take for it below put them at its origin.
    m_penLayer->setParentItem(nullptr);
    m_penLayer->resetTransform();
    m_blurLayer->setParentItem(nullptr);
    m_blurLayer->resetTransform();

    if (m_rootItem) {
        // The selection and each control's item are cleared before the old root is deleted, so
        // neither keeps pointing into it.
        deselectAll();
        for (AbstractControl *control : qAsConst(m_controls))
            control->setItem(nullptr);
        // Removed from the scene before delete; the delete also destroys its child items.
        removeItem(m_rootItem);
        delete m_rootItem;
        m_currentItem = nullptr;
    }

    m_rootItem = new GraphicsRootItem(rootObject, nullptr);
    // The frame layer takes the new root, then is added only if it is not in the scene already.
    m_frameLayer->setRootItem(m_rootItem);
    addToScene(m_frameLayer);
    addItem(m_rootItem);

    setImageRect(0, 0, resolution.width(), resolution.height());

    // The pen layer is emptied and sized to the new resolution before it is re-parented under the
    // root.
    m_penLayer->clear();
    m_penLayer->setCanvasSize(resolution);
    m_penLayer->setParentItem(m_rootItem);

    m_blurLayer->setRootItem(m_rootItem);
    m_enhancementLayer->setRootItem(m_rootItem);
    addToScene(m_enhancementLayer);

    // Every control starts hidden and bound to the new root.
    for (AbstractControl *control : qAsConst(m_controls)) {
        control->setItem(m_rootItem);
        control->hide();
        addToScene(control);
    }
}

void RenderEngine::setImageRect(qreal x, qreal y, qreal w, qreal h)
{
    if (m_rootItem)
        m_rootItem->setRect(QRectF(x, y, w, h));
    // Half a percent of the larger side around the picture keeps its edges off the view border.
    const qreal margin = 0.01 * qMax(w, h);
    // For 1000 x 500 the margin is 10, giving the scene rect (-5, -5, 1010, 510): 5 on each side.
    const QRectF rect(x - margin / 2, y - margin / 2, w + margin, h + margin);
    logSceneRectChange(rect);
    setSceneRect(rect);
    // These two controls are bound to the root again after each rect change; before the first
    // project that root is null.
    for (int id : {ResizePreviewId, ControlAreaSelectionId}) {
        if (AbstractControl *control = m_controls.value(id))
            control->setItem(m_rootItem);
    }
}

void RenderEngine::setPictureStandIn(const QImage &image)
{
    if (m_rootItem)
        m_rootItem->setStandIn(image);
}

// Unlike setImageRect, the rect is used as given: no margin, and the root's rect is left alone.
void RenderEngine::setRenderRect(const QRectF &rect)
{
    logSceneRectChange(rect);
    setSceneRect(rect);
}

void RenderEngine::logSceneRectChange(const QRectF &newRect) const
{
    qInfo() << "Resize Render: ";
    qInfo() << "rect old:" << sceneRect();
    qInfo() << "rect new:" << newRect;
}

QRectF RenderEngine::canvasRect() const
{
    // The collage layer's bounding rect wins once one is set; otherwise the frame's rect in scene
    // coordinates.
    if (m_collageLayer)
        return m_collageLayer->boundingRect();
    Q_ASSERT_X(m_frameLayer, "RenderEngine::canvasRect", "init must run first");
    return m_frameLayer->sceneBoundingRect();
}

void RenderEngine::setCollageLayer(GraphicsCollageLayer *layer)
{
    // A null layer is ignored, so this cannot clear a collage layer once set.
    if (!layer)
        return;
    m_collageLayer = layer;
    addToScene(layer);
}

void RenderEngine::addGraphicsItem(GraphicsItem *item)
{
    // An item already in this scene is left where it is.
    if (item->scene() == this)
        return;
    // Under the root the item shares the root's transform and is destroyed with it; with no root
    // it becomes a top-level item.
    if (m_rootItem)
        item->setParentItem(m_rootItem);
    else
        addItem(item);
}

void RenderEngine::addToScene(QGraphicsItem *item)
{
    if (item->scene() != this)
        addItem(item);
}

void RenderEngine::setCurrentItem(GraphicsItem *item)
{
    // Setting the same item again emits nothing.
    if (item == m_currentItem)
        return;
    if (m_currentItem && m_currentItem->isSelected())
        m_currentItem->setSelected(false);
    m_currentItem = item;

    AbstractControl *itemControl = m_controls.value(ControlItemId);
    AbstractControl *arrowControl = m_controls.value(ControlArrowId);
    // Arrows go to the arrow control and every other item to the item control, and the other
    // control is cleared; an item without an object takes type 0.
    if (item) {
        const int drawingType =
                item->object() ? item->object()->value(PropertyKey::DrawingType).toInt() : 0;
        const bool arrow = drawingType == int(Enums::DrawingType::ArrowDrawing);
        if (itemControl)
            itemControl->setItem(arrow ? nullptr : item);
        if (arrowControl)
            arrowControl->setItem(arrow ? item : nullptr);
        if (AbstractControl *areaSelection = m_controls.value(ControlAreaSelectionId))
            areaSelection->hide();
    } else {
        // With no current item both controls lose their item and the crop control is hidden.
        if (arrowControl)
            arrowControl->setItem(nullptr);
        if (itemControl)
            itemControl->setItem(nullptr);
        if (AbstractControl *crop = m_controls.value(ControlCropId))
            crop->hide();
    }
    emit currentItemChanged();
}

void RenderEngine::setTool(Enums::Tool tool)
{
    if (tool == m_tool)
        return;
    // Switching tools clears the selection and hides every control; a hidden root is shown again.
    deselectAll();
    if (m_rootItem) {
        for (AbstractControl *control : qAsConst(m_controls))
            control->hide();
        if (!m_rootItem->isVisible())
            m_rootItem->show();
    }
    m_tool = tool;
    emit selectedTool(tool);
}

void RenderEngine::deselectAll()
{
    const QList<QGraphicsItem *> selection = selectedItems();
    for (QGraphicsItem *item : selection)
        item->setSelected(false);
}

RenderEngine::Modifications RenderEngine::itemModification(int drawingType) const
{
    // Without a matching rule the result is empty: nothing is allowed.
    for (const ItemModificationRule &rule : m_modificationRules) {
        if (rule.tool == int(m_tool) && rule.drawingType == drawingType)
            return Modifications(QFlag(rule.modifications));
    }
    return {};
}

Enums::Tool RenderEngine::tool() const
{
    return m_tool;
}

GraphicsItem *RenderEngine::currentItem() const
{
    return m_currentItem.data();
}

GraphicsItem *RenderEngine::rootItem() const
{
    return m_rootItem;
}

WorkplaceView *RenderEngine::view() const
{
    return m_view;
}

GraphicsFrameLayer *RenderEngine::frameLayer() const
{
    return m_frameLayer;
}

GraphicsCollageLayer *RenderEngine::collageLayer() const
{
    return m_collageLayer;
}

GraphicsPenLayer *RenderEngine::penLayer() const
{
    return m_penLayer;
}

GraphicsBlurLayer *RenderEngine::blurLayer() const
{
    return m_blurLayer;
}

GraphicsEnhancementLayer *RenderEngine::enhancementLayer() const
{
    return m_enhancementLayer;
}

bool RenderEngine::editingAidsVisible() const
{
    return m_editingAidsVisible;
}

bool RenderEngine::showsEditingAids(const QGraphicsScene *scene)
{
    const auto *engine = qobject_cast<const RenderEngine *>(scene);
    // A scene that is not a RenderEngine, or none at all, always shows editing aids.
    return !engine || engine->editingAidsVisible();
}

void RenderEngine::setCheckerboardVisible(bool visible)
{
    m_checkerboardVisible = visible;
}

void RenderEngine::setEditingAidsVisible(bool visible)
{
    m_editingAidsVisible = visible;
}

void RenderEngine::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    // The checkerboard is skipped when turned off, before a project exists, or when the picture
    // covers it anyway.
    if (!m_checkerboardVisible || !m_rootItem || renderEnginePictureHidesBoard(m_rootItem))
        return;
    const QRectF picture = m_rootItem->rect();
    // The third argument is the picture width in whole hundreds: 1920 wide passes 19.
    drawCheckerboardUnder(painter, picture, int(std::floor(picture.width() / 100)));
}
