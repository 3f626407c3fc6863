// Painting primitives of the framework: rectangles, rounded rectangles, lines and arrows whose pen
// and background meet exactly on device pixels, widget grabbing, image tinting and blurring, and
// the debug-paint switches. Every drawing function leaves the painter's state as it found it.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QImage;
class QPainter;
class OrbArrowParams;
class OrbMargins;

// The rect unchanged at an integral scale (within 1e-12), else with each edge rounded to whole
// device pixels at that scale.
QRectF snapRectToScale(const QRectF &rect, double scale);

namespace OrbPainting {

// Widget states as single bits, in the order of OrbStateColors.
enum WidgetState {
    Normal = 1,
    Hovered = 2,
    Pressed = 4,
    Disabled = 8,
    Checked = 16,
    CheckedHovered = 32,
    CheckedPressed = 64,
    CheckedDisabled = 128,
};

// Whether any of the checked bits is set.
bool isCheckedState(int state);

// How a rounded rectangle's background meets its pen.
enum PenOverlapping {
    // The background runs under the pen to the outer edge.
    Overlapping = 0,
    // The background stops inside the pen.
    NotOverlapping = 1,
};

// Fills the rect with the brush and strokes it inside its bounds with the pen; insetFill keeps
// the fill inside the pen. Nothing for an invalid rect.
void drawRect(QPainter *painter, const QRectF &rect, bool insetFill);
// The pen is stroked inside the rect; the corner radius is that of the pen's centre line.
void drawRoundedRect(QPainter *painter, const QRectF &rect, double radius, PenOverlapping mode);
// Radii are top-left, top-right, bottom-right and bottom-left, carried as an OrbMargins in
// its left, top, right and bottom fields.
void drawCornerRoundedRect(QPainter *painter, const QRectF &rect, const OrbMargins &radii,
                           PenOverlapping mode);
QPainterPath cornerRoundedRectPath(const QRectF &rect, const OrbMargins &radii);
// Shifts the line by half a pixel where the device's pixel grid needs it for a crisp line.
void drawPixelAlignedLine(QPainter *painter, const QPointF &from, const QPointF &to);
// A filled triangle or open chevron of the arrow's size, centred in the rect less its margins.
void drawArrow(QPainter *painter, const QRectF &rect, const QColor &color,
               const OrbArrowParams &params);
QMarginsF alignToDevicePixels(const QMarginsF &margins, double scale);

// Renders the widget (or the part of it in rect) into a transparent pixmap at its device pixel
// ratio, blurred when blurRadius is above 0. A null widget or an empty size gives a null pixmap.
QPixmap grabWidget(QWidget *widget, int blurRadius = 0,
                   QWidget::RenderFlags flags = QWidget::DrawChildren, const QRect &rect = QRect());
// Every pixel takes the colour's red, green and blue and keeps its own alpha. Images other than
// ARGB32 and premultiplied ARGB32 are converted to premultiplied ARGB32 first.
void colorizeImage(QImage &image, const QColor &color);
// The image blurred with the radius and drawn with the painter. Qt's own blur; kept behind this
// one function so that it can be replaced.
void blurImage(QPainter *painter, QImage &image, double radius, bool quality, bool alphaOnly,
               int transposed = 0);
QPixmap solidPixmap(const QSize &size, double scale, const QColor &color);

// Re-applies the look of every styled widget below a top-level widget.
void restyleAllWidgets();
void updateAllTopLevelWidgets();

// Debug-paint switches, all off at start; a change restyles or repaints what shows them.
bool dbgPaintCustom();
void setDbgPaintCustom(bool on);
bool dbgPaintOrbButton();
void setDbgPaintOrbButton(bool on);
bool dbgPaintOrbDelimiter();
void setDbgPaintOrbDelimiter(bool on);
bool dbgPaintOrbFrame();
void setDbgPaintOrbFrame(bool on);
bool dbgPaintOrbIconWidget();
void setDbgPaintOrbIconWidget(bool on);
bool dbgPaintOrbLabel();
void setDbgPaintOrbLabel(bool on);
bool dbgPaintOrbPaintContext();
void setDbgPaintOrbPaintContext(bool on);
bool dbgPaintNonDwmResizer();
void setDbgPaintNonDwmResizer(bool on);
bool dbgPaintNonDwmShadow();
void setDbgPaintNonDwmShadow(bool on);

// Colours of the debug overlays.
extern const QColor dbgMarginsColor;
extern const QColor dbgBordersColor;
extern const QColor dbgPaddingColor;
extern const QColor dbgContentColor;
extern const QColor dbgRectColor;

} // namespace OrbPainting
