#include "platform/orbx11watcher.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/orbx11.h"

OrbX11Watcher *OrbX11Watcher::instance()
{
    static QPointer<OrbX11Watcher> watcher;
    if (!watcher && QCoreApplication::instance())
        watcher = new OrbX11Watcher(QCoreApplication::instance());
    return watcher;
}

OrbX11Watcher::OrbX11Watcher(QObject *parent)
    : QObject(parent)
    , m_compositorRunning(OrbX11::isCompositorRunning())
{
    OrbX11::watchRootChildren();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool OrbX11Watcher::isCompositorRunning() const
{
    return m_compositorRunning;
}

bool OrbX11Watcher::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    const OrbX11::RootChildEvent event = OrbX11::rootChildEvent(eventType, message);
    switch (event.type) {
    case OrbX11::RootChildEvent::None:
        // Any selection may have changed hands; the server says whether the compositor's has.
        if (OrbX11::isSelectionOwnerChange(eventType, message)) {
            const bool running = OrbX11::isCompositorRunning();
            if (running != m_compositorRunning) {
                m_compositorRunning = running;
                emit compositorChanged(running);
            }
        }
        return false;
    case OrbX11::RootChildEvent::Configured:
        emit topLevelsConfigured();
        break;
    case OrbX11::RootChildEvent::Mapped:
    case OrbX11::RootChildEvent::Unmapped:
        emit topLevelMapped(event.window, event.type == OrbX11::RootChildEvent::Mapped);
        break;
    case OrbX11::RootChildEvent::Reparented:
        emit topLevelReparented(event.window);
        break;
    case OrbX11::RootChildEvent::Other:
        break;
    }
    // Only this watcher asked for these: Qt would take a child's change for the root's own.
    return true;
}
