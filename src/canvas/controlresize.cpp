/*
 * A movable frame item with eight handles, each one margin outside the rect. The four edge handles
 * are 0 top, 1 bottom, 2 left and 3 right; the four corner handles run 4 to 7 clockwise from
 * top-left. m_rect is the frame's size at the local origin, pos() is its top-left, and
 * m_rectAtPress is the size a handle drag is measured from. A handle drag works out the new size
 * under the aspect ratio and the bounding area and hands it to the ResizeHandler, which sets the
 * geometry. Presses, releases, double clicks and position changes of the frame itself also go to
 * the handler.
 */
#include "canvas/controlresize.h"

#include <QDebug>
#include <QLineF>
#include <QPainter>
#include <cmath>

#include "canvas/canvasviewscale.h"
#include "canvas/controlpainter.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderdebug.h"
#include "canvas/resizehandler.h"
#include "theme/style.h"

namespace {

constexpr int controlResizeMoveCursor = 0;
// Handle size in view pixels, converted to scene units where it is used.
constexpr double controlResizeHandleSize = 13;
// No drag makes a side shorter than this; a rect given from outside may be thinner.
constexpr double controlResizeMinDragSide = 2.0;
// The smallest side setResizeRect lets through.
constexpr double controlResizeMinSide = 0.1;

// Ratios that are infinite, undefined or all but zero hold no proportions.
bool controlResizeHasAspect(double aspect)
{
    return std::isfinite(aspect) && std::abs(aspect) > 1e-12;
}

// Which coordinates of the frame's position move when a drag changes its size, so that the edge
// opposite the dragged handle stays in place.
enum class ControlResizeShift { None, Both, XOnly, YOnly };

} // namespace

ControlResize::ControlResize(ResizeHandler *handler, QObject *parent)
    : QObject(parent)
    , m_painter(std::make_unique<ControlPainter>(this))
    , m_handler(handler)
{
    // The handler keeps this frame in its m_resizeControl.
    if (handler)
        handler->m_resizeControl = this;
    setAcceptHoverEvents(true);
    setHandlesChildEvents(false);
    setFlags(ItemIsMovable | ItemSendsScenePositionChanges);
    // Each handle reports press, move and release; onHandleMoveEvent matches moves back to their
    // handle by pointer.
    for (int index = 0; index < int(m_handles.size()); ++index) {
        auto *handle = new DotItemHandle(this, nullptr);
        handle->setIndex(index);
        connect(handle, &DotItemHandle::pressEvent, this, &ControlResize::onHandlePressed);
        connect(handle, &DotItemHandle::moveEvent, this, &ControlResize::onHandleMoveEvent);
        connect(handle, &DotItemHandle::releaseEvent, this, &ControlResize::onHandleReleased);
        m_handles[index] = handle;
    }
    setCursor(Style::cursor(controlResizeMoveCursor));
}

ControlResize::~ControlResize() = default;

void ControlResize::setPainter(ControlPainter *painter)
{
    // A null painter is ignored. Otherwise the frame owns the new painter and the old one is
    // deleted.
    if (!painter)
        return;
    prepareGeometryChange();
    m_painter.reset(painter);
}

void ControlResize::setHandlesEnabled(bool on)
{
    // The bounds change with the painter's shape, which is empty while the handles are off.
    prepareGeometryChange();
    m_handlesEnabled = on;
    for (DotItemHandle *handle : m_handles) {
        handle->setVisible(on);
        handle->setHandleEnabled(on);
    }
}

bool ControlResize::handlesEnabled() const
{
    return m_handlesEnabled;
}

void ControlResize::setAspectRatio(double ratio)
{
    m_aspectRatio = ratio;
}

void ControlResize::setBoundingArea(const QRectF &area)
{
    m_boundingArea = area;
}

const QRectF &ControlResize::boundingArea() const
{
    return m_boundingArea;
}

void ControlResize::setModifierAspect(int modifiers, double aspect)
{
    // Stored by exact modifier value, so Shift and Control together are a key of their own.
    if (aspect != m_modifierAspects.value(modifiers, 0))
        qInfo() << "ControlResize::setModifierAspect"
                << ": changing behavior when using a modifier.";
    m_modifierAspects.insert(modifiers, aspect);
}

