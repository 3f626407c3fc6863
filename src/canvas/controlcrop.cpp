/*
 * Runs a crop session on one item. A resize frame with a crop painter is the crop rectangle,
 * m_imageRect is where the picture is shown (zoomed about the item's centre), and the frame's
 * bounding area is a rect of that size centred on the item. setItem and fitToItem rebuild all
 * three from the item. The bar's centre, zoom, apply and cancel signals drive the rest, and a
 * scene double click applies while the bar is up. applyCrop maps the frame from scene units into
 * picture pixels and pushes one undo step.
 */
#include "canvas/controlcrop.h"

#include <QDebug>
#include <QPainter>
#include <cmath>

#include "canvas/controlresize.h"
#include "canvas/cropcontrolpainter.h"
#include "canvas/cropcontrolwidget.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsimageitem.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

// Theme colour of the shade, which paint draws at 30% opacity.
constexpr int controlCropShadeRole = Style::CL_Canvas_Base;

// A rotation by angle degrees about centre; it turns the picture, the frame outline and the crop
// offset the way the item turns about its position.
QTransform controlCropRotation(const QPointF &centre, double angle)
{
    return QTransform()
            .translate(centre.x(), centre.y())
            .rotate(angle)
            .translate(-centre.x(), -centre.y());
}

} // namespace

ControlCrop::ControlCrop(int id, QObject *parent)
    : AbstractControl(id, parent)
{
    // The frame gets this control as its handler, so its drags come back through the ResizeHandler
    // methods below. The crop painter replaces the default frame look.
    auto *frame = new ControlResize(this, parent);
    frame->setParentItem(this);
    frame->setHandlesEnabled(true);
    frame->setPainter(new CropControlPainter(frame));
    hide();
    // A double click applies only while the bar is up; with a parent that is not a RenderEngine
    // there is no double-click path at all.
    if (auto *scene = qobject_cast<RenderEngine *>(parent)) {
        connect(scene, &RenderEngine::doubleClicked, this, [this] {
            if (m_toolbarVisible)
                applyCrop();
        });
    }
    WorkplaceView *view = WorkplaceView::instance();
    // The bar is a child of the view, not of the scene. Its cancel is forwarded as this control's
    // own cancel signal.
    m_toolbar = new CropControlWidget(view);
    m_toolbar->hide();
    connect(m_toolbar, &CropControlWidget::center, this, &ControlCrop::centreFrame);
    connect(m_toolbar, &CropControlWidget::zoom, this, &ControlCrop::setZoom);
    connect(m_toolbar, &CropControlWidget::apply, this, &ControlCrop::applyCrop);
    connect(m_toolbar, &CropControlWidget::cancel, this, &ControlCrop::cancel);
    connect(view, &WorkplaceView::resized, this, &ControlCrop::placeToolbar);
    setObjectName(QStringLiteral("ControlCrop"));
}

// The bar lives on the view, which outlives the scene's controls only sometimes.
ControlCrop::~ControlCrop()
{
    // m_toolbar is a QPointer, so a bar the view has already deleted reads null here and is not
    // deleted twice.
    delete m_toolbar;
}

bool ControlCrop::isPicture() const
{
    return item() && drawingTypeOf(item()) == Enums::DrawingType::ImageDrawing;
}

QRectF ControlCrop::cropRect() const
{
    // Frame position plus frame size, with the frame's rotation left out.
    return resizeControl()->frameGeometry();
}

void ControlCrop::setCropRect(const QRectF &rect)
{
    // With moveInside true, a rect outside the bounding area is shifted in rather than cut.
    resizeControl()->setResizeRect(rect, true);
}

void ControlCrop::resetRect()
{
    if (const GraphicsItem *current = item())
        resizeControl()->setResizeRect(QRectF(QPointF(0, 0), current->size()), true);
}

void ControlCrop::setAspectRatio(double ratio)
{
    resizeControl()->setAspectRatio(ratio);
}

QRectF ControlCrop::imageRect() const
{
    return m_imageRect;
}

