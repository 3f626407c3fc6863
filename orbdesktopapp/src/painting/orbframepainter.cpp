/*
 * Paints a widget's box (margins, border, background, rounded corners, padding) and keeps a table
 * from widgets to their frame painters. Geometry setters mark the content rect dirty and repaint;
 * ensureGeometryIsValid recomputes it lazily, and drawFrame draws nothing while it stays dirty.
 * drawFrame strokes one pen for rounded or equal-sided frames and falls back to filled strips when
 * the side widths differ. A painter's table entry is keyed by its widget and removed by the
 * destructor only while the entry still points at that painter.
 */
#include "painting/orbframepainter.h"

#include <QDebug>
#include <QHash>
#include <QPainter>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"

namespace {

// Lengths at or below this count as zero, so rounding noise never yields a hairline stroke or
// strip.
constexpr double frameEpsilon = 1e-12;

bool hasEqualSides(const OrbMargins &margins)
{
    return margins.left() == margins.top() && margins.left() == margins.right() &&
           margins.left() == margins.bottom();
}

double snapLength(double length, double scale)
{
    // Rounds to whole device pixels and back, so at scale 1.5 a width of 1 becomes 2 / 1.5 =
    // 1.333, exactly two device pixels wide.
    return std::round(length * scale) / scale;
}

// A pattern Qt can stroke: finite, no negative dash or gap, and some length in total. Anything
// else draws solid.
QVector<qreal> usableDashPattern(const QVector<qreal> &pattern)
{
    // For example, {4, -1} and {0, 0} both return an empty pattern and so draw solid: the first
    // has a negative gap, the second totals 0.
    double total = 0.0;
    for (const qreal value : pattern) {
        if (!std::isfinite(value) || value < 0.0)
            return {};
        total += value;
    }
    return total > frameEpsilon ? pattern : QVector<qreal>();
}

// The painters by their widgets, for styles that are asked about a plain QWidget. A painter is
// a base of its widget or dies before it, so an entry never outlives its widget.
QHash<const QWidget *, OrbFramePainter *> &framePainters()
{
    static QHash<const QWidget *, OrbFramePainter *> painters;
    return painters;
}

} // namespace

OrbFramePainter::OrbFramePainter(QWidget *widget)
    : OrbVisibilityAnimatable(widget)
    , m_widget(widget)
{
    // Only the first live painter for a widget is registered; a later one keeps a null
    // m_registeredWidget and never touches the table.
    if (widget && !forWidget(widget)) {
        framePainters().insert(widget, this);
        m_registeredWidget = widget;
    }
}

OrbFramePainter::~OrbFramePainter()
{
    // The entry is erased only when it is still this painter's, so a newer painter registered at a
    // reused address keeps its entry.
    const auto found = framePainters().find(m_registeredWidget);
    if (found != framePainters().end() && found.value() == this)
        framePainters().erase(found);
}

OrbFramePainter *OrbFramePainter::forWidget(const QWidget *widget)
{
    // The widget() check works because m_widget is a QPointer and reads null once its widget is
    // destroyed.
    OrbFramePainter *painter = widget ? framePainters().value(widget) : nullptr;
    // A painter that outlived its widget does not answer for a new widget at the same address.
    return painter && painter->widget() == widget ? painter : nullptr;
}

OrbMargins OrbFramePainter::margins() const
{
    return m_margins;
}

void OrbFramePainter::setMargins(const OrbMargins &margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    // Margins, border widths, radii and padding change the content rect, so they go through
    // changeGeometry; colours, dashes and overlap mode only repaint.
    changeGeometry();
}

OrbMargins OrbFramePainter::borderWidths() const
{
    return m_borderWidths;
}

void OrbFramePainter::setBorderWidths(const OrbMargins &widths)
{
    if (widths == m_borderWidths)
        return;
    m_borderWidths = widths;
    changeGeometry();
}

OrbMargins OrbFramePainter::cornerRadii() const
{
    return m_cornerRadii;
}

void OrbFramePainter::setCornerRadii(const OrbMargins &radii)
{
    if (radii == m_cornerRadii)
        return;
    m_cornerRadii = radii;
    changeGeometry();
}

OrbMargins OrbFramePainter::padding() const
{
    return m_padding;
}

void OrbFramePainter::setPadding(const OrbMargins &padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    changeGeometry();
}

OrbStateColors OrbFramePainter::borderColors() const
{
    return m_borderColors;
}

void OrbFramePainter::setBorderColors(const OrbStateColors &colors)
{
    if (colors == m_borderColors)
        return;
    m_borderColors = colors;
    update();
}

OrbStateColors OrbFramePainter::backgroundColors() const
{
    return m_backgroundColors;
}

