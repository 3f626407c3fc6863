#include "orbapplication.h"

#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include "orbsettings.h"
#include "orbtranslator.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "utils/orbgeometryutils.h"
#include "windows/orbsplash.h"

class OrbApplication::Private
{
public:
    Qt::HANDLE guiThread = QThread::currentThreadId();
    QPointer<OrbSettings> settings;
    QPointer<OrbIconsProvider> iconsProvider;
    QPointer<OrbTranslator> translator;
    bool firstRun = true;
    QString displayName;
    QString displayVersion;
    QString helpUrl;
    QString auxUrl;
    QPointer<OrbSplash> splash;
};

namespace {
QString writableFilePath(QStandardPaths::StandardLocation location, const QString &fileName)
{
    QString path = QStandardPaths::writableLocation(location);
    QDir().mkpath(path);
    if (!fileName.isEmpty())
        path += QLatin1Char('/') + fileName;
    return QDir::toNativeSeparators(path);
}
} // namespace

OrbApplication::OrbApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , d(std::make_unique<Private>())
{
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::AA_UseHighDpiPixmaps);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { onAboutToQuit(); });
}

OrbApplication::~OrbApplication() = default;

OrbApplication *OrbApplication::instance()
{
    return qobject_cast<OrbApplication *>(QCoreApplication::instance());
}

bool OrbApplication::init()
{
    return true;
}

void OrbApplication::retranslate() {}

void OrbApplication::onAboutToQuit() {}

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
    // The native setting may announce a newer installed version than the one built in.
    const QSettings native(organizationName(), displayName());
    setApplicationVersion(native.value(QStringLiteral("CurrentVersion"), version).toString());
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
    delete d->translator;
    auto *translator = folder.isEmpty() ? new OrbTranslator(baseName, this)
                                        : new OrbTranslator(baseName, folder, this);
    d->translator = translator;

    connect(translator, &OrbTranslator::languageChanged, this, [this](const QString &language) {
        if (OrbSettings *settings = d->settings)
            settings->setLocaleName(language);
    });

    bool switched = d->settings && translator->translate(d->settings->localeName());
    if (!switched)
        switched = translator->translate(OrbTranslator::systemLocaleName());
    if (!switched) {
        const QString systemLanguage = OrbTranslator::systemLocaleName().left(2).toLower();
        QString fallback = translator->localeForLanguage(systemLanguage);
        if (fallback.isEmpty())
            fallback = QStringLiteral("en");
        translator->translate(fallback);
    }

    // Connected after the first switch: at start-up there is nothing to retranslate yet.
    connect(translator, &OrbTranslator::languageChanged, this, [this] { retranslate(); });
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
    const int index = d->settings ? d->settings->lastScreen() : -1;
    QScreen *screen = index >= 0 && index < screens.size() ? screens.at(index) : primaryScreen();
    if (!screen)
        return nullptr;
    OrbIcon *icon = iconsProvider()->icon(iconName);
    const QPixmap pixmap = icon && icon->isValid()
                                   ? icon->pixmap(screen->devicePixelRatio(), icon->size1x(),
                                                  QColor(), OrbPainting::Normal)
                                   : QPixmap();
    auto *splash = new OrbSplash(screen->geometry(), pixmap, applicationVersion(), minDurationMs,
                                 tickIntervalMs, firstDotCount, maxDotCount, showMainWindow,
                                 textOffset, versionOffset, textColor, versionColor);
    splash->setFont(OrbUtils::makeFont(pixelSize, QFont::Normal, fontFamily));
    d->splash = splash;
    splash->show();
    return splash;
}
