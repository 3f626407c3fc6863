#include <QWidget>

#include "app/applicationstyles.h"
#include "orbapplication.h"
#include "orblogger.h"
#include "platform/fontsubstitutes.h"
#include "styles/orbstylemanager.h"

int main(int argc, char *argv[])
{
    OrbLogger::setLogFolderName(QStringLiteral("Marlow Lumograph"));
    qInstallMessageHandler(OrbLogger::messageHandler);
    OrbPlatform::installFontSubstitutes();

    OrbApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Lumograph"));
    app.setDisplayName(QStringLiteral("Marlow Lumograph"));
    app.setOrganizationName(QStringLiteral("Marlow"));
    app.setDisplayVersion(QStringLiteral("1.5.0"));
    OrbLogger::instance()->logStartupInfo(app.displayVersion());
    registerApplicationStyles(styleManager());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Lumograph"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
