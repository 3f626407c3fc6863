/*
 * Implements the application object. Private keeps its state, most of it behind QPointer, so
 * objects deleted elsewhere read as null. The UI hub, the icons provider and the translator are
 * created lazily or on request. The hub is made only on the GUI thread and never again once
 * destroyUi has run. notify sits on every event delivery but handles only mouse moves to windows:
 * it rounds their local position and then hands them to the hub's hover workaround. The destructor
 * tears the hub down before saving the settings.
 */
#include "orbapplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent>
#include <cmath>

#include "hoverleaveworkaround.h"
#include "orbsettings.h"
#include "orbtranslator.h"
#include "orbui.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "utils/orbgeometryutils.h"
#include "utils/orbhooks.h"
#include "windows/orbsplash.h"

class OrbApplication::Private
{
public:
    // Taken when Private is built inside the constructor, so this is the thread that created the
    // application; isMainThread compares against it.
    Qt::HANDLE guiThread = QThread::currentThreadId();
    QPointer<OrbSettings> settings;
    QPointer<OrbSplash> splash;
    QPointer<OrbTranslator> translator;
    bool firstRun = true;
    QPointer<OrbIconsProvider> iconsProvider;
    QPointer<OrbUi> ui;
    QString displayName;
    QString displayVersion;
    QString helpUrl;
    QString auxUrl;
    // Set by the destructor: from then on nothing may bring the hub back.
    bool finishing = false;
};

namespace {
QString writableFilePath(QStandardPaths::StandardLocation location, const QString &fileName)
{
    QString path = QStandardPaths::writableLocation(location);
    // The folder is created on every call, so callers may write to the returned path at once; an
    // empty file name returns the folder itself.
    QDir().mkpath(path);
    if (!fileName.isEmpty())
        path += QLatin1Char('/') + fileName;
    return QDir::toNativeSeparators(path);
}

// Whole numbers, as a real mouse reports them; a broken synthetic position must not reach the
// integer conversions of widgets and of the hover workaround.
qreal wholeCoordinate(qreal value)
{
    constexpr qreal limit = QWIDGETSIZE_MAX;
    // Example: 12.7 gives 12 and -0.5 gives -1; NaN or infinity gives 0, and anything beyond
    // QWIDGETSIZE_MAX in either direction is clamped to it.
    return std::isfinite(value) ? qBound(-limit, std::floor(value), limit) : 0.0;
}
} // namespace

OrbApplication::OrbApplication(int &argc, char **argv)
    : QtSingleApplication(argc, argv)
    , d(std::make_unique<Private>())
{
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::AA_UseHighDpiPixmaps);
    // The lambda calls the virtual onAboutToQuit, so a subclass's override is the one that runs.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { onAboutToQuit(); });
    installWidgetAtHook();
    installWindowGeometryHook();
    installSetDefaultTextOptionHook();
    installLabelSetTextHook();
}

OrbApplication::~OrbApplication()
{
    // The hub goes first, while the settings still exist for the windows to save into; only then
    // are the settings written.
    destroyUi();
    if (d->settings)
        d->settings->save();
    qInfo() << "App is finished normally.";
}

void OrbApplication::destroyUi()
{
    // Set before the delete, so a call to ui during the hub's destruction answers null instead of
    // building a new hub.
    d->finishing = true;
    delete d->ui;
}

OrbApplication *OrbApplication::instance()
{
    return qobject_cast<OrbApplication *>(QCoreApplication::instance());
}

bool OrbApplication::init()
{
    return true;
}

void OrbApplication::retranslate() {}

OrbUi *OrbApplication::createUi()
{
    return new OrbUi(this);
}

OrbUi *OrbApplication::ui()
{
    // The hub belongs to the GUI thread: another thread gets it only once it exists.
    if (!d->ui && !d->finishing && isMainThread()) {
        OrbUi *ui = createUi();
        // Stored before init runs, so a call to ui from inside init gets this hub rather than a
        // second one. The parent is set here because an override of createUi may make the hub
        // without one.
        d->ui = ui;
        ui->setParent(this);
        ui->init();
    }
    return d->ui;
}

void OrbApplication::onAboutToQuit() {}

