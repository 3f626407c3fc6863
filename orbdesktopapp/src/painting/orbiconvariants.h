// The state variants of file icons: which file suffix backs which widget state, and which state a
// missing variant falls back to, in the order the variants are resolved.
#pragma once

#include <QString>

#include "painting/orbpainting.h"

namespace OrbIconVariants {

struct Variant
{
    OrbPainting::WidgetState state;
    const char *svgSuffix;
    const char *imageSuffix;
    OrbPainting::WidgetState fallback;
};

constexpr Variant variants[] = {
        {OrbPainting::Hovered, "-hover", "High", OrbPainting::Normal},
        {OrbPainting::Pressed, "-pressed", "Press", OrbPainting::Normal},
        {OrbPainting::Disabled, "-disabled", "Off", OrbPainting::Normal},
        {OrbPainting::Checked, "-checked", "Checked", OrbPainting::Pressed},
        {OrbPainting::CheckedHovered, "-checked-hover", "CheckedHigh", OrbPainting::Checked},
        {OrbPainting::CheckedPressed, "-checked-pressed", "CheckedPress", OrbPainting::Checked},
        {OrbPainting::CheckedDisabled, "-checked-disabled", "CheckedOff", OrbPainting::Checked},
};

// The suffix goes directly before the last "." of the whole name; a name without one is its own
// variant.
QString variantPath(const QString &path, const char *suffix);

} // namespace OrbIconVariants
