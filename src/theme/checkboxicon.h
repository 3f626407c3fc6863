// The check box indicator: a rounded box whose tick draws itself from its first point while the
// button animates to checked and fades as a whole while it animates back.
#pragma once

#include <QPainterPath>

#include "styles/orbstyle.h"
#include "theme/indicatoricon.h"

namespace AnimatedIcons {

class CheckBoxIcon : public IndicatorIcon
{
public:
    CheckBoxIcon();

private:
    void applyTheme(const ThemeColors &colors) override;
    void paint(QPainter *painter, const QRectF &rect, double progress,
               const OrbWidgetStateAnimator &animator, double devicePixelRatio) const override;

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
