/*
 * Implements the area selection as a scene control that carries a resize frame as a child item and
 * a toolbar on the canvas view. A gesture runs beginSelection, then extendSelection on each move,
 * then finishSelection. Each move rebuilds rectangles and ellipses from the press point, adds one
 * line to lasso and magnet outlines, and redraws only the last edge of a polygon from its
 * committed corners. The frame's resize and move callbacks rebuild or translate the path. Each
 * geometry change re-anchors the toolbar on the frame. Copy and remove read the picture from the
 * item's Image property and clip it with the path.
 */
#include "canvas/controlareaselection.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>
#include <cmath>

#include "canvas/areaselectioncontrolwidget.h"
#include "canvas/canvasviewscale.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "canvas/graphicsareapainter.h"
#include "canvas/workplaceview.h"
#include "core/enums.h"
#include "core/mimeformats.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"

namespace {

using AreaType = Enums::SelectionType;

// Rectangles and ellipses start only after the pointer has left this square around the press.
constexpr double areaSelectionMinBox = 2;
// Free outlines ignore a pointer that is still within one unit of the press point on both axes;
// the distance is measured from the press, not from the last point.
constexpr double areaSelectionMinStep = 1;
// The band copied along the selection's edge, so an antialiased edge keeps its pixels.
constexpr double areaSelectionCopyBand = 1.5;
// The hit box around each frame handle, in view pixels; it is converted on each call so the box
// keeps its size on screen.
constexpr double areaSelectionHandleBox = 14;

double areaSelectionSign(double value)
{
    // Zero counts as positive; this only gives the squared corner the direction of the pointer.
    return value < 0 ? -1.0 : 1.0;
}

QImage areaSelectionPicture(const GraphicsItem *item)
{
    const GraphicsObject *object = item ? item->object() : nullptr;
    // A null image when there is no item, no object, or the property holds no image; copy and
    // remove then do nothing.
    return object ? qvariant_cast<QImage>(object->value(PropertyKey::Image)) : QImage();
}

} // namespace

ControlAreaSelection::ControlAreaSelection(int id, QObject *parent)
    : AbstractControl(id, parent)
{
    setAcceptHoverEvents(true);
    setHandlesChildEvents(false);
    auto *frame = new ControlResize(this, parent);
    frame->setParentItem(this);
    frame->setHandlesEnabled(true);
    frame->setPainter(new GraphicsAreaPainter(frame, this));
    // This hide already runs itemChange while m_toolbar is still null, which the null tests in
    // setToolbarVisible and placeToolbar cover.
    hide();
    // The bar belongs to the view's viewport, not to this control, so the destructor deletes it
    // explicitly.
    m_toolbar = new AreaSelectionControlWidget(WorkplaceView::instance());
    m_toolbar->hide();
    connect(m_toolbar, &AreaSelectionControlWidget::copied, this,
            &ControlAreaSelection::copySelection);
    // The copy has to come first, since removeSelection ends with clearSelection, which empties
    // the path.
    connect(m_toolbar, &AreaSelectionControlWidget::cuted, this, [this] {
        copySelection();
        removeSelection();
    });
    connect(m_toolbar, &AreaSelectionControlWidget::removed, this,
            &ControlAreaSelection::removeSelection);
}

// The bar lives on the view, which outlives the scene's controls only sometimes.
ControlAreaSelection::~ControlAreaSelection()
{
    // m_toolbar is a QPointer: it is null when the view has already destroyed the bar, and this
    // delete then does nothing.
    delete m_toolbar;
}

QPointF ControlAreaSelection::clampToArea(const QPointF &pos) const
{
    const QRectF &area = resizeControl()->boundingArea();
    // Without a picture area the point passes through unchanged. For example, with area (0, 0,
    // 100, 80) the point (120, -5) becomes (100, 0).
    if (area.isNull())
        return pos;
    return QPointF(std::max(area.left(), std::min(pos.x(), area.right())),
                   std::max(area.top(), std::min(pos.y(), area.bottom())));
}

