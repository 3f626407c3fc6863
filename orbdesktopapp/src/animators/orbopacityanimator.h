// Animates a window's opacity, or a child widget's through an OrbGraphicsOpacityEffect. A widget
// that reaches opacity 0 is hidden; showing it again is the caller's task.
#pragma once

#include "animators/orbabstractanimator.h"

class OrbOpacityAnimator : public OrbAbstractAnimator
{
    Q_OBJECT

public:
    using OrbAbstractAnimator::OrbAbstractAnimator;

    void animateTo(double target, bool animated, int durationMs, bool wait);

protected:
    void applyValue(const QVariant &value) override;
};
