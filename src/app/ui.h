// The application's UI controller: the framework's UI hub specialised for the picture editor.
// Registers the themes, creates the main window, and offers the open-image dialog, the update
// prompt and the service-mode window. Reached through OrbUi::instance.
#pragma once

#include <QPointer>
#include <QString>

#include "orbui.h"

class ServiceModeWindow;

class Ui : public OrbUi
{
    Q_OBJECT

public:
    explicit Ui(QObject *parent = nullptr);
    ~Ui() override;

    // Registers the light and the dark theme, restores the saved one (else the dark one) and
    // registers the animated indicator icons.
    void init() override;
    void showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                              const QString &downloadUrl) override;
    OrbWindow *createMainWindow() override;

    // The modal open-image dialog over every format the image reader knows; empty when the user
    // cancels. Callable from any thread.
    QString getOpenImageFileName();
    // Created over the main window on the first call, shown again afterwards.
    void showServiceMode();

private:
    QPointer<ServiceModeWindow> m_serviceModeWindow;
};
