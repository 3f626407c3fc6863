#include "support/x11windows.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct Connection
{
    Connection()
        : c(xcb_connect(nullptr, nullptr))
    {}
    ~Connection() { xcb_disconnect(c); }
    bool isValid() const { return !xcb_connection_has_error(c); }

    xcb_atom_t atom(const char *name) const
    {
        XcbReply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
        if (!reply)
            return QByteArray();
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

    xcb_connection_t *c;
};
} // namespace

QList<X11Windows::Window> X11Windows::mapped(qint64 pid)
{
    QList<Window> windows;
    Connection x;
    if (!x.isValid())
        return windows;
    const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = x.atom("_NET_WM_NAME");
    const xcb_atom_t utf8Atom = x.atom("UTF8_STRING");
    const xcb_atom_t typeAtom = x.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t splashAtom = x.atom("_NET_WM_WINDOW_TYPE_SPLASH");
    XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root()), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                x.c, xcb_get_window_attributes(x.c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const QByteArray pidValue = x.property(window, pidAtom, XCB_ATOM_CARDINAL);
        if (pidValue.size() < 4 || *reinterpret_cast<const quint32 *>(pidValue.constData()) != pid)
            continue;
        Window found;
        found.id = window;
        found.title = QString::fromUtf8(x.property(window, nameAtom, utf8Atom));
        const QByteArray types = x.property(window, typeAtom, XCB_ATOM_ATOM);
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
    Connection x;
    if (!x.isValid())
        return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = x.atom("WM_PROTOCOLS");
    event.data.data32[0] = x.atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has taken the request before the connection ends: the X server
    // drops what a client that has hung up left unread, and a request sent and left at once
    // is then lost (about one in ten while the server is busy).
    const xcb_void_cookie_t cookie = xcb_send_event_checked(x.c, 0, id, XCB_EVENT_MASK_NO_EVENT,
                                                            reinterpret_cast<const char *>(&event));
    XcbReply<xcb_generic_error_t> error(xcb_request_check(x.c, cookie));
    return !error;
}
