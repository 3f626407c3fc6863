/*
 * Floats thin custom scroll bars over a scroll area's right and bottom edges, painted by a proxy
 * style that draws only a rounded groove and handle. installOverlayScrollBars creates one
 * ScrollBarImpl per orientation as a child of the area. Each bar keeps itself on its edge through
 * a geometry watcher and owns a ScrollBarProxyStyle. Hover and press events start two single-shot
 * timers that tell the proxy to animate the bar's hovered progress up or down, and the proxy
 * narrows the drawn rectangles by that progress. Whether scrolling is possible drives the bar's
 * enabled state, which in turn shows or hides it and, in reserve mode 1, pads a QScrollArea's
 * content widget.
 */
#include "theme/overlayscrollbars.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtMath>

#include "animators/orbwidgetstateanimator.h"
#include "eventfilters/orbgeometrywatcher.h"
#include "painting/orbcolors.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbqproxystyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "widgets/orbscrollbar.h"

namespace {

// The bar's extent across; the visible part is this less the inset on both sides.
constexpr int barExtent = 18;
// Placement keeps this far from the area's corners, where the other bar runs.
constexpr int cornerGap = 16;

// Declared ahead because the proxy style keeps a pointer to the bar it paints and reads its
// visibility.
class ScrollBarImpl;

// Draws only the groove and the handle, narrowed by the bar's hovered progress. Everything else
// is answered by the application style it wraps.
class ScrollBarProxyStyle : public OrbQProxyStyle
{
public:
    // Parents itself to the bar, so the style is deleted along with the bar that uses it.
    explicit ScrollBarProxyStyle(ScrollBarImpl *bar);

    // Paints only CC_ScrollBar with a slider option and a painter; any other control draws
    // nothing, and is not passed on to the base style either.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    void expand();
    void collapse();
    void setBarDisabled(bool disabled, bool animated);

    // Filled by ScrollBarImpl::applyStyle for the two known style types; for any other type the
    // groove keeps a default QColor.
    QColor grooveColor;
    // Transparent until applyStyle sets the normal, hover and pressed handle colours.
    OrbStateColors handleColors{QColor(Qt::transparent)};

private:
    // The bar this style paints; not owned, since it is the style's parent.
    ScrollBarImpl *bar;
    // Drives the whole bar: its opacity and the hovered progress that widens groove and handle.
    OrbWidgetStateAnimator *barAnimator;
    // Tracks only whether the handle itself is hovered or pressed, to pick its colour.
    OrbWidgetStateAnimator *handleAnimator;
};

class ScrollBarImpl : public OrbScrollBar
{
public:
    ScrollBarImpl(int styleType, QAbstractScrollArea *area, int reserveMode,
                  Qt::Orientation orientation, QWidget *parent);

    void applyStyle() override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void reserve(bool available);
    void startCollapse();

