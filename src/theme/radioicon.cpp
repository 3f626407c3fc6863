/*
 * Paints the radio indicator as a bordered circle with an inner dot. Every colour comes from a
 * state set chosen by the animator's state, and the sizes and sets come from applyTheme.
 */
#include "theme/radioicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"

namespace AnimatedIcons {

RadioIcon::RadioIcon()
    : IndicatorIcon(QStringLiteral("RadioIcon"))
{
    applyStyle();
}

void RadioIcon::paint(QPainter *painter, const QRectF &rect, double progress,
                      const OrbWidgetStateAnimator &animator, double devicePixelRatio) const
{
    // The border pen is sized for the device pixel ratio; a radius of half the height makes the
    // 18-pixel square a circle.
    painter->setPen(pixelPen(colorForState(borderColors, animator), borderWidth, devicePixelRatio));
    painter->setBrush(colorForState(backgroundColors, animator));
    OrbPainting::drawRoundedRect(painter, rect, rect.height() / 2, OrbPainting::Overlapping);

    // An inset of 5 on each side of 18 pixels leaves an 8-pixel dot.
    QRectF dot = rect.adjusted(dotInset, dotInset, -dotInset, -dotInset);
    // The dot grows from its centre while the button animates to checked.
    if (animator.isChecked()) {
        const QPointF centre = dot.center();
        dot = QRectF(QPointF(interpolate(centre.x(), dot.left(), progress),
                             interpolate(centre.y(), dot.top(), progress)),
                     QPointF(interpolate(centre.x(), dot.right(), progress),
                             interpolate(centre.y(), dot.bottom(), progress)));
    }
    painter->setPen(Qt::NoPen);
    // An unchecked dot is drawn at full size, but every unchecked dot colour is transparent.
    painter->setBrush(colorForState(dotColors, animator));
    painter->drawRoundedRect(dot, dot.height() / 2, dot.height() / 2, Qt::AbsoluteSize);
}

void RadioIcon::applyTheme(const ThemeColors &colors)
{
    setSize1x(QSize(18, 18));
    dotInset = 5;
    borderWidth = 1;
    // Unchecked: transparent fill with hover and pressed tints, and an outline border. Checked:
    // base fill and base border with a white dot.
    backgroundColors = stateSet(Qt::transparent, colors.hover, colors.pressed, QColor(),
                                colors.base, Qt::transparent, Qt::transparent, QColor());
    borderColors = stateSet(colors.outline, colors.hover, colors.pressed, QColor(), colors.base,
                            colors.base, colors.base, QColor());
    dotColors = stateSet(Qt::transparent, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                         Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
