// Check box, radio button and toggle indicators drawn in code for any progress of the button's
// checked animation. One registered icon serves every button: all that moves comes from the
// button's state animator, the colours from the current theme.
#pragma once

#include <QPen>
#include <QPixmap>
#include <QRectF>

class OrbWidgetStateAnimator;
class OrbIcon;

namespace AnimatedIcons {

// Creates the toggle, check box and radio icons and hands them to the application's icon
// provider, which owns them. A second call leaves the registered icons in place.
void registerIcons();

// A solid stroke that covers whole device pixels at the ratio.
QPen pixelPen(const QColor &color, double width, double devicePixelRatio);
// The drawing rectangle of a canvas: its logical size, rounded, snapped to device pixels.
QRectF canvasRect(const QPixmap &canvas);
// Linear from a to b; a progress within 1e-12 of 0 gives a and one fuzzily 1 gives b exactly.
double interpolate(double a, double b, double progress);

} // namespace AnimatedIcons
