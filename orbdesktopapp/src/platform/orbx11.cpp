#include "platform/orbx11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPointF>
#include <QScreen>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <iterator>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/orbxcbreply.h"

namespace {

xcb_connection_t *qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return static_cast<xcb_connection_t *>(
            native->nativeResourceForIntegration(QByteArrayLiteral("connection")));
}

int defaultScreenNumber()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? int(reinterpret_cast<quintptr>(
                            native->nativeResourceForIntegration(QByteArrayLiteral("x11screen"))))
                  : 0;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = defaultScreenNumber(); it.rem > 1 && i > 0; --i)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The atom of the name; one no client has named yet is made only when asked to.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name, bool make)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, !make, quint16(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t existingAtom(xcb_connection_t *connection, const char *name)
{
    return internAtom(connection, name, false);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    return internAtom(connection, name, true);
}

// A property of atoms on the window; empty when it has none.
QVector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ATOM, 0, 4096),
            nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return QVector<xcb_atom_t>(atoms, atoms + reply->value_len);
}

// Whether the window manager lists the atom in the root window's _NET_SUPPORTED.
bool managerSupports(xcb_connection_t *connection, const char *name)
{
    const xcb_atom_t supported = existingAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t wanted = existingAtom(connection, name);
    return supported != XCB_ATOM_NONE && wanted != XCB_ATOM_NONE &&
           atomList(connection, rootWindow(connection), supported).contains(wanted);
}

// The window's WM_STATE as the window manager set it (0 withdrawn, 1 normal, 3 iconic); empty when
// it set none.
std::optional<quint32> wmState(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t name = existingAtom(connection, "WM_STATE");
    if (name == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, name, 0, 1), nullptr));
    if (!reply || reply->format != 32 || reply->value_len < 1)
        return std::nullopt;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
}

// What the server says of the extension; null when it has not got it or outside the xcb
// platform.
XcbReply<xcb_query_extension_reply_t> queryExtension(const char *name)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return nullptr;
    XcbReply<xcb_query_extension_reply_t> extension(xcb_query_extension_reply(
            connection, xcb_query_extension(connection, quint16(qstrlen(name)), name), nullptr));
    return extension && extension->present ? std::move(extension) : nullptr;
}

// The type of XFixes' SelectionNotify events; -1 without the extension. XFixes numbers its events
// from a base the server gives; asked once.
int selectionNotifyType()
{
    static const int type = [] {
        const XcbReply<xcb_query_extension_reply_t> extension = queryExtension("XFIXES");
        return extension ? int(extension->first_event) + XCB_XFIXES_SELECTION_NOTIFY : -1;
    }();
    return type;
}

// The major opcode of XInput, which names its events among the generic ones; -1 without the
// extension. Asked once.
int xinputOpcode()
{
    static const int opcode = [] {
        const XcbReply<xcb_query_extension_reply_t> extension = queryExtension("XInputExtension");
        return extension ? int(extension->major_opcode) : -1;
    }();
    return opcode;
}

// The start of an XInput 2 device event as xcb hands it over: the first 32 bytes as they came,
// then xcb's own full sequence number, then the rest. Qt's native event filters see it so; Qt
// moves the rest back over that number only after them. For this one event the program does not
// build against xcb's XInput library.
struct XiDeviceEvent
{
    quint8 responseType;
    quint8 extension;
    quint16 sequence;
    quint32 length;
    quint16 eventType;
    quint16 deviceId;
    quint32 time;
    quint32 detail;
    quint32 root;
    quint32 event;
    quint32 child;
    quint32 fullSequence;
    // Fixed point, 16 bits after the point.
    qint32 rootX;
    qint32 rootY;
    qint32 eventX;
    qint32 eventY;
};
// XI_ButtonPress.
constexpr quint16 xiButtonPress = 4;

// A press of a mouse button on a window, the position in the window's device pixels.
struct NativePress
{
    quint32 button = 0;
    xcb_window_t window = XCB_WINDOW_NONE;
    QPointF position;
};

