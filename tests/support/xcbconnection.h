// A connection of the test's own to its X server, for asking what Qt does not tell: properties the
// window manager reads and writes, the stacking of top-level windows, input as a person gives it.
#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>
#include <xcb/xcb.h>

#include "platform/orbxcbreply.h"

class XcbConnection
{
public:
    XcbConnection();
    ~XcbConnection();
    XcbConnection(const XcbConnection &) = delete;
    XcbConnection &operator=(const XcbConnection &) = delete;

    bool isValid() const;
    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const;

    xcb_atom_t atom(const char *name) const;
    QByteArray atomName(xcb_atom_t atom) const;
    // The raw value of a property (any type when type is XCB_ATOM_ANY).
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const;
    // A property of 32-bit items (windows, atoms, cardinals).
    QVector<quint32> property32(xcb_window_t window, const char *name, xcb_atom_t type) const;

private:
    xcb_connection_t *m_connection;
};
