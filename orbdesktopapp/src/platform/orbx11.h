// The few X11 questions the window layer asks that Qt does not answer: whether a compositing
// manager runs, whether the window manager takes moves and resizes and when its grab lets the
// pointer's button go, where the manager keeps a window and whether it keeps it off task lists,
// what happens to the top-level windows, and stacking one top-level window right below another.
// All answer "no" and do nothing outside the xcb platform.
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
// The child of the root window stacked directly above the child window; 0 when it is the highest
// or not a child of the root window.
quint32 siblingAbove(quint32 window);

// Keeps the window off task lists (_NET_WM_STATE_SKIP_TASKBAR) or lets it back on, once it has a
// native window: a withdrawn window carries the state, which Qt keeps when it maps it; the manager
// of a managed one is asked for the change.
void setSkipTaskbar(QWidget *window, bool skip);

// The child of the root window that holds the window: the frame a reparenting window manager put
// around it, or the window itself; 0 when the window is gone.
quint32 topLevelOf(quint32 window);
// Whether the X server maps the window (its ancestors aside).
bool isMapped(quint32 window);
// Whether the window manager keeps the window iconic (WM_STATE), as the X server has it now: Qt
// learns of a change only when it has handled the manager's events. Empty when no manager holds
// the window.
std::optional<bool> isIconic(quint32 window);

// Asks for what happens to every child of the root window (SubstructureNotify), keeping what the
// program selected on the root already; false outside the xcb platform.
bool watchRootChildren();
// What a native event of Qt's connection, as a native event filter gets it, says about a child of
// the root window when the root window reports it (see watchRootChildren): restacked, moved or
// resized, mapped, unmapped, put into another parent, or another change (created, destroyed).
struct RootChildEvent
{
    enum Type { None, Configured, Mapped, Unmapped, Reparented, Other };
    Type type = None;
    quint32 window = 0;
};
RootChildEvent rootChildEvent(const QByteArray &eventType, const void *message);
// Whether the native event says that a selection changed hands (XFixes). Qt asks for it on the
// compositing manager's selection.
bool isSelectionOwnerChange(const QByteArray &eventType, const void *message);

} // namespace OrbX11
