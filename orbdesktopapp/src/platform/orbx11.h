// The few X11 questions the window layer asks that Qt does not answer: whether a compositing
// manager runs, and stacking one top-level window right below another. Both answer "no" and do
// nothing outside the xcb platform.
#pragma once

#include <QtGlobal>

class QWidget;

namespace OrbX11 {

// The _NET_WM_CM_S<screen> selection of the default screen has an owner.
bool isCompositorRunning();
// Restacks the native window of lower directly below that of upper; both must be created.
void stackBelow(QWidget *lower, QWidget *upper);

} // namespace OrbX11
