// Animates a widget's geometry toward a target rectangle; fixed sizes stay fixed at the new size.
#pragma once

#include <QRect>

#include "animators/orbabstractanimator.h"

class OrbGeometryAnimator : public OrbAbstractAnimator
{
    Q_OBJECT

public:
    using OrbAbstractAnimator::OrbAbstractAnimator;

    void animateTo(const QRect &target, bool animated, int durationMs, bool wait);

protected:
    void applyValue(const QVariant &value) override;
};
