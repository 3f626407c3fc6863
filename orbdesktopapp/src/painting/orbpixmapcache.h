// A least-recently-used cache of rendered pixmaps under string keys, bounded by the size of the
// pixmaps in KB. An ordinary object, not a singleton: each user keeps a cache with its own limit.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <memory>

class OrbPMCache;

class OrbPixmapCache : public QObject
{
    Q_OBJECT

public:
    // The handle of one stored entry, shared by the key table and the entry. It turns invalid
    // (key 0) when the entry leaves the store.
    class Key
    {
    public:
        Key() = default;

        bool isValid() const { return d && d->isValid; }
        // Slot number + 1; 0 once released.
        int key() const { return d ? d->key : 0; }

        bool operator==(const Key &other) const { return d == other.d; }
        bool operator!=(const Key &other) const { return d != other.d; }

    private:
        friend class OrbPMCache;
        friend uint qHash(const Key &key, uint seed);

        struct Data
        {
            bool isValid = false;
            int key = 0;
        };
        std::shared_ptr<Data> d;
    };

    explicit OrbPixmapCache(QObject *parent = nullptr);
    ~OrbPixmapCache() override;

    // True when the key holds a pixmap, which is then copied into pixmap (when given) and becomes
    // the most recently used. A miss leaves pixmap untouched.
    bool find(const QString &key, QPixmap *pixmap = nullptr);
    // Replaces whatever the key held. A pixmap that costs more than the limit is refused, and the
    // key then holds nothing.
    bool insert(const QString &key, const QPixmap &pixmap);
    // The limit in megabytes of pixmap data (n x 1024 KB); 10 until set. Evicts down to it.
    void setCacheLimit(int n);

private:
    OrbPMCache *m_store;
};

uint qHash(const OrbPixmapCache::Key &key, uint seed = 0);