std::optional<NativePress> nativePress(const QByteArray &eventType, const void *message)
{
    if (!message || eventType != "xcb_generic_event_t")
        return std::nullopt;
    // The top bit marks events sent by another client; they count the same.
    const int type = static_cast<const xcb_generic_event_t *>(message)->response_type & ~0x80;
    if (type == XCB_BUTTON_PRESS) {
        const auto *press = static_cast<const xcb_button_press_event_t *>(message);
        return NativePress{press->detail, press->event, QPointF(press->event_x, press->event_y)};
    }
    const auto *xi = static_cast<const XiDeviceEvent *>(message);
    if (type != XCB_GE_GENERIC || xi->extension != xinputOpcode() || xi->eventType != xiButtonPress)
        return std::nullopt;
    const qreal fixedOne = 65536;
    return NativePress{xi->detail, xi->event,
                       QPointF(xi->eventX / fixedOne, xi->eventY / fixedOne)};
}

// The window that reported a structure event, and the child it is about.
struct ReportedChild
{
    xcb_window_t reporter = XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
};

template <typename Event>
ReportedChild reportedChild(const void *message)
{
    const auto *event = static_cast<const Event *>(message);
    return {event->event, event->window};
}

// The _NET_WM_MOVERESIZE direction of a resize by the edges, or of a move without edges.
quint32 moveResizeDirection(Qt::Edges edges)
{
    const quint32 move = 8;
    const Qt::Edges sides[] = {Qt::TopEdge | Qt::LeftEdge,     Qt::TopEdge,
                               Qt::TopEdge | Qt::RightEdge,    Qt::RightEdge,
                               Qt::BottomEdge | Qt::RightEdge, Qt::BottomEdge,
                               Qt::BottomEdge | Qt::LeftEdge,  Qt::LeftEdge};
    const auto side = std::find(std::cbegin(sides), std::cend(sides), edges);
    return side == std::cend(sides) ? move : quint32(side - std::cbegin(sides));
}

// Asks the window manager for a change of the window as EWMH has clients ask: a message of the
// type about the window, sent to the root window.
void tellManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                 const std::array<quint32, 5> &data)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.cbegin(), data.cend(), std::begin(message.data.data32));
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// Asks the window manager to move or resize the window by the pointer from the root position, in
// the _NET_WM_MOVERESIZE direction, or to stop doing so.
void sendMoveResize(xcb_connection_t *connection, xcb_window_t window, const QPoint &root,
                    quint32 direction)
{
    // No button named: the managers end a move at any release all the same, and one withdrawn
    // does not leave a manager (xfwm4) holding the pointer for a release of the button named,
    // which may have come before the manager took the move.
    const quint32 button = XCB_BUTTON_INDEX_ANY;
    const quint32 fromApplication = 1;
    tellManager(connection, window, atom(connection, "_NET_WM_MOVERESIZE"),
                {quint32(root.x()), quint32(root.y()), direction, button, fromApplication});
    xcb_flush(connection);
}

// Where the pointer is, on the root window and on the window, and which buttons are down; null
// when the server does not say.
XcbReply<xcb_query_pointer_reply_t> queryPointer(xcb_connection_t *connection, xcb_window_t window)
{
    return XcbReply<xcb_query_pointer_reply_t>(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
}

// Asks for the top-level window to go by the offset from where the server has it now. The window
// keeps its gravity (Qt's is static), so the position asked for is the window's own, not its
// frame's.
void moveWindowBy(xcb_connection_t *connection, xcb_window_t window, const QPoint &offset)
{
    if (offset.isNull())
        return;
    const XcbReply<xcb_translate_coordinates_reply_t> position(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, rootWindow(connection), 0, 0),
            nullptr));
    if (!position)
        return;
    const quint32 values[] = {quint32(position->dst_x + offset.x()),
                              quint32(position->dst_y + offset.y())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
}

// The last time stamp Qt took from the server, for events made up in its name.
xcb_timestamp_t qtTime(QScreen *screen)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? xcb_timestamp_t(reinterpret_cast<quintptr>(
                            native->nativeResourceForScreen(QByteArrayLiteral("apptime"), screen)))
                  : xcb_timestamp_t(XCB_CURRENT_TIME);
}

} // namespace

