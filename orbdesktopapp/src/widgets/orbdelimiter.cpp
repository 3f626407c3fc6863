/*
 * Paints one filled rectangle along a widget of fixed thickness, with every coordinate snapped to
 * the device pixel grid. Each setter stores its value and repaints only when the value changes.
 * The disabled-state animator supplies the opacity used when painting. When the widget is styled,
 * the theme sets its properties through applyStyle at construction.
 */
#include "widgets/orbdelimiter.h"

#include <QPainter>
#include <cmath>

#include "animators/orbdisabledstateanimator.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

OrbDelimiter::OrbDelimiter(int styleType, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , OrbStyleable(styleType)
    , m_orientation(orientation)
    , m_disabledAnimator(new OrbDisabledStateAnimator(1, this))
{
    setAutoFillBackground(false);
    // Only the extent across the line is fixed; along the line the delimiter stretches to whatever
    // the layout gives it.
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    updateGeometry();
    update();
    m_disabledAnimator->setWidget(this);
    setObjectName(QStringLiteral("OrbDelimiter"));
    // Called by qualified name, so this class's version runs, as it would anyway during
    // construction.
    if (isStyled())
        OrbDelimiter::applyStyle();
}

OrbDelimiter::~OrbDelimiter() = default;

void OrbDelimiter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void OrbDelimiter::setThickness(int thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    // Thickness is the only property the size hint reads, so only this setter asks the layout to
    // recompute.
    updateGeometry();
    update();
}

void OrbDelimiter::setLineOffset(int offset)
{
    if (offset == m_lineOffset)
        return;
    m_lineOffset = offset;
    update();
}

void OrbDelimiter::setStartMargin(int margin)
{
    if (margin == m_startMargin)
        return;
    m_startMargin = margin;
    update();
}

void OrbDelimiter::setEndMargin(int margin)
{
    if (margin == m_endMargin)
        return;
    m_endMargin = margin;
    update();
}

QSize OrbDelimiter::sizeHint() const
{
    // A thickness below 0 would make the hint invalid, and layouts would ignore the fixed policy.
    const int extent = qMax(0, m_thickness);
    return m_orientation == Qt::Horizontal ? QSize(0, extent) : QSize(extent, 0);
}

void OrbDelimiter::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyDelimiterStyle(this, styleType());
}

void OrbDelimiter::paintEvent(QPaintEvent *)
{
    QColor color = m_color;
    OrbPaintContext context(this);
    if (OrbPainting::dbgPaintOrbDelimiter()) {
        context.dbgPaintContentsMargins(this);
        color = Qt::blue;
    }
    const double s = context.scale();
    // Rounds a logical coordinate to the nearest device pixel and back: at scale 1.5, 2.0 maps to
    // 3 device pixels and returns 2.0, while 1.0 maps to round(1.5) = 2 and returns 1.333.
    const auto snap = [s](double v) {
        return std::round(v * s) / s;
    };
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double lineWidth = snap(m_lineWidth);
    const double offset = snap(m_lineOffset);
    const double start = snap(m_startMargin);
    const double end = snap(m_endMargin);
    const double length = snap(horizontal ? width() : height());
    const double along = length - start - end;
    // Margins that meet or overlap, or a line width of zero or less, paint nothing.
    if (along <= 0.0 || lineWidth <= 0.0)
        return;
    QPainter *painter = context.painter();
    // Fades the line while the widget is disabled.
    painter->setOpacity(m_disabledAnimator->opacity());
    // The offset places the line across the widget and the start margin places it along; the line
    // width, not the thickness, sets how thick it is drawn.
    const QRectF line = horizontal ? QRectF(start, offset, along, lineWidth)
                                   : QRectF(offset, start, lineWidth, along);
    painter->fillRect(line, color);
}
