// The store behind OrbPixmapCache: a cost-bounded recency list of entries under handles, a free
// list of handle slots and the table from the caller's strings to handles.
#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <vector>

#include "painting/orbpixmapcache.h"

class OrbPMCache;

// A cached pixmap. Leaving the store (eviction, replacement, the store's end) destroys it, which
// releases its handle and forgets its string.
class OrbPixmapCacheEntry : public QPixmap
{
public:
    OrbPixmapCacheEntry(OrbPMCache *store, const OrbPixmapCache::Key &key, const QString &name,
                        const QPixmap &pixmap);
    ~OrbPixmapCacheEntry();

    OrbPixmapCacheEntry(const OrbPixmapCacheEntry &) = delete;
    OrbPixmapCacheEntry &operator=(const OrbPixmapCacheEntry &) = delete;

private:
    OrbPMCache *m_store;
    OrbPixmapCache::Key m_key;
    QString m_name;
};

class OrbPMCache : public QObject, public QCache<OrbPixmapCache::Key, OrbPixmapCacheEntry>
{
    Q_OBJECT

public:
    // The limit at construction, in KB.
    static constexpr int defaultLimit = 10240;

    explicit OrbPMCache(QObject *parent);
    ~OrbPMCache() override;

    bool find(const QString &name, QPixmap *pixmap);
    bool insert(const QString &name, const QPixmap &pixmap);
    // The limit in KB; below 0 counts as 0.
    void setLimit(int kilobytes);

    // Width x height x depth / 8192 in 64 bits, held to 1..INT_MAX.
    static int cost(qint64 width, qint64 height, int depth);
    static int cost(const QPixmap &pixmap);

    // How many handle slots exist and how many strings the key table holds.
    int handleSlots() const { return int(m_handles.size()); }
    int keyCount() const { return m_keys.size(); }

private:
    friend class OrbPixmapCacheEntry;

    OrbPixmapCache::Key createKey();
    void releaseKey(const OrbPixmapCache::Key &key, const QString &name);

    // Free slots chain through this table: a free slot holds the index of the next free one, and
    // m_firstFree == size means none is free.
    std::vector<int> m_handles;
    int m_firstFree = 0;
    QHash<QString, OrbPixmapCache::Key> m_keys;
};
