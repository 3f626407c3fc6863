/*
 * Tests OrbPixmapCache, a key-to-pixmap cache whose limit is set in megabytes while each entry
 * costs kilobytes. The cache owns an OrbPMCache store as a child object; the tests find it with
 * findChild to read totals, counts and the handle table. The checks cover cost arithmetic, which
 * limits accept which pixmaps, replacement of a key, least-recently-used eviction, bounded growth
 * under a million distinct keys, and the framework's shared caches. Each test builds its own
 * cache, except the last, which works on the shared ones.
 */
#include "painting/orbpixmapcache.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <limits>

#include "orbui.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpmcache.h"
#include "support/testenvironment.h"

namespace {

// A pixmap of the size that costs exactly kilobytes KB at depth 32 (256 pixels per KB).
QPixmap pixmapOfCost(int kilobytes, const QColor &color = Qt::red)
{
    // 16 × 16k pixels at 4 bytes each is 1024k bytes, which is k KB; for example, 1024 gives a
    // 16x16384 pixmap of 1 MB.
    QPixmap pixmap(16, 16 * kilobytes);
    pixmap.fill(color);
    return pixmap;
}

OrbPMCache *storeOf(OrbPixmapCache &cache)
{
    // Returns the store the cache created as its child; the tests dereference the result directly.
    return cache.findChild<OrbPMCache *>();
}

} // namespace

class TestOrbPixmapCache : public QObject
{
    Q_OBJECT

private slots:
    void costIsInKilobytes_data();
    void costIsInKilobytes();
    void limitDecidesWhatFits_data();
    void limitDecidesWhatFits();
    void findReturnsTheStoredPixmap();
    void replacingAKey();
    void leastRecentlyUsedIsEvictedFirst();
    void evictedKeyLeavesThePixmapUntouched();
    void manyDistinctKeysStayBounded();
    void sharedCachesOfTheFramework();
};

void TestOrbPixmapCache::costIsInKilobytes_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("cost");

    // Cost is width × height × depth / 8 / 1024, rounded down but never below 1. For example,
    // 100×100×32 gives 40000 bytes, which is 39 KB, and a 256×256 monochrome pixmap gives 8192
    // bytes, which is 8 KB. The qint64 inputs let 2^40 rows compute, and their 2^32 KB is held at
    // the int maximum.
    QTest::newRow("1x1 costs at least 1") << qint64(1) << qint64(1) << 32 << 1;
    QTest::newRow("2048x2048") << qint64(2048) << qint64(2048) << 32 << 16384;
    QTest::newRow("integer division") << qint64(100) << qint64(100) << 32 << 39;
    QTest::newRow("monochrome") << qint64(256) << qint64(256) << 1 << 8;
    QTest::newRow("beyond int is held")
            << qint64(1) << (qint64(1) << 40) << 32 << std::numeric_limits<int>::max();
}

void TestOrbPixmapCache::costIsInKilobytes()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(int, depth);
    QFETCH(int, cost);
    QCOMPARE(OrbPMCache::cost(width, height, depth), cost);
}

void TestOrbPixmapCache::limitDecidesWhatFits_data()
{
    QTest::addColumn<bool>("setLimit");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stored");

    // A 2048x2048 pixmap costs 16384 KB: too much for the default limit, but within 50 MB (51200
    // KB). A zero or negative limit stores nothing, and a limit of int-max megabytes, which
    // exceeds int in kilobytes, is held at the int maximum.
    QTest::newRow("1x1 at the default") << false << 0 << QSize(1, 1) << true;
    QTest::newRow("2048x2048 over the default") << false << 0 << QSize(2048, 2048) << false;
    QTest::newRow("2048x2048 at 50 MB") << true << 50 << QSize(2048, 2048) << true;
    QTest::newRow("limit 0") << true << 0 << QSize(1, 1) << false;
    QTest::newRow("negative limit") << true << -5 << QSize(1, 1) << false;
    QTest::newRow("limit beyond int x 1024")
            << true << std::numeric_limits<int>::max() << QSize(2048, 2048) << true;
}

void TestOrbPixmapCache::limitDecidesWhatFits()
{
    QFETCH(bool, setLimit);
    QFETCH(int, limit);
    QFETCH(QSize, size);
    QFETCH(bool, stored);

    OrbPixmapCache cache;
    if (setLimit)
        cache.setCacheLimit(limit);
    QPixmap pixmap(size);
    pixmap.fill(Qt::blue);
    QCOMPARE(cache.insert(QStringLiteral("key"), pixmap), stored);
    QCOMPARE(cache.find(QStringLiteral("key")), stored);
    // A refused pixmap takes no handle with it.
    QCOMPARE(storeOf(cache)->keyCount(), stored ? 1 : 0);
    if (setLimit && limit < 0)
        QCOMPARE(storeOf(cache)->maxCost(), 0);
    if (setLimit && limit == std::numeric_limits<int>::max())
        QCOMPARE(storeOf(cache)->maxCost(), std::numeric_limits<int>::max());
}

void TestOrbPixmapCache::findReturnsTheStoredPixmap()
{
    OrbPixmapCache cache;
    QPixmap found;
    QVERIFY(!cache.find(QStringLiteral("missing"), &found));
    QVERIFY(found.isNull());

    QVERIFY(cache.insert(QStringLiteral("green"), pixmapOfCost(1, Qt::green)));
    QVERIFY(cache.find(QStringLiteral("green"), &found));
    QCOMPARE(found.toImage().pixelColor(3, 3), QColor(Qt::green));
    // The pixmap argument may be left out.
    QVERIFY(cache.find(QStringLiteral("green")));
}

