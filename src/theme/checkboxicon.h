// The check box indicator: a rounded box whose tick draws itself from its first point while the
// button animates to checked and fades as a whole while it animates back.
#pragma once

#include <QPainterPath>

#include "painting/orbicon.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

namespace AnimatedIcons {

class CheckBoxIcon : public OrbIcon, public OrbStyleable
{
public:
    CheckBoxIcon();

    bool isValid() const override;
    // The tint is not used: every colour comes from the icon's own sets.
    QPixmap animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           const OrbWidgetStateAnimator *animator) const override;
    void applyStyle() override;

private:
    int borderWidth = 0;
    int cornerRadius = 0;
    int markWidth = 0;
    QPainterPath markPath;
    double markLength = 0.0;
    OrbStateColors backgroundColors{QColor(Qt::transparent)};
    OrbStateColors borderColors{QColor(Qt::transparent)};
    OrbStateColors markColors{QColor(Qt::transparent)};
};

} // namespace AnimatedIcons