void OrbFramePainter::setBackgroundColors(const OrbStateColors &colors)
{
    if (colors == m_backgroundColors)
        return;
    m_backgroundColors = colors;
    update();
}

void OrbFramePainter::setDashPattern(const QVector<qreal> &pattern, double offset)
{
    // Adding 1.0 to both offsets lets qFuzzyCompare treat an offset of 0 as equal to a tiny one,
    // which a direct comparison near zero would not.
    if (pattern == m_dashPattern && qFuzzyCompare(1.0 + offset, 1.0 + m_dashOffset))
        return;
    m_dashPattern = pattern;
    m_dashOffset = offset;
    update();
}

void OrbFramePainter::setPenOverlapping(int mode)
{
    if (mode == m_penOverlapping)
        return;
    m_penOverlapping = mode;
    update();
}

double OrbFramePainter::opacity() const
{
    return m_opacity;
}

QWidget *OrbFramePainter::widget() const
{
    return m_widget;
}

void OrbFramePainter::setSize(const QSize &size)
{
    if (size == m_frameRect.size())
        return;
    // Only the size changes here; setFrameRect is needed to move the frame.
    m_frameRect.setSize(size);
    m_geometryDirty = true;
    geometryChanged();
}

void OrbFramePainter::setFrameRect(const QRect &rect)
{
    if (rect == m_frameRect)
        return;
    m_frameRect = rect;
    m_geometryDirty = true;
    geometryChanged();
}

QRect OrbFramePainter::frameRect() const
{
    return m_frameRect;
}

QRect OrbFramePainter::contentRect()
{
    // The frame's own part only: derived painters lay out their contents from this rect.
    OrbFramePainter::ensureGeometryIsValid();
    return m_contentRect;
}

QSize OrbFramePainter::sizeHint()
{
    // Content size is not counted: with margins 2, borders 1 and padding 4 on every side the hint
    // is 14 x 14.
    return QSize(m_margins.left() + m_margins.right() + m_borderWidths.left() +
                         m_borderWidths.right() + m_padding.left() + m_padding.right(),
                 m_margins.top() + m_margins.bottom() + m_borderWidths.top() +
                         m_borderWidths.bottom() + m_padding.top() + m_padding.bottom());
}

QSize OrbFramePainter::minimumSizeHint()
{
    return sizeHint();
}

void OrbFramePainter::ensureGeometryIsValid()
{
    if (!m_geometryDirty)
        return;
    // The dirty flag is left set, so drawFrame sees it and draws nothing until a valid rect
    // arrives.
    if (!m_frameRect.isValid()) {
        qWarning() << Q_FUNC_INFO << "Frame rect is not valid!";
        m_contentRect = QRect();
        return;
    }
    // For example, a 100 x 40 frame with margins 2, borders 1 and padding 4 on each side gives an
    // 86 x 26 content rect.
    m_contentRect = m_frameRect.marginsRemoved(m_margins)
                            .marginsRemoved(m_borderWidths)
                            .marginsRemoved(m_padding);
    m_geometryDirty = false;
}

void OrbFramePainter::invalidateGeometry()
{
    // The flag is set before the hook, so overrides of geometryInvalidated see the geometry as
    // dirty.
    m_geometryDirty = true;
    geometryInvalidated();
}

void OrbFramePainter::requestGeometryUpdate()
{
    m_geometryDirty = true;
    geometryChanged();
}

void OrbFramePainter::requestRepaint()
{
    update();
}

void OrbFramePainter::geometryInvalidated() {}

void OrbFramePainter::geometryChanged()
{
    update();
}

void OrbFramePainter::update()
{
    if (m_widget)
        m_widget->update();
}

void OrbFramePainter::changeGeometry()
{
    // First the invalidation hook, then geometryChanged, which by default repaints the widget.
    invalidateGeometry();
    requestGeometryUpdate();
}

void OrbFramePainter::paintFrame(OrbPaintContext &context, const OrbWidgetStateAnimator &animator)
{
    // Both colours are mixed from their state sets by the animator's current progresses before
    // drawing.
    drawFrame(context, colorForState(m_borderColors, animator),
              colorForState(m_backgroundColors, animator));
}

