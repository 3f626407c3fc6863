// Colour helpers of the look: compositing, interpolation, the state-colour mix, the darkness test
// and palette setters. An invalid colour counts as absent (fully transparent) wherever colours
// are mixed.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPalette>

class QWidget;
class OrbStateColors;
class OrbWidgetStateAnimator;

// The overlay composited over the background (source-over).
QColor blendColors(const QColor &background, const QColor &overlay);
// From one colour to another at t in [0, 1] (t outside the range is held to it, NaN counts as 0):
// each colour channel is the root of the mixed squares, alpha mixes linearly.
QColor interpolateColors(const QColor &from, const QColor &to, double t);
// One colour of the set for the animator's current progresses.
QColor colorForState(const OrbStateColors &colors, const OrbWidgetStateAnimator &animator);
// False for an invalid colour and for Qt::transparent.
bool isDarkColor(const QColor &color);
QColor colorWithAlpha(const QColor &color, double alphaF);

// Sets the role in the active and inactive groups and at alpha 0.6 in the disabled group; a colour
// equal to the current one changes nothing.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
void setBackgroundColor(QWidget *widget, const QColor &color);
void setForegroundColor(QWidget *widget, const QColor &color);
void setBackgroundBrush(QWidget *widget, const QBrush &brush);
