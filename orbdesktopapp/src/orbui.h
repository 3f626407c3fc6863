// The framework's UI service hub: one per application, created on first use, owner of the style
// manager. Thin placeholder until the application base lands: the services the look and the
// widgets use today.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "windows/orbwindow.h"

class OrbPixmapCache;
class OrbStyleManager;

class OrbUi : public QObject
{
    Q_OBJECT

public:
    explicit OrbUi(QObject *parent = nullptr);
    ~OrbUi() override;

    // The hub of the running application, created on first use as its child; null without an
    // application object.
    static OrbUi *instance();

    // Null once the manager has been destroyed.
    OrbStyleManager *styleManager() const;

    // The cache shared by drop shadows and edge shadows, created on first use and again after it
    // was destroyed: object name "OrbShadowCache", 50 MB.
    OrbPixmapCache *shadowCache();

    // The shadow type given to windows created with OrbWindow::Default: the custom shadow while
    // a compositing manager runs, none otherwise.
    virtual OrbWindow::ShadowType defaultShadowType() const;

    // The application's main window while it exists, else null.
    OrbWindow *mainWindow() const;
    void setMainWindow(OrbWindow *window);

    bool maintenanceModeState() const;
    void setMaintenanceModeState(bool on);

    // Locks the user interface behind the wait cursor; a second call while locked does nothing.
    void showWaitCursor();
    void hideWaitCursor();

    // Opens the link with the system's default application.
    virtual bool openLink(const QString &link);

signals:
    void maintenanceModeStateChanged(bool val);

private:
    class Private;
    std::unique_ptr<Private> d;
};
