/*
 * Implements a slider whose handle is a real child button rather than a painted knob. The Private
 * object holds the groove, tick and press settings and filters the handle's mouse events, so a
 * drag that starts on the handle moves the slider position directly. A press on the groove jumps
 * the value and stores the press; the first mouse move replays it to the handle, which carries on
 * as a drag. valueFromPosition and positionFromValue map between the handle's centre range and the
 * slider's values, and sliderChange moves the handle after range, orientation and value changes.
 * paintEvent draws the groove, the filled part up to the handle centre, and the tick marks.
 */
#include "widgets/orbslider.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QtMath>
#include <memory>

#include "animators/orbdisabledstateanimator.h"
#include "animators/orbgeometryanimator.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbbutton.h"

namespace {

// Returns the theme's geometry duration, or 0 when there is no current style; the handle reads it
// again on each applyStyle.
int moveDuration()
{
    const OrbStyle *style = currentStyle();
    return style ? style->metric(OrbStyle::MT_GeometryDuration) : 0;
}

} // namespace

// The slider's handle: an unstyled button that slides to its targets. Outside the anonymous
// namespace, as the slider's private data holds it.
class SliderButton : public OrbButton
{
public:
    explicit SliderButton(QAbstractSlider *slider)
        : OrbButton(-1, slider)
        , m_duration(moveDuration())
        , m_animator(new OrbGeometryAnimator(this))
        , m_slider(slider)
    {}

    int duration() const { return m_duration; }
    OrbGeometryAnimator *animator() const { return m_animator; }

    void applyStyle() override
    {
        OrbButton::applyStyle();
        m_duration = moveDuration();
    }

protected:
    // The handle keeps a fixed size that follows its text; the slider reacts to the resize by
    // placing the handle again.
    void textChanged(const QString &) override { setFixedSize(sizeHint()); }
    void secondaryTextChanged(const QString &) override { setFixedSize(sizeHint()); }

private:
    int m_duration;
    OrbGeometryAnimator *m_animator;
    QPointer<QAbstractSlider> m_slider;
};

namespace {

// b0 + round((a - a0) / (a1 - a0) * (b1 - b0)) in double, so that no int range overflows; the
// start of the target range when the source range is empty.
double mapRange(double a, double a0, double a1, double b0, double b1)
{
    // Example: a = 50 in 10..110 mapped onto 0..100 gives 0 + round(40 / 100 × 100) = 40.
    if (!(a1 > a0))
        return b0;
    return b0 + std::round((a - a0) / (a1 - a0) * (b1 - b0));
}

} // namespace

class OrbSlider::Private : public QObject
{
public:
    explicit Private(OrbSlider *slider)
        : QObject(slider)
        , slider(slider)
    {}

    SliderButton *createHandle();
    bool canDrag(const QMouseEvent *event) const;
    // The handle range along the axis.
    void handleRange(double *from, double *to) const;
    void placeHandle(const QPoint &centre, bool animated);
    void moveHandleToSliderPosition(bool animated);
    void updateHoverMark(const QPoint &position);
    void dropPendingPress() { pendingPress.reset(); }
    void paintTicks(OrbPaintContext &context, const QRectF &groove, const QRectF &filled,
                    const QColor &color);
    void paintFilled(OrbPaintContext &context, const QRectF &groove, const QRectF &filled,
                     const QColor &color);

    bool eventFilter(QObject *watched, QEvent *event) override;

    OrbSlider *slider;
    OrbDisabledStateAnimator *disabledAnimator = nullptr;
    bool horizontal = true;
    // Cleared during a groove press, so the handle jumps instead of sliding.
    bool animateHandleMoves = true;
    bool hovered = false;
    // -1 while no hover mark is shown; otherwise the mark's pixel along the axis.
    int hoverMark = -1;
    // A copy of the last groove press, replayed to the handle by the first move; null otherwise.
    std::unique_ptr<QMouseEvent> pendingPress;
    // The slider's global rectangle at that press; if it differs at the first move, the replay is
    // dropped.
    QRect pressRect;
    int grooveThickness = 2;
    int grooveRadius = 0;
    QColor grooveColor;
    QColor filledColor;
    // 0 holds the slider down from press to release; 1 makes a groove press trigger a slider move
    // even without tracking.
    int pressMode = 0;
    // 0 draws no marks; -2 draws one mark at the hover mark; -1 draws marks at both ends of the
    // filled part; 1 draws one mark at the groove centre, with the filled part growing from there;
    // 2 or more draws up to that many evenly spaced marks.
    int tickMode = 0;
    QSize tickSize;
    int tickRadius = 0;
    QColor tickColor;
    SliderButton *positionHandle = nullptr;
    // Set while a drag on the handle runs; value changes then leave placing the handle to the
    // drag.
    SliderButton *draggedHandle = nullptr;
    // The handle centre minus the press point, so the handle keeps its offset to the cursor; it is
    // (-1, -1) outside a drag.
    QPoint pressOffset = QPoint(-1, -1);
};

