#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "app/application.h"
#include "app/crashmarker.h"
#include "app/launchfile.h"
#include "app/metatypes.h"
#include "app/splash.h"
#include "core/machineid.h"
#include "core/settingsprovider.h"
#include "crash/crashinstaller.h"
#include "document/spillfile.h"
#include "metrics/metricsender.h"
#include "orblogger.h"
#include "orbui.h"
#include "platform/fontsubstitutes.h"

namespace {
const QString productId = QStringLiteral("16");
constexpr int instanceMessageTimeoutMs = 5000;
constexpr int splashMinimumMs = 2000;

void setIdentity(Application &app)
{
    app.setApplicationName(QStringLiteral("Marlow Lumograph"));
    app.setDisplayName(QStringLiteral("Marlow Lumograph"));
    app.setOrganizationName(QStringLiteral("Marlow"));
    app.setOrganizationDomain(QStringLiteral(LUMOGRAPH_ORGANIZATION_DOMAIN));
    app.setDisplayVersion(QStringLiteral("1.5.0"));
    app.setHelpUrl(QStringLiteral(LUMOGRAPH_HELP_URL));
    app.setProductId(productId);
    app.setMachineId(stableMachineId());
    OrbLogger::instance()->logStartupInfo(app.displayVersion());
}

std::unique_ptr<CrashInstaller> installCrashReporting(const QString &markerPath)
{
    // Reports before this date were kept quiet.
    const bool quiet = QDateTime::currentDateTime() < QDateTime(QDate(2023, 10, 11), QTime(0, 0));
    auto installer = std::make_unique<CrashInstaller>(QStringLiteral("Lumograph"),
                                                      OrbApplication::instance()->displayVersion(),
                                                      QString(), quiet);
    const QString logFolder = OrbLogger::logDirPath();
    installer->addFile(logFolder + QLatin1String("/dxdiag.txt"),
                       QStringLiteral("DirectX diagnostic File"));
    installer->addFile(SettingsProvider::instance()->fileName(),
                       QStringLiteral("Configuration File"));
    installer->addLogFolder(logFolder, QStringLiteral("lumograph*.txt"), 10);
    installer->setCrashMarkerFile(markerPath);
    return installer;
}

// The user's consent lives in the native settings; without it nothing is sent.
std::unique_ptr<QSettings> startMetrics(const Application &app, const QString &server)
{
    auto native = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QStringLiteral("Marlow"),
                                              QStringLiteral("Marlow Lumograph"));
    bool enabled = false;
    if (native->contains(MetricSender::sendDataKey())) {
        bool ok = false;
        enabled = native->value(MetricSender::sendDataKey()).toInt(&ok) == 1 && ok;
    } else {
        qWarning() << "send metrics not registry";
    }
    qInfo() << "send metrics" << enabled;
    MetricSender::init(app.machineId(), productId, app.applicationVersion(), enabled, server);
    MetricSender::installMessageHandler();
    return native;
}
} // namespace

int main(int argc, char *argv[])
{
    OrbLogger::setLogFolderName(QStringLiteral("Marlow Lumograph"));
    qInstallMessageHandler(OrbLogger::messageHandler);
    OrbPlatform::installFontSubstitutes();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    Application app(argc, argv);
    setIdentity(app);

    if (app.isRunning()) {
        qInfo() << "Lumograph is already opened, finish this instance";
        qInfo() << "";
        // A path no picture can be read from, a missing one included, goes too: the running
        // window reports it.
        QString file = Application::commandLineFile();
        if (file.isEmpty())
            file = LaunchFile::firstUnreadable(app.arguments());
        if (app.sendMessage(file, instanceMessageTimeoutMs))
            return 0;
        if (app.isRunning())
            return 1;
        qInfo() << "The running copy has quit; this start opens its own window";
    }

    // Only the running copy keeps the marker: a start that hands over would leave it saying
    // "running" once the copy it handed to has ended, and one that runs because that copy quit
    // would have read the quitting copy's "running" as a crash.
    const QString markerPath = CrashMarker::defaultPath();
    const int previousMarker = CrashMarker::start(markerPath);

    QObject::connect(&app, &QtSingleApplication::messageReceived, &app,
                     &Application::handleInstanceMessage);
    // Start-up reads messages in its own event loops, long before the main window exists: what a
    // second start hands over meanwhile waits, and shows after this start's own picture.
    app.holdHandOvers();
    // Only one instance runs: undo pictures in the cache folder are what a crashed run left.
    SpillFile::removeLeftovers();
    registerMetaTypes();
    auto *settings =
            new SettingsProvider(OrbApplication::configFilePath(QStringLiteral("lumograph.ini")),
                                 QSettings::IniFormat, &app);
    app.setSettings(settings);

    std::unique_ptr<CrashInstaller> crashInstaller = installCrashReporting(markerPath);
    app.installTranslator(QStringLiteral("lumograph"));
    // Keys only a tester writes: they point the services at a local server.
    const QString metricsUrl = settings->value(QStringLiteral("MetricsUrl")).toString();
    const QString updateUrl =
            settings->value(QStringLiteral("UpdateCheckUrl"), QStringLiteral(LUMOGRAPH_UPDATE_URL))
                    .toString();
    std::unique_ptr<QSettings> nativeSettings = startMetrics(app, metricsUrl);
    qInfo().noquote() << QStringLiteral("#uex:%1").arg(previousMarker);

    const QString file = Application::commandLineFile();
    const bool openFile = !file.isEmpty() && QFileInfo::exists(file);
    if (!openFile)
        Splash::showSplash(splashMinimumMs, true);

    int exitCode = 1;
    if (app.init()) {
        const QString changelog = QStringLiteral(LUMOGRAPH_CHANGELOG_URL);
        app.setupUpdater(productId, updateUrl, changelog, changelog);
        if (openFile) {
            emit app.openGallery(file);
            if (OrbWindow *window = app.ui()->mainWindow())
                window->show();
        } else {
            const QString unreadable = LaunchFile::firstUnreadable(app.arguments());
            if (!unreadable.isEmpty())
                LaunchFile::reportWhenShown(app.ui()->mainWindow(), unreadable);
        }
        app.releaseHandOvers();
        // A window closed while start-up still ran: Qt drops a quit asked for before the loop.
        if (app.closeAccepted())
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        qInfo() << "Run app exec ...";
        exitCode = app.exec();
        qInfo() << "Exit from application (main). Exit code:" << exitCode;
        CrashMarker::finish(markerPath);
    }
    nativeSettings.reset();
    crashInstaller.reset();
    return exitCode;
}