bool ControlCrop::isToolbarVisible() const
{
    return m_toolbarVisible;
}

void ControlCrop::placeToolbar()
{
    if (m_toolbar && item())
        m_toolbar->setRect(resizeControl()->sceneBoundingRect());
}

CropControlWidget *ControlCrop::toolbar() const
{
    return m_toolbar;
}

void ControlCrop::retranslate()
{
    if (m_toolbar)
        m_toolbar->retranslate();
}

void ControlCrop::setItem(GraphicsItem *newItem)
{
    prepareGeometryChange();
    GraphicsItem *current = item();
    // Only the old item's connections to this control are dropped; setting the same item again
    // keeps them.
    if (newItem != current && current)
        disconnect(current, nullptr, this, nullptr);
    AbstractControl::setItem(newItem);
    if (!newItem)
        return;
    // The whole picture of the crop tool has no bar.
    m_toolbarVisible = isPicture();
    if (m_toolbar)
        m_toolbar->setVisible(m_toolbarVisible && isVisible());
    resizeControl()->setAspectRatio(0);
    fitToItem();
    // UniqueConnection keeps repeated setItem calls on the same item from stacking connections.
    connect(newItem, &GraphicsItem::changedRect, this, &ControlCrop::fitToItem,
            Qt::UniqueConnection);
}

QRectF ControlCrop::centredImageArea() const
{
    // Only the size of m_imageRect is used; the position comes from the item's scene centre.
    // item() is dereferenced, so both callers check it first.
    QRectF area(QPointF(0, 0), m_imageRect.normalized().size());
    area.moveCenter(item()->sceneBoundingRect().center());
    return area;
}

void ControlCrop::fitToItem()
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    prepareGeometryChange();
    ControlResize *frame = resizeControl();
    // Unclamped, so the frame can take the item's whole rect.
    frame->setBoundingArea(QRectF());
    // The rect is set while no area clamps it, and only then is the area put back around the
    // picture; in the other order the frame would be clamped into the previous item's or zoom's
    // area.
    frame->setResizeRect(current->transformedRect(), true);
    frame->setFrameRotation(current->rotation());
    m_imageRect = current->transformedRect();
    frame->setBoundingArea(centredImageArea());
    placeToolbar();
}

void ControlCrop::setZoom(int value)
{
    prepareGeometryChange();
    // e.g. value 50 gives 1.5: a shown rect 200 x 100 centred at (100, 50) becomes (-50, -25, 300,
    // 150), grown about its centre.
    m_zoom = value / 100.0 + 1;
    if (const GraphicsItem *current = item()) {
        const QRectF shown = current->transformedRect();
        const QPointF centre = shown.center();
        m_imageRect = QRectF(centre.x() - shown.width() * m_zoom / 2,
                             centre.y() - shown.height() * m_zoom / 2, shown.width() * m_zoom,
                             shown.height() * m_zoom);
        // Only the limit changes; the frame keeps its place and size until the next drag.
        resizeControl()->setBoundingArea(centredImageArea());
    }
    update();
}

void ControlCrop::centreFrame()
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    prepareGeometryChange();
    ControlResize *frame = resizeControl();
    const QPointF shift =
            current->sceneBoundingRect().center() - frame->sceneBoundingRect().center();
    frame->moveBy(shift.x(), shift.y());
    placeToolbar();
    update();
}

