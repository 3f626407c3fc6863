/*
 * One watcher per application holds what the X server said last about compositing and shadow
 * drawing, and turns native events into signals. The constructor reads both states once and asks
 * for the root children's events. Only then does it install itself as a native event filter.
 * Events about root children become signals and go no further; all other events pass on to Qt,
 * after a check for a change of compositor owner or of the manager's supported list.
 */
#include "platform/orbx11watcher.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/orbx11.h"

OrbX11Watcher *OrbX11Watcher::instance()
{
    // QPointer turns null when the application deletes the watcher with its children, so a later
    // call makes a new one rather than returning a dangling pointer.
    static QPointer<OrbX11Watcher> watcher;
    if (!watcher && QCoreApplication::instance())
        watcher = new OrbX11Watcher(QCoreApplication::instance());
    return watcher;
}

OrbX11Watcher::OrbX11Watcher(QObject *parent)
    : QObject(parent)
    , m_compositorSelection(OrbX11::compositorSelection())
    , m_managerSupported(OrbX11::managerSupportedAtom())
    , m_compositorRunning(OrbX11::isCompositorRunning())
    , m_managerDrawsShadows(OrbX11::canWindowManagerDrawShadows())
{
    // The result is ignored: outside the xcb platform no root event ever arrives, and the filter
    // stays idle.
    OrbX11::watchRootChildren();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool OrbX11Watcher::isCompositorRunning() const
{
    return m_compositorRunning;
}

bool OrbX11Watcher::doesManagerDrawShadows() const
{
    return m_managerDrawsShadows;
}

bool OrbX11Watcher::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    const OrbX11::RootChildEvent event = OrbX11::rootChildEvent(eventType, message);
    switch (event.type) {
    case OrbX11::RootChildEvent::None:
        if (const std::optional<quint32> owner =
                    OrbX11::selectionOwnerChange(eventType, message, m_compositorSelection)) {
            // An owner of 0 means the selection was released, so no compositor runs.
            const bool running = *owner != 0;
            if (running != m_compositorRunning) {
                m_compositorRunning = running;
                emit compositorChanged(running);
            }
        } else if (OrbX11::isRootPropertyChange(eventType, message, m_managerSupported)) {
            // A new manager took the screen, or the running one changed its mind.
            const bool drawn = OrbX11::canWindowManagerDrawShadows();
            if (drawn != m_managerDrawsShadows) {
                m_managerDrawsShadows = drawn;
                emit managerShadowsChanged(drawn);
            }
        }
        // Selection and property events go on to Qt, which asked for them itself and still needs
        // them.
        return false;
    case OrbX11::RootChildEvent::Configured:
        emit topLevelsConfigured();
        break;
    case OrbX11::RootChildEvent::Mapped:
    case OrbX11::RootChildEvent::Unmapped:
        // Both cases share one signal; the flag tells a map from an unmap.
        emit topLevelMapped(event.window, event.type == OrbX11::RootChildEvent::Mapped);
        break;
    case OrbX11::RootChildEvent::Reparented:
        emit topLevelReparented(event.window);
        break;
    // Creations and destructions are swallowed without a signal.
    case OrbX11::RootChildEvent::Other:
        break;
    }
    // Only this watcher asked for these: Qt would take a child's change for the root's own.
    return true;
}
