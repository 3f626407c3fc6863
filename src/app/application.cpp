#include "app/application.h"
#include "app/application_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QtConcurrent>
#include <climits>

#include "app/dxdiag.h"
#include "app/launchfile.h"
#include "app/splash.h"
#include "app/ui.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "library/imagecash.h"
#include "library/recentsmodel.h"
#include "orbsettings.h"
#include "tracelogger.h"
#include "updater/updater.h"

namespace {
constexpr int appRecentsMaxCount = 10;
constexpr int appFirstUpdateCheckDelayMs = 5000;
constexpr int appUpdateReplyTimeoutMs = 5000;
constexpr int appUpdateMessageRetryMs = 10000;
constexpr int appHashDelayMinMs = 1000;
constexpr int appHashDelayEndMs = 5000;
// A text too long to name a file is logged by its start only.
constexpr int appLoggedTextLength = 256;

Application::OpenGLContextFactory &openGLContextFactory()
{
    static Application::OpenGLContextFactory factory;
    return factory;
}

std::unique_ptr<OpenGLContext> buildOpenGLContext()
{
    const Application::OpenGLContextFactory &factory = openGLContextFactory();
    return factory ? factory() : std::make_unique<OpenGLContext>();
}

// The box of a failed start: no window of ours may be up yet, nor may the theme work.
void showOpenGLStartError()
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("Errors", "Error"),
                    QCoreApplication::translate("Errors", "OpenGl initialization error!"),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool appIsInstallerRun(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--inst")) ||
           arguments.contains(QLatin1String("-inst"));
}

// Whether the text could name a file: nothing opens a path over the system's limit.
bool appCanNameFile(const QString &text)
{
    return QFile::encodeName(text).size() < PATH_MAX;
}

// Adds the text to the log line, by its start and length when it could name no file: a line for
// a megabyte of it would hold the program for seconds and rotate the logs away.
QDebug &appLogText(QDebug &line, const QString &text)
{
    if (appCanNameFile(text))
        return line << text;
    return line << text.left(appLoggedTextLength) << "... (" << text.size() << "characters)";
}

} // namespace

Application::Private::Private(Application *q)
    : q(q)
{}

Application::Private::~Private()
{
    // Its replies and timer call into this record.
    delete updater;
    // The engine first: the document's layers may still hold its resources.
    openGLContext.reset();
    document.reset();
}

void Application::Private::connectDocument(Document *doc)
{
    connect(doc, &Document::fileChanged, q, &Application::fileChanged);
    connect(doc, &Document::projectCreated, q,
            [this](const QString &path) { emit q->projectCreated(path); });
    connect(doc, &Document::projectSaved, q, &Application::projectSaved);
    connect(doc, &Document::filePathChanged, q, &Application::filePathChanged);
}

void Application::Private::checkForUpdate()
{
    if (!updater || !updaterSettings || !updaterSettings->isUpdateCheckerEnabled() ||
        checkedInThisRun) {
        return;
    }
    checkedInThisRun = true;
    updater->check(appUpdateReplyTimeoutMs);
}

void Application::Private::onUpdaterEnabledChanged(bool enabled)
{
    if (!enabled)
        return;
    checkedInThisRun = false;
    // A version the user was already asked about is asked about again.
    if (updaterSettings)
        updaterSettings->setUpdateCheckerShowedVersion(QString());
    checkForUpdate();
}

void Application::Private::onNewVersion(const QString &version, const QString &featuresUrl,
                                        const QString &downloadPage)
{
    emit q->updateAvailable();
    if (updaterSettings && updaterSettings->updateCheckerShowedVersion() == version) {
        qInfo() << "Question about" << version << "was already shown";
        return;
    }
    OrbUi *hub = OrbUi::instance();
    if (!hub)
        return;
    QPointer<OrbSettings> settings = updaterSettings;
    hub->startNotAnnoyingMessageTimer(q, QStringLiteral("Update message"), appUpdateMessageRetryMs,
                                      [settings, version, featuresUrl, downloadPage] {
                                          if (settings)
                                              settings->setUpdateCheckerShowedVersion(version);
                                          qInfo() << "Ask about new version";
                                          if (OrbUi *ui = OrbUi::instance())
                                              ui->showNewVersionDialog(version, featuresUrl,
                                                                       downloadPage);
                                      });
}

Application::Application(int &argc, char **argv)
    : OrbApplication(argc, argv)
    , d(new Private(this))
{
    Services::install(this);
}

