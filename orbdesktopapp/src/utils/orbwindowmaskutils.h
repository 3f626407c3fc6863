// Gives a window or widget a shape (mask). Regions passed in are in device pixels of the widget's
// window; the widget gets the matching mask in its own logical pixels.
#pragma once

#include <QRegion>

class QPainterPath;
class QPoint;
class QSize;
class QWidget;

namespace OrbUtils {

void setMask(QWidget *widget, const QRegion &region);
// The mask of the path as regionFromPath draws it at the widget's pixel ratio.
void setMask(QWidget *widget, const QSize &size, const QPoint &offset, const QPainterPath &path,
             double penWidth, bool inverted, bool excludeOutline);
void clearMask(QWidget *widget);

// The device pixels a path covers when drawn, moved by offset, into a bitmap of the size at the
// pixel ratio: filled, and outlined with a pen of penWidth logical pixels (square caps, miter
// joins). excludeOutline leaves the outline out; inverted gives the pixels the path leaves free.
// Empty for an empty size or a ratio that is not a positive number.
QRegion regionFromPath(double dpr, const QSize &size, const QPoint &offset,
                       const QPainterPath &path, double penWidth, bool inverted,
                       bool excludeOutline);
// Every rectangle scaled by the factor, its corner rounded down and its size up.
QRegion scaledRegion(const QRegion &region, double factor);

} // namespace OrbUtils