SliderButton *OrbSlider::Private::createHandle()
{
    auto *handle = new SliderButton(slider);
    handle->setAttribute(Qt::WA_ShowWithoutActivating);
    handle->setAttribute(Qt::WA_TranslucentBackground);
    handle->setFocusPolicy(Qt::NoFocus);
    // Keyboard focus goes to the slider, never to the handle.
    handle->setFocusProxy(slider);
    handle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    handle->setPressedWhileHeld(true);
    // The filled part is painted up to the handle centre, so every handle move repaints the
    // slider.
    connect(handle, &OrbWidget::moved, slider, [this] { slider->update(); });
    handle->setProperty("PROP_POINTER_TO_SLIDER",
                        QVariant::fromValue(QPointer<QAbstractSlider>(slider)));
    handle->installEventFilter(this);
    return handle;
}

bool OrbSlider::Private::canDrag(const QMouseEvent *event) const
{
    // A drag needs an enabled slider, a non-empty range and the left button alone; a left press
    // with another button held does not count.
    return slider->isEnabled() && slider->minimum() != slider->maximum() &&
           event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
}

void OrbSlider::Private::handleRange(double *from, double *to) const
{
    // The handle centre stays half a handle from each end: contents from 0 to 200 with a 20 px
    // handle give 10 to 190.
    const QRect r = slider->contentsRect();
    if (horizontal) {
        const int w = positionHandle->width();
        *from = r.left() + w / 2;
        *to = r.left() + r.width() - w / 2;
    } else {
        const int h = positionHandle->height();
        *from = r.top() + h / 2;
        *to = r.top() + r.height() - h / 2;
    }
}

void OrbSlider::Private::placeHandle(const QPoint &centre, bool animated)
{
    SliderButton *handle = positionHandle;
    // A running slide is stopped first, so it cannot land on an old target after this call.
    handle->animator()->stop();
    const QSize size = handle->size();
    // The centre becomes a top-left corner: centre (100, 12) with a 20 × 24 handle gives (90, 0).
    const QRect target(centre - QPoint(size.width() / 2, size.height() / 2), size);
    // A hidden handle, or an unanimated move, jumps straight to its place.
    if (handle->isVisible() && animated) {
        if (handle->geometry() != target)
            handle->animator()->animateTo(target, true, handle->duration(), false);
    } else if (handle->pos() != target.topLeft()) {
        handle->move(target.topLeft());
    }
}

void OrbSlider::Private::moveHandleToSliderPosition(bool animated)
{
    // There is no slide while the handle is hidden, while it is dragged (the drag places it), or
    // during a groove press, which clears animateHandleMoves.
    const bool animate =
            animated && animateHandleMoves && positionHandle->isVisible() && !draggedHandle;
    placeHandle(slider->positionFromValue(slider->sliderPosition()), animate);
}

void OrbSlider::Private::updateHoverMark(const QPoint &position)
{
    int mark = -1;
    // Only tick mode -2 shows a hover mark, and not while the handle is hovered or held. The mark
    // snaps to the pixel of the value under the cursor.
    if (tickMode == -2 && slider->isEnabled() && !positionHandle->isHovered() &&
        !positionHandle->isDown() && slider->contentsRect().contains(position)) {
        const QPoint snapped = slider->positionFromValue(slider->valueFromPosition(position));
        mark = horizontal ? snapped.x() : snapped.y();
    }
    // The slider repaints only when the mark actually moves.
    if (mark != hoverMark) {
        hoverMark = mark;
        slider->update();
    }
}