void ControlResize::setResizeRect(QRectF rect, bool moveInside)
{
    // A frame at an undefined or endless place would poison the scene's index.
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) ||
        !std::isfinite(rect.height())) {
        qWarning() << "ControlResize::setResizeRect: ignored, not a finite rect:" << rect;
        return;
    }
    // Sides are raised first, so a zero or negative size set from outside still gives a frame.
    if (rect.width() < controlResizeMinSide)
        rect.setWidth(controlResizeMinSide);
    if (rect.height() < controlResizeMinSide)
        rect.setHeight(controlResizeMinSide);

    const QRectF &area = m_boundingArea;
    if (hasBoundingArea() && !area.contains(rect)) {
        qDebug() << "The area to be set is outside the bounding box" << area << " value:" << rect;
        // moveInside shifts the rect by its overhang; otherwise the overhanging sides are cut at
        // the area's edges. e.g. with area (0, 0, 100, 100) and rect (80, 10, 40, 20), a shift
        // gives x 60 and a cut gives width 20.
        if (moveInside) {
            double dx = 0;
            double dy = 0;
            if (rect.left() < area.left())
                dx = area.left() - rect.left();
            if (rect.right() > area.right())
                dx = area.right() - rect.right();
            if (rect.top() < area.top())
                dy = area.top() - rect.top();
            if (rect.bottom() > area.bottom())
                dy = area.bottom() - rect.bottom();
            rect.translate(dx, dy);
        } else {
            if (rect.left() < area.left())
                rect.setLeft(area.left());
            if (rect.right() > area.right())
                rect.setWidth(area.right() - rect.left());
            if (rect.top() < area.top())
                rect.setTop(area.top());
            if (rect.bottom() > area.bottom())
                rect.setHeight(area.bottom() - rect.top());
        }
    }

    rect = rect.normalized();
    double width = rect.width();
    double height = rect.height();
    if (hasBoundingArea()) {
        // The size is capped at the area's size even after a shift.
        width = std::min(width, area.width());
        height = std::min(height, area.height());
    }
    const double aspect = m_aspectRatio;
    if (controlResizeHasAspect(aspect)) {
        // The rect shrinks to fit the ratio inside it: aspect 2 on 300 x 200 gives 300 x 150, and
        // on 500 x 200 gives 400 x 200.
        if (aspect * height > width)
            height = width / aspect;
        else if (width / aspect > height)
            width = aspect * height;
    }
    // This resets the base of the next drag too; the handles then follow the new size.
    m_rectAtPress = m_rect = QRectF(0, 0, width, height);
    setPos(rect.topLeft());
    updateHandles();
}

void ControlResize::setFrameGeometry(const QRectF &rect)
{
    const QRectF normalized = rect.normalized();
    // Unlike setResizeRect, there is no clamping or ratio here, and m_rectAtPress is kept, so a
    // drag in progress still measures from its press.
    m_rect = QRectF(0, 0, normalized.width(), normalized.height());
    setPos(rect.topLeft());
    updateHandles();
}

QRectF ControlResize::frameRect() const
{
    return m_rect;
}

void ControlResize::setFrameRect(const QRectF &rect)
{
    prepareGeometryChange();
    // Only the size changes; the position and the handles are left as they are.
    m_rect = rect;
}

QRectF ControlResize::rectAtPress() const
{
    return m_rectAtPress;
}

void ControlResize::setRectAtPress(const QRectF &rect)
{
    m_rectAtPress = rect;
}

QRectF ControlResize::frameGeometry() const
{
    // Top-left and size, without the frame's rotation.
    return QRectF(pos(), m_rect.size());
}

void ControlResize::setFrameRotation(double angle)
{
    m_rotation = angle;
    setRotation(angle);
    updateHandles();
}

double ControlResize::frameRotation() const
{
    return m_rotation;
}

bool ControlResize::hasBoundingArea() const
{
    // A null rect means no limit; fitToItem passes QRectF() for that.
    return !m_boundingArea.isNull();
}

QRectF ControlResize::marginArea() const
{
    // Grown by the handle margin, since the handles sit that far outside the rect.
    const double m = m_handleMargin;
    return m_boundingArea.adjusted(-m, -m, m, m);
}