namespace OrbX11 {

bool canWindowManagerMoveResize()
{
    xcb_connection_t *connection = qtConnection();
    return connection && managerSupports(connection, "_NET_WM_MOVERESIZE");
}

MoveResizeStart startWindowManagerMoveResize(QWidget *window, Qt::Edges edges,
                                             const QPointF &pressPos)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window || !window->windowHandle() ||
        !managerSupports(connection, "_NET_WM_MOVERESIZE"))
        return MoveResizeStart::NotTaken;
    const XcbReply<xcb_query_pointer_reply_t> pointer =
            queryPointer(connection, rootWindow(connection));
    // The program came to the drag late, after the hand let go.
    if (pointer && !(pointer->mask & XCB_BUTTON_MASK_1))
        return MoveResizeStart::ButtonUp;
    // Qt made the logical position from the root window's one by the screen's scale about the
    // screen's origin.
    const QScreen *screen = window->windowHandle()->screen();
    const QPoint origin = screen->geometry().topLeft();
    const QPoint press = origin + ((pressPos - origin) * screen->devicePixelRatio()).toPoint();
    const auto id = xcb_window_t(window->windowHandle()->winId());
    QPoint root = press;
    // One manager moves the window by the pointer's way from the position the request names,
    // another (kwin) first puts the pointer there: a mouse, which moves the pointer by steps from
    // wherever it is, then loses all the way it went since the press. Which of the two a manager
    // does shows only once it has taken a move, so a move names where the pointer is now, and
    // the window first goes the way the pointer went since the press: either way the window keeps
    // its place under the pointer, and the pointer stays where the hand took it. The managers
    // take a resize from the position named without putting the pointer there.
    if (!edges && pointer) {
        root = QPoint(pointer->root_x, pointer->root_y);
        moveWindowBy(connection, id, root - press);
    }
    // The press made the pointer ours; the manager can take it only once we let it go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    sendMoveResize(connection, id, root, moveResizeDirection(edges));
    return MoveResizeStart::HandedOver;
}

void cancelWindowManagerMoveResize(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window || !window->windowHandle())
        return;
    const quint32 cancel = 11;
    const auto id = xcb_window_t(window->windowHandle()->winId());
    sendMoveResize(connection, id, QPoint(), cancel);
    // A manager running a loop of its own for the move (xfwm4) looks at the withdrawal only at its
    // next event, which it handles as part of the move first: a move of the pointer would carry
    // the window along. The same request once more is that event.
    sendMoveResize(connection, id, QPoint(), cancel);
}

std::optional<bool> isLeftButtonDown()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return std::nullopt;
    const XcbReply<xcb_query_pointer_reply_t> pointer =
            queryPointer(connection, rootWindow(connection));
    if (!pointer)
        return std::nullopt;
    return (pointer->mask & XCB_BUTTON_MASK_1) != 0;
}

void sendLeftButtonRelease(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window || !window->windowHandle())
        return;
    const auto id = xcb_window_t(window->winId());
    const XcbReply<xcb_query_pointer_reply_t> pointer = queryPointer(connection, id);
    if (!pointer)
        return;
    xcb_button_release_event_t release = {};
    release.response_type = XCB_BUTTON_RELEASE;
    release.detail = XCB_BUTTON_INDEX_1;
    release.time = qtTime(window->screen());
    release.root = pointer->root;
    release.event = id;
    release.root_x = pointer->root_x;
    release.root_y = pointer->root_y;
    release.event_x = pointer->win_x;
    release.event_y = pointer->win_y;
    // The state before the release, as the server writes it: the button still down.
    release.state = quint16(pointer->mask | XCB_BUTTON_MASK_1);
    release.same_screen = pointer->same_screen;
    // No event mask: the event goes to the client that made the window, this one.
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&release));
    xcb_flush(connection);
}

bool isCompositorRunning()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    const xcb_atom_t selection = existingAtom(connection, name.constData());
    if (selection == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

quint32 compositorSelection()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return 0;
    // What tells a change of its owner is learnt now as well.
    selectionNotifyType();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    return atom(connection, name.constData());
}

bool canWindowManagerDrawShadows()
{
    xcb_connection_t *connection = qtConnection();
    return connection && managerSupports(connection, "_KDE_NET_WM_SHADOW");
}

quint32 managerSupportedAtom()
{
    xcb_connection_t *connection = qtConnection();
    return connection ? atom(connection, "_NET_SUPPORTED") : 0;
}

