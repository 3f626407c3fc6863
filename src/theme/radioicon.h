// The radio button indicator: a circle whose dot grows from its centre while the button animates
// to checked.
#pragma once

#include "painting/orbicon.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

namespace AnimatedIcons {

class RadioIcon : public OrbIcon, public OrbStyleable
{
public:
    RadioIcon();

    bool isValid() const override;
    // The tint is not used: every colour comes from the icon's own sets.
    QPixmap animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           const OrbWidgetStateAnimator *animator) const override;
    void applyStyle() override;

private:
    int dotInset = 0;
    int borderWidth = 0;
    OrbStateColors backgroundColors{QColor(Qt::transparent)};
    OrbStateColors borderColors{QColor(Qt::transparent)};
    OrbStateColors dotColors{QColor(Qt::transparent)};
};

} // namespace AnimatedIcons