QTransform ControlResize::areaRotation(const QRectF &area) const
{
    const QPointF centre = area.center();
    return QTransform()
            .translate(centre.x(), centre.y())
            .rotate(m_rotation)
            .translate(-centre.x(), -centre.y());
}

QPointF ControlResize::clampToBoundingArea(const QPointF &pos) const
{
    if (!hasBoundingArea())
        return pos;
    const QRectF &area = m_boundingArea;
    const QTransform turn = areaRotation(area);
    // In the area's unturned axes the point is kept where a frame of the current size still fits:
    // e.g. area (0, 0, 100, 100) and a 40-wide frame limit x to 0..60. A frame larger than the
    // area is held at the left or top edge.
    const QPointF local = turn.inverted().map(pos);
    const double x = std::max(area.left(), std::min(local.x(), area.right() - m_rect.width()));
    const double y = std::max(area.top(), std::min(local.y(), area.bottom() - m_rect.height()));
    return turn.map(QPointF(x, y));
}

DotItemHandle *ControlResize::handle(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < int(m_handles.size()) ? m_handles[index] : nullptr;
}

QRectF ControlResize::handlesRect() const
{
    QPolygonF centres;
    for (const DotItemHandle *handle : m_handles)
        centres << handle->pos();
    // The rect through the handle centres, that is m_rect grown by the margin.
    return centres.boundingRect();
}

void ControlResize::updateHandles()
{
    prepareGeometryChange();
    const double m = m_handleMargin;
    const QPointF c = m_rect.center();
    const double hw = (m_rect.width() + 2 * m) / 2;
    const double hh = (m_rect.height() + 2 * m) / 2;
    // Edge middles come first (top, bottom, left, right), then the corners clockwise from
    // top-left; onHandleMoved and ControlPainter::cornerPolygon rely on this order.
    const QPointF positions[] = {
            {c.x(), c.y() - hh},      {c.x(), c.y() + hh},      {c.x() - hw, c.y()},
            {c.x() + hw, c.y()},      {c.x() - hw, c.y() - hh}, {c.x() + hw, c.y() - hh},
            {c.x() + hw, c.y() + hh}, {c.x() - hw, c.y() + hh},
    };
    for (int index = 0; index < int(m_handles.size()); ++index)
        m_handles[index]->setPos(positions[index]);

    // Edge handles crowd the corners of a small frame; they stay grabbable but are not drawn.
    const QPointF handleSize = CanvasViewScale::toScene(
            this, QPointF(controlResizeHandleSize, controlResizeHandleSize));
    // e.g. with 13-pixel handles at zoom 1, the top and bottom handles are filled once the width
    // plus both margins exceeds 39 units.
    const bool wide = QLineF(positions[2], positions[3]).length() > 3 * handleSize.x();
    const bool tall = QLineF(positions[0], positions[1]).length() > 3 * handleSize.y();
    m_handles[0]->setFilled(wide);
    m_handles[1]->setFilled(wide);
    m_handles[2]->setFilled(tall);
    m_handles[3]->setFilled(tall);
    for (DotItemHandle *handle : m_handles)
        handle->setCursorRotation(m_rotation);
}

void ControlResize::onHandlePressed()
{
    // The handler gets the size at press, which ControlItem and ControlCrop put into m_rect.
    if (m_handler)
        m_handler->resizeStarted(m_rectAtPress);
}

void ControlResize::onHandleMoveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers,
                                      const QPointF &pos)
{
    const DotItemHandle *handle = nullptr;
    // Handles of other frames are ignored.
    for (const DotItemHandle *candidate : m_handles) {
        if (candidate == signalOwner)
            handle = candidate;
    }
    if (!handle)
        return;
    // Only a ratio of about zero asks the next source; an endless or undefined one stands and
    // leaves the drag free.
    const auto unset = [](double ratio) {
        return !(std::abs(ratio) > 1e-12);
    };
    // The ratio comes first from the fixed aspect ratio, then from the one stored for exactly
    // these modifiers. Failing both, Shift keeps the size at press and Control makes a square;
    // anything else stays 0 and the drag is free.
    double aspect = m_aspectRatio;
    if (unset(aspect)) {
        aspect = m_modifierAspects.value(int(modifiers), 0);
        if (unset(aspect)) {
            if (modifiers == Qt::ShiftModifier)
                aspect = m_rectAtPress.width() / m_rectAtPress.height();
            else if (modifiers == Qt::ControlModifier)
                aspect = 1.0;
        }
    }
    onHandleMoved(pos, handle, aspect);
}