    // Only the value 1 has an effect: the bar then pads a QScrollArea's content widget while
    // scrolling is possible.
    int reserveMode;
    QAbstractScrollArea *area;
    ScrollBarProxyStyle *proxyStyle;
    QTimer expandTimer;
    QTimer collapseTimer;
    // hovered follows hover enter and leave; pressed is set by a lone left press and cleared once
    // every button is up. While pressed is set, hover changes start neither timer.
    bool hovered = false;
    bool pressed = false;
    int barStyleType;
};

ScrollBarProxyStyle::ScrollBarProxyStyle(ScrollBarImpl *bar)
    : bar(bar)
    , barAnimator(new OrbWidgetStateAnimator(0, this))
    , handleAnimator(new OrbWidgetStateAnimator(0, this))
{
    setParent(bar);
    barAnimator->setWidget(bar);
    // Hovered progress runs from 0 to 1 in 150 ms each way; drawComplexControl turns it into the
    // bar's width.
    barAnimator->setHoveredAnimationParams(
            OrbAnimationParams(QEasingCurve::OutQuad, 150, QEasingCurve::OutQuad, 150, 0.0, 1.0));
    barAnimator->setDisabledOpacity(1.0);
    handleAnimator->setWidget(bar);
}

void ScrollBarProxyStyle::expand()
{
    barAnimator->setHovered(true, barAnimator->isAnimationEnabled());
}

void ScrollBarProxyStyle::collapse()
{
    barAnimator->setHovered(false, barAnimator->isAnimationEnabled());
}

void ScrollBarProxyStyle::setBarDisabled(bool disabled, bool animated)
{
    barAnimator->setDisabledState(disabled, animated);
}

void ScrollBarProxyStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !slider || !painter)
        return;
    const bool visible = bar->isVisible();
    const bool enabled = slider->state & State_Enabled;
    // The handle counts as hovered when the mouse is over the slider sub-control of an enabled
    // bar. The change is animated only while the bar is visible, so a hidden bar takes the state
    // at once.
    handleAnimator->setHovered(enabled && (slider->activeSubControls & SC_ScrollBarSlider),
                               visible);
    handleAnimator->setPressed(enabled && (slider->state & State_Sunken), visible);

    OrbPaintContext context(painter, option);
    QPainter *p = context.painter();
    p->setPen(Qt::NoPen);
    const double opacity = barAnimator->opacity();
    p->setOpacity(opacity);
    // At zero opacity nothing would show, so painting stops here.
    if (qFuzzyIsNull(opacity))
        return;
    const double scale = context.scale();
    // The inset is 6 device pixels rounded, then converted back to logical pixels. At scale 1.25,
    // qRound(7.5) = 8 and 8 / 1.25 = 6.4, so edges fall on whole device pixels.
    const double inset = qRound(6 * scale) / scale;
    // At rest progress is 0 and shrink equals inset; fully hovered it is 0. For a vertical bar 18
    // wide at scale 1 that gives 18 - 6 - 6 = 6 pixels at rest and 18 - 6 - 0 = 12 when hovered.
    const double shrink = (1 - barAnimator->hoveredProgress()) * inset;
    QRectF groove = context.snapRect(
            baseStyle()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarGroove, widget));
    QRectF handle = context.snapRect(
            baseStyle()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarSlider, widget));
    // The bar grows away from the area's edge, which the inset keeps clear.
    const auto narrow = [&](const QRectF &r) {
        // Vertical: the left edge moves in by shrink while the right edge stays inset from the
        // bar's outer side, and both ends lose inset. Horizontal does the same with top and
        // bottom.
        if (slider->orientation == Qt::Vertical)
            return QRectF(r.x() + shrink, r.y() + inset, r.width() - inset - shrink,
                          r.height() - 2 * inset);
        return QRectF(r.x() + inset, r.y() + shrink, r.width() - 2 * inset,
                      r.height() - inset - shrink);
    };
    groove = narrow(groove);
    handle = narrow(handle);
    // A groove or handle smaller than the insets comes out empty or negative and is skipped.
    if (groove.width() > 0 && groove.height() > 0) {
        p->setBrush(grooveColor);
        OrbPainting::drawRoundedRect(p, groove, 3, OrbPainting::Overlapping);
    }
    if (handle.width() > 0 && handle.height() > 0) {
        p->setBrush(colorForState(handleColors, *handleAnimator));
        OrbPainting::drawRoundedRect(p, handle, 3, OrbPainting::Overlapping);
    }
}

int ScrollBarProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                     const QWidget *widget) const
{
    // Fixed regardless of the wrapped style, so the layout of groove and handle matches barExtent
    // used by reserve and the insets used in drawing.
    if (metric == PM_ScrollBarExtent)
        return barExtent;
    return OrbQProxyStyle::pixelMetric(metric, option, widget);
}

int ScrollBarProxyStyle::styleHint(StyleHint hint, const QStyleOption *option,
                                   const QWidget *widget, QStyleHintReturn *returnData) const
{
    // Reports transient scroll bars to anything that asks this style; every other hint comes from
    // the wrapped style.
    if (hint == SH_ScrollBar_Transient)
        return 1;
    return OrbQProxyStyle::styleHint(hint, option, widget, returnData);
}

ScrollBarImpl::ScrollBarImpl(int styleType, QAbstractScrollArea *area, int reserveMode,
                             Qt::Orientation orientation, QWidget *parent)
    : OrbScrollBar(-1, area, orientation, KeepVisible, parent, true)
    , reserveMode(reserveMode)
    , area(area)
    , proxyStyle(nullptr)
    , barStyleType(styleType)
{
    // Single-shot timers: 100 ms of hover before widening, 500 ms after leaving or releasing
    // before narrowing.
    expandTimer.setSingleShot(true);
    expandTimer.setInterval(100);
    collapseTimer.setSingleShot(true);
    collapseTimer.setInterval(500);
    // applyStyle returns early while proxyStyle is null, so the proxy must exist before the call
    // below.
    proxyStyle = new ScrollBarProxyStyle(this);
    setStyle(proxyStyle);
    applyStyle();

    // Every geometry change of the area runs place again, keeping the bar on its edge.
    auto *watcher = new OrbGeometryWatcher(area, 0);
    connect(watcher, &OrbGeometryWatcher::geometryChanged, this, &ScrollBarImpl::place);
    // The proxy is the connection context, so the timers stop reaching it once the proxy is gone.
    connect(&expandTimer, &QTimer::timeout, proxyStyle, [this] { proxyStyle->expand(); });
    connect(&collapseTimer, &QTimer::timeout, proxyStyle, [this] { proxyStyle->collapse(); });

    setEnabled(isScrollAvailable());
    // A bar added to an area on screen is not shown with it; it shows while it can scroll.
    setVisible(isEnabled());
    // From here on each change in scroll availability enables or disables the bar, and event turns
    // that into showing or hiding it.
    connect(this, &OrbScrollBar::scrollAvailableChanged, this, &QWidget::setEnabled);
    // Reserved once now and again on every change, so the content margin follows whether scrolling
    // is possible.
    if (reserveMode == 1) {
        reserve(isScrollAvailable());
        connect(this, &OrbScrollBar::scrollAvailableChanged, this, &ScrollBarImpl::reserve);
    }
    setContextMenuPolicy(Qt::NoContextMenu);
    place();
}