void OrbApplication::onSplashDestroyed() {}

bool OrbApplication::isMainThread() const
{
    return QThread::currentThreadId() == d->guiThread;
}

OrbSettings *OrbApplication::settings() const
{
    return d->settings;
}

OrbIconsProvider *OrbApplication::iconsProvider()
{
    // If the provider has been deleted, the QPointer reads null and the next call makes a new one.
    if (!d->iconsProvider)
        d->iconsProvider = new OrbIconsProvider(this);
    return d->iconsProvider;
}

void OrbApplication::setSettings(OrbSettings *settings)
{
    d->settings = settings;
}

bool OrbApplication::isFirstRun() const
{
    return d->firstRun;
}

void OrbApplication::setFirstRun(bool firstRun)
{
    d->firstRun = firstRun;
}

QString OrbApplication::displayName() const
{
    // Without a display name the application name is used; it also names the native settings that
    // setDisplayVersion reads.
    return d->displayName.isEmpty() ? applicationName() : d->displayName;
}

void OrbApplication::setDisplayName(const QString &name)
{
    d->displayName = name;
}

QString OrbApplication::displayVersion() const
{
    return d->displayVersion;
}

void OrbApplication::setDisplayVersion(const QString &version)
{
    d->displayVersion = version;
    // The native setting may announce a newer installed version than the one built in. Anyone
    // can write it and the update check compares it, so only a plain version number counts.
    const QSettings native(organizationName(), displayName());
    const QString current = native.value(QStringLiteral("CurrentVersion"), version).toString();
    // One to four dot-separated parts of up to nine digits each, so every part fits a 32-bit int.
    // For example, 2.10.3 passes, while 2.10.3-beta and an empty string fail. Without the setting,
    // the built-in version itself is checked.
    static const QRegularExpression versionNumber(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    if (versionNumber.match(current).hasMatch()) {
        setApplicationVersion(current);
    } else {
        qWarning() << "Ignored the native setting CurrentVersion: not a version number";
        setApplicationVersion(version);
    }
}

QString OrbApplication::helpUrl() const
{
    return d->helpUrl;
}

void OrbApplication::setHelpUrl(const QString &url)
{
    d->helpUrl = url;
}

void OrbApplication::setAuxUrl(const QString &url)
{
    d->auxUrl = url;
}

OrbTranslator *OrbApplication::translator() const
{
    return d->translator;
}

void OrbApplication::installTranslator(const QString &baseName, const QString &folder)
{
    // Deleting the old translator also drops its connections to this object.
    delete d->translator;
    auto *translator = folder.isEmpty() ? new OrbTranslator(baseName, this)
                                        : new OrbTranslator(baseName, folder, this);
    d->translator = translator;

    // Connected before the first switch, so a language announced during that switch is already
    // stored in the settings.
    connect(translator, &OrbTranslator::languageChanged, this, [this](const QString &language) {
        if (OrbSettings *settings = d->settings)
            settings->setLocaleName(language);
    });

    // Order of tries: the saved locale, then the system locale, then any locale the translator has
    // for the system's two-letter language, and last English.
    bool switched = d->settings && translator->translate(d->settings->localeName());
    if (!switched)
        switched = translator->translate(OrbTranslator::systemLocaleName());
    if (!switched) {
        // Example: a system locale of de_AT with no exact translation looks up the language de.
        const QString systemLanguage = OrbTranslator::systemLocaleName().left(2).toLower();
        QString fallback = translator->localeForLanguage(systemLanguage);
        if (fallback.isEmpty())
            fallback = QStringLiteral("en");
        translator->translate(fallback);
    }

    // Connected after the first switch: at start-up there is nothing to retranslate yet.
    connect(translator, &OrbTranslator::languageChanged, this, [this] {
        // ui may build the hub here if it does not exist yet, and it answers null after destroyUi.
        if (OrbUi *hub = ui()) {
            hub->translateTopLevelWindows();
            hub->retranslate();
        }
        retranslate();
    });
}

QString OrbApplication::configFilePath(const QString &fileName)
{
    return writableFilePath(QStandardPaths::AppConfigLocation, fileName);
}

QString OrbApplication::dataFilePath(const QString &fileName)
{
    return writableFilePath(QStandardPaths::AppDataLocation, fileName);
}

OrbSplash *OrbApplication::splash() const
{
    return d->splash;
}

OrbSplash *OrbApplication::showSplash(const QString &iconName, int minDurationMs,
                                      int tickIntervalMs, int firstDotCount, int maxDotCount,
                                      const QString &fontFamily, int pixelSize, bool showMainWindow,
                                      QPoint textOffset, QPoint versionOffset, QColor textColor,
                                      QColor versionColor)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Without settings, screen 0 is tried; an index past the current screens falls back to the
    // primary screen.
    const int index = d->settings ? d->settings->lastScreen() : 0;
    QScreen *screen = nullptr;
    if (index >= 0 && index < screens.size()) {
        qInfo() << "Previously saved screen number:" << index;
        screen = screens.at(index);
    } else {
        qWarning() << "No screen found for previous saved main window pos. Use default screen. "
                      "Old screen number is"
                   << index;
        screen = primaryScreen();
    }
    if (!screen) {
        qCritical() << "No screens are found!";
        return nullptr;
    }
    qInfo() << "Working geometry:" << screen->geometry();
    qDebug() << "Show splash at least" << minDurationMs << "milliseconsds on" << screen
             << "screen. Screen geometry:" << screen->geometry();
    OrbIcon *icon = iconsProvider()->icon(iconName);
    // A missing or invalid icon gives a null pixmap; a valid one is rendered at the screen's
    // device pixel ratio.
    const QPixmap pixmap = icon && icon->isValid()
                                   ? icon->pixmap(screen->devicePixelRatio(), icon->size1x(),
                                                  QColor(), OrbPainting::Normal)
                                   : QPixmap();
    auto *splash = new OrbSplash(screen->geometry(), pixmap, applicationVersion(), minDurationMs,
                                 tickIntervalMs, firstDotCount, maxDotCount, showMainWindow,
                                 textOffset, versionOffset, textColor, versionColor);
    splash->setFont(OrbUtils::makeFont(pixelSize, QFont::Normal, fontFamily));
    d->splash = splash;
    // d->splash is a QPointer, so once the splash is destroyed, splash answers null and the
    // virtual hook runs.
    connect(splash, &QObject::destroyed, this, [this] { onSplashDestroyed(); });
    splash->show();
    return splash;
}

