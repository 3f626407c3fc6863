// Hands out icons by name: a registered code-drawn icon, or an SVG or raster file (usually a
// resource path) loaded once with its state variants. It owns every icon until it is destroyed,
// so callers keep plain pointers, and keeps all icon pixmaps in its pixmap cache.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class OrbIcon;
class OrbPixmapCache;

class OrbIconsProvider : public QObject
{
    Q_OBJECT

public:
    explicit OrbIconsProvider(QObject *parent = nullptr);
    ~OrbIconsProvider() override;

    // Never null. A name that is neither registered nor an existing file gives the shared null
    // icon; a file that cannot be read an invalid icon, kept under the name like any other.
    OrbIcon *icon(const QString &name);
    OrbIcon *icon(const char *name);
    // Whether an icon is kept under the name, registered or loaded; asks nothing of the disk.
    bool contains(const QString &name) const;
    // Takes ownership and returns true, unless the icon is null or its name is taken.
    bool registerIcon(OrbIcon *icon);

    OrbPixmapCache *pixmapCache() const;

private:
    OrbIcon *nullIcon();

    QHash<QString, OrbIcon *> m_icons;
    OrbIcon *m_nullIcon = nullptr;
    OrbPixmapCache *m_pixmapCache;
};

// The application's provider (OrbApplication::iconsProvider); with an application object that is
// not an OrbApplication, one kept as that object's child. Null only without any application.
OrbIconsProvider *iconsProvider();
