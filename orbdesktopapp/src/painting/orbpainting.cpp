/*
 * Draws rectangles, rounded rectangles, lines and arrows so that a pen's outer edge lands on the
 * given bounds. Each primitive works out where the stroke's centre line must run, fills the
 * background first with no pen, then strokes. The painter state these primitives change is put
 * back by PainterStateKeeper, by save() and restore(), or by re-setting the antialiasing hint by
 * hand. Rects and margins are snapped to whole device pixels only at fractional ratios. The debug
 * switches are a file-local array of flags; their setters skip unchanged values, then repaint
 * top-level widgets, restyle styled widgets, or both.
 */
#include "painting/orbpainting.h"

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

// Exported by Qt Widgets without a public header; declared here only, behind blurImage.
void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed);

namespace {

// Below this, pen widths and radii count as zero, and a scale this close to a whole number counts
// as integral.
constexpr double paintEpsilon = 1e-12;

// A scale that is no usable ratio at all (zero, negative, NaN) snaps nothing either.
bool isIntegralScale(double scale)
{
    // Example: 2.0 has fractional part 0 and is integral, so nothing is snapped; 1.5 has 0.5 and
    // is not, so edges and margins get rounded.
    return !(std::isfinite(scale) && scale > 0.0) ||
           std::abs(scale - std::trunc(scale)) <= paintEpsilon;
}

// A NoPen draws nothing whatever width it carries, so it counts as 0 and callers take their
// fill-only branch.
double penWidthOf(const QPen &pen)
{
    return pen.style() == Qt::NoPen ? 0.0 : pen.widthF();
}

// Once by reaches half the width or height, the result has no positive size and isValid() fails;
// callers read that as a pen that covers the whole rect.
QRectF shrunk(const QRectF &rect, double by)
{
    return rect.adjusted(by, by, -by, -by);
}

// A painter with no device counts as ratio 1, so nothing gets shifted or snapped.
double deviceRatioOf(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    return device ? device->devicePixelRatioF() : 1.0;
}

// Puts back what the primitives change of a painter: pen, brush and antialiasing. Cheaper than
// save() and restore(), which re-apply the whole state to the paint engine.
class PainterStateKeeper
{
public:
    // Snapshots pen, brush and antialiasing before switching antialiasing on, so the destructor
    // hands back the caller's values, not the forced one.
    explicit PainterStateKeeper(QPainter *painter)
        : m_painter(painter)
        , m_pen(painter->pen())
        , m_brush(painter->brush())
        , m_antialiased(painter->testRenderHint(QPainter::Antialiasing))
    {
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
    ~PainterStateKeeper()
    {
        m_painter->setPen(m_pen);
        m_painter->setBrush(m_brush);
        m_painter->setRenderHint(QPainter::Antialiasing, m_antialiased);
    }

    PainterStateKeeper(const PainterStateKeeper &) = delete;
    PainterStateKeeper &operator=(const PainterStateKeeper &) = delete;

    // The caller's pen as it was at construction, still at hand after the primitive has set the
    // painter's pen to NoPen.
    const QPen &pen() const { return m_pen; }

private:
    QPainter *m_painter;
    QPen m_pen;
    QBrush m_brush;
    bool m_antialiased;
};

// A pen as wide as the rect covers all of it: the rect (rounded like the pen's outer edge)
// takes the pen's brush, and nothing is drawn outside it.
void fillWithPen(QPainter *painter, const QRectF &rect, double outerRadius)
{
    // The pen's brush, not the painter's, so the area looks like one solid stroke; both callers
    // hold a PainterStateKeeper that puts the pen and brush back.
    painter->setBrush(painter->pen().brush());
    painter->setPen(Qt::NoPen);
    if (outerRadius > paintEpsilon)
        painter->drawRoundedRect(rect, outerRadius, outerRadius);
    else
        painter->drawRect(rect);
}

// Indexes debugSwitches; DebugSwitchCount sizes the array and has to stay last.
enum DebugSwitch {
    DbgCustom,
    DbgOrbButton,
    DbgOrbDelimiter,
    DbgOrbFrame,
    DbgOrbIconWidget,
    DbgOrbLabel,
    DbgOrbPaintContext,
    DbgNonDwmResizer,
    DbgNonDwmShadow,
    DebugSwitchCount
};

// Bit flags, combined in the refresh argument of setDebugSwitch.
enum Refresh {
    Repaint = 1,
    Restyle = 2,
};

bool debugSwitches[DebugSwitchCount] = {};

void setDebugSwitch(DebugSwitch which, bool on, int refresh)
{
    // Setting a switch to its current value returns here, so no repaint or restyle runs.
    if (debugSwitches[which] == on)
        return;
    debugSwitches[which] = on;
    // Both flags may be set; the repaint of top-level widgets then runs before the restyle.
    if (refresh & Repaint)
        OrbPainting::updateAllTopLevelWidgets();
    if (refresh & Restyle)
        OrbPainting::restyleAllWidgets();
}

} // namespace

QRectF snapRectToScale(const QRectF &rect, double scale)
{
    if (isIntegralScale(scale))
        return rect;
    // Edges are rounded, not the size, so the width follows from the two rounded edges. Example at
    // scale 1.5: left 0.5 becomes round(0.75)/1.5 = 0.667 and right 1.5 becomes round(2.25)/1.5 =
    // 1.333, so a width of 1 turns into 0.667, exactly one device pixel.
    const auto snap = [scale](double value) {
        return std::round(value * scale) / scale;
    };
    return QRectF(QPointF(snap(rect.left()), snap(rect.top())),
                  QPointF(snap(rect.left() + rect.width()), snap(rect.top() + rect.height())));
}

namespace OrbPainting {

const QColor dbgMarginsColor(255, 242, 0);
const QColor dbgBordersColor(242, 0, 255);
const QColor dbgPaddingColor(13, 255, 78);
const QColor dbgContentColor(0, 162, 232);
const QColor dbgRectColor(255, 0, 0);

bool isCheckedState(int state)
{
    // The mask is 16|32|64|128; a state such as Checked|Hovered counts as checked because one
    // matching bit is enough.
    return state & (Checked | CheckedHovered | CheckedPressed | CheckedDisabled);
}

void drawRect(QPainter *painter, const QRectF &rect, bool insetFill)
{
    if (!painter || !rect.isValid())
        return;
    // Three cases: no pen fills the whole rect with the brush; a pen at least as wide as the rect
    // fills all of it in the pen's brush; otherwise fill, then stroke.
    const double width = penWidthOf(painter->pen());
    const PainterStateKeeper keeper(painter);
    if (width <= paintEpsilon) {
        painter->fillRect(rect, painter->brush());
    } else if (!shrunk(rect, width / 2.0).isValid()) {
        fillWithPen(painter, rect, 0.0);
    } else {
        // insetFill stops the brush at the pen's inner edge; without it the brush runs under the
        // pen. A pen over half the rect's size leaves no inset area, and the fill is skipped.
        const QRectF fill = insetFill ? shrunk(rect, width) : rect;
        if (fill.isValid())
            painter->fillRect(fill, painter->brush());
        // The stroke's centre line runs half a pen inside: rect 0,0 10x10 with a 2-pixel pen is
        // stroked along 1,1 8x8, covering 0 to 10 exactly.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(shrunk(rect, width / 2.0));
    }
}

void drawRoundedRect(QPainter *painter, const QRectF &rect, double radius, PenOverlapping mode)
{
    if (!painter || !rect.isValid())
        return;
    // No radius means a plain rect, with the brush running under the pen.
    if (std::isnan(radius) || std::abs(radius) <= paintEpsilon) {
        drawRect(painter, rect, false);
        return;
    }

    const PainterStateKeeper keeper(painter);
    const QPen &pen = keeper.pen();
    const double width = penWidthOf(pen);

    QRectF outline = rect;
    if (std::abs(width) > paintEpsilon) {
        outline = shrunk(rect, width / 2.0);
        // The pen covers the whole rect, so the rect is filled in the pen's brush, rounded like
        // the pen's outer edge.
        if (!outline.isValid()) {
            fillWithPen(painter, rect, radius + width / 2.0);
            return;
        }
        painter->setPen(Qt::NoPen);
        // Example radius 4, pen 2: Overlapping fills the rect with radius 5; NotOverlapping fills
        // the rect shrunk by 2 with radius 2; the stroke then runs along the rect shrunk by 1 with
        // radius 4.
        if (mode == Overlapping) {
            painter->drawRoundedRect(rect, radius + width / 2.0, radius + width / 2.0);
        } else {
            const QRectF inner = shrunk(rect, width);
            if (inner.isValid())
                painter->drawRoundedRect(inner, radius - width, radius - width);
        }
        // The warning is written on every call with another join; drawing still goes ahead.
        if (pen.joinStyle() != Qt::MiterJoin)
            qWarning() << "Prefer to use Qt::MiterJoin pen for OrbPainting::drawRoundedRect()";
        // Back to the caller's pen and no brush, so the stroke does not paint the background a
        // second time.
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
    }
    // With no pen width this is the only draw: the rect itself, with the painter's own pen and
    // brush.
    painter->drawRoundedRect(outline, radius, radius);
}

void drawCornerRoundedRect(QPainter *painter, const QRectF &rect, const OrbMargins &radii,
                           PenOverlapping mode)
{
    if (!painter)
        return;
    const int topLeft = radii.left();
    // Four equal radii go to the single-radius paths; zero or negative ones give a plain rect.
    if (topLeft == radii.top() && topLeft == radii.right() && topLeft == radii.bottom()) {
        if (topLeft > 0)
            drawRoundedRect(painter, rect, topLeft, mode);
        else
            drawRect(painter, rect, false);
        return;
    }
    // Mixed radii: one path, filled and stroked with the painter's own pen and brush, traced half
    // a pen inside the rect so the stroke's outer edge lies on it. Only antialiasing is changed
    // and restored here.
    const double width = penWidthOf(painter->pen());
    const QRectF outline = width > paintEpsilon ? shrunk(rect, width / 2.0) : rect;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPath(cornerRoundedRectPath(outline, radii));
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

QPainterPath cornerRoundedRectPath(const QRectF &rect, const OrbMargins &radii)
{
    // A radius of 0 or less leaves a square corner: qMax keeps the edge running to the corner and
    // the arc is skipped.
    const double topLeft = radii.left();
    const double topRight = radii.top();
    const double bottomRight = radii.right();
    const double bottomLeft = radii.bottom();
    const double left = rect.left();
    const double top = rect.top();
    const double right = rect.left() + rect.width();
    const double bottom = rect.top() + rect.height();

    QPainterPath path(QPointF(left + qMax(0.0, topLeft), top));
    path.lineTo(right - qMax(0.0, topRight), top);
    // Traced clockwise. Qt angles run counter-clockwise from three o'clock, so a sweep of -90
    // turns clockwise: with rect 0,0 20x10 and top-right 4, the edge ends at (16,0) and the arc in
    // box (12,0,8,8) goes from 90 to 0 degrees, ending at (20,4).
    if (topRight > 0)
        path.arcTo(QRectF(right - 2 * topRight, top, 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(right, bottom - qMax(0.0, bottomRight));
    if (bottomRight > 0)
        path.arcTo(QRectF(right - 2 * bottomRight, bottom - 2 * bottomRight, 2 * bottomRight,
                          2 * bottomRight),
                   0, -90);
    path.lineTo(left + qMax(0.0, bottomLeft), bottom);
    if (bottomLeft > 0)
        path.arcTo(QRectF(left, bottom - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), -90, -90);
    path.lineTo(left, top + qMax(0.0, topLeft));
    if (topLeft > 0)
        path.arcTo(QRectF(left, top, 2 * topLeft, 2 * topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

void drawPixelAlignedLine(QPainter *painter, const QPointF &from, const QPointF &to)
{
    if (!painter)
        return;
    // A one-pixel line lies on pixel centres only where the ratio rounds to an even number.
    const double grid = int(std::trunc(deviceRatioOf(painter) + 0.5)) % 2 == 0 ? 0.5 : 0.0;
    const QPointF shift(grid, grid);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(from + shift, to + shift);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void drawArrow(QPainter *painter, const QRectF &rect, const QColor &color,
               const OrbArrowParams &params)
{
    if (!painter)
        return;
    const double scale = deviceRatioOf(painter);
    // Margins are pixel-aligned before removal; the arrow box is then centred in what remains,
    // snapped to whole device pixels and shrunk by half the pen width so the stroke stays about
    // within the snapped box.
    const QRectF area = rect.marginsRemoved(alignToDevicePixels(QMarginsF(params.margins), scale));
    QRectF box(QPointF(0, 0), QSizeF(params.size));
    box.moveCenter(area.center());
    box = shrunk(snapRectToScale(box, scale), params.penWidth / 2.0);

    const double l = box.left();
    const double t = box.top();
    const double r = box.left() + box.width();
    const double b = box.top() + box.height();
    const QPointF centre = box.center();
    QPainterPath path;
    // Each arrow is three points, an open chevron; fillPath closes it into a triangle when the pen
    // width is 0. Any other type returns before the painter is touched.
    switch (params.type) {
    case Qt::UpArrow:
        path.moveTo(l, b);
        path.lineTo(centre.x(), t);
        path.lineTo(r, b);
        break;
    case Qt::DownArrow:
        path.moveTo(l, t);
        path.lineTo(centre.x(), b);
        path.lineTo(r, t);
        break;
    case Qt::LeftArrow:
        path.moveTo(r, t);
        path.lineTo(l, centre.y());
        path.lineTo(r, b);
        break;
    case Qt::RightArrow:
        path.moveTo(l, t);
        path.lineTo(r, centre.y());
        path.lineTo(l, b);
        break;
    default:
        return;
    }

    // save() and restore() guard only the antialiasing hint here; the pen is handed to strokePath
    // and the colour to fillPath directly.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (params.penWidth <= paintEpsilon)
        painter->fillPath(path, color);
    else
        painter->strokePath(
                path, QPen(color, params.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
}

QMarginsF alignToDevicePixels(const QMarginsF &margins, double scale)
{
    if (isIntegralScale(scale))
        return margins;
    // Each side is rounded by itself. Example at 1.25: a margin of 1 is 1.25 device pixels, rounds
    // to 1, and becomes 0.8.
    const auto align = [scale](double side) {
        return std::round(side * scale) / scale;
    };
    return QMarginsF(align(margins.left()), align(margins.top()), align(margins.right()),
                     align(margins.bottom()));
}

QPixmap grabWidget(QWidget *widget, int blurRadius, QWidget::RenderFlags flags, const QRect &rect)
{
    if (!widget)
        return QPixmap();
    // An empty rect means the whole widget.
    const QSize size = rect.isEmpty() ? widget->size() : rect.size();
    if (size.isEmpty())
        return QPixmap();
    const double scale = widget->devicePixelRatioF();
    // Sized in device pixels, rounded up so a fractional edge is not cut: 101 wide at 1.25 gives
    // 126.25, so 127.
    QPixmap pixmap(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    // With a source region, the region's top-left is rendered at the pixmap's origin.
    widget->render(&pixmap, QPoint(0, 0), rect.isEmpty() ? QRegion() : QRegion(rect), flags);

    if (blurRadius > 0) {
        // Image and pixmap both go to ratio 1, so the blur works on raw device pixels and
        // blurRadius counts device pixels. The pixmap is cleared so the blur lands on
        // transparency, not over the sharp copy.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.0);
        pixmap.setDevicePixelRatio(1.0);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        blurImage(&painter, image, blurRadius, true, false);
        painter.end();
        // The ratio is put back only after the painter has ended.
        pixmap.setDevicePixelRatio(scale);
    }
    return pixmap;
}

void colorizeImage(QImage &image, const QColor &color)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const QRgb tint = color.rgb();
    const uint red = uint(qRed(tint));
    const uint green = uint(qGreen(tint));
    const uint blue = uint(qBlue(tint));
    // Premultiplied pixels scale the tint by their own alpha, so a fully transparent one becomes
    // all zero; non-premultiplied ones take the tint as is.
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint alpha = uint(qAlpha(line[x]));
            if (!premultiplied) {
                line[x] = qRgba(int(red), int(green), int(blue), int(alpha));
            } else {
                // Channels scaled by alpha, rounded: x * a / 255.
                const auto scaled = [alpha](uint channel) {
                    // Example: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                    return int((channel * alpha + 127) / 255);
                };
                line[x] = qRgba(scaled(red), scaled(green), scaled(blue), int(alpha));
            }
        }
    }
}

void blurImage(QPainter *painter, QImage &image, double radius, bool quality, bool alphaOnly,
               int transposed)
{
    // A null painter or null image does nothing.
    if (!painter || image.isNull())
        return;
    // Qt's blur scales the painter for its half-size pass and leaves it scaled.
    painter->save();
    qt_blurImage(painter, image, radius, quality, alphaOnly, transposed);
    painter->restore();
}

QPixmap solidPixmap(const QSize &size, double scale, const QColor &color)
{
    // A scale not above 0 (NaN included) or an empty size gives a null pixmap; otherwise the size
    // is in device pixels, rounded up as in grabWidget.
    if (!(scale > 0.0) || size.isEmpty())
        return QPixmap();
    QPixmap pixmap(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(color);
    return pixmap;
}

void restyleAllWidgets()
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *topLevel : topLevels) {
        // findChildren returns descendants at every depth but not the top-level widget itself,
        // which gets no applyStyle here.
        const QList<QWidget *> descendants = topLevel->findChildren<QWidget *>();
        for (QWidget *widget : descendants) {
            // Not qobject_cast: it finds the mix-in only behind classes that declare it to moc,
            // and styled classes without a meta-object of their own would be passed over.
            if (auto *styleable = dynamic_cast<OrbStyleable *>(widget))
                styleable->applyStyle();
        }
    }
}

void updateAllTopLevelWidgets()
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    // update() only schedules a repaint, which happens on the event loop.
    for (QWidget *topLevel : topLevels)
        topLevel->update();
}

bool dbgPaintCustom()
{
    return debugSwitches[DbgCustom];
}

// This switch both repaints and restyles; the button, delimiter and frame switches only restyle;
// the rest only repaint.
void setDbgPaintCustom(bool on)
{
    setDebugSwitch(DbgCustom, on, Repaint | Restyle);
}

bool dbgPaintOrbButton()
{
    return debugSwitches[DbgOrbButton];
}

void setDbgPaintOrbButton(bool on)
{
    setDebugSwitch(DbgOrbButton, on, Restyle);
}

bool dbgPaintOrbDelimiter()
{
    return debugSwitches[DbgOrbDelimiter];
}

void setDbgPaintOrbDelimiter(bool on)
{
    setDebugSwitch(DbgOrbDelimiter, on, Restyle);
}

bool dbgPaintOrbFrame()
{
    return debugSwitches[DbgOrbFrame];
}

void setDbgPaintOrbFrame(bool on)
{
    setDebugSwitch(DbgOrbFrame, on, Restyle);
}

bool dbgPaintOrbIconWidget()
{
    return debugSwitches[DbgOrbIconWidget];
}

void setDbgPaintOrbIconWidget(bool on)
{
    setDebugSwitch(DbgOrbIconWidget, on, Repaint);
}

bool dbgPaintOrbLabel()
{
    return debugSwitches[DbgOrbLabel];
}

void setDbgPaintOrbLabel(bool on)
{
    setDebugSwitch(DbgOrbLabel, on, Repaint);
}

bool dbgPaintOrbPaintContext()
{
    return debugSwitches[DbgOrbPaintContext];
}

void setDbgPaintOrbPaintContext(bool on)
{
    setDebugSwitch(DbgOrbPaintContext, on, Repaint);
}

bool dbgPaintNonDwmResizer()
{
    return debugSwitches[DbgNonDwmResizer];
}

void setDbgPaintNonDwmResizer(bool on)
{
    setDebugSwitch(DbgNonDwmResizer, on, Repaint);
}

bool dbgPaintNonDwmShadow()
{
    return debugSwitches[DbgNonDwmShadow];
}

void setDbgPaintNonDwmShadow(bool on)
{
    setDebugSwitch(DbgNonDwmShadow, on, Repaint);
}

} // namespace OrbPainting