bool ControlAreaSelection::beginSelection(const QPointF &pos)
{
    show();
    resizeControl()->hide();
    setToolbarVisible(false);
    // A press beside the picture starts the selection on its edge, as every later point is.
    const QPointF start = clampToArea(pos);
    // The anchor corner for rectangles and ellipses, and the origin of the movement threshold for
    // free outlines.
    m_pressPoint = start;
    prepareGeometryChange();
    // A press made after finishSelection starts a new outline; only a press during an unfinished
    // gesture keeps the path, which is how a polygon gains corners.
    if (!m_drawing) {
        m_selectionPath = QPainterPath();
        m_committedPath = QPainterPath();
    }
    if (m_selectionPath.isEmpty()) {
        m_selectionPath = QPainterPath(start);
        m_committedPath = QPainterPath(start);
    } else {
        // A polygonal outline fixes its current edge as a new corner.
        m_committedPath = m_selectionPath;
    }
    m_drawing = true;
    return true;
}

bool ControlAreaSelection::extendSelection(const QPointF &pos, int modifiers)
{
    if (!m_drawing)
        return false;
    ControlResize *frame = resizeControl();
    const QRectF &area = frame->boundingArea();
    QPointF point = clampToArea(pos);
    const QPointF distance = m_pressPoint - point;

    switch (AreaType(m_selectionType)) {
    case AreaType::RectangleSelection:
    case AreaType::EllipseSelection: {
        // Only Ctrl alone squares the box. For example, press (10, 10) and pointer (40, 20) give
        // distance (-30, -10) and side 30, so point becomes (40, 40).
        if (modifiers == Qt::ControlModifier) {
            const double side = std::max(std::abs(distance.x()), std::abs(distance.y()));
            point = m_pressPoint - QPointF(areaSelectionSign(distance.x()) * side,
                                           areaSelectionSign(distance.y()) * side);
        }
        // Under 2 units on both axes the box from the previous move stays as it was.
        if (std::abs(m_pressPoint.x() - point.x()) < areaSelectionMinBox &&
            std::abs(m_pressPoint.y() - point.y()) < areaSelectionMinBox)
            return true;
        const QRectF rect = QRectF(m_pressPoint, point).normalized();
        if (rect.width() == 0 && rect.height() == 0)
            return true;
        prepareGeometryChange();
        m_selectionPath = QPainterPath();
        // The path is rebuilt from scratch on each move, so the shape always spans from the press
        // point to the current corner.
        if (m_selectionType == int(AreaType::RectangleSelection))
            m_selectionPath.addRect(rect);
        else
            m_selectionPath.addEllipse(rect);
        break;
    }
    case AreaType::MagnetSelection:
    case AreaType::LassoSelection:
    case AreaType::PolygonalSelection: {
        if (std::abs(distance.x()) < areaSelectionMinStep &&
            std::abs(distance.y()) < areaSelectionMinStep)
            return true;
        // Outside the picture's area the path is left as is, but the frame and bar below are still
        // refreshed.
        if (!area.contains(point))
            break;
        // Only the polygon's last edge follows the pointer, as a rubber band; the lasso grows
        // in place, since copying a long outline on every move would cost its whole length.
        const bool polygonal = m_selectionType == int(AreaType::PolygonalSelection);
        // A polygon tests its committed corners, a lasso its whole current outline.
        const QRectF bounds = (polygonal ? m_committedPath : m_selectionPath).boundingRect();
        // An outline that would still be a single point is no selection yet.
        if (bounds.width() == 0 && bounds.height() == 0 && bounds.topLeft() == point)
            return true;
        prepareGeometryChange();
        // For example, with committed corners A and B, moves to C1 and then C2 leave only the path
        // A-B-C2.
        if (polygonal)
            m_selectionPath = m_committedPath;
        m_selectionPath.lineTo(point);
        break;
    }
    default:
        return false;
    }
    // The frame follows the path's bounds, and the bar follows the frame through placeToolbar.
    frame->setResizeRect(m_selectionPath.boundingRect(), false);
    show();
    placeToolbar();
    return true;
}

bool ControlAreaSelection::finishSelection()
{
    if (m_selectionPath.isEmpty())
        return false;
    prepareGeometryChange();
    // Merges overlapping subpaths into an outline without crossing edges, so the selection fills
    // as one area.
    m_selectionPath = m_selectionPath.simplified();
    ControlResize *frame = resizeControl();
    // Handles are enabled only for rectangles and ellipses, so only those types show the frame.
    if (frame->handlesEnabled())
        frame->show();
    setToolbarVisible(true);
    m_drawing = false;
    update();
    return true;
}

void ControlAreaSelection::dropSelection()
{
    prepareGeometryChange();
    m_selectionPath = QPainterPath();
    m_committedPath = QPainterPath();
    resizeControl()->setResizeRect(QRectF(), false);
    placeToolbar();
}