void ControlCrop::applyCrop()
{
    GraphicsItem *current = item();
    if (!current)
        return;
    prepareGeometryChange();
    // A picture shown at no size has no scale to its pixels.
    if (!(std::abs(m_imageRect.width()) > 0) || !(std::abs(m_imageRect.height()) > 0)) {
        qWarning() << "ControlCrop::applyCrop: no crop, the picture is shown at no size"
                   << m_imageRect;
        return;
    }
    // Without a document object the value is empty and the image is a null QImage.
    const QImage image = qvariant_cast<QImage>(
            current->object() ? current->object()->value(PropertyKey::Image) : QVariant());
    const ControlResize *frame = resizeControl();
    // Scene units to picture pixels, also when the picture is zoomed or turned.
    const QTransform toPixels = QTransform::fromScale(image.width() / m_imageRect.width(),
                                                      image.height() / m_imageRect.height());
    const QTransform turn = controlCropRotation(current->pos(), current->rotation());
    // The frame position is turned back about the item's position into the picture's unturned
    // axes, then taken relative to the shown picture. e.g. a 1000 x 500 image shown at 200 x 100
    // scales by 5, so a 40 x 20 frame 10, 5 units in becomes pixels (50, 25, 200, 100).
    const QPointF offset = turn.inverted().map(frame->pos()) - m_imageRect.topLeft();
    const QRectF rect = toPixels.mapRect(frame->frameRect().translated(offset));
    if (UndoHistory *history = undoHistory())
        history->pushCropImageItem(current, resizeControl(), rect);
    // This is the signal the bar's cancel is forwarded to, so whatever ends a session on cancel
    // also runs after a crop.
    emit cancel();
    update();
}

void ControlCrop::resizeStarted(const QRectF &rect)
{
    // The size at press, as ControlResize passes it from its rectAtPress.
    resizeControl()->setFrameRect(rect);
}

void ControlCrop::resizing(const QRectF &rect)
{
    // The computed geometry is taken as it is; changedRect carries the same rect on every step.
    resizeControl()->setFrameGeometry(rect);
    placeToolbar();
    emit changedRect(rect);
}

void ControlCrop::resizeFinished(const QRectF &rect)
{
    resizeControl()->setRectAtPress(rect);
    resizeControl()->updateHandles();
}

void ControlCrop::framePressed() {}

QPointF ControlCrop::frameMoving(const QPointF &pos)
{
    // The returned point is the position the frame takes.
    const QPointF taken = resizeControl()->clampToBoundingArea(pos);
    placeToolbar();
    return taken;
}

void ControlCrop::frameReleased() {}

void ControlCrop::frameDoubleClicked(QGraphicsSceneMouseEvent *) {}

QRectF ControlCrop::boundingRect() const
{
    const GraphicsItem *current = item();
    if (!current)
        return QRectF();
    // The shown picture's size turned by the item's rotation and centred where the item is, so the
    // bounds hold the whole turned picture and its shade.
    QRectF bounds =
            QTransform().rotate(current->rotation()).mapRect(QRectF(QPointF(), m_imageRect.size()));
    bounds.moveCenter(current->sceneBoundingRect().center());
    return bounds;
}

void ControlCrop::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    const QTransform itemTurn = controlCropRotation(current->pos(), current->rotation());
    if (isPicture() && current->object()) {
        // The control lies above the item: this drawing is the picture the user crops.
        painter->save();
        painter->setTransform(itemTurn, true);
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        drawScaledImage(painter, m_imageRect,
                        qvariant_cast<QImage>(current->object()->value(PropertyKey::Image)));
        painter->restore();
    }
    QColor shade = currentStyle()->color(controlCropShadeRole);
    shade.setAlphaF(0.3);
    const ControlResize *frame = resizeControl();
    QPainterPath path;
    // Two closed sub-paths under the default odd-even fill, the turned frame and the turned
    // picture, so only the part of the picture outside the frame is shaded.
    path.addPolygon(controlCropRotation(frame->pos(), current->rotation())
                            .map(QPolygonF(frame->frameGeometry())));
    path.addPolygon(itemTurn.map(QPolygonF(m_imageRect)));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawPath(path);
    painter->restore();
}

QVariant ControlCrop::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleChange && isPicture()) {
        const bool visible = value.toBool();
        // The crop frame fits the picture, not its shadow; the shadow itself keeps drawing.
        if (auto *picture = qobject_cast<GraphicsImageItem *>(item())) {
            picture->setShadowEnabled(!visible);
            update();
        }
        m_toolbarVisible = visible;
        if (m_toolbar)
            m_toolbar->setVisible(visible);
        // On showing, the frame, the picture rect and the area are rebuilt from the item.
        if (visible)
            fitToItem();
    }
    return AbstractControl::itemChange(change, value);
}
