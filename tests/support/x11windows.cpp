/*
 * Finds the viewable top-level windows that one process has put on the X display, and asks such a
 * window to close, each call over a short-lived connection of its own. mapped walks the root
 * window's children and keeps those that are viewable and carry the process id. For each one it
 * reads the title and whether any of its window types is the splash type. requestClose sends the
 * window a WM_DELETE_WINDOW client message and waits for the server's verdict on that send.
 */
#include "support/x11windows.h"

#include <QByteArray>
#include <cstring>

#include "support/xcbconnection.h"

QList<X11Windows::Window> X11Windows::mapped(qint64 pid)
{
    QList<Window> windows;
    XcbConnection x;
    if (!x.isValid())
        return windows;
    const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = x.atom("_NET_WM_NAME");
    const xcb_atom_t utf8Atom = x.atom("UTF8_STRING");
    const xcb_atom_t typeAtom = x.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t splashAtom = x.atom("_NET_WM_WINDOW_TYPE_SPLASH");
    XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // Only direct children of the root window are checked, in the server's bottom-to-top order, so
    // windows nested deeper are never returned.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const QByteArray pidValue = x.property(window, pidAtom, XCB_ATOM_CARDINAL);
        // A missing or shorter property has fewer than four bytes and skips the window. The first
        // 32-bit item is read in host byte order, as xcb delivers it, and a pid beyond 32 bits
        // never matches.
        if (pidValue.size() < 4 || *reinterpret_cast<const quint32 *>(pidValue.constData()) != pid)
            continue;
        Window found;
        found.id = window;
        found.title = QString::fromUtf8(x.property(window, nameAtom, utf8Atom));
        const QByteArray types = x.property(window, typeAtom, XCB_ATOM_ATOM);
        // Each 4-byte step is one atom and a trailing partial item is ignored; a splash atom at
        // any position marks the window.
        for (int t = 0; t + 4 <= types.size(); t += 4) {
            if (*reinterpret_cast<const xcb_atom_t *>(types.constData() + t) == splashAtom)
                found.splash = true;
        }
        windows.append(found);
    }
    return windows;
}

bool X11Windows::requestClose(quint32 id)
{
    XcbConnection x;
    if (!x.isValid())
        return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // The window is both the subject and the destination; with an empty event mask the server
    // delivers the message to the client that created that window.
    event.window = id;
    event.type = x.atom("WM_PROTOCOLS");
    event.data.data32[0] = x.atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has taken the request before the connection ends: the X server
    // drops what a client that has hung up left unread, and a request sent and left at once
    // is then lost (about one in ten while the server is busy).
    const xcb_void_cookie_t cookie = xcb_send_event_checked(x.get(), 0, id, XCB_EVENT_MASK_NO_EVENT,
                                                            reinterpret_cast<const char *>(&event));
    XcbReply<xcb_generic_error_t> error(xcb_request_check(x.get(), cookie));
    // xcb_request_check yields an error only when the send failed, such as a BadWindow for an id
    // that is gone; null means the server took the request.
    return !error;
}
