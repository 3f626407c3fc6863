#include "theme/checkboxicon.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "theme/animatedicons.h"
#include "theme/statecolorsets.h"
#include "theme/style.h"

namespace AnimatedIcons {

CheckBoxIcon::CheckBoxIcon()
    : OrbStyleable(-1)
{
    setName(QStringLiteral("CheckBoxIcon"));
    applyStyle();
}

bool CheckBoxIcon::isValid() const
{
    return true;
}

QPixmap CheckBoxIcon::animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &,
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
    OrbPainting::drawRoundedRect(&painter, rect, cornerRadius, OrbPainting::Overlapping);

    QPen markPen = pixelPen(colorForState(markColors, *animator), markWidth, devicePixelRatio);
    // Drawing in: only the first part of the tick; fading out: the whole tick.
    if (animator->isChecked() && markPen.widthF() > 0.0)
        markPen.setDashPattern({progress * markLength / markPen.widthF(), markLength});
    painter.setPen(markPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(markPath);
    return canvas;
}

void CheckBoxIcon::applyStyle()
{
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    setSize1x(QSize(18, 18));
    borderWidth = 1;
    cornerRadius = 2;
    markWidth = 2;
    markPath = QPainterPath(QPointF(4.5, 10));
    markPath.lineTo(7.5, 13);
    markPath.lineTo(14, 6);
    markLength = markPath.length();
    const QColor base = style->color(OrbStyle::CL_Button_Push_Base);
    const QColor hover = style->hoverOverlay();
    const QColor pressed = style->pressedOverlay();
    backgroundColors =
            stateSet(Qt::transparent, hover, pressed, QColor(), base, hover, pressed, QColor());
    borderColors = stateSet(style->color(Style::CL_Outline), hover, pressed, QColor(), base, base,
                            base, QColor());
    markColors = stateSet(Qt::transparent, Qt::transparent, Qt::transparent, QColor(), Qt::white,
                          Qt::transparent, Qt::transparent, QColor());
}

} // namespace AnimatedIcons
