/*
 * Fades a window through its window opacity, or a child widget through an
 * OrbGraphicsOpacityEffect, which is created when the widget has no effect. animateTo reads the
 * starting opacity from the same place applyValue writes it. Any step that lands at 0 hides the
 * widget.
 */
#include "animators/orbopacityanimator.h"

#include <QWidget>

#include "painting/orbgraphicsopacityeffect.h"

void OrbOpacityAnimator::animateTo(double target, bool animated, int durationMs, bool wait)
{
    QWidget *w = widget();
    if (!w)
        return;
    setDuration(durationMs);
    double from = 0.0;
    if (w->isWindow()) {
        from = w->windowOpacity();
    } else if (QGraphicsEffect *effect = w->graphicsEffect()) {
        if (auto *opacityEffect = qobject_cast<OrbGraphicsOpacityEffect *>(effect)) {
            from = opacityEffect->opacity();
        } else {
            // Another effect cannot show the fade: jump to the target.
            from = w->isVisible() ? 1.0 : 0.0;
            // The jump is still applied through applyValue, so a target of 0 hides the widget.
            animated = false;
        }
    } else {
        // A visible widget without an effect starts fully opaque and a hidden one at 0. The effect
        // created here is found by graphicsEffect() on each later step.
        from = w->isVisible() ? 1.0 : 0.0;
        auto *created = new OrbGraphicsOpacityEffect(w);
        created->setOpacity(from);
    }
    animate(from, target, animated, wait);
}

void OrbOpacityAnimator::applyValue(const QVariant &value)
{
    QWidget *w = widget();
    if (!w)
        return;
    const double opacity = value.toDouble();
    if (w->isWindow()) {
        w->setWindowOpacity(opacity);
    } else if (QGraphicsEffect *effect = w->graphicsEffect()) {
        // Another kind of effect is left alone; the widget still hides at 0.
        if (auto *opacityEffect = qobject_cast<OrbGraphicsOpacityEffect *>(effect))
            opacityEffect->setOpacity(opacity);
    } else {
        (new OrbGraphicsOpacityEffect(w))->setOpacity(opacity);
    }
    // A step of exactly 0, or within 1e-12 of it, hides the widget.
    if (qAbs(opacity) <= 1e-12)
        w->setVisible(false);
}
