/*
 * Sets up a hue slider over 0..359 and paints its groove as a rainbow gradient with rounded ends,
 * in place of the usual groove and filled part.
 */
#include "widgets/colorslider.h"

#include <QPainter>

#include "painting/orbpaintcontext.h"
#include "theme/style.h"

namespace {} // namespace

ColorSlider::ColorSlider(QWidget *parent)
    : OrbSlider(Style::WT_Slider_Color, Qt::Horizontal, parent)
{
    setRange(0, 359);
    // In stretch mode the 0..1 start and stop span the painted device, so the rainbow fills the
    // whole width.
    m_gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    m_gradient.setSpread(QGradient::RepeatSpread);
    for (int i = 0; i <= 6; ++i)
        m_gradient.setColorAt(i / 6.0, QColor::fromHsvF(i / 6.0, 1, 1, 1));
    m_gradient.setStart(0, 0);
    m_gradient.setFinalStop(1, 0);
}

void ColorSlider::paintGroove(OrbPaintContext &context, const QRectF &, const QColor &,
                              const QRectF &, const QColor &)
{
    QPainter *painter = context.painter();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_gradient);
    // A radius of half the height gives fully round ends.
    const double radius = height() / 2.0;
    // Inset by one pixel on each side.
    painter->drawRoundedRect(QRectF(1, 0, width() - 2, height()), radius, radius);
    painter->restore();
}
