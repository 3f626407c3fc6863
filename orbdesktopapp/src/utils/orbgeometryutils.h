// Geometry and font helpers shared by windows, popups, painters and widgets: placing rectangles
// beside an anchor or inside a screen, mapping native device positions, finding screens, fonts.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

class QScreen;
class QWidget;

namespace OrbUtils {

// Places rect beside anchor on the given edge, offset.x() apart, and aligns it along that edge by
// one alignment flag, shifted by offset.y(). Qt::AlignJustify keeps it within the anchor's span.
QRect alignedRect(const QRect &rect, const QRect &anchor, Qt::Edge edge,
                  Qt::AlignmentFlag alignment, const QPoint &offset);
// A rectangle of the size aligned inside outer; an axis without a flag keeps outer's top-left.
QRect alignRect(Qt::Alignment alignment, const QRect &outer, const QSize &size, bool clip);
// The same in floating point, except that an axis without a flag keeps coordinate 0.
QRectF alignRectF(Qt::Alignment alignment, const QRectF &outer, const QSizeF &size, bool clip);
// Shrinks rect into bounds keeping its aspect ratio (or intersects for IgnoreAspectRatio) and
// moves it inside.
QRect fitRect(const QRect &rect, const QRect &bounds, Qt::AspectRatioMode mode);
// Moves rect into the available area of the screen under the probe's centre (else the primary
// screen). With a step above 1 the top is lowered by what is left of the area, less twice the
// margin, after whole steps.
QRect fitRectToScreen(const QRect &probe, const QRect &rect, int step, int margin);
// The widget's rectangle in global coordinates; empty for a null widget.
QRect globalRect(QWidget *widget);
// A native (device pixel) screen position in the widget's coordinates; (0, 0) when it cannot be
// mapped.
QPoint mapDeviceToWidget(QWidget *widget, const QPoint &devicePos);
// The screen whose geometry, one pixel larger to the right and bottom, holds the point; null when
// none does.
QScreen *screenAt(const QPoint &globalPos);

// A font of the family at the pixel size and QFont weight; a pixel size of 0 or below keeps the
// default size.
QFont makeFont(int pixelSize, int weight, const QString &family);
// Sets what differs of family, pixel size and weight on the widget's font; an equal font is not
// set again.
void applyFont(QWidget *widget, int pixelSize, int weight, const QString &family);

} // namespace OrbUtils
