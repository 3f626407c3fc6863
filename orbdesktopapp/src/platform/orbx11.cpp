#include "platform/orbx11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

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

} // namespace

namespace OrbX11 {

bool isCompositorRunning()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, quint16(name.size()), name.constData()),
            nullptr);
    if (!atom)
        return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        free(owner);
    }
    free(atom);
    return owned;
}

void stackBelow(QWidget *lower, QWidget *upper)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !lower || !upper || !lower->testAttribute(Qt::WA_WState_Created) ||
        !upper->testAttribute(Qt::WA_WState_Created))
        return;
    const quint32 values[] = {quint32(upper->winId()), XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, quint32(lower->winId()),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

} // namespace OrbX11
