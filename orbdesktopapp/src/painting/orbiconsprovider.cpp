#include "painting/orbiconsprovider.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPointer>

#include "orbapplication.h"
#include "painting/orbnullicon.h"
#include "painting/orbpixmapcache.h"
#include "painting/orbqicon.h"
#include "painting/orbsvgicon.h"

namespace {
// For application objects that are not an OrbApplication (tools and tests).
QPointer<OrbIconsProvider> plainApplicationProvider;
} // namespace

OrbIconsProvider::OrbIconsProvider(QObject *parent)
    : QObject(parent)
    , m_pixmapCache(new OrbPixmapCache(this))
{
    // The framework is a static library: referring to its resources keeps them linked in.
    Q_INIT_RESOURCE(orbdesktopapp);
    m_pixmapCache->setObjectName(QStringLiteral("OrbShadowCache"));
    m_pixmapCache->setCacheLimit(50);
}

OrbIconsProvider::~OrbIconsProvider()
{
    qDeleteAll(m_icons);
    delete m_nullIcon;
}

OrbIcon *OrbIconsProvider::icon(const QString &name)
{
    if (OrbIcon *registered = m_icons.value(name))
        return registered;
    if (!name.isEmpty() && QFile::exists(name)) {
        OrbIcon *loaded = name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
                                  ? static_cast<OrbIcon *>(new OrbSvgIcon(name))
                                  : new OrbQIcon(name);
        // Kept under the name asked for even when the file could not be read: the name is loaded
        // once and the pointer stays valid for callers that keep it.
        m_icons.insert(name, loaded);
        return loaded;
    }
    if (!name.isEmpty())
        qCritical() << "OrbIcons: path not found:" << name;
    return nullIcon();
}

OrbIcon *OrbIconsProvider::icon(const char *name)
{
    return icon(QString::fromUtf8(name));
}

bool OrbIconsProvider::contains(const QString &name) const
{
    return m_icons.contains(name);
}

bool OrbIconsProvider::registerIcon(OrbIcon *icon)
{
    if (!icon) {
        qWarning() << "Trying to register null icon";
        return false;
    }
    if (m_icons.contains(icon->name())) {
        qWarning() << icon->name() << "is already registered in IconsProvider";
        return false;
    }
    m_icons.insert(icon->name(), icon);
    return true;
}

OrbPixmapCache *OrbIconsProvider::pixmapCache() const
{
    return m_pixmapCache;
}

OrbIcon *OrbIconsProvider::nullIcon()
{
    if (!m_nullIcon)
        m_nullIcon = new OrbNullIcon;
    return m_nullIcon;
}

OrbIconsProvider *iconsProvider()
{
    if (OrbApplication *application = OrbApplication::instance())
        return application->iconsProvider();
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (!plainApplicationProvider)
        plainApplicationProvider = new OrbIconsProvider(application);
    return plainApplicationProvider;
}