void ControlResize::onHandleMoved(const QPointF &scenePos, const DotItemHandle *handle,
                                  double aspect)
{
    // The pointer is held inside the margin area in its unturned axes, so no handle is dragged
    // past the area's margin.
    QPointF pointer = scenePos;
    if (hasBoundingArea()) {
        const QRectF area = marginArea();
        const QTransform turn = areaRotation(area);
        const QPointF local = turn.inverted().map(pointer);
        pointer = turn.map(QPointF(std::max(area.left(), std::min(local.x(), area.right())),
                                   std::max(area.top(), std::min(local.y(), area.bottom()))));
    }
    // The drag since the press in the frame's own axes.
    QPointF delta = QTransform().rotate(-m_rotation).map(pointer - handle->previousPosition());
    // The frame's own transform, which ControlItem copies from the item, is undone too.
    delta = transform().inverted().map(delta);
    const double dx = delta.x();
    const double dy = delta.y();
    const double pressWidth = m_rectAtPress.width();
    const double pressHeight = m_rectAtPress.height();
    const bool locked = controlResizeHasAspect(aspect);
    const auto atLeast = [](double side) {
        return std::max(controlResizeMinDragSide, side);
    };
    // A corner drag takes the larger of the two sizes the ratio allows: aspect 1 with 120 x 90
    // gives 120 x 120.
    const auto cornerRule = [&](double &w, double &h) {
        if (w / h > aspect)
            h = w / aspect;
        else
            w = h * aspect;
        w = atLeast(w);
        h = atLeast(h);
    };

    double w = 0;
    double h = 0;
    int anchor = 0;
    ControlResizeShift shift = ControlResizeShift::None;
    // Edge handles change one side from the press size, and with a ratio the other side follows.
    // e.g. the right edge (3) with press width 100 and dx 30 gives 130, and aspect 2 then gives
    // height 65.
    switch (handle->index()) {
    case 0:
        w = atLeast(pressWidth);
        h = atLeast(pressHeight - dy);
        if (locked)
            w = atLeast(h * aspect);
        // anchor is the opposite corner handle, from which limitSizeToArea measures the room left.
        anchor = 7;
        shift = ControlResizeShift::YOnly;
        break;
    case 1:
        w = atLeast(pressWidth);
        h = atLeast(pressHeight + dy);
        if (locked)
            w = atLeast(h * aspect);
        anchor = 5;
        shift = ControlResizeShift::XOnly;
        break;
    case 2:
        w = atLeast(pressWidth - dx);
        h = atLeast(pressHeight);
        if (locked)
            h = atLeast(w / aspect);
        anchor = 6;
        shift = ControlResizeShift::Both;
        break;
    case 3:
        w = atLeast(pressWidth + dx);
        h = atLeast(pressHeight);
        if (locked)
            h = atLeast(w / aspect);
        anchor = 4;
        break;
    case 4:
        w = atLeast(pressWidth - dx);
        h = atLeast(pressHeight - dy);
        if (locked)
            cornerRule(w, h);
        anchor = 6;
        shift = ControlResizeShift::Both;
        break;
    case 5:
        w = atLeast(pressWidth + dx);
        h = atLeast(pressHeight - dy);
        if (locked)
            cornerRule(w, h);
        anchor = 7;
        shift = ControlResizeShift::YOnly;
        break;
    case 6:
        w = atLeast(pressWidth + dx);
        h = atLeast(pressHeight + dy);
        if (locked)
            cornerRule(w, h);
        anchor = 4;
        break;
    case 7:
        w = atLeast(pressWidth - dx);
        h = atLeast(pressHeight + dy);
        if (locked)
            cornerRule(w, h);
        anchor = 5;
        shift = ControlResizeShift::XOnly;
        break;
    default:
        return;
    }
    if (locked) {
        // With a ratio, the size is cut to the room left in the bounding area while keeping the
        // ratio.
        const QSizeF limited = limitSizeToArea(aspect, QSizeF(w, h), anchor);
        w = atLeast(limited.width());
        h = atLeast(limited.height());
    }

    // Measured against the current size and added to the current position, so the anchor
    // stays put through every step of the drag.
    const double theta = m_rotation * M_PI / 180.0;
    const QPointF change = transform().map(QPointF(m_rect.width() - w, m_rect.height() - h));
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    QPointF offset;
    // e.g. unturned, dragging the left edge from width 100 to 130 gives change.x -30, so the
    // position moves left 30 and the right edge stays; the change is first turned by the frame's
    // rotation.
    switch (shift) {
    case ControlResizeShift::Both:
        offset = QPointF(cosine * change.x() - sine * change.y(),
                         sine * change.x() + cosine * change.y());
        break;
    case ControlResizeShift::YOnly:
        offset = QPointF(-sine * change.y(), cosine * change.y());
        break;
    case ControlResizeShift::XOnly:
        offset = QPointF(cosine * change.x(), sine * change.x());
        break;
    case ControlResizeShift::None:
        break;
    }
    if (m_handler)
        m_handler->resizing(QRectF(pos() + offset, QSizeF(w, h)));
}

