#include "orbui.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include "painting/orbpixmapcache.h"
#include "platform/orbx11.h"
#include "styles/orbstylemanager.h"

namespace {
QPointer<OrbUi> uiInstance;
} // namespace

class OrbUi::Private
{
public:
    bool waitCursorOn = false;
    QPointer<OrbStyleManager> styleManager;
    QPointer<OrbPixmapCache> shadowCache;
    bool maintenanceMode = false;
    QPointer<OrbWindow> mainWindow;
};

OrbUi::OrbUi(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->styleManager = new OrbStyleManager(this);
}

OrbUi::~OrbUi() = default;

OrbUi *OrbUi::instance()
{
    if (!uiInstance) {
        QCoreApplication *app = QCoreApplication::instance();
        // Never during shutdown: a destructor must not bring the hub back.
        if (!app || QCoreApplication::closingDown())
            return nullptr;
        uiInstance = new OrbUi(app);
    }
    return uiInstance;
}

OrbStyleManager *OrbUi::styleManager() const
{
    return d->styleManager;
}

OrbPixmapCache *OrbUi::shadowCache()
{
    if (!d->shadowCache) {
        auto *cache = new OrbPixmapCache(this);
        cache->setObjectName(QStringLiteral("OrbShadowCache"));
        cache->setCacheLimit(50);
        d->shadowCache = cache;
    }
    return d->shadowCache;
}

OrbWindow::ShadowType OrbUi::defaultShadowType() const
{
    // No desktop window manager frame here; a shadow window needs a compositor, without one it
    // would show as a black frame.
    return OrbX11::isCompositorRunning() ? OrbWindow::Custom_D2D_Compatible : OrbWindow::Not_Set;
}

OrbWindow *OrbUi::mainWindow() const
{
    return d->mainWindow;
}

void OrbUi::setMainWindow(OrbWindow *window)
{
    d->mainWindow = window;
}

bool OrbUi::maintenanceModeState() const
{
    return d->maintenanceMode;
}

void OrbUi::setMaintenanceModeState(bool on)
{
    if (on == d->maintenanceMode)
        return;
    d->maintenanceMode = on;
    emit maintenanceModeStateChanged(on);
}

void OrbUi::showWaitCursor()
{
    if (d->waitCursorOn)
        return;
    d->waitCursorOn = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qWarning() << "UI is locked";
}

void OrbUi::hideWaitCursor()
{
    if (!d->waitCursorOn)
        return;
    d->waitCursorOn = false;
    qWarning() << "UI is unlocked";
    QApplication::restoreOverrideCursor();
}

bool OrbUi::openLink(const QString &link)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(link));
}
