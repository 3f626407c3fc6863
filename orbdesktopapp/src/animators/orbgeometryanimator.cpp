/*
 * Moves a widget from its current geometry to a target rectangle through OrbAbstractAnimator. Each
 * step moves the top-left corner, then sets the width and height separately. A dimension whose
 * size policy is Fixed is fixed at the new size; any other dimension is resized.
 */
#include "animators/orbgeometryanimator.h"

#include <QWidget>

void OrbGeometryAnimator::animateTo(const QRect &target, bool animated, int durationMs, bool wait)
{
    // Without a widget there is no start geometry to read.
    if (!widget())
        return;
    setDuration(durationMs);
    animate(widget()->geometry(), target, animated, wait);
}

void OrbGeometryAnimator::applyValue(const QVariant &value)
{
    QWidget *w = widget();
    if (!w)
        return;
    const QRect rect = value.toRect();
    w->move(rect.topLeft());
    const QSizePolicy policy = w->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Fixed)
        w->setFixedWidth(rect.width());
    else
        w->resize(rect.width(), w->height());
    if (policy.verticalPolicy() == QSizePolicy::Fixed)
        w->setFixedHeight(rect.height());
    else
        w->resize(w->width(), rect.height());
}