void TestOrbPixmapCache::replacingAKey()
{
    OrbPixmapCache cache;
    // A limit of 1 MB is 1024 KB. Replacing a key counts its cost once, so the total stays at 1
    // and does not become 2.
    cache.setCacheLimit(1);
    QVERIFY(cache.insert(QStringLiteral("k"), pixmapOfCost(1, Qt::red)));
    QVERIFY(cache.insert(QStringLiteral("k"), pixmapOfCost(1, Qt::blue)));
    QPixmap found;
    QVERIFY(cache.find(QStringLiteral("k"), &found));
    QCOMPARE(found.toImage().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(storeOf(cache)->totalCost(), 1);

    // Refused for its cost: the older pixmap under the key is gone as well.
    QVERIFY(!cache.insert(QStringLiteral("k"), pixmapOfCost(1025)));
    QVERIFY(!cache.find(QStringLiteral("k")));
    QCOMPARE(storeOf(cache)->totalCost(), 0);
}

void TestOrbPixmapCache::leastRecentlyUsedIsEvictedFirst()
{
    OrbPixmapCache cache;
    cache.setCacheLimit(3); // 3072 KB: three pixmaps of 1024 KB
    const QPixmap megabyte = pixmapOfCost(1024);
    QVERIFY(cache.insert(QStringLiteral("a"), megabyte));
    QVERIFY(cache.insert(QStringLiteral("b"), megabyte));
    QVERIFY(cache.insert(QStringLiteral("c"), megabyte));
    // Touching "a" makes "b" the oldest.
    QVERIFY(cache.find(QStringLiteral("a")));
    // "d" needs a fourth 1024 KB, so the least recently used entry, "b", is evicted to make room.
    QVERIFY(cache.insert(QStringLiteral("d"), megabyte));
    QVERIFY(!cache.find(QStringLiteral("b")));

    // Shrinking the limit evicts down to it, oldest first: "c", then "a", then "d".
    cache.setCacheLimit(2);
    QVERIFY(!cache.find(QStringLiteral("c")));
    QVERIFY(cache.find(QStringLiteral("a")));
    QVERIFY(cache.find(QStringLiteral("d")));

    // A limit of 0 empties the cache and refuses even a 1 KB pixmap.
    cache.setCacheLimit(0);
    QVERIFY(!cache.find(QStringLiteral("a")));
    QVERIFY(!cache.find(QStringLiteral("d")));
    QVERIFY(!cache.insert(QStringLiteral("e"), pixmapOfCost(1)));
}

void TestOrbPixmapCache::evictedKeyLeavesThePixmapUntouched()
{
    OrbPixmapCache cache;
    cache.setCacheLimit(1);
    QVERIFY(cache.insert(QStringLiteral("old"), pixmapOfCost(1024)));
    // The 1024 KB limit holds only one of these, so "old" is evicted when "new" arrives.
    QVERIFY(cache.insert(QStringLiteral("new"), pixmapOfCost(1024)));
    QPixmap untouched = pixmapOfCost(1, Qt::yellow);
    // The output argument is written only on a hit, so the yellow pixmap survives the miss.
    QVERIFY(!cache.find(QStringLiteral("old"), &untouched));
    QCOMPARE(untouched.toImage().pixelColor(0, 0), QColor(Qt::yellow));
}

void TestOrbPixmapCache::manyDistinctKeysStayBounded()
{
    // A hover animation asks for a new tint every frame: a million keys must not pile up.
    OrbPixmapCache cache;
    cache.setCacheLimit(1); // 1024 entries of 1 KB at most
    const QPixmap pixmap = pixmapOfCost(1);
    OrbPMCache *store = storeOf(cache);
    int refused = 0;
    for (int i = 0; i < 1000000; ++i)
        refused += cache.insert(QString::number(i), pixmap) ? 0 : 1;
    // No insert is refused: each one evicts the oldest entry instead of failing.
    QCOMPARE(refused, 0);
    QCOMPARE(store->totalCost(), 1024);
    QCOMPARE(store->count(), 1024);
    QCOMPARE(store->keyCount(), 1024);
    // Freed slots are reused: the handle table only grew to the most entries alive at once.
    QVERIFY2(store->handleSlots() <= 2048, qPrintable(QString::number(store->handleSlots())));
    // The newest key survives and the oldest is long gone.
    QVERIFY(cache.find(QStringLiteral("999999")));
    QVERIFY(!cache.find(QStringLiteral("0")));
}

void TestOrbPixmapCache::sharedCachesOfTheFramework()
{
    // Both caches carry the same name and a limit of 50 MB (a 2048x2048 pixmap fits).
    const QList<OrbPixmapCache *> caches{OrbUi::instance()->shadowCache(),
                                         iconsProvider()->pixmapCache()};
    QPixmap large(2048, 2048);
    large.fill(Qt::black);
    for (OrbPixmapCache *cache : caches) {
        QVERIFY(cache);
        QCOMPARE(cache->objectName(), QStringLiteral("OrbShadowCache"));
        // 50 MB is 50 × 1024 KB, the same limit as the store's maxCost in kilobytes.
        QCOMPARE(storeOf(*cache)->maxCost(), 50 * 1024);
        QVERIFY(cache->insert(QStringLiteral("large"), large));
    }
    QCOMPARE(OrbUi::instance()->shadowCache()->parent(), OrbUi::instance());

    // A destroyed shadow cache is made again on the next use.
    delete OrbUi::instance()->shadowCache();
    OrbPixmapCache *again = OrbUi::instance()->shadowCache();
    QVERIFY(again);
    QVERIFY(!again->find(QStringLiteral("large")));
}

LUMOGRAPH_TEST_MAIN(TestOrbPixmapCache)
#include "tst_orbpixmapcache.moc"
