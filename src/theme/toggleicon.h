// The toggle switch indicator: a pill whose knob slides across and stretches half way.
#pragma once

#include "painting/orbicon.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

namespace AnimatedIcons {

class ToggleIcon : public OrbIcon, public OrbStyleable
{
public:
    ToggleIcon();

    bool isValid() const override;
    // The tint is not used: every colour comes from the icon's own sets.
    QPixmap animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           const OrbWidgetStateAnimator *animator) const override;
    void applyStyle() override;

private:
    int knobInset = 0;
    int knobStretch = 0;
    OrbStateColors trackColors{QColor(Qt::transparent)};
    OrbStateColors knobColors{QColor(Qt::transparent)};
};

} // namespace AnimatedIcons