Application::~Application()
{
    // The floors below see no services from here on: what they reach through them goes first.
    Services::install(nullptr);
    // Engine and document, then the windows, while the settings and the application still live
    // for the destructors that save into them.
    delete d;
    d = nullptr;
    destroyUi();
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

bool Application::init()
{
    TraceLogger trace("Application::init", QStringLiteral("Init app..."));
    prepareNetworkAccessManager();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sendStartupMetrics();
    if (!createOpenGLContext())
        return false;
    // After the engine: the report reads the screens and the OpenGL strings on this thread.
    qInfo() << "Run DxDiag generation...";
    const QString guiSection = dxDiagGuiSection(d->openGLContext.get());
    QtConcurrent::run([guiSection] { runDxDiag(guiSection); });
    ui()->initMainWindow();
    return true;
}

OrbUi *Application::createUi()
{
    // A hub made again (tests do) keeps the one model.
    if (!d->recentsModel) {
        d->recentsModel = new RecentsModel(configFilePath(QStringLiteral("recentlist.dat")),
                                           appRecentsMaxCount, this);
    }
    return new Ui(this);
}

bool Application::createOpenGLContext()
{
    std::unique_ptr<OpenGLContext> context;
    try {
        context = buildOpenGLContext();
    } catch (...) {
        context.reset();
    }
    if (!context) {
        qCritical() << "OpenGL initialization error!";
        showOpenGLStartError();
        return false;
    }
    d->openGLContext = std::move(context);
    return true;
}

void Application::setOpenGLContextFactory(OpenGLContextFactory factory)
{
    openGLContextFactory() = std::move(factory);
}

Document *Application::createDocument()
{
    TraceLogger trace("Application::createDocument", QStringLiteral("Create new document"));
    if (d->document) {
        qWarning() << "Document is exist";
        d->document->disconnect(this);
    }
    d->document = std::make_unique<Document>();
    d->connectDocument(d->document.get());
    return d->document.get();
}

Document *Application::document() const
{
    return d->document.get();
}

OpenGLContext *Application::openGLContext() const
{
    return d->openGLContext.get();
}

RecentsModel *Application::recentsModel() const
{
    return d->recentsModel;
}

ImageCash *Application::imageCash()
{
    if (!d->imageCash)
        d->imageCash = new ImageCash(this);
    return d->imageCash;
}

void Application::setProductId(const QString &productId)
{
    d->productId = productId;
}

void Application::setMachineId(const QString &machineId)
{
    d->machineId = machineId;
}

QString Application::machineId() const
{
    return d->machineId;
}

QString Application::downloadUrl() const
{
    return d->downloadUrl;
}

QString Application::commandLineFile()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        appLogText(qInfo().noquote() << QStringLiteral("CommandLine arg[%1]").arg(i), argument);
        const QFileInfo info(LaunchFile::pathOf(argument));
        // Only regular files: a reader on a FIFO or a device would block the start.
        if (argument.isEmpty() || !info.isFile())
            continue;
        if (QImageReader(info.absoluteFilePath()).canRead())
            return info.absoluteFilePath();
    }
    return QString();
}

void Application::setupUpdater(const QString &productId, const QString &checkUrl,
                               const QString &newFeaturesUrl, const QString &downloadUrl)
{
    d->updater = new Updater(d->machineId, productId, checkUrl, newFeaturesUrl, downloadUrl, this);
    d->updaterSettings = settings();
    d->newFeaturesUrl = newFeaturesUrl;
    d->downloadUrl = downloadUrl;
    connect(d->updater, &Updater::newVersionAvalible, d->updater,
            [this](const QString &version, const QString &featuresUrl, const QString &download) {
                d->onNewVersion(version, featuresUrl, download);
            });
    // Tied to the updater: once it is gone, neither the switch nor the timer reaches it.
    if (d->updaterSettings) {
        connect(d->updaterSettings, &OrbSettings::updateCheckerEnabledChanged, d->updater,
                [this](bool enabled) { d->onUpdaterEnabledChanged(enabled); });
    }
    QTimer::singleShot(appFirstUpdateCheckDelayMs, d->updater, [this] { d->checkForUpdate(); });
}

void Application::sendStartupMetrics()
{
    const QStringList arguments = QCoreApplication::arguments();
    const OrbSettings *orbSettings = settings();
    const QString language =
            (orbSettings ? orbSettings->localeName() : OrbSettings::defaultLocaleName()).left(2);
    if (isFirstRun()) {
        qInfo().noquote() << QStringLiteral("#frun:%1:%2").arg(language, QLocale::system().name());
        qInfo().noquote() << QLatin1String("#rinst:") +
                                     QLatin1String(appIsInstallerRun(arguments) ? "1" : "0");
    } else {
        qInfo().noquote() << QLatin1String("#lang:") + language;
    }
    const int delay = QRandomGenerator::global()->bounded(appHashDelayMinMs, appHashDelayEndMs);
    QTimer::singleShot(delay, this, &Application::sendExecutableHash);
}

void Application::sendExecutableHash()
{
    QFile executable(QCoreApplication::applicationFilePath());
    if (!executable.open(QIODevice::ReadOnly))
        return;
    // Streamed: the executable is never copied into memory whole.
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&executable))
        return;
    qInfo().noquote() << QLatin1String("#ha:") + QString::fromLatin1(hash.result().toHex());
}

void Application::handleInstanceMessage(const QString &message)
{
    appLogText(qInfo() << "Message received:", message);
    if (message.isEmpty())
        return;
    // The peer is any process of this user: only what a command line could have named counts.
    // Laying out a box for a megabyte of it would hold the window for seconds.
    const QFileInfo info(message);
    const bool named =
            appCanNameFile(message) && (info.isAbsolute() || LaunchFile::isRemoteUrl(message));
    // A hand-over never changes what a question or dialog that is up speaks of: it waits until
    // that has closed.
    if (named && info.isFile() && QImageReader(message).canRead()) {
        const quint64 picture = ++d->pictureHandOvers;
        d->handOvers.run([this, message, picture] {
            if (picture == d->pictureHandOvers)
                emit openGallery(message);
        });
    } else if (named && LaunchFile::isUnreadable(message)) {
        // The window comes forward for the message; the error shows over it.
        d->handOvers.run([message] {
            OrbUi *hub = OrbUi::instance();
            LaunchFile::reportWhenShown(hub ? hub->mainWindow() : nullptr, message);
        });
    } else {
        qWarning() << "Ignored the message: no readable picture";
    }
}

void Application::holdHandOvers()
{
    d->handOvers.hold();
}

void Application::releaseHandOvers()
{
    d->handOvers.release();
}

void Application::processSplashEvents()
{
    Splash::processEvents();
}