bool OrbSlider::Private::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != positionHandle)
        return false;
    auto *handle = positionHandle;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (handle->isEnabled() && canDrag(mouse)) {
            draggedHandle = handle;
            // Keeping this offset stops the handle's centre from jumping under the cursor when the
            // drag starts.
            pressOffset = handle->rect().center() - mouse->pos();
            slider->setSliderDown(true);
        }
        break;
    }
    case QEvent::MouseMove:
        if (draggedHandle) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The global cursor position is mapped into the slider, shifted by the press offset,
            // turned into a value and back, so the handle moves in value steps rather than
            // following the cursor freely.
            const QPoint p = slider->mapFromGlobal(mouse->globalPos()) + pressOffset;
            const int value = slider->valueFromPosition(p);
            slider->setSliderPosition(value);
            placeHandle(slider->positionFromValue(value), false);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // This frees the grab taken when a groove press was handed over to the handle.
        if (QWidget::mouseGrabber() == handle)
            handle->releaseMouse();
        if (draggedHandle && mouse->button() == Qt::LeftButton) {
            draggedHandle = nullptr;
            pressOffset = QPoint(-1, -1);
            slider->setSliderDown(false);
        }
        break;
    }
    default:
        break;
    }
    // The handle still receives every event as a button.
    return false;
}

void OrbSlider::Private::paintTicks(OrbPaintContext &context, const QRectF &groove,
                                    const QRectF &filled, const QColor &color)
{
    // Nothing is drawn with no mode, an empty tick size, no hover mark in mode -2, or an invalid
    // or fully transparent colour.
    if (tickMode == 0 || tickSize.isEmpty() || (tickMode == -2 && hoverMark == -1) ||
        !color.isValid() || color.alpha() == 0)
        return;
    // Positions along the axis; marks are centred across the groove.
    const double start = horizontal ? groove.left() : groove.top();
    const double end = horizontal ? groove.right() : groove.bottom();
    QVector<double> positions;
    if (tickMode == -2) {
        positions << qBound(start, double(hoverMark), end);
    } else if (tickMode == -1) {
        positions << (horizontal ? filled.left() : filled.top())
                  << (horizontal ? filled.right() : filled.bottom());
    } else if (tickMode == 1) {
        positions << (horizontal ? groove.center().x() : groove.center().y());
    } else if (tickMode >= 2) {
        const int handleLength = horizontal ? positionHandle->width() : positionHandle->height();
        const double from = start + handleLength / 2.0;
        const double to = end - handleLength / 2.0;
        // Marks closer than a device pixel would paint over each other.
        const int count = qMin(tickMode, qMax(2, qCeil(qAbs(to - from) * context.scale()) + 1));
        for (int i = 0; i < count; ++i)
            positions << from + (to - from) / (count - 1) * i;
    }
    if (positions.isEmpty())
        return;

    const double s = context.scale();
    const QSizeF size = horizontal ? QSizeF(tickSize) : QSizeF(tickSize).transposed();
    // The tick size is given for a horizontal slider and transposed for a vertical one, and the
    // mark is centred across the groove.
    QRectF mark = horizontal ? QRectF(0, groove.top() + (groove.height() - size.height()) / 2,
                                      size.width(), size.height())
                             : QRectF(groove.left() + (groove.width() - size.width()) / 2, 0,
                                      size.width(), size.height());
    mark = context.snapRect(mark);
    // The corner radius is at most half the mark's cross size and is rounded to device pixels.
    const double radius =
            qMin((horizontal ? mark.height() : mark.width()) / 2, std::round(tickRadius * s) / s);
    QPainter *painter = context.painter();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    for (const double position : qAsConst(positions)) {
        // Each mark is centred on its position, with its leading edge rounded to device pixels:
        // scale 2, position 10.3 and length 4 give round(16.6) / 2 = 8.5.
        const double edge =
                std::round(s * (position - (horizontal ? size.width() : size.height()) / 2)) / s;
        if (horizontal)
            mark.moveLeft(edge);
        else
            mark.moveTop(edge);
        OrbPainting::drawRoundedRect(painter, mark, radius, OrbPainting::Overlapping);
    }
    painter->restore();
}

