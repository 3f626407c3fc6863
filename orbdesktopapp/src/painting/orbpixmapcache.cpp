/*
 * Forwards each call to an OrbPMCache it owns as a QObject child, turning the megabyte limit into
 * the store's kilobytes.
 */
#include "painting/orbpixmapcache.h"

#include <limits>

#include "painting/orbpmcache.h"

OrbPixmapCache::OrbPixmapCache(QObject *parent)
    : QObject(parent)
    , m_store(new OrbPMCache(this))
{}

OrbPixmapCache::~OrbPixmapCache() = default;

bool OrbPixmapCache::find(const QString &key, QPixmap *pixmap)
{
    return m_store->find(key, pixmap);
}

bool OrbPixmapCache::insert(const QString &key, const QPixmap &pixmap)
{
    return m_store->insert(key, pixmap);
}

// Example: 3 gives 3072 KB; a negative n gives 0.
void OrbPixmapCache::setCacheLimit(int n)
{
    // Held to what an int of KB can say.
    m_store->setLimit(int(qBound<qint64>(0, qint64(n) * 1024, std::numeric_limits<int>::max())));
}

uint qHash(const OrbPixmapCache::Key &key, uint seed)
{
    // Hashes the shared data's address, so copies of one handle hash alike, matching operator==.
    return qHash(key.d.get(), seed);
}