quint32 createPixmap(const QImage &picture)
{
    xcb_connection_t *connection = qtConnection();
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!connection || image.isNull())
        return 0;
    const int depth = 32;
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, rootWindow(connection), quint16(image.width()),
                      quint16(image.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // A request carries a limited amount of data: a large picture goes in bands of rows. The
    // limit counts four-byte units and includes the request's own header.
    const int headerBytes = 24;
    const auto maximumBytes = qint64(xcb_get_maximum_request_length(connection)) * 4 - headerBytes;
    const int bytesPerLine = int(image.bytesPerLine());
    const int bandRows =
            int(qBound(qint64(1), maximumBytes / bytesPerLine, qint64(image.height())));
    for (int y = 0; y < image.height(); y += bandRows) {
        const int rows = qMin(bandRows, image.height() - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, quint16(image.width()),
                      quint16(rows), 0, qint16(y), 0, depth, quint32(rows * bytesPerLine),
                      image.constScanLine(y));
    }
    xcb_free_gc(connection, gc);
    xcb_flush(connection);
    return pixmap;
}

void freePixmap(quint32 pixmap)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !pixmap)
        return;
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
}

void setProperty32(quint32 window, const char *name, const char *type,
                   const QVector<quint32> &values)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window)
        return;
    // The window may be gone by now; nothing to do then.
    const xcb_void_cookie_t request = xcb_change_property_checked(
            connection, XCB_PROP_MODE_REPLACE, window, atom(connection, name),
            atom(connection, type), 32, quint32(values.size()), values.constData());
    xcb_discard_reply(connection, request.sequence);
    xcb_flush(connection);
}

void deleteProperty(quint32 window, const char *name)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window)
        return;
    const xcb_void_cookie_t request =
            xcb_delete_property_checked(connection, window, atom(connection, name));
    xcb_discard_reply(connection, request.sequence);
    xcb_flush(connection);
}

void stackBelow(QWidget *lower, quint32 sibling)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !lower || !sibling || !lower->testAttribute(Qt::WA_WState_Created))
        return;
    const quint32 values[] = {sibling, XCB_STACK_MODE_BELOW};
    // The sibling may be gone by now (a manager's frame of a window it let go); nothing to do then.
    const xcb_void_cookie_t request = xcb_configure_window_checked(
            connection, quint32(lower->winId()),
            XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_discard_reply(connection, request.sequence);
    xcb_flush(connection);
}

quint32 siblingAbove(quint32 window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window)
        return 0;
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
            connection, xcb_query_tree(connection, rootWindow(connection)), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_window_t *found = std::find(children, children + count, window);
    return found + 1 < children + count ? *(found + 1) : 0;
}

void setSkipTaskbar(QWidget *window, bool skip)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window || !window->testAttribute(Qt::WA_WState_Created))
        return;
    // Without the atom no manager on the display keeps windows off a task list.
    const xcb_atom_t skipTaskbar = existingAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t state = existingAtom(connection, "_NET_WM_STATE");
    if (skipTaskbar == XCB_ATOM_NONE || state == XCB_ATOM_NONE)
        return;
    // The native window's own id: Qt may have made the window anew since the widget learnt it.
    const auto id = xcb_window_t(window->windowHandle()->winId());
    // No window manager holds a withdrawn window yet.
    const quint32 withdrawnState = 0;
    if (wmState(connection, id).value_or(withdrawnState) == withdrawnState) {
        QVector<xcb_atom_t> atoms = atomList(connection, id, state);
        atoms.removeAll(skipTaskbar);
        if (skip)
            atoms.append(skipTaskbar);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            quint32(atoms.size()), atoms.constData());
    } else {
        // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE, the state, no second one, from an application.
        tellManager(connection, id, state, {skip ? 1u : 0u, skipTaskbar, 0, 1, 0});
    }
    xcb_flush(connection);
}