void OrbSlider::Private::paintFilled(OrbPaintContext &context, const QRectF &groove,
                                     const QRectF &filled, const QColor &color)
{
    if (filled.isEmpty())
        return;
    OrbMargins radii(grooveRadius);
    if (tickMode == 1 && grooveRadius > 0 && !tickSize.isEmpty()) {
        // The end at the centre mark stays square. Radii: top-left, top-right, bottom-right,
        // bottom-left.
        if (horizontal) {
            // Horizontal: a filled part that starts left of the centre, with 1 px of slack, lies
            // on the left and rounds its left corners. Vertical: one that reaches below the centre
            // rounds its bottom corners.
            if (filled.left() < groove.center().x() - 1)
                radii = OrbMargins(grooveRadius, 0, 0, grooveRadius);
            else
                radii = OrbMargins(0, grooveRadius, grooveRadius, 0);
        } else {
            if (filled.bottom() > groove.center().y() + 1)
                radii = OrbMargins(0, 0, grooveRadius, grooveRadius);
            else
                radii = OrbMargins(grooveRadius, grooveRadius, 0, 0);
        }
    }
    QPainter *painter = context.painter();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    OrbPainting::drawCornerRoundedRect(painter, filled, radii, OrbPainting::Overlapping);
    painter->restore();
}

OrbSlider::OrbSlider(int styleType, Qt::Orientation orientation, QWidget *parent, bool noStyle)
    : QAbstractSlider(parent)
    , OrbStyleable(styleType)
    , d(new Private(this))
{
    // The disabled-state animator supplies the opacity that paintEvent uses.
    d->disabledAnimator = new OrbDisabledStateAnimator(1, this);
    d->disabledAnimator->setWidget(this);
    d->positionHandle = d->createHandle();
    // A resized handle jumps back to the position for the current value.
    connect(d->positionHandle, &OrbWidget::resized, this,
            [this] { d->moveHandleToSliderPosition(false); });
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setTracking(true);
    setOrientation(orientation);
    d->horizontal = orientation == Qt::Horizontal;
    // The slider grows along its axis from the hint; across the axis it takes at least the hint.
    if (d->horizontal)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    else
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    d->positionHandle->setObjectName(QStringLiteral("OrbPosHandle"));
    if (!noStyle && isStyled())
        OrbSlider::applyStyle();
}

OrbSlider::~OrbSlider()
{
    // d is a child and goes with the other children; only the pending press is its own.
    d->dropPendingPress();
}

OrbButton *OrbSlider::positionHandle() const
{
    return d->positionHandle;
}

void OrbSlider::setPressMode(int mode)
{
    d->pressMode = mode;
}

void OrbSlider::setGrooveColors(const QColor &groove, const QColor &filled)
{
    if (groove == d->grooveColor && filled == d->filledColor)
        return;
    d->grooveColor = groove;
    d->filledColor = filled;
    update();
}

void OrbSlider::setGrooveGeometry(int thickness, int radius)
{
    if (thickness == d->grooveThickness && radius == d->grooveRadius)
        return;
    d->grooveThickness = thickness;
    d->grooveRadius = radius;
    update();
}

void OrbSlider::setTickColor(const QColor &color)
{
    if (color == d->tickColor)
        return;
    d->tickColor = color;
    update();
}

void OrbSlider::setTickMode(int mode)
{
    if (mode == d->tickMode)
        return;
    d->tickMode = mode;
    // Mode -2 depends on the pointer, so the mark is recomputed from the current cursor position.
    if (isVisible())
        d->updateHoverMark(mapFromGlobal(QCursor::pos()));
    update();
}

int OrbSlider::tickMode() const
{
    return d->tickMode;
}

void OrbSlider::setTickSize(const QSize &size, int radius)
{
    if (size == d->tickSize && radius == d->tickRadius)
        return;
    d->tickSize = size;
    d->tickRadius = radius;
    update();
}

void OrbSlider::setValueSilently(int value)
{
    if (value != this->value()) {
        // blockSignals returns the previous state, which is restored so an outer block stays in
        // force. The slider repaints even when the value is unchanged.
        const bool blocked = blockSignals(true);
        setValue(value);
        blockSignals(blocked);
    }
    update();
}

int OrbSlider::valueFromPosition(const QPoint &position) const
{
    double from = 0.0;
    double to = 0.0;
    d->handleRange(&from, &to);
    // Vertical sliders count from the bottom.
    const double coordinate = d->horizontal ? position.x() : height() - position.y();
    // With a handle range of 10 to 190 and values 0 to 100, x = 100 gives round(90 / 180 × 100) =
    // 50. The result is clamped to the value range.
    const double value = mapRange(coordinate, from, to, minimum(), maximum());
    return int(qBound(double(minimum()), value, double(maximum())));
}

