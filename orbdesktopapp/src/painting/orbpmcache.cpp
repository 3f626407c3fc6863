/*
 * Keeps pixmaps in a QCache keyed by shared handles, beside a table from the caller's strings to
 * those handles and a free list that recycles handle slot numbers. Whenever QCache drops an entry
 * (eviction, removal, refusal, clear), the entry's destructor calls releaseKey, which forgets the
 * string if it still maps to that handle, returns the slot and invalidates every copy of the
 * handle. find and insert therefore meet a stale handle only as a miss.
 */
#include "painting/orbpmcache.h"

#include <limits>

OrbPixmapCacheEntry::OrbPixmapCacheEntry(OrbPMCache *store, const OrbPixmapCache::Key &key,
                                         const QString &name, const QPixmap &pixmap)
    : QPixmap(pixmap)
    , m_store(store)
    , m_key(key)
    , m_name(name)
{}

OrbPixmapCacheEntry::~OrbPixmapCacheEntry()
{
    m_store->releaseKey(m_key, m_name);
}

OrbPMCache::OrbPMCache(QObject *parent)
    : QObject(parent)
    , QCache<OrbPixmapCache::Key, OrbPixmapCacheEntry>(defaultLimit)
{}

OrbPMCache::~OrbPMCache()
{
    // The entries release their handles into the tables, which must still exist.
    clear();
}

int OrbPMCache::cost(qint64 width, qint64 height, int depth)
{
    // Example: 100 x 100 at depth 32 is 320000 bits / 8192 = 39 KB; a 1 x 1 pixmap gives 0 and is
    // held at 1.
    const qint64 kilobytes = width * height * depth / 8192;
    return int(qBound<qint64>(1, kilobytes, std::numeric_limits<int>::max()));
}

int OrbPMCache::cost(const QPixmap &pixmap)
{
    return cost(pixmap.width(), pixmap.height(), pixmap.depth());
}

OrbPixmapCache::Key OrbPMCache::createKey()
{
    const int size = int(m_handles.size());
    // No free slot: the table doubles (0, 2, 4, ...) and each new slot points to the next, the
    // last to the new size, meaning none free. Example: 2 slots in use, firstFree 2, so 4 slots;
    // slot 2 is taken, firstFree becomes 3, key 3.
    if (m_firstFree == size) {
        const int grown = size ? size * 2 : 2;
        m_handles.resize(size_t(grown));
        for (int slot = size; slot < grown; ++slot)
            m_handles[size_t(slot)] = slot + 1;
    }
    const int slot = m_firstFree;
    m_firstFree = m_handles[size_t(slot)];

    OrbPixmapCache::Key key;
    key.d = std::make_shared<OrbPixmapCache::Key::Data>();
    key.d->isValid = true;
    key.d->key = slot + 1;
    return key;
}

void OrbPMCache::releaseKey(const OrbPixmapCache::Key &key, const QString &name)
{
    // The string goes with its entry, so that keys nobody asks for again do not pile up.
    const auto entry = m_keys.find(name);
    // Only when the string still maps to this very handle, so a newer entry stored under the same
    // string is kept.
    if (entry != m_keys.end() && entry.value() == key)
        m_keys.erase(entry);

    if (!key.d || key.d->key <= 0 || key.d->key > int(m_handles.size()))
        return;
    const int slot = key.d->key - 1;
    m_handles[size_t(slot)] = m_firstFree;
    m_firstFree = slot;
    // Through the shared data, every copy of the handle turns invalid at once.
    key.d->isValid = false;
    key.d->key = 0;
}

bool OrbPMCache::find(const QString &name, QPixmap *pixmap)
{
    const auto entry = m_keys.constFind(name);
    if (entry == m_keys.constEnd())
        return false;
    const OrbPixmapCache::Key key = entry.value();
    // A stale handle: the string is dropped and the lookup misses.
    if (!key.isValid()) {
        m_keys.remove(name);
        return false;
    }
    // object() makes the entry the most recently used.
    const OrbPixmapCacheEntry *cached = object(key);
    if (!cached) {
        m_keys.remove(name);
        return false;
    }
    if (pixmap)
        *pixmap = *cached;
    return true;
}

bool OrbPMCache::insert(const QString &name, const QPixmap &pixmap)
{
    const auto previous = m_keys.constFind(name);
    if (previous != m_keys.constEnd()) {
        const OrbPixmapCache::Key old = previous.value();
        // The string goes before the old entry, so that entry's destructor finds nothing to erase
        // and only frees the slot.
        m_keys.remove(name);
        if (old.isValid())
            remove(old);
    }

    const OrbPixmapCache::Key key = createKey();
    m_keys.insert(name, key);
    // QCache deletes a refused entry itself, which releases the key and the string.
    return QCache::insert(key, new OrbPixmapCacheEntry(this, key, name, pixmap), cost(pixmap));
}

void OrbPMCache::setLimit(int kilobytes)
{
    // setMaxCost evicts least recently used entries until the total cost fits.
    setMaxCost(qMax(0, kilobytes));
}