bool OrbApplication::isSplashVisible() const
{
    return d->splash && d->splash->isVisible();
}

void OrbApplication::prepareNetworkAccessManager()
{
    QElapsedTimer timer;
    timer.start();
    qInfo() << "Init SSL libraries: begin";
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // defaultConfiguration is called only so that the SSL library is loaded on a pool thread.
    watcher.setFuture(QtConcurrent::run([] { QSslConfiguration::defaultConfiguration(); }));
    // A task that is already done has queued its finished signal for the loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Reports the time spent, whether SSL is usable, and the library version.
    qInfo().nospace() << "Init SSL libraries: done, elapsed time: " << timer.elapsed()
                      << " msec, Enabled: " << QSslSocket::supportsSsl()
                      << ", Version: " << QSslSocket::sslLibraryVersionString();
}

bool OrbApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Everything except mouse moves to QWindow objects passes straight through.
    if ((type != QEvent::MouseMove && type != QEvent::NonClientAreaMouseMove) ||
        !receiver->isWindowType()) {
        return QtSingleApplication::notify(receiver, event);
    }
    auto *move = static_cast<QMouseEvent *>(event);
    // A copy carries the rounded position; only the local position changes.
    QMouseEvent whole(*move);
    whole.setLocalPos(
            QPointF(wholeCoordinate(move->localPos().x()), wholeCoordinate(move->localPos().y())));
    const bool result = QtSingleApplication::notify(receiver, &whole);
    // d->ui is read directly rather than through ui, so a mouse move never creates the hub, and
    // nothing is fed after destroyUi. The workaround sees the move only after the window has
    // handled it.
    if (d->ui)
        d->ui->hoverLeaveWorkaround()->mouseMoved(receiver, whole);
    // The original event reports whatever acceptance the copy received.
    move->setAccepted(whole.isAccepted());
    return result;
}
