// The window manager of the test's display (scripts/own-display.sh starts one when
// LUMOGRAPH_WINDOW_MANAGER names it) and what the X server says it did with our windows. Windows
// are X window ids: a widget's winId(), or a frame the manager put around it.
#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

namespace WindowManager {

// The X id of the widget's native window, made when it has none.
quint32 xid(const QWidget *window);
// Shows the window and waits until Qt and the manager have made it the active window.
bool showActive(QWidget *window);

// "openbox", "xfwm4" or "kwin" (both of which composite), or empty on a bare display.
QString name();
// The manager's process (scripts/own-display.sh starts it under the test's own), 0 when none runs.
qint64 processId();
// Waits until the manager has taken the screen and, when it composites, runs its compositor.
bool waitUntilReady();
// Whether a compositing manager holds the screen's _NET_WM_CM_S selection.
bool isCompositing();

// The managed windows, bottom to top (_NET_CLIENT_LIST_STACKING).
QVector<quint32> clientStacking();
// The children of the root window, bottom to top: frames, unmanaged windows.
QVector<quint32> rootStacking();
// Whether the windows lie bottom to top in that order among the managed ones.
bool stackedInOrder(const QVector<quint32> &bottomToTop);
// The managed windows bottom to top and the active one, by the names given, for a failure.
QString describeStacking(const QHash<quint32, QString> &names);
// Whether the X server maps the window and its ancestors.
bool isViewable(quint32 window);

// WM_TRANSIENT_FOR, 0 when the window has none.
quint32 transientFor(quint32 window);
// The names of the atoms of _NET_WM_WINDOW_TYPE and _NET_WM_STATE.
QByteArrayList windowTypes(quint32 window);
QByteArrayList states(quint32 window);
// _NET_FRAME_EXTENTS (left, right, top, bottom); empty when the manager set none.
QVector<quint32> frameExtents(quint32 window);
// Where the window is on the root window and its size, in device pixels, as the X server has them
// now; empty when the window is gone.
QRect deviceGeometry(quint32 window);
// _NET_ACTIVE_WINDOW.
quint32 activeWindow();
// The window the X server sends the keys to (with or without a manager).
quint32 inputFocus();
// Waits until the X server has handled every request the program made so far, without letting the
// program handle any event meanwhile.
void reachServer();
// Waits until the manager has handled the input made until now, without letting the program
// handle any event meanwhile: the test holds the program up, not the manager.
bool catchUp();
// Waits until the manager has handled what this program asked of it so far (raising, activating,
// moving a window) and the input made until now: what it did about it, or that it refused, shows
// in the properties then, and in the events the program handles next.
bool sync();
// The number the X server gives the program's next request on Qt's connection; asking costs a
// request itself.
quint32 nextProgramRequest();
// Asks the manager to activate the window as a task bar or pager does (_NET_ACTIVE_WINDOW from a
// pager): it raises and focuses it as if the user had picked it.
void activate(quint32 window);

// Asks the manager to minimise (iconify) the window as a task bar or a window's own menu does
// (WM_CHANGE_STATE, as xdotool windowminimize).
void minimize(quint32 window);

// _NET_NUMBER_OF_DESKTOPS and _NET_CURRENT_DESKTOP, 0 when the manager set none.
quint32 desktopCount();
quint32 currentDesktop();
// Asks the manager to show another desktop (workspace), as a pager does; the manager unmaps the
// frames of the windows of the desktop it leaves.
void showDesktop(quint32 desktop);

} // namespace WindowManager