void ControlAreaSelection::clearSelection()
{
    dropSelection();
    // Hiding also goes through itemChange, which ends any gesture in progress.
    hide();
    resizeControl()->hide();
    setToolbarVisible(false);
}

void ControlAreaSelection::invertSelection()
{
    const GraphicsItem *current = item();
    if (!current)
        return;
    prepareGeometryChange();
    QPainterPath whole;
    // The picture's whole rect minus the path. For example, inverting an empty selection selects
    // the whole picture.
    whole.addRect(current->transformedRect());
    m_selectionPath = whole.subtracted(m_selectionPath);
    resizeControl()->setResizeRect(m_selectionPath.boundingRect(), false);
    placeToolbar();
}

void ControlAreaSelection::setSelectionType(int type)
{
    m_selectionType = type;
    // Free outlines cannot be resized.
    const bool framed =
            type == int(AreaType::RectangleSelection) || type == int(AreaType::EllipseSelection);
    ControlResize *frame = resizeControl();
    // Handles are turned off for lasso, magnet and polygon outlines, so those types are never
    // resized through the frame.
    frame->setHandlesEnabled(framed);
    if (!framed)
        frame->hide();
    prepareGeometryChange();
    m_selectionPath = QPainterPath();
    // Hiding runs itemChange, which drops the frame rect and ends any gesture.
    hide();
    placeToolbar();
}

int ControlAreaSelection::selectionType() const
{
    return m_selectionType;
}

void ControlAreaSelection::setFillColor(const QColor &colour)
{
    m_fillColor = colour;
}

QColor ControlAreaSelection::fillColor() const
{
    return m_fillColor;
}

bool ControlAreaSelection::isToolbarVisible() const
{
    return m_toolbarVisible;
}

bool ControlAreaSelection::isDrawing() const
{
    return m_drawing;
}

QPainterPath ControlAreaSelection::selectionPath() const
{
    return m_selectionPath;
}

void ControlAreaSelection::setToolbarVisible(bool visible)
{
    m_toolbarVisible = visible;
    if (m_toolbar)
        m_toolbar->setVisible(visible);
}

void ControlAreaSelection::placeToolbar()
{
    if (m_toolbar)
        m_toolbar->setRect(resizeControl()->frameGeometry());
}

AreaSelectionControlWidget *ControlAreaSelection::toolbar() const
{
    return m_toolbar;
}

void ControlAreaSelection::retranslate()
{
    if (m_toolbar)
        m_toolbar->retranslate();
}

void ControlAreaSelection::setItem(GraphicsItem *newItem)
{
    AbstractControl::setItem(newItem);
    // The picture's extent in scene coordinates becomes the limit for clamping both drawn points
    // and moves.
    if (newItem)
        resizeControl()->setBoundingArea(newItem->sceneBoundingRect());
}

QPainterPath ControlAreaSelection::sceneShape() const
{
    const ControlResize *frame = resizeControl();
    const QPointF side =
            CanvasViewScale::toScene(this, QPointF(areaSelectionHandleBox, areaSelectionHandleBox));
    QPainterPath boxes;
    // All eight frame handles count, even while the frame is hidden, so a press near a handle
    // position belongs to the control as much as a press on the path.
    for (int index = 0; index < 8; ++index) {
        QRectF box(QPointF(0, 0), QSizeF(side.x(), side.y()));
        box.moveCenter(frame->handle(index)->pos() + frame->pos());
        boxes.addRect(box);
    }
    return m_selectionPath.united(boxes);
}

void ControlAreaSelection::resizeStarted(const QRectF &rect)
{
    resizeControl()->setFrameRect(rect);
}

void ControlAreaSelection::resizing(const QRectF &rect)
{
    // Only rectangles and ellipses follow the frame; free outlines keep their path.
    const bool ellipse = m_selectionType == int(AreaType::EllipseSelection);
    if (m_selectionType != int(AreaType::RectangleSelection) && !ellipse)
        return;
    ControlResize *frame = resizeControl();
    // The path is rebuilt from the frame's resulting geometry rather than from rect itself.
    frame->setFrameGeometry(rect);
    prepareGeometryChange();
    m_selectionPath = QPainterPath();
    if (ellipse)
        m_selectionPath.addEllipse(frame->frameGeometry());
    else
        m_selectionPath.addRect(frame->frameGeometry());
    // A zero-size path is empty; hiding it then also drops the selection through itemChange.
    if (m_selectionPath.isEmpty())
        hide();
    else
        placeToolbar();
}

