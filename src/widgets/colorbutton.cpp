/*
 * A button that shows either a colour icon tinted with its colour, with a thin grey ring drawn
 * around it, or a fixed no-colour icon in a reddish tint. Until setColor is called once,
 * m_colorUnset keeps applyStyle from replacing the no-colour icon set at construction.
 */
#include "widgets/colorbutton.h"

#include <QEvent>
#include <QPainter>

#include "painting/orbicon.h"
#include "painting/orbpaintcontext.h"
#include "styles/orbstyle.h"

namespace {
const QString colorButtonNoColorIcon = QStringLiteral(":/svg/notcolor.svg");
const QString colorButtonColorIcon = QStringLiteral(":/svg/color.svg");
const QColor colorButtonNoColorTint(0xFF, 0x8E, 0x87);
} // namespace

ColorButton::ColorButton(int styleType, QWidget *parent, bool noStyle)
    : OrbButton(styleType, colorButtonNoColorIcon, parent, noStyle)
{}

void ColorButton::setColor(const QColor &color)
{
    m_colorUnset = false;
    m_color = color;
    // Only an invalid colour or the all-zero value (transparent black) counts as no colour; a
    // transparent colour with other RGB values is still shown.
    const bool shown = color.isValid() && color.rgba() != 0;
    setIcon(shown ? colorButtonColorIcon : colorButtonNoColorIcon);
    setIconColors(OrbStateColors(shown ? color : colorButtonNoColorTint));
    setColorizeIcon(true);
    update();
}

QColor ColorButton::color() const
{
    return m_color;
}

void ColorButton::setClickOnly(bool on)
{
    setIgnoreMouseEvents(on);
    m_clickOnly = on;
}

void ColorButton::applyStyle()
{
    OrbButton::applyStyle();
    // Sets the colour's icon and tint again after OrbButton::applyStyle has run.
    if (!m_colorUnset)
        setColor(m_color);
}

bool ColorButton::event(QEvent *event)
{
    // Like every button's clicked(), one event-loop turn after the release.
    if (m_clickOnly && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(
                this, [this] { emit clicked(); }, Qt::QueuedConnection);
    return OrbButton::event(event);
}

void ColorButton::paintButton(OrbPaintContext &context)
{
    OrbButton::paintButton(context);
    // The no-colour icon gets no ring.
    if (icon() && icon()->name() == colorButtonNoColorIcon)
        return;
    QPainter *painter = context.painter();
    if (!painter->isActive())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor ring(0x88, 0x88, 0x88);
    ring.setAlphaF(0.5);
    painter->setPen(QPen(ring, 1));
    painter->setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the ring stays sharp and
    // inside iconRect.
    painter->drawEllipse(QRectF(iconRect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}
