// One arrow button of a spin box: a button painter without a widget of its own, with its own
// hover, press and disabled animation, whose changes reach the spin box through its owner.
#pragma once

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbbuttonpainter.h"

class OrbSpinBoxPainter;

class OrbSpinBoxArrowPainter : public OrbButtonPainter
{
public:
    explicit OrbSpinBoxArrowPainter(OrbSpinBoxPainter *owner);
    ~OrbSpinBoxArrowPainter() override;

    const OrbWidgetStateAnimator &animator() const { return m_animator; }

    // Moves the state toward the given one, animated while the spin box shows, and paints.
    void paintArrowButton(OrbPaintContext &context, const QRect &rect, bool hovered, bool pressed,
                          bool disabled);

protected:
    void geometryInvalidated() override;
    void geometryChanged() override;
    void update() override;

private:
    OrbSpinBoxPainter *m_owner;
    OrbWidgetStateAnimator m_animator;
};
