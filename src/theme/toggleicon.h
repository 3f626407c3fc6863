// The toggle switch indicator: a pill whose knob slides across and stretches half way.
#pragma once

#include "styles/orbstyle.h"
#include "theme/indicatoricon.h"

namespace AnimatedIcons {

class ToggleIcon : public IndicatorIcon
{
public:
    ToggleIcon();

private:
    void applyTheme(const ThemeColors &colors) override;
    void paint(QPainter *painter, const QRectF &rect, double progress,
               const OrbWidgetStateAnimator &animator, double devicePixelRatio) const override;

    int knobInset = 0;
    int knobStretch = 0;
    OrbStateColors trackColors{QColor(Qt::transparent)};
    OrbStateColors knobColors{QColor(Qt::transparent)};
};

} // namespace AnimatedIcons
