/*
 * Draws the check box indicator: a rounded box whose border and fill come from state colour sets,
 * and a tick path whose visible length follows the checked animation. applyTheme sets the 18x18
 * geometry, the tick path and its cached length, and the three colour sets. The constructor
 * applies the current style at once, so the icon is drawable from the start. paint reads only
 * these members and the animator's state.
 */
#include "theme/checkboxicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"

namespace AnimatedIcons {

CheckBoxIcon::CheckBoxIcon()
    : IndicatorIcon(QStringLiteral("CheckBoxIcon"))
{
    applyStyle();
}

void CheckBoxIcon::paint(QPainter *painter, const QRectF &rect, double progress,
                         const OrbWidgetStateAnimator &animator, double devicePixelRatio) const
{
    painter->setPen(pixelPen(colorForState(borderColors, animator), borderWidth, devicePixelRatio));
    painter->setBrush(colorForState(backgroundColors, animator));
    OrbPainting::drawRoundedRect(painter, rect, cornerRadius, OrbPainting::Overlapping);

    QPen markPen = pixelPen(colorForState(markColors, animator), markWidth, devicePixelRatio);
    // Drawing in: only the first part of the tick; fading out: the whole tick.
    if (animator.isChecked() && markPen.widthF() > 0.0)
        markPen.setDashPattern({progress * markLength / markPen.widthF(), markLength});
    painter->setPen(markPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(markPath);
}

void CheckBoxIcon::applyTheme(const ThemeColors &colors)
{
    setSize1x(QSize(18, 18));
    borderWidth = 1;
    cornerRadius = 2;
    markWidth = 2;
    markPath = QPainterPath(QPointF(4.5, 10));
    markPath.lineTo(7.5, 13);
    markPath.lineTo(14, 6);
    // Cached so that paint does not measure the path on every frame.
    markLength = markPath.length();
    backgroundColors = stateSet(Qt::transparent, colors.hover, colors.pressed, QColor(),
                                colors.base, colors.hover, colors.pressed, QColor());
    borderColors = stateSet(colors.outline, colors.hover, colors.pressed, QColor(), colors.base,
                            colors.base, colors.base, QColor());
    // The tick has its own set, opaque white in only one state and transparent in all the others.
    markColors = stateSet(Qt::transparent, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                          Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