void OrbFramePainter::drawFrame(OrbPaintContext &context, const QColor &borderColor,
                                const QColor &backgroundColor)
{
    ensureGeometryIsValid();
    // Still dirty after ensureGeometryIsValid means the frame rect is invalid.
    if (m_geometryDirty)
        return;
    const bool hasBackground = backgroundColor.isValid() && backgroundColor.alpha() > 0;
    // A border colour with all widths zero, or a fully transparent background, is treated as
    // nothing to draw.
    const bool hasBorder = borderColor.isValid() && !m_borderWidths.isNull();
    if (!hasBackground && !hasBorder)
        return;
    QPainter *painter = context.painter();
    if (!painter->isActive())
        return;

    const double scale = context.scale();
    QPen pen(Qt::NoPen);
    // A side of width 0 or less has nothing to stroke; Qt would draw a cosmetic pen.
    const double penWidth = snapLength(qMax(0, m_borderWidths.left()), scale);
    if (hasBorder && penWidth > frameEpsilon) {
        pen = QPen(borderColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        const QVector<qreal> dashes = usableDashPattern(m_dashPattern);
        if (!dashes.isEmpty()) {
            pen.setDashPattern(dashes);
            pen.setDashOffset(m_dashOffset);
        }
    }
    const QBrush brush = hasBackground ? QBrush(backgroundColor) : QBrush(Qt::NoBrush);

    // The frame rect is snapped to device pixels and clipped to the context's rect before the
    // margins, also pixel-aligned, are taken off.
    const QRectF rect =
            context.snapRect(QRectF(m_frameRect))
                    .intersected(context.rect())
                    .marginsRemoved(OrbPainting::alignToDevicePixels(QMarginsF(m_margins), scale));
    if (rect.isEmpty())
        return;

    // Pen and brush are put back at the end, so the caller's painter state is unchanged after the
    // frame.
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    if (!m_cornerRadii.isNull()) {
        // A rounded frame is still drawn with the single left-width pen when sides differ; only a
        // warning is logged.
        if (!hasEqualSides(m_borderWidths))
            qWarning() << "Rounded frame can't have variadic-width borders!" << m_borderWidths;
        painter->setPen(pen);
        painter->setBrush(brush);
        OrbPainting::drawCornerRoundedRect(painter, rect, m_cornerRadii,
                                           OrbPainting::PenOverlapping(m_penOverlapping));
    } else if (hasEqualSides(m_borderWidths)) {
        painter->setPen(pen);
        painter->setBrush(brush);
        // The second argument is true for every overlap mode except Overlapping.
        OrbPainting::drawRect(painter, rect, m_penOverlapping != OrbPainting::Overlapping);
    } else {
        // Unequal square sides cannot be one stroke, so each side is filled as its own strip.
        drawStrips(context, rect, hasBorder ? borderColor : QColor(),
                   hasBackground ? backgroundColor : QColor());
    }
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
}

void OrbFramePainter::drawStrips(OrbPaintContext &context, const QRectF &rect,
                                 const QColor &borderColor, const QColor &backgroundColor)
{
    QPainter *painter = context.painter();
    // Negative widths count as 0 and each side is aligned to device pixels separately.
    const QMarginsF widths = OrbPainting::alignToDevicePixels(
            QMarginsF(qMax(0, m_borderWidths.left()), qMax(0, m_borderWidths.top()),
                      qMax(0, m_borderWidths.right()), qMax(0, m_borderWidths.bottom())),
            context.scale());

    if (backgroundColor.isValid()) {
        const QRectF area =
                m_penOverlapping != OrbPainting::Overlapping ? rect.marginsRemoved(widths) : rect;
        if (!area.isEmpty())
            painter->fillRect(area, backgroundColor);
    }
    if (!borderColor.isValid())
        return;
    // Strips are plain fills, so a dash pattern is only reported and the borders come out solid.
    if (!m_dashPattern.isEmpty())
        qCritical() << "Dash-pen" << m_dashPattern
                    << "is not implemented for variadic-width borders" << m_borderWidths;

    const double top = rect.top();
    const double bottom = rect.top() + rect.height();
    const double innerTop = top + widths.top();
    const double innerBottom = bottom - widths.bottom();
    // Left and right strips run only between the inner top and bottom, so corners are filled once.
    // For rect (0,0,100,40) with widths left 2, top 1, right 3, bottom 4: left (0,1,2,35), top
    // (0,0,100,1), right (97,1,3,35), bottom (0,36,100,4).
    const QRectF strips[] = {
            QRectF(rect.left(), innerTop, widths.left(), innerBottom - innerTop),
            QRectF(rect.left(), top, rect.width(), widths.top()),
            QRectF(rect.left() + rect.width() - widths.right(), innerTop, widths.right(),
                   innerBottom - innerTop),
            QRectF(rect.left(), bottom - widths.bottom(), rect.width(), widths.bottom()),
    };
    for (const QRectF &strip : strips) {
        // Zero-width strips are skipped, and the intersection keeps widths larger than the rect
        // inside it.
        if (strip.width() > frameEpsilon && strip.height() > frameEpsilon)
            painter->fillRect(strip.intersected(rect), borderColor);
    }
}
