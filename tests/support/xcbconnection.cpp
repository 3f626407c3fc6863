/*
 * Wraps one xcb connection to the display named by the environment, opened in the constructor and
 * closed in the destructor. It answers the blocking questions the test helpers ask: the root
 * window of the first screen, atoms and their names, and property values. Each query sends a
 * request and waits for its reply, wrapped in XcbReply. A missing reply yields XCB_ATOM_NONE or an
 * empty result rather than an error.
 */
#include "support/xcbconnection.h"

#include <QVector>
#include <cstring>

XcbConnection::XcbConnection()
    : m_connection(xcb_connect(nullptr, nullptr))
{}

XcbConnection::~XcbConnection()
{
    // Runs even for a failed connection: xcb_connect returns a connection in an error state rather
    // than null, and xcb_disconnect accepts it.
    xcb_disconnect(m_connection);
}

bool XcbConnection::isValid() const
{
    return !xcb_connection_has_error(m_connection);
}

xcb_window_t XcbConnection::root() const
{
    // Only the first screen of the display is used, because the screen number xcb_connect could
    // report is not asked for.
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

xcb_atom_t XcbConnection::atom(const char *name) const
{
    // only_if_exists is 0, so an unknown name is created on the server instead of coming back as
    // XCB_ATOM_NONE.
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray XcbConnection::atomName(xcb_atom_t atom) const
{
    XcbReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

QByteArray XcbConnection::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
{
    // Reads at most 1024 32-bit units (4096 bytes) from offset 0 without deleting anything; a
    // longer value comes back cut, and a missing property or a type mismatch gives an empty value.
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QVector<quint32> XcbConnection::property32(xcb_window_t window, const char *name,
                                           xcb_atom_t type) const
{
    const QByteArray value = property(window, atom(name), type);
    // Trailing bytes beyond a multiple of four are dropped: 10 bytes give 2 items.
    QVector<quint32> items(value.size() / 4);
    std::memcpy(items.data(), value.constData(), size_t(items.size()) * 4);
    return items;
}
