/*
 * Draws the toggle switch indicator in two layers: a pill-shaped track in the track color for the
 * animator's state, then a round knob. The knob's position follows the animation progress, and it
 * widens towards the middle of its travel. applyTheme sets the fixed size, the knob inset, the
 * stretch and both state color sets that paint reads. paint takes everything else from the
 * rectangle it is given.
 */
#include "theme/toggleicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"

namespace AnimatedIcons {

ToggleIcon::ToggleIcon()
    : IndicatorIcon(QStringLiteral("ToggleIcon"))
{
    applyStyle();
}

void ToggleIcon::paint(QPainter *painter, const QRectF &rect, double progress,
                       const OrbWidgetStateAnimator &animator, double) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(colorForState(trackColors, animator));
    OrbPainting::drawRoundedRect(painter, rect, rect.height() / 2, OrbPainting::Overlapping);

    // Knob diameter: the track height minus the inset above and below; at 24 high with inset 3
    // that is 18.
    const double knob = rect.height() - 2 * knobInset;
    const double start = rect.left() + knobInset;
    // Leftmost x of the knob at the far end, which comes to rect.right() - knobInset - knob; for a
    // 40-wide track at x 0 that is 40 - 3 - 18 = 19, so the knob slides from 3 to 19.
    const double end = rect.left() + knobInset + (rect.width() - 2 * knobInset) - knob;
    const double left = interpolate(start, end, progress);
    // The knob stretches towards the middle of the way and is round again at both ends.
    const double stretch =
            interpolate(0.0, 1.0, progress < 0.5 ? 2 * progress : 2 * (1 - progress));
    const double width = knob + knobStretch * stretch;
    painter->setBrush(colorForState(knobColors, animator));
    // The widened knob moves left by half its extra width, so it grows evenly around its sliding
    // position. A corner radius of half the knob keeps both ends round at any width.
    painter->drawRoundedRect(QRectF(left - (width - knob) / 2, rect.top() + knobInset, width, knob),
                             knob / 2, knob / 2, Qt::AbsoluteSize);
}

void ToggleIcon::applyTheme(const ThemeColors &colors)
{
    setSize1x(QSize(40, 24));
    knobInset = 3;
    knobStretch = 10;
    trackColors = stateSet(colors.outline, colors.hover, colors.pressed, QColor(), colors.base,
                           colors.hover, colors.pressed, QColor());
    knobColors = stateSet(Qt::white, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                          Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