void ScrollBarImpl::applyStyle()
{
    if (!proxyStyle)
        return;
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    QColor groove, normal, hover, press;
    if (barStyleType == OrbStyle::WT_ScrollArea_Default && style->isDarkTheme()) {
        groove = normal = hover = QColor(255, 255, 255, 30);
        press = QColor(255, 255, 255, 60);
    } else if (barStyleType == OrbStyle::WT_ScrollArea_Default) {
        groove = hover = QColor(0, 0, 0, 24);
        normal = QColor(0, 0, 0, 92);
        press = QColor(0, 0, 0, 46);
    } else if (barStyleType == Style::WT_ScrollBar_Overlay && style->isDarkTheme()) {
        // Black on the dark canvas and library would hardly show: light, a step stronger than
        // the panels' bars, as this bar lies on the darkest ground.
        groove = hover = QColor(255, 255, 255, 30);
        normal = QColor(255, 255, 255, 50);
        press = QColor(255, 255, 255, 60);
    } else if (barStyleType == Style::WT_ScrollBar_Overlay) {
        groove = colorWithAlpha(Qt::black, 0.3);
        normal = colorWithAlpha(Qt::black, 0.4);
        hover = colorWithAlpha(Qt::black, 0.2);
        press = colorWithAlpha(Qt::black, 0.18);
    } else {
        // Any other style type keeps whatever colours the proxy already holds.
        return;
    }
    proxyStyle->grooveColor = groove;
    proxyStyle->handleColors = OrbStateColors(normal, hover, press, QColor());
    update();
}

bool ScrollBarImpl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        hovered = true;
        if (!pressed) {
            collapseTimer.stop();
            // Cancels a pending narrowing, then widens after 100 ms.
            expandTimer.start();
        }
        break;
    case QEvent::HoverLeave:
        hovered = false;
        // While pressed, narrowing waits for mouseReleaseEvent.
        if (!pressed)
            startCollapse();
        break;
    case QEvent::EnabledChange: {
        // Read before setVisible, so the disabled-state animation runs only for a bar that was on
        // screen.
        const bool wasVisible = isVisible();
        setVisible(isEnabled());
        proxyStyle->setBarDisabled(!isEnabled(), wasVisible);
        break;
    }
    default:
        break;
    }
    return OrbScrollBar::event(event);
}

void ScrollBarImpl::mousePressEvent(QMouseEvent *event)
{
    // Only a press with the left button alone counts; a left press while another button is held
    // does not.
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton)
        pressed = true;
    OrbScrollBar::mousePressEvent(event);
}

void ScrollBarImpl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        pressed = false;
        // Dragging kept the bar wide even outside it; it narrows once let go.
        if (!hovered)
            startCollapse();
    }
    OrbScrollBar::mouseReleaseEvent(event);
}

void ScrollBarImpl::startCollapse()
{
    // Stopping the expand timer keeps a quick pass over the bar from widening it after the mouse
    // has left.
    expandTimer.stop();
    collapseTimer.start();
}

void ScrollBarImpl::place()
{
    // Example: an area rect of 300 x 200 and a hint width of 18 give a vertical bar at x 282, y
    // 16, 18 wide and 200 - 32 = 168 tall.
    const QRect r = area->rect();
    const QSize hint = sizeHint();
    if (orientation() == Qt::Vertical)
        setGeometry(r.adjusted(r.width() - hint.width(), cornerGap, 0, -cornerGap));
    else
        setGeometry(r.adjusted(cornerGap, r.height() - hint.height(), -cornerGap, 0));
}

void ScrollBarImpl::reserve(bool available)
{
    // Only a QScrollArea with a content widget can be padded; any other area is left alone.
    auto *scrollArea = qobject_cast<QScrollArea *>(area);
    QWidget *content = scrollArea ? scrollArea->widget() : nullptr;
    if (!content)
        return;
    QMargins margins = content->contentsMargins();
    // 18 pixels while scrolling is possible, otherwise 0. Only the right margin (vertical) or the
    // bottom margin (horizontal) is overwritten; the other margins are kept.
    const int width = available ? barExtent : 0;
    if (orientation() == Qt::Vertical)
        margins.setRight(width);
    else
        margins.setBottom(width);
    content->setContentsMargins(margins);
}

} // namespace

void installOverlayScrollBars(int styleType, QAbstractScrollArea *area, int reserveMode)
{
    // A null area, or one that already has an OrbScrollBar among its descendants, gets nothing, so
    // a second call adds no second pair.
    if (!area || area->findChild<OrbScrollBar *>())
        return;
    // One bar for each orientation whose policy is not always-off; each bar is parented to the
    // area.
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        new ScrollBarImpl(styleType, area, reserveMode, Qt::Vertical, area);
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        new ScrollBarImpl(styleType, area, reserveMode, Qt::Horizontal, area);
}
