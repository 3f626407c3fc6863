// The radio button indicator: a circle whose dot grows from its centre while the button animates
// to checked.
#pragma once

#include "styles/orbstyle.h"
#include "theme/indicatoricon.h"

namespace AnimatedIcons {

class RadioIcon : public IndicatorIcon
{
public:
    RadioIcon();

private:
    void applyTheme(const ThemeColors &colors) override;
    void paint(QPainter *painter, const QRectF &rect, double progress,
               const OrbWidgetStateAnimator &animator, double devicePixelRatio) const override;

    int dotInset = 0;
    int borderWidth = 0;
    OrbStateColors backgroundColors{QColor(Qt::transparent)};
    OrbStateColors borderColors{QColor(Qt::transparent)};
    OrbStateColors dotColors{QColor(Qt::transparent)};
};

} // namespace AnimatedIcons
