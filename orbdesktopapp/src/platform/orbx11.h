// The few X11 questions the window layer asks that Qt does not answer: whether a compositing
// manager runs, and stacking one top-level window right below another. Both answer "no" and do
// nothing outside the xcb platform.
#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

namespace OrbX11 {

// The window manager announces _NET_WM_MOVERESIZE: QWindow::startSystemMove and
// startSystemResize hand the move or resize to it.
bool canWindowManagerMoveResize();
// Whether the pointer's left button is down, as the X server knows it; empty outside the xcb
// platform. A window manager's grab keeps the release from the program.
std::optional<bool> isLeftButtonDown();
// Hands the window's own client a release of the left button at the pointer, the one a window
// manager's grab took: Qt otherwise keeps the button held and ignores enter and leave events.
void sendLeftButtonRelease(QWidget *window);

// The _NET_WM_CM_S<screen> selection of the default screen has an owner.
bool isCompositorRunning();
// Restacks the native window of lower directly below that of upper; both must be created.
void stackBelow(QWidget *lower, QWidget *upper);

} // namespace OrbX11
