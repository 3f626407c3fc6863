/*
 * Paints one arrow button of a spin box. It is a button painter built without a widget; its state
 * animator is attached to the spin box's widget. paintArrowButton sets the frame rectangle, pushes
 * the hover, press and disabled flags into the animator, and paints the frame and then the button.
 * Geometry and repaint notifications go to the owning spin-box painter, so they act on the spin
 * box.
 */
#include "painting/orbspinboxarrowpainter.h"

#include "painting/orbspinboxpainter.h"

OrbSpinBoxArrowPainter::OrbSpinBoxArrowPainter(OrbSpinBoxPainter *owner)
    : OrbButtonPainter(nullptr)
    , m_owner(owner)
    , m_animator(0)
{
    m_animator.setWidget(owner->widget());
}

OrbSpinBoxArrowPainter::~OrbSpinBoxArrowPainter() = default;

void OrbSpinBoxArrowPainter::paintArrowButton(OrbPaintContext &context, const QRect &rect,
                                              bool hovered, bool pressed, bool disabled)
{
    setFrameRect(rect);
    QWidget *widget = m_owner->widget();
    // A hidden spin box takes the new state at once, without animation.
    const bool animated = widget && widget->isVisible();
    m_animator.setHovered(hovered, animated);
    m_animator.setPressed(pressed, animated);
    m_animator.setDisabledState(disabled, animated);
    paintFrame(context, m_animator);
    drawButton(context, m_animator);
}

void OrbSpinBoxArrowPainter::geometryInvalidated()
{
    m_owner->invalidateGeometry();
}

void OrbSpinBoxArrowPainter::geometryChanged()
{
    OrbButtonPainter::geometryChanged();
    // The base class is notified first, then the owner.
    m_owner->requestGeometryUpdate();
}

void OrbSpinBoxArrowPainter::update()
{
    OrbButtonPainter::update();
    m_owner->requestRepaint();
}