quint32 topLevelOf(quint32 window)
{
    xcb_connection_t *connection = qtConnection();
    while (connection && window) {
        const XcbReply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return 0;
}

bool isMapped(quint32 window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window)
        return false;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

std::optional<bool> isIconic(quint32 window)
{
    xcb_connection_t *connection = qtConnection();
    const std::optional<quint32> state =
            connection && window ? wmState(connection, window) : std::nullopt;
    const quint32 withdrawnState = 0;
    const quint32 iconicState = 3;
    if (!state || *state == withdrawnState)
        return std::nullopt;
    return *state == iconicState;
}

bool watchRootChildren()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return false;
    const xcb_window_t root = rootWindow(connection);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, root), nullptr));
    if (!attributes)
        return false;
    const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (mask != attributes->your_event_mask) {
        const xcb_void_cookie_t request =
                xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_discard_reply(connection, request.sequence);
        xcb_flush(connection);
    }
    return true;
}

RootChildEvent rootChildEvent(const QByteArray &eventType, const void *message)
{
    if (!message || eventType != "xcb_generic_event_t")
        return {};
    RootChildEvent::Type type = RootChildEvent::Other;
    ReportedChild reported;
    switch (static_cast<const xcb_generic_event_t *>(message)->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY:
        type = RootChildEvent::Configured;
        reported = reportedChild<xcb_configure_notify_event_t>(message);
        break;
    case XCB_MAP_NOTIFY:
        type = RootChildEvent::Mapped;
        reported = reportedChild<xcb_map_notify_event_t>(message);
        break;
    case XCB_UNMAP_NOTIFY:
        type = RootChildEvent::Unmapped;
        reported = reportedChild<xcb_unmap_notify_event_t>(message);
        break;
    case XCB_REPARENT_NOTIFY:
        type = RootChildEvent::Reparented;
        reported = reportedChild<xcb_reparent_notify_event_t>(message);
        break;
    case XCB_DESTROY_NOTIFY:
        reported = reportedChild<xcb_destroy_notify_event_t>(message);
        break;
    case XCB_GRAVITY_NOTIFY:
        reported = reportedChild<xcb_gravity_notify_event_t>(message);
        break;
    case XCB_CIRCULATE_NOTIFY:
        reported = reportedChild<xcb_circulate_notify_event_t>(message);
        break;
    case XCB_CREATE_NOTIFY: {
        const auto *create = static_cast<const xcb_create_notify_event_t *>(message);
        reported = {create->parent, create->window};
        break;
    }
    default:
        return {};
    }
    xcb_connection_t *connection = qtConnection();
    // The root's own changes (a new screen size) reach it as they reach any window.
    if (!connection || reported.reporter != rootWindow(connection) ||
        reported.window == reported.reporter)
        return {};
    return {type, reported.window};
}

std::optional<quint32> selectionOwnerChange(const QByteArray &eventType, const void *message,
                                            quint32 selection)
{
    if (!message || !selection || eventType != "xcb_generic_event_t")
        return std::nullopt;
    const int selectionNotify = selectionNotifyType();
    const auto *event = static_cast<const xcb_xfixes_selection_notify_event_t *>(message);
    if (selectionNotify < 0 || (event->response_type & ~0x80) != selectionNotify ||
        event->selection != selection)
        return std::nullopt;
    return event->owner;
}

std::optional<QPoint> mouseButtonPress(const QByteArray &eventType, const void *message)
{
    const std::optional<NativePress> press = nativePress(eventType, message);
    // Buttons 4 to 7 are the wheel's steps.
    if (!press || press->button < XCB_BUTTON_INDEX_1 || press->button > XCB_BUTTON_INDEX_3)
        return std::nullopt;
    const QWindowList windows = QGuiApplication::allWindows();
    const auto window = std::find_if(windows.cbegin(), windows.cend(), [&press](QWindow *window) {
        return window->handle() && window->winId() == press->window;
    });
    if (window == windows.cend())
        return std::nullopt;
    return (*window)->mapToGlobal((press->position / (*window)->devicePixelRatio()).toPoint());
}

bool isRootPropertyChange(const QByteArray &eventType, const void *message, quint32 property)
{
    if (!message || !property || eventType != "xcb_generic_event_t" ||
        (static_cast<const xcb_generic_event_t *>(message)->response_type & ~0x80) !=
                XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    xcb_connection_t *connection = qtConnection();
    return connection && change->atom == property && change->window == rootWindow(connection);
}

} // namespace OrbX11
