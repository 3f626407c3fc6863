// Shorthands for the eight-entry state colour sets the application theme writes out.
#pragma once

#include "styles/orbstyle.h"

// normal, hovered, pressed, disabled | checked, checked+hovered, checked+pressed,
// checked+disabled.
inline OrbStateColors stateSet(const QColor &normal, const QColor &hovered, const QColor &pressed,
                               const QColor &disabled, const QColor &checked,
                               const QColor &checkedHovered, const QColor &checkedPressed,
                               const QColor &checkedDisabled)
{
    OrbStateColors colors(normal, hovered, pressed, disabled);
    colors.setColor(OrbStateColors::Checked, checked);
    colors.setColor(OrbStateColors::CheckedHovered, checkedHovered);
    colors.setColor(OrbStateColors::CheckedPressed, checkedPressed);
    colors.setColor(OrbStateColors::CheckedDisabled, checkedDisabled);
    return colors;
}