QPoint OrbSlider::positionFromValue(int value) const
{
    double from = 0.0;
    double to = 0.0;
    d->handleRange(&from, &to);
    const double v = qBound(double(minimum()), double(value), double(maximum()));
    const int c = int(mapRange(v, minimum(), maximum(), from, to));
    // This is the reverse of the example above: value 50 maps to 100, and the other coordinate is
    // the middle of the slider.
    return d->horizontal ? QPoint(c, height() / 2) : QPoint(width() / 2, height() - c);
}

int OrbSlider::hoverMarkPosition() const
{
    return d->hoverMark;
}

QSize OrbSlider::sizeHint() const
{
    return minimumSizeHint();
}

QSize OrbSlider::minimumSizeHint() const
{
    const QSize handle = d->positionHandle->size();
    // 60 px along the axis and the handle's current size across it; sizeHint returns the same.
    return d->horizontal ? QSize(60, handle.height()) : QSize(handle.width(), 60);
}

void OrbSlider::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applySliderStyle(this, styleType());
}

bool OrbSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Hover is only counted while the slider is enabled.
        if (isEnabled()) {
            d->hovered = true;
            emit hovered();
        }
        break;
    case QEvent::Leave:
        d->hovered = false;
        emit leaved();
        break;
    case QEvent::EnabledChange:
        // Disabling under the pointer clears the hover state and mark and emits leaved, as a Leave
        // would.
        if (!isEnabled() && d->hovered) {
            d->hovered = false;
            d->hoverMark = -1;
            update();
            emit leaved();
        }
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        d->updateHoverMark(static_cast<QHoverEvent *>(event)->pos());
        break;
    default:
        break;
    }
    return QAbstractSlider::event(event);
}

void OrbSlider::mousePressEvent(QMouseEvent *event)
{
    // Ignored presses go on to the parent widget.
    if (!d->canDrag(event)) {
        event->ignore();
        return;
    }
    if (d->positionHandle->isHidden())
        d->positionHandle->show();
    const int c = valueFromPosition(event->pos());
    // A press on the current value moves nothing and stores no press, so a following move starts
    // no drag.
    if (c == value())
        return;
    // While a popup is active, the press sets the value in one complete down-and-up cycle and no
    // drag is handed over.
    if (QApplication::activePopupWidget()) {
        setSliderDown(true);
        setValue(c);
        setSliderDown(false);
        return;
    }
    if (d->pressMode == 0)
        setSliderDown(true);
    d->animateHandleMoves = false;
    setSliderPosition(c);
    // With tracking or press mode 1 the move goes through triggerAction(SliderMove); otherwise
    // only the handle is placed at the new slider position.
    if (hasTracking() || d->pressMode == 1)
        triggerAction(QAbstractSlider::SliderMove);
    else
        d->moveHandleToSliderPosition(false);
    d->animateHandleMoves = true;
    // A copy of the press outlives this handler, for the replay in mouseMoveEvent.
    d->pendingPress = std::make_unique<QMouseEvent>(
            event->type(), event->localPos(), event->windowPos(), event->screenPos(),
            event->button(), event->buttons(), event->modifiers());
    d->pressRect = OrbUtils::globalRect(this);
}

void OrbSlider::mouseReleaseEvent(QMouseEvent *)
{
    if (d->pressMode == 0)
        setSliderDown(false);
    d->dropPendingPress();
}

void OrbSlider::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
    if (!d->pendingPress)
        return;
    // If the slider moved or resized since the press, the stored coordinates no longer fit and the
    // replay is dropped.
    if (OrbUtils::globalRect(this) != d->pressRect) {
        d->dropPendingPress();
        return;
    }
    SliderButton *handle = d->positionHandle;
    // The handle grabs the mouse, then receives the original press and the current move, so its
    // filter starts a drag with the offset measured at the original press point. The stored press
    // is moved out, so the replay happens only once.
    handle->grabMouse();
    const std::unique_ptr<QMouseEvent> pending = std::move(d->pendingPress);
    QMouseEvent press(QEvent::MouseButtonPress, handle->mapFromGlobal(pending->globalPos()),
                      pending->globalPos(), pending->button(), pending->buttons(),
                      pending->modifiers());
    QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(event->globalPos()),
                     event->globalPos(), pending->button(), pending->buttons(),
                     pending->modifiers());
    QCoreApplication::sendEvent(handle, &press);
    QCoreApplication::sendEvent(handle, &move);
    event->accept();
}

