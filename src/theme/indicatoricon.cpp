/*
 * Base of the indicator icons. It names the icon and builds a canvas for each request. It hands
 * painting to the subclass along with the animator's checked progress. It also rebuilds the
 * subclass's sizes and colour sets from the current style.
 */
#include "theme/indicatoricon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "styles/orbstylemanager.h"
#include "theme/animatedicons.h"
#include "theme/style.h"

namespace AnimatedIcons {

IndicatorIcon::IndicatorIcon(const QString &name)
    : OrbStyleable(-1)
{
    setName(name);
}

bool IndicatorIcon::isValid() const
{
    return true;
}

QPixmap IndicatorIcon::animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &,
                                      const OrbWidgetStateAnimator *animator) const
{
    QPixmap canvas = createPixmap(devicePixelRatio, size);
    // With a null canvas or no animator, the canvas is returned unpainted.
    if (canvas.isNull() || !animator)
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(&painter, canvasRect(canvas), animator->checkedProgress(), *animator, devicePixelRatio);
    return canvas;
}

void IndicatorIcon::applyStyle()
{
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    // The argument order matches the ThemeColors fields: base, hover, pressed, outline. With no
    // current style, the previous values stay.
    applyTheme({style->color(OrbStyle::CL_Button_Push_Base), style->hoverOverlay(),
                style->pressedOverlay(), style->color(Style::CL_Outline)});
}

} // namespace AnimatedIcons
