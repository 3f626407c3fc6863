#include "theme/toggleicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"
#include "theme/style.h"

namespace AnimatedIcons {

ToggleIcon::ToggleIcon()
    : OrbStyleable(-1)
{
    setName(QStringLiteral("ToggleIcon"));
    applyStyle();
}

bool ToggleIcon::isValid() const
{
    return true;
}

QPixmap ToggleIcon::animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &,
                                   const OrbWidgetStateAnimator *animator) const
{
    QPixmap canvas = createPixmap(devicePixelRatio, size);
    if (canvas.isNull() || !animator)
        return canvas;
    const double progress = animator->checkedProgress();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = canvasRect(canvas);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colorForState(trackColors, *animator));
    OrbPainting::drawRoundedRect(&painter, rect, rect.height() / 2, OrbPainting::Overlapping);

    const double knob = rect.height() - 2 * knobInset;
    const double start = rect.left() + knobInset;
    const double end = rect.left() + knobInset + (rect.width() - 2 * knobInset) - knob;
    const double left = interpolate(start, end, progress);
    // The knob stretches towards the middle of the way and is round again at both ends.
    const double stretch =
            interpolate(0.0, 1.0, progress < 0.5 ? 2 * progress : 2 * (1 - progress));
    const double width = knob + knobStretch * stretch;
    painter.setBrush(colorForState(knobColors, *animator));
    painter.drawRoundedRect(QRectF(left - (width - knob) / 2, rect.top() + knobInset, width, knob),
                            knob / 2, knob / 2, Qt::AbsoluteSize);
    return canvas;
}

void ToggleIcon::applyStyle()
{
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    setSize1x(QSize(40, 24));
    knobInset = 3;
    knobStretch = 10;
    const QColor base = style->color(OrbStyle::CL_Button_Push_Base);
    const QColor hover = style->hoverOverlay();
    const QColor pressed = style->pressedOverlay();
    trackColors = stateSet(style->color(Style::CL_Outline), hover, pressed, QColor(), base, hover,
                           pressed, QColor());
    knobColors = stateSet(Qt::white, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                          Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