void ControlAreaSelection::resizeFinished(const QRectF &rect)
{
    // The released rect becomes the starting rect of the next resize.
    resizeControl()->setRectAtPress(rect);
    resizeControl()->updateHandles();
}

void ControlAreaSelection::framePressed() {}

QPointF ControlAreaSelection::frameMoving(const QPointF &pos)
{
    // pos is taken as the new top-left, kept inside the picture. For example, a path with top-left
    // (10, 10) and taken = (15, 12) shifts by (5, 2).
    const QPointF taken = resizeControl()->clampToBoundingArea(pos);
    prepareGeometryChange();
    m_selectionPath.translate(taken - m_selectionPath.boundingRect().topLeft());
    placeToolbar();
    return taken;
}

void ControlAreaSelection::frameReleased() {}

void ControlAreaSelection::frameDoubleClicked(QGraphicsSceneMouseEvent *) {}

void ControlAreaSelection::copySelection()
{
    const QImage picture = areaSelectionPicture(item());
    if (picture.isNull())
        return;
    // The path's bounds, grown by 1.5 on each side and rounded to whole pixels, set the size of
    // the copied image.
    const QRect area = m_selectionPath.boundingRect()
                               .adjusted(-areaSelectionCopyBand, -areaSelectionCopyBand,
                                         areaSelectionCopyBand, areaSelectionCopyBand)
                               .toRect();
    QPixmap pixmap(area.size());
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        // The path is moved into the pixmap's own coordinates, whose origin is the area's
        // top-left.
        const QPainterPath outline = m_selectionPath.translated(-area.topLeft());
        QPainterPathStroker stroker;
        // A 3-wide stroke centred on the outline reaches 1.5 beyond it; together with the outline
        // itself it forms the clip.
        stroker.setWidth(2 * areaSelectionCopyBand);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        const QPainterPath band = stroker.createStroke(outline).simplified();
        painter.setPen(Qt::NoPen);
        painter.setClipPath(outline.united(band));
        // Any part of area beyond the picture comes out of QImage::copy as zero pixels.
        painter.drawImage(QPointF(0, 0), picture.copy(area));
    }
    if (!pixmap.isNull())
        QApplication::clipboard()->setMimeData(cutOutImageToMimeData(pixmap));
}

void ControlAreaSelection::removeSelection()
{
    const QImage picture = areaSelectionPicture(item());
    if (picture.isNull())
        return;
    // A transparent image of the picture's size that receives the unselected pixels and the fill.
    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, picture.width(), picture.height()));
        // The original pixels are drawn only outside the selection.
        outside = outside.subtracted(m_selectionPath);
        QPainter painter(&result);
        painter.setClipPath(outside);
        painter.drawImage(QPointF(0, 0), picture);
        // Inside the selection the fill colour is drawn; the default transparent fill leaves a
        // hole.
        painter.setClipPath(m_selectionPath);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(m_fillColor, Qt::SolidPattern));
        painter.drawPath(m_selectionPath);
    }
    // The finished image becomes one undo step; the selection is cleared even when there is no
    // history.
    if (UndoHistory *history = undoHistory())
        history->pushRemoveArea(result);
    clearSelection();
}

QRectF ControlAreaSelection::boundingRect() const
{
    // The control's extent follows the frame, which tracks the path's bounds.
    return resizeControl()->sceneBoundingRect();
}

void ControlAreaSelection::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Black and white dashes alternate, so the edge shows on any picture.
    QPen pen(QBrush(Qt::black), 0, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    // 6 on and 6 off; the white pass, offset by 6, fills the black pass's gaps.
    pen.setDashPattern({6, 6});
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    painter->drawPath(m_selectionPath);
    pen.setColor(Qt::white);
    pen.setDashOffset(6);
    painter->setPen(pen);
    painter->drawPath(m_selectionPath);
}

QVariant ControlAreaSelection::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Showing the control shows the bar. Hiding it hides the bar, drops the selection and ends the
    // gesture.
    if (change == ItemVisibleChange) {
        setToolbarVisible(value.toBool());
        if (!value.toBool()) {
            dropSelection();
            m_drawing = false;
        }
    }
    return AbstractControl::itemChange(change, value);
}
