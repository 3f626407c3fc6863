#include "theme/radioicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"
#include "theme/style.h"

namespace AnimatedIcons {

RadioIcon::RadioIcon()
    : OrbStyleable(-1)
{
    setName(QStringLiteral("RadioIcon"));
    applyStyle();
}

bool RadioIcon::isValid() const
{
    return true;
}

QPixmap RadioIcon::animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &,
                                  const OrbWidgetStateAnimator *animator) const
{
    QPixmap canvas = createPixmap(devicePixelRatio, size);
    if (canvas.isNull() || !animator)
        return canvas;
    const double progress = animator->checkedProgress();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = canvasRect(canvas);

    painter.setPen(pixelPen(colorForState(borderColors, *animator), borderWidth, devicePixelRatio));
    painter.setBrush(colorForState(backgroundColors, *animator));
    OrbPainting::drawRoundedRect(&painter, rect, rect.height() / 2, OrbPainting::Overlapping);

    QRectF dot = rect.adjusted(dotInset, dotInset, -dotInset, -dotInset);
    // The dot grows from its centre while the button animates to checked.
    if (animator->isChecked()) {
        const QPointF centre = dot.center();
        dot = QRectF(QPointF(interpolate(centre.x(), dot.left(), progress),
                             interpolate(centre.y(), dot.top(), progress)),
                     QPointF(interpolate(centre.x(), dot.right(), progress),
                             interpolate(centre.y(), dot.bottom(), progress)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorForState(dotColors, *animator));
    painter.drawRoundedRect(dot, dot.height() / 2, dot.height() / 2, Qt::AbsoluteSize);
    return canvas;
}

void RadioIcon::applyStyle()
{
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    setSize1x(QSize(18, 18));
    dotInset = 5;
    borderWidth = 1;
    const QColor base = style->color(OrbStyle::CL_Button_Push_Base);
    const QColor hover = style->hoverOverlay();
    const QColor pressed = style->pressedOverlay();
    backgroundColors = stateSet(Qt::transparent, hover, pressed, QColor(), base, Qt::transparent,
                                Qt::transparent, QColor());
    borderColors = stateSet(style->color(Style::CL_Outline), hover, pressed, QColor(), base, base,
                            base, QColor());
    dotColors = stateSet(Qt::transparent, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                         Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