void OrbSlider::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    // Keys are ignored while the handle is being dragged.
    if (d->draggedHandle)
        return;
    QAbstractSlider::keyPressEvent(event);
}

void OrbSlider::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    QRectF groove(contentsRect());
    if (d->horizontal) {
        // The groove is centred across the contents: a height of 24 and a thickness of 2 move its
        // top down by ceil(22 / 2) = 11.
        groove.setTop(groove.top() + qCeil((groove.height() - d->grooveThickness) / 2.0));
        groove.setHeight(d->grooveThickness);
    } else {
        groove.setLeft(groove.left() + qCeil((groove.width() - d->grooveThickness) / 2.0));
        groove.setWidth(d->grooveThickness);
    }

    QRectF filled = groove;
    // The filled part runs from the groove's start (its bottom when vertical) to the handle
    // centre, and is empty at the minimum. In tick mode 1 it runs from the groove centre to the
    // handle and is normalized, so either side works. A hidden handle counts as a zero-size
    // rectangle at its centre.
    if (value() != minimum() || d->tickMode == 1) {
        const QRect handle = d->positionHandle->isVisible()
                                     ? d->positionHandle->geometry()
                                     : QRect(d->positionHandle->geometry().center(), QSize(0, 0));
        const QPoint centre = handle.center();
        if (d->horizontal)
            filled.setRight(centre.x());
        else
            filled.setTop(centre.y());
        if (d->tickMode == 1) {
            if (d->horizontal)
                filled.setLeft(groove.center().x());
            else
                filled.setBottom(groove.center().y());
            filled = filled.normalized();
        }
    } else {
        filled = QRectF();
    }

    groove = context.snapRect(groove);
    filled = context.snapRect(filled);
    // The disabled opacity applies to everything painted after this line.
    context.painter()->setOpacity(d->disabledAnimator->opacity());
    paintGroove(context, groove, d->grooveColor, filled, d->filledColor);
}

void OrbSlider::resizeEvent(QResizeEvent *event)
{
    QAbstractSlider::resizeEvent(event);
    // A slide that is already running continues towards the new place; otherwise the handle jumps.
    d->moveHandleToSliderPosition(d->positionHandle->animator()->isRunning());
}

void OrbSlider::sliderChange(SliderChange change)
{
    switch (change) {
    case SliderRangeChange:
        // A range change moves the handle to the new relative place, sliding when visible.
        d->moveHandleToSliderPosition(true);
        break;
    case SliderOrientationChange:
        // The cached orientation must be updated before the handle is placed, because both
        // mappings read it.
        d->horizontal = orientation() == Qt::Horizontal;
        d->moveHandleToSliderPosition(false);
        break;
    case SliderValueChange:
        // During a drag, the drag has already placed the handle.
        if (!d->draggedHandle)
            d->moveHandleToSliderPosition(true);
        break;
    default:
        break;
    }
    QAbstractSlider::sliderChange(change);
}

void OrbSlider::paintGroove(OrbPaintContext &context, const QRectF &groove,
                            const QColor &grooveColor, const QRectF &filled,
                            const QColor &filledColor)
{
    // Ticks fall back to the filled colour when no tick colour is set.
    const QColor tickColor = d->tickColor.isValid() ? d->tickColor : filledColor;
    QPainter *painter = context.painter();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(grooveColor);
    OrbPainting::drawRoundedRect(painter, groove, d->grooveRadius, OrbPainting::Overlapping);
    painter->restore();
    // In mode -2 the hover mark is drawn over the filled part; otherwise the filled part covers
    // the marks it overlaps.
    if (d->tickMode == -2) {
        d->paintFilled(context, groove, filled, filledColor);
        d->paintTicks(context, groove, filled, tickColor);
    } else {
        d->paintTicks(context, groove, filled, tickColor);
        d->paintFilled(context, groove, filled, filledColor);
    }
}