QSizeF ControlResize::limitSizeToArea(double aspect, const QSizeF &size, int anchor) const
{
    if (!hasBoundingArea())
        return size;
    const QRectF area = marginArea();
    QPointF corner;
    // The corner of the margin area behind the anchor handle, turned with the frame.
    switch (anchor) {
    case 4:
        corner = area.topLeft();
        break;
    case 5:
        corner = area.topRight();
        break;
    case 6:
        corner = area.bottomRight();
        break;
    default:
        corner = area.bottomLeft();
        break;
    }
    corner = areaRotation(area).map(corner);
    const QPointF reach =
            QTransform().rotate(-m_rotation).map(m_handles[anchor]->scenePos() - corner);
    double width = size.width();
    double height = size.height();
    // The room is the area's side minus the anchor's distance from that corner: e.g. width 200
    // with the anchor 30 from the corner allows 170, and aspect 2 then makes the height 85.
    if (width > m_boundingArea.width() - std::abs(reach.x())) {
        width = m_boundingArea.width() - std::abs(reach.x());
        height = width / aspect;
    }
    if (height > m_boundingArea.height() - std::abs(reach.y())) {
        height = m_boundingArea.height() - std::abs(reach.y());
        width = height * aspect;
    }
    return QSizeF(width, height);
}

void ControlResize::onHandleReleased()
{
    // The size at release becomes the base of the next drag.
    m_rectAtPress = m_rect;
    updateHandles();
    if (m_handler)
        m_handler->resizeFinished(m_rect);
}

QRectF ControlResize::boundingRect() const
{
    const QPointF half = CanvasViewScale::toScene(
                                 this, QPointF(controlResizeHandleSize, controlResizeHandleSize)) /
                         2;
    // Handles are drawn around their centres, so half a handle is added on each side, and the
    // result is united with the painter's grab area.
    return handlesRect().adjusted(-half.x(), -half.y(), half.x(), half.y()) |
           m_painter->shape().boundingRect();
}

QPainterPath ControlResize::shape() const
{
    // The painter's shape; ControlPainter returns an empty one while the handles are off.
    return m_painter->shape();
}

void ControlResize::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // save and restore keep the state the frame's painter sets away from the debug drawing.
    m_painter->paint(painter);
    painter->restore();
    if (RenderDebug::resizeBoundingRect())
        RenderDebug::paintBoundingRect(painter, this);
    if (RenderDebug::resizeShape())
        RenderDebug::paintShape(painter, this);
}

void ControlResize::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Base handling runs first, so the frame's own move drag starts, and then the handler records
    // its state.
    QGraphicsItem::mousePressEvent(event);
    if (m_handler)
        m_handler->framePressed();
}

void ControlResize::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    if (m_handler)
        m_handler->frameReleased();
}

void ControlResize::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A handler takes the double click instead of the base class.
    if (m_handler)
        m_handler->frameDoubleClicked(event);
    else
        QGraphicsItem::mouseDoubleClickEvent(event);
}

QVariant ControlResize::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // For a position change, the handler's frameMoving gives the position actually taken.
    if (change == ItemPositionChange && m_handler)
        return QVariant(m_handler->frameMoving(value.toPointF()));
    return QGraphicsItem::itemChange(change, value);
}
