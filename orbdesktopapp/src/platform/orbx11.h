// The few X11 questions the window layer asks that Qt does not answer: whether a compositing
// manager runs, whether the window manager takes moves and resizes and when its grab lets the
// pointer's button go, where the manager keeps a window, and stacking one top-level window right
// below another. All answer "no" and do nothing outside the xcb platform.
#pragma once

#include <QtGlobal>
#include <optional>

class QByteArray;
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
// Restacks the native window of lower, which must be created, directly below sibling, another
// child of the root window.
void stackBelow(QWidget *lower, quint32 sibling);

// Keeps the window off task lists (_NET_WM_STATE_SKIP_TASKBAR) or lets it back on, once it has a
// native window: a withdrawn window carries the state, which Qt keeps when it maps it; the manager
// of a managed one is asked for the change.
void setSkipTaskbar(QWidget *window, bool skip);

// The child of the root window that holds the window: the frame a reparenting window manager put
// around it, or the window itself; 0 when the window is gone.
quint32 topLevelOf(quint32 window);
// Asks for the structure events of a window, also of one another client made (a manager's frame),
// keeping what the program selected on it already; answers whether the window is mapped.
bool watchStructure(quint32 window);

// What a native event of Qt's connection, as a native event filter gets it, says about the place
// of a window it was asked for: restacked, moved or resized, mapped, unmapped, put into another
// parent.
struct StructureEvent
{
    enum Type { None, Configured, Mapped, Unmapped, Reparented };
    Type type = None;
    quint32 window = 0;
    // Configured: the sibling directly below the window, 0 when it is the lowest.
    quint32 below = 0;
};
StructureEvent structureEvent(const QByteArray &eventType, const void *message);

} // namespace OrbX11
