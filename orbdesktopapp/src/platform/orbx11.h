// The few X11 questions the window layer asks that Qt does not answer: whether a compositing
// manager runs, whether the window manager takes moves and resizes and when its grab lets the
// pointer's button go, where the manager keeps a window and whether it keeps it off task lists,
// what happens to the top-level windows, stacking one top-level window right below another,
// handing a window's shadow to a manager that draws it, and where the mouse was pressed, also on
// a window Qt keeps presses from. All answer "no" and do nothing outside the xcb platform.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QVector>
#include <Qt>
#include <QtGlobal>
#include <optional>

class QByteArray;
class QImage;
class QWidget;

namespace OrbX11 {

// The window manager announces _NET_WM_MOVERESIZE: it takes moves and resizes of windows.
bool canWindowManagerMoveResize();
// What became of a move or resize asked of the window manager.
enum class MoveResizeStart {
    // The manager has the request; it takes the pointer in its own time.
    HandedOver,
    // The manager takes no such request.
    NotTaken,
    // The button was up already: a manager would take the pointer with no release left to end the
    // move, so nothing was asked.
    ButtonUp,
};
// Hands the window manager a move (no edges) or resize of the window by the left button, which
// went down at the global position, as exact as the native window learnt it (at a fractional scale
// a whole logical position may name a device pixel beside it): the manager keeps the window where
// that press put it under the pointer, however far the pointer went before the request reached it.
MoveResizeStart startWindowManagerMoveResize(QWidget *window, Qt::Edges edges,
                                             const QPointF &pressPos);
// Withdraws the window's move or resize from the window manager once the button is up. A busy
// manager takes a request late, after the release, and would otherwise follow the pointer until the
// next click; one that saw the release has ended the move already and ignores this.
void cancelWindowManagerMoveResize(QWidget *window);
// Whether the pointer's left button is down, as the X server knows it; empty outside the xcb
// platform. A window manager's grab keeps the release from the program.
std::optional<bool> isLeftButtonDown();
// Hands the window's own client a release of the left button at the pointer, the one a window
// manager's grab took: Qt otherwise keeps the button held and ignores enter and leave events.
void sendLeftButtonRelease(QWidget *window);

// The _NET_WM_CM_S<screen> selection of the default screen has an owner.
bool isCompositorRunning();
// The atom of that selection, made when no client has named it yet; 0 outside the xcb platform.
// Asks the server as well what selectionOwnerChange needs to know.
quint32 compositorSelection();
// The window manager draws the shadow a client hands it with its window (_KDE_NET_WM_SHADOW).
bool canWindowManagerDrawShadows();
// The atom of the root window's _NET_SUPPORTED, where the manager says what it can do.
quint32 managerSupportedAtom();

// Puts the picture, converted to 32-bit premultiplied ARGB, into a new pixmap of depth 32;
// 0 outside the xcb platform. The caller frees it.
quint32 createPixmap(const QImage &picture);
void freePixmap(quint32 pixmap);
// Sets or removes a property of 32-bit values of the type (an atom name) on the window.
void setProperty32(quint32 window, const char *name, const char *type,
                   const QVector<quint32> &values);
void deleteProperty(quint32 window, const char *name);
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
// The selection's new owner (0 for none) when the native event says that the selection changed
// hands (XFixes); empty for any other event or selection. Qt asks the server for these events on
// the compositing manager's selection and on those of the clipboard.
std::optional<quint32> selectionOwnerChange(const QByteArray &eventType, const void *message,
                                            quint32 selection);
// The global position (device-independent pixels) of a press of the left, middle or right mouse
// button on one of the program's windows when the native event is one: a core press, or the
// XInput 2 press through which Qt reads the mouse. Qt drops a press on a window that a modal
// window blocks before any of its event filters sees it; a native event filter sees every one.
std::optional<QPoint> mouseButtonPress(const QByteArray &eventType, const void *message);
// Whether the native event says that the property of the root window changed (Qt asks for these
// events on the root window).
bool isRootPropertyChange(const QByteArray &eventType, const void *message, quint32 property);

} // namespace OrbX11
