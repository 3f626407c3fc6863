/*
 * Tests ImageManager, which loads previews, viewer images and animations on a thread pool and
 * hands them out through signals and a cache. initTestCase writes a folder of files once: plain
 * pictures of known sizes, damaged and misleading files, awkward names, a folder and a FIFO named
 * like pictures, and hundreds of hard links to two JPEGs. Most tests start loads, then wait for
 * signals or drain the pool and the posted deliveries with settle, and check what arrived and what
 * the cache keeps. PoolHold keeps the pool's threads from starting queued loads, so a test can fix
 * the order of its requests. Linux /proc counters measure file reading and threads.
 */
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "library/imagemanager.h"
#include "support/damagefixtures.h"
#include "support/poolhold.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"

class TstImageManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First, before any signal spy has registered the animation type.
    void viewerLoadsPassWaitingPreviews_data();
    void viewerLoadsPassWaitingPreviews();
    void gridLettingGoKeepsTheViewersPreview();
    void deliversFittedPictures_data();
    void deliversFittedPictures();
    void deliversAnimationFrames_data();
    void deliversAnimationFrames();
    void imageTellsDamageOfItsData_data();
    void imageTellsDamageOfItsData();
    void repeatedRequestStartsOneLoad_data();
    void repeatedRequestStartsOneLoad();
    void reloadOutrunsEarlierLoads_data();
    void reloadOutrunsEarlierLoads();
    void cacheServesOnlyTheFileAsItWasRead_data();
    void cacheServesOnlyTheFileAsItWasRead();
    void previewCacheIsBounded();
    void previewsOfOtherFoldersGo();
    void destructionDropsWaitingLoads();
    void destructionEndsItsThreads();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString queued(int index) const { return path(QStringLiteral("queued-%1.jpg").arg(index)); }
    QString smallFile(int index) const { return path(QStringLiteral("small-%1.jpg").arg(index)); }

    QTemporaryDir m_dir;
    // The size of the queued JPEG, used to turn bytes read into a count of files read.
    qint64 m_queuedFileSize = 0;
};

namespace {

// destructionDropsWaitingLoads queues loads of all 1000 names and expects fewer than a quarter of
// them to be read.
constexpr int queuedCount = 1000;
// Their previews of 434 x 325 take 338 MB, more than the cache keeps.
constexpr int smallCount = 600;
// The grid holds the previews around its view itself; the cache serves a scroll back past them.
constexpr qint64 previewCacheBytes = qint64(64) * 1024 * 1024;

// ViewerPreview is used only as a data-row value. loadKind and cachedKindColour would treat it
// like Animation, as they fall through to it.
enum Kind { Preview, Image, Animation, ViewerPreview };

// Starts a load of the kind (a preview, an image or an animation).
void loadKind(ImageManager *manager, Kind kind, const QString &path)
{
    if (kind == Preview)
        manager->loadPreview(path, ImageManager::previewBox());
    else if (kind == Image)
        manager->loadImage(path);
    else
        manager->loadAnimation(path);
}

// The first pixel of what the cache holds of that kind for the path; 0 for nothing.
QRgb cachedKindColour(const ImageManager &manager, Kind kind, const QString &path)
{
    const QImage image = kind == Preview ? manager.preview(path)
                         : kind == Image ? manager.image(path)
                                         : manager.animation(path).frames.value(0);
    // 0 means nothing is cached. The colours compared are opaque, and qRgb sets full alpha, so
    // they are never 0.
    return image.isNull() ? QRgb(0) : image.pixel(0, 0);
}

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture with grain, so its JPEG file has a photo's size.
QImage grainy(const QSize &size)
{
    QImage image = TestPictureFiles::asymmetricPicture(size);
    quint32 seed = 99;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step from a fixed seed, so the grain is the same on every run.
            // The mask flips the low five bits of each colour channel.
            seed = seed * 1664525u + 1013904223u;
            line[x] ^= (seed >> 8) & 0x1f1f1f;
        }
    }
    return image;
}

// The JPEG with another size written into its frame header; its data stays as it was.
QByteArray declaringSize(QByteArray jpeg, const QSize &size)
{
    // Finds the first baseline frame marker. The height sits 5 bytes past it and the width 7,
    // after the marker, the segment length and the sample precision.
    const int frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

// Waits until every load has run and its delivery has been handled, also the previews that a
// viewer image held back until its delivery.
void settle(ImageManager &manager)
{
    for (int round = 0; round < 2; ++round) {
        // waitForDone drains the pool, then sendPostedEvents runs the queued deliveries on this
        // thread without an event loop. A delivery can queue more loads, which the second round
        // waits for and delivers.
        manager.findChild<QThreadPool *>()->waitForDone();
        QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
    }
}

// Threads of this process.
int threadCount()
{
    // Linux only: each thread of the process has an entry in /proc/self/task.
    return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
}

// Bytes this process has read from files and pipes so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        // rchar counts bytes passed through read calls, including those served from the page
        // cache, so it counts reading whether or not the disk is touched.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

void TstImageManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        QVERIFY(TestPictureFiles::writeFile(path(name), bytes));
    };
    const auto copy = [this](const QString &fixture, const QString &name) {
        QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path(name)));
    };
    const auto save = [this](const QImage &image, const QString &name) {
        QVERIFY(image.save(path(name)));
    };
    // Solid colours at known sizes, named after their size so the data rows can refer to them.
    for (const QSize &size :
         {QSize(4000, 3000), QSize(800, 600), QSize(3000, 800), QSize(1920, 1080)})
        save(filled(size, Qt::darkCyan),
             QStringLiteral("%1x%2.jpg").arg(size.width()).arg(size.height()));
    save(filled(QSize(100, 50), Qt::red), QStringLiteral("100x50.png"));
    save(filled(QSize(2000, 1000), Qt::red), QStringLiteral("2000x1000.png"));
    // 1 x 3000: scaling it down must not round its width to nothing.
    save(filled(QSize(1, 3000), Qt::red), QStringLiteral("sliver.png"));
    copy(QStringLiteral("orientation-6.jpg"), QStringLiteral("orientation-6.jpg"));
    copy(QStringLiteral("animation-100-200-300.gif"), QStringLiteral("three.gif"));
    copy(QStringLiteral("animation-100-200-300.webp"), QStringLiteral("three.webp"));
    copy(QStringLiteral("png-with-jpg-extension.jpg"), QStringLiteral("mislabelled.jpg"));
    copy(QStringLiteral("empty.png"), QStringLiteral("empty.png"));
    copy(QStringLiteral("truncated.png"), QStringLiteral("truncated.png"));
    copy(QStringLiteral("not-a-picture.png"), QStringLiteral("not-a-picture.png"));
    copy(QStringLiteral("huge-declared-size.png"), QStringLiteral("huge-declared-size.png"));
    copy(QStringLiteral("sample.png"), QStringLiteral("ghost.png"));
    // Names that trouble shells, globbing or encodings: a leading dash, a newline, wildcard
    // characters, and a byte that is not valid UTF-8 on its own.
    for (const QString &name : {QStringLiteral("-lead.jpg"), QStringLiteral("new\nline.jpg"),
                                QStringLiteral("star*[.jpg"), QFile::decodeName("caf\xe9.jpg")})
        copy(QStringLiteral("orientation-1.jpg"), name);

    // Twelve 1000 x 500 frames at 50 ms each, large enough that every frame has to be scaled.
    const QList<QImage> twelve = QVector<QImage>(12, filled(QSize(1000, 500), Qt::blue)).toList();
    write(QStringLiteral("twelve.webp"),
          TestPictureFiles::animatedWebp(twelve, QVector<int>(12, 50).toList()));
    const QByteArray small = TestPictureFiles::jpeg(filled(QSize(64, 48), Qt::gray));
    // The same tiny JPEG data under two declared sizes. 30000 x 20000 is 600 megapixels and the
    // rows expect it refused; 3000 x 2000 is expected to load at that size.
    write(QStringLiteral("declares-600MP.jpg"), declaringSize(small, QSize(30000, 20000)));
    write(QStringLiteral("declares-6MP.jpg"), declaringSize(small, QSize(3000, 2000)));
    // The rows expect both the folder and the FIFO to fail with null results within the QTRY
    // timeout.
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder.jpg"))));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);

    // One file under many names: photo-sized ones for loads that queue up, small ones for loads
    // that fill the cache.
    const QByteArray photo = TestPictureFiles::jpeg(grainy(QSize(2000, 1500)), 90);
    m_queuedFileSize = photo.size();
    write(QStringLiteral("queued-0.jpg"), photo);
    write(QStringLiteral("small-0.jpg"), TestPictureFiles::jpeg(grainy(QSize(640, 480))));
    // Hard links give 1598 extra names to the two files without writing their data again.
    const auto link = [](const QString &target, const QString &name) {
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()),
                 0);
    };
    for (int index = 1; index < queuedCount; ++index)
        link(queued(0), queued(index));
    for (int index = 1; index < smallCount; ++index)
        link(smallFile(0), smallFile(index));
}

void TstImageManager::deliversFittedPictures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("previewSize");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<QSize>("frameSize");

    const QSize none(0, 0);
    // Previews fit 434 x 434; viewer images keep their size unless smaller than 1920 x 1080 either
    // way; animation frames fit 720 x 720.
    QTest::newRow("4000x3000") << "4000x3000.jpg" << QSize(434, 325) << QSize(4000, 3000) << 1
                               << QSize(720, 540);
    // 800 x 600 is smaller than 1920 x 1080, so it is fitted into that box. The smaller factor,
    // min(2.4, 1.8) = 1.8, gives 1440 x 1080.
    QTest::newRow("800x600 grows")
            << "800x600.jpg" << QSize(434, 325) << QSize(1440, 1080) << 1 << QSize(720, 540);
    // 3000 x 800 is under 1080 high, so it too is fitted into 1920 x 1080. The factor 1920/3000 =
    // 0.64 gives 1920 x 512, a shrink. 4000 x 3000, large both ways, keeps its size.
    QTest::newRow("3000x800") << "3000x800.jpg" << QSize(434, 115) << QSize(1920, 512) << 1
                              << QSize(720, 192);
    QTest::newRow("1920x1080") << "1920x1080.jpg" << QSize(434, 244) << QSize(1920, 1080) << 1
                               << QSize(720, 405);
    // 100 x 50 grows by min(19.2, 21.6) = 19.2 to 1920 x 960. Its frame stays 100 x 50, because no
    // frame in these rows is enlarged.
    QTest::newRow("100x50 grows") << "100x50.png" << QSize(434, 217) << QSize(1920, 960) << 1
                                  << QSize(100, 50);
    QTest::newRow("2000x1000") << "2000x1000.png" << QSize(434, 217) << QSize(1920, 960) << 1
                               << QSize(720, 360);
    // The factor 0.36 for 1080 high would leave a width of 0.36. The width is kept at one pixel
    // rather than becoming empty.
    QTest::newRow("sliver keeps a pixel")
            << "sliver.png" << QSize(1, 434) << QSize(1, 1080) << 1 << QSize(1, 720);
    QTest::newRow("Exif orientation 6 shown upright")
            << "orientation-6.jpg" << QSize(434, 325) << QSize(1080, 810) << 1 << QSize(64, 48);
    QTest::newRow("GIF") << "three.gif" << QSize(434, 289) << QSize(1620, 1080) << 3
                         << QSize(48, 32);
    QTest::newRow("WebP") << "three.webp" << QSize(434, 289) << QSize(1620, 1080) << 3
                          << QSize(48, 32);
    QTest::newRow("WebP of 12 large frames")
            << "twelve.webp" << QSize(434, 217) << QSize(1920, 960) << 12 << QSize(720, 360);
    // 640 x 427 times 1080/427 gives 1618.7, which becomes 1618. Fractions are dropped, not
    // rounded, as in the 115.7 preview height of the 3000 x 800 row.
    QTest::newRow("PNG named .jpg")
            << "mislabelled.jpg" << QSize(434, 289) << QSize(1618, 1080) << 1 << QSize(640, 427);
    QTest::newRow("declares 3000x2000")
            << "declares-6MP.jpg" << QSize(434, 289) << QSize(3000, 2000) << 1 << QSize(720, 480);
    QTest::newRow("name with a leading dash")
            << "-lead.jpg" << QSize(434, 325) << QSize(1440, 1080) << 1 << QSize(64, 48);
    QTest::newRow("name with a newline")
            << "new\nline.jpg" << QSize(434, 325) << QSize(1440, 1080) << 1 << QSize(64, 48);
    QTest::newRow("name with wildcards")
            << "star*[.jpg" << QSize(434, 325) << QSize(1440, 1080) << 1 << QSize(64, 48);
    QTest::newRow("name not in UTF-8") << QFile::decodeName("caf\xe9.jpg") << QSize(434, 325)
                                       << QSize(1440, 1080) << 1 << QSize(64, 48);

    // Failures arrive as null images and empty animations.
    QTest::newRow("declares 30000x20000") << "declares-600MP.jpg" << none << none << 0 << none;
    QTest::newRow("huge declared PNG") << "huge-declared-size.png" << none << none << 0 << none;
    QTest::newRow("empty") << "empty.png" << none << none << 0 << none;
    QTest::newRow("truncated") << "truncated.png" << none << none << 0 << none;
    QTest::newRow("not a picture") << "not-a-picture.png" << none << none << 0 << none;
    QTest::newRow("missing") << "missing.jpg" << none << none << 0 << none;
    // ghost.png exists, but a load of ghost must not find it by adding a suffix.
    QTest::newRow("missing beside one with a suffix") << "ghost" << none << none << 0 << none;
    QTest::newRow("folder") << "folder.jpg" << none << none << 0 << none;
    QTest::newRow("pipe") << "pipe.jpg" << none << none << 0 << none;
}

void TstImageManager::deliversFittedPictures()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, previewSize);
    QFETCH(QSize, imageSize);
    QFETCH(int, frameCount);
    QFETCH(QSize, frameSize);

    const QString picture = path(fileName);
    ImageManager manager;
    QSignalSpy previews(&manager, &ImageManager::previewLoaded);
    QSignalSpy images(&manager, &ImageManager::imageLoaded);
    QSignalSpy animations(&manager, &ImageManager::animationLoaded);
    manager.loadPreview(picture, ImageManager::previewBox());
    manager.loadImage(picture);
    manager.loadAnimation(picture);
    // The three loads each signal once, even on failure, so the total is exactly three.
    QTRY_COMPARE(previews.count() + images.count() + animations.count(), 3);

    // Signal arguments are the image first, then the path; a failed load still delivers a null
    // image.
    QCOMPARE(previews.first().at(1).toString(), picture);
    QCOMPARE(previews.first().at(0).value<QImage>().size(), previewSize);
    QCOMPARE(manager.preview(picture).size(), previewSize);
    QCOMPARE(images.first().at(1).toString(), picture);
    QCOMPARE(images.first().at(0).value<QImage>().size(), imageSize);
    QCOMPARE(manager.image(picture).size(), imageSize);
    const ImageAnimation animation = manager.animation(picture);
    QCOMPARE(animations.first().at(0).value<ImageAnimation>().frames.size(), frameCount);
    QCOMPARE(animation.frames.size(), frameCount);
    // Each frame has one delay, so the lists match in length.
    QCOMPARE(animation.delays.size(), frameCount);
    for (const QImage &frame : animation.frames)
        QCOMPARE(frame.size(), frameSize);
}

void TstImageManager::deliversAnimationFrames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QList<QRgb>>("colours");

    const QSize size(24, 16);
    const QList<QImage> three = {filled(size, QColor(255, 0, 0)), filled(size, QColor(0, 255, 0)),
                                 filled(size, QColor(0, 0, 255))};
    const QList<QRgb> threeColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Delays above 10 ms are delivered exactly as written.
    QTest::newRow("GIF fixture") << TestPictureFiles::animatedGif(three, {100, 200, 300})
                                 << QList<int>{100, 200, 300} << threeColours;
    QTest::newRow("WebP fixture") << TestPictureFiles::animatedWebp(three, {100, 200, 300})
                                  << QList<int>{100, 200, 300} << threeColours;
    // Delays of at most 10 ms would redraw as fast as possible; they play at 100 ms.
    QTest::newRow("GIF, 0 and 10 ms") << TestPictureFiles::animatedGif(three, {0, 10, 20})
                                      << QList<int>{100, 100, 20} << threeColours;
    QTest::newRow("WebP, 0 and 10 ms") << TestPictureFiles::animatedWebp(three, {0, 10, 20})
                                       << QList<int>{100, 100, 20} << threeColours;
    QTest::newRow("one frame") << TestPictureFiles::animatedGif(three.mid(0, 1), {40})
                               << QList<int>{40} << threeColours.mid(0, 1);
    // What was read before the cut still plays: the first frames and the top of the last.
    const QByteArray whole = TestPictureFiles::animatedGif(three, {100, 200, 300});
    // Cutting the last 200 bytes leaves part of the third frame. Its top rows decode, so pixel (0,
    // 0) is still blue and all three delays remain.
    QTest::newRow("cut in the last frame")
            << whole.left(whole.size() - 200) << QList<int>{100, 200, 300} << threeColours;
    // Each frame of these GIFs opens with this block. Three nested indexOf calls find the start of
    // the third frame, and cutting there keeps the first two frames whole.
    const QByteArray frameStart("\x21\xf9\x04", 3);
    const int thirdFrame =
            whole.indexOf(frameStart, whole.indexOf(frameStart, whole.indexOf(frameStart) + 1) + 1);
    QTest::newRow("cut before the last frame")
            << whole.left(thirdFrame) << QList<int>{100, 200} << threeColours.mid(0, 2);

    QList<QImage> many;
    QList<int> manyDelays;
    QList<QRgb> manyColours;
    // 5000 alternating black and white 4 x 4 frames; every frame must arrive, in order.
    for (int index = 0; index < 5000; ++index) {
        const QColor colour = index % 2 ? QColor(255, 255, 255) : QColor(0, 0, 0);
        many.append(filled(QSize(4, 4), colour));
        manyDelays.append(30);
        manyColours.append(colour.rgb());
    }
    QTest::newRow("5000 frames") << TestPictureFiles::animatedGif(many, manyDelays) << manyDelays
                                 << manyColours;
}

void TstImageManager::deliversAnimationFrames()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, delays);
    QFETCH(QList<QRgb>, colours);

    // The file is named after the row's tag. Data starting with 'GIF' gets .gif; anything else
    // here is WebP.
    const QString suffix = file.startsWith("GIF") ? QStringLiteral("gif") : QStringLiteral("webp");
    const QString picture = path(QStringLiteral("%1.%2").arg(QTest::currentDataTag(), suffix));
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    ImageManager manager;
    QSignalSpy animations(&manager, &ImageManager::animationLoaded);
    manager.loadAnimation(picture);
    QTRY_COMPARE(animations.count(), 1);

    const ImageAnimation animation = manager.animation(picture);
    QCOMPARE(animation.delays, delays);
    QCOMPARE(animation.frames.size(), colours.size());
    for (int index = 0; index < colours.size(); ++index)
        QCOMPARE(animation.frames.at(index).pixel(0, 0), colours.at(index));
}

void TstImageManager::imageTellsDamageOfItsData_data()
{
    DamageFixtures::addRows();
}

void TstImageManager::imageTellsDamageOfItsData()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(bool, quietLog);

    const QString picture = TestEnvironment::dataPath(fixture);
    const DamageFixtures::QuietLog quiet(quietLog);
    ImageManager manager;
    QSignalSpy images(&manager, &ImageManager::imageLoaded);

    manager.loadImage(picture);

    QTRY_COMPARE(images.count(), 1);
    // What could be read shows either way; the damage comes with it.
    QVERIFY(!images.first().at(0).value<QImage>().isNull());
    // The third argument is the damage text, empty for a sound file. The manager keeps the same
    // text for later lookups.
    const QString damage = images.first().at(2).toString();
    QVERIFY2(damage.isEmpty() != damaged, qPrintable(damage));
    QCOMPARE(manager.imageDamage(picture), damage);
}

void TstImageManager::repeatedRequestStartsOneLoad_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("preview") << int(Preview);
    QTest::newRow("image") << int(Image);
    QTest::newRow("animation") << int(Animation);
}

void TstImageManager::repeatedRequestStartsOneLoad()
{
    QFETCH(int, kind);

    // A separate file per kind, rewritten within the row.
    const QString picture = path(QStringLiteral("changing-%1.png").arg(kind));
    QVERIFY(filled(QSize(40, 30), Qt::red).save(picture));
    ImageManager manager;
    QSignalSpy previews(&manager, &ImageManager::previewLoaded);
    QSignalSpy images(&manager, &ImageManager::imageLoaded);
    QSignalSpy animations(&manager, &ImageManager::animationLoaded);
    const auto load = [&] {
        loadKind(&manager, Kind(kind), picture);
    };
    const auto cachedColour = [&] {
        return cachedKindColour(manager, Kind(kind), picture);
    };

    load();
    // The second request comes before the first is delivered, so it starts no second load and only
    // one signal arrives.
    load();
    settle(manager);
    QCOMPARE(previews.count() + images.count() + animations.count(), 1);
    QCOMPARE(cachedColour(), qRgb(255, 0, 0));

    // Once delivered, the same request loads again and the new result replaces the cached one.
    QVERIFY(filled(QSize(40, 30), Qt::blue).save(picture));
    load();
    settle(manager);
    QCOMPARE(previews.count() + images.count() + animations.count(), 2);
    // Blue in the cache shows that the file was read again, rather than the stored red result
    // being served.
    QCOMPARE(cachedColour(), qRgb(0, 0, 255));
}

void TstImageManager::reloadOutrunsEarlierLoads_data()
{
    QTest::addColumn<bool>("settledBefore");

    QTest::newRow("earlier deliveries still queued") << false;
    QTest::newRow("nothing pending") << true;
}

void TstImageManager::reloadOutrunsEarlierLoads()
{
    QFETCH(bool, settledBefore);

    // A file turned twice in quick succession: the load of the first turn may already have read
    // the file, and its delivery must not land after the second.
    const QString picture = path(QStringLiteral("turned.png"));
    QVERIFY(filled(QSize(40, 30), Qt::red).save(picture));
    ImageManager manager;
    manager.loadPreview(picture, ImageManager::previewBox());
    manager.loadImage(picture);
    // After the pool drains, both first loads have read the red file. In the first row their
    // deliveries are still posted when the reload is asked for.
    manager.findChild<QThreadPool *>()->waitForDone();
    if (settledBefore)
        settle(manager);
    // The spies are made after the first loads, so they count only what follows the reload: one of
    // each kind, blue, with the red results dropped.
    QSignalSpy previews(&manager, &ImageManager::previewLoaded);
    QSignalSpy images(&manager, &ImageManager::imageLoaded);
    // 30 x 40 is portrait where the first file was landscape, so the orientation shows which file
    // was read.
    QVERIFY(filled(QSize(30, 40), Qt::blue).save(picture));
    manager.reload(picture);
    settle(manager);

    QCOMPARE(previews.count(), 1);
    QCOMPARE(images.count(), 1);
    QCOMPARE(previews.first().first().value<QImage>().pixel(0, 0), qRgb(0, 0, 255));
    // The image is delivered at the viewer's size, the proportions kept.
    const QImage image = images.first().first().value<QImage>();
    QVERIFY(image.width() < image.height());
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(manager.preview(picture).pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(manager.image(picture).size(), image.size());
}

void TstImageManager::cacheServesOnlyTheFileAsItWasRead_data()
{
    QTest::addColumn<int>("kind");
    // Empty: the file is deleted.
    QTest::addColumn<QSize>("replacedBy");
    QTest::addColumn<TestPictureFiles::Rewrite>("how");

    using TestPictureFiles::Rewrite;
    const QList<QPair<const char *, int>> kinds = {
            {"preview", Preview}, {"image", Image}, {"animation", Animation}};
    for (const auto &kind : kinds) {
        QTest::addRow("%s, another picture", kind.first)
                << kind.second << QSize(60, 40) << Rewrite::Replaced;
        QTest::addRow("%s, same size", kind.first)
                << kind.second << QSize(40, 30) << Rewrite::Replaced;
        // In these rows the byte count and the modification time are the same as before, so
        // neither one shows that the file changed.
        QTest::addRow("%s, same size and time, new file", kind.first)
                << kind.second << QSize(40, 30) << Rewrite::ReplacedTimeKept;
        QTest::addRow("%s, same size and time, in place", kind.first)
                << kind.second << QSize(40, 30) << Rewrite::InPlaceTimeKept;
        QTest::addRow("%s, deleted", kind.first) << kind.second << QSize() << Rewrite::Replaced;
    }
}

void TstImageManager::cacheServesOnlyTheFileAsItWasRead()
{
    QFETCH(int, kind);
    QFETCH(QSize, replacedBy);
    QFETCH(TestPictureFiles::Rewrite, how);

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("changing"));
    // Files whose size follows from the picture's alone, whatever its colour.
    const auto fileOf = [kind](const QSize &size, const QColor &colour) {
        const QImage frame = filled(size, colour);
        if (kind == Animation)
            return TestPictureFiles::animatedGif({frame, frame}, {100, 100});
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "BMP");
        return bmp;
    };
    const QByteArray original = fileOf(QSize(40, 30), Qt::red);
    QVERIFY(TestPictureFiles::writeFile(picture, original));
    ImageManager manager;
    const auto load = [&] {
        loadKind(&manager, Kind(kind), picture);
        settle(manager);
    };
    const auto cachedColour = [&] {
        return cachedKindColour(manager, Kind(kind), picture);
    };
    load();
    QCOMPARE(cachedColour(), qRgb(255, 0, 0));

    if (replacedBy.isEmpty()) {
        QVERIFY(QFile::remove(picture));
    } else {
        const QByteArray replacement = fileOf(replacedBy, Qt::blue);
        const QDateTime modified = QFileInfo(picture).lastModified();
        QVERIFY(TestPictureFiles::rewriteFile(picture, replacement, how));
        // Confirms the row's setup: the byte count is equal only for 40 x 30, and the time is
        // unchanged only for the rewrites that keep it.
        QCOMPARE(replacement.size() == original.size(), replacedBy == QSize(40, 30));
        QCOMPARE(QFileInfo(picture).lastModified() == modified,
                 how != TestPictureFiles::Rewrite::Replaced);
    }
    // What was read of the file as it was no longer stands for it; a new load reads it again.
    QCOMPARE(cachedColour(), QRgb(0));
    load();
    // A deleted file loads to nothing, so the value is 0 again.
    QCOMPARE(cachedColour(), replacedBy.isEmpty() ? QRgb(0) : qRgb(0, 0, 255));
}

void TstImageManager::viewerLoadsPassWaitingPreviews_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("passedBy");

    constexpr int waiting = 200;
    // Previews that have not started wait for the viewer image.
    QTest::newRow("image") << int(Image) << 0;
    QTest::newRow("animation") << int(Animation) << waiting / 2;
    QTest::newRow("waiting preview asked for the viewer") << int(ViewerPreview) << waiting / 2;
}

void TstImageManager::viewerLoadsPassWaitingPreviews()
{
    QFETCH(int, kind);
    QFETCH(int, passedBy);

    constexpr int waiting = 200;
    ImageManager manager;
    QStringList order;
    // Generic on its first argument, because the three signals carry an image or an animation
    // before the path. Later arguments are ignored.
    const auto record = [&order](const auto &, const QString &path) {
        order.append(path);
    };
    connect(&manager, &ImageManager::previewLoaded, this, record);
    connect(&manager, &ImageManager::imageLoaded, this, record);
    connect(&manager, &ImageManager::animationLoaded, this, record);
    // A picture that decodes about as fast as one preview, so only the order of starting counts;
    // a viewer image at full size takes several previews' time, which the previews waiting
    // behind it must not use.
    QString viewed = path(QStringLiteral("800x600.jpg"));
    {
        // None of the previews starts before the viewer's load is asked for.
        PoolHold hold(manager.findChild<QThreadPool *>());
        // 200 previews of photo-sized files, queued while the threads are held.
        for (int index = 0; index < waiting; ++index)
            manager.loadPreview(queued(index), ImageManager::previewBox());
        switch (kind) {
        case Image:
            viewed = queued(waiting);
            manager.loadImage(viewed);
            break;
        case Animation:
            manager.loadAnimation(viewed);
            break;
        default:
            // The last waiting preview is asked for again at Viewer priority, so its path is
            // already queued.
            viewed = queued(waiting - 1);
            manager.loadPreview(viewed, ImageManager::previewBox(),
                                ImageManager::Priority::Viewer);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(order.contains(viewed), 30000);
    QVERIFY2(order.indexOf(viewed) <= passedBy, qPrintable(QString::number(order.indexOf(viewed))));

    // The preview that was passed delivers nothing more.
    settle(manager);
    // A Viewer request for a queued preview adds no second delivery, so that row counts 200
    // deliveries and the others 201.
    QCOMPARE(order.size(), kind == ViewerPreview ? waiting : waiting + 1);
    QCOMPARE(order.count(viewed), 1);
}

void TstImageManager::gridLettingGoKeepsTheViewersPreview()
{
    ImageManager manager;
    QStringList delivered;
    connect(&manager, &ImageManager::previewLoaded, this,
            [&delivered](const QImage &, const QString &path) { delivered.append(path); });
    const QString viewed = queued(50);
    {
        // The loads are still waiting when let go.
        PoolHold hold(manager.findChild<QThreadPool *>());
        for (int index = 0; index < 50; ++index)
            manager.loadPreview(queued(index), ImageManager::previewBox());
        // viewed is asked for twice, by the grid and by the viewer. Cancelling once drops only the
        // grid's request, so it still arrives exactly once. queued(49) has only the grid's
        // request, and cancelling it leaves nothing.
        manager.loadPreview(viewed, ImageManager::previewBox());
        manager.loadPreview(viewed, ImageManager::previewBox(), ImageManager::Priority::Viewer);
        manager.cancelPreview(viewed);
        manager.cancelPreview(queued(49));
    }
    settle(manager);
    QCOMPARE(delivered.count(viewed), 1);
    QVERIFY(!delivered.contains(queued(49)));
}

void TstImageManager::previewCacheIsBounded()
{
    ImageManager manager;
    QStringList order;
    connect(&manager, &ImageManager::previewLoaded, this,
            [&order](const QImage &, const QString &path) { order.append(path); });
    for (int index = 0; index < smallCount; ++index)
        manager.loadPreview(smallFile(index), ImageManager::previewBox());
    settle(manager);
    QCOMPARE(order.size(), smallCount);

    // Every preview comes from the same file, so one preview's byte count times the number kept
    // gives what the cache holds.
    const qint64 previewBytes = manager.preview(order.constLast()).sizeInBytes();
    QVERIFY(previewBytes > 0);
    int kept = 0;
    for (int index = 0; index < smallCount; ++index)
        kept += manager.preview(smallFile(index)).isNull() ? 0 : 1;
    // At the 4 bytes a pixel that the 338 MB figure implies, a 434 x 325 preview is 564,200 bytes.
    // At most 118 then fit in 64 MiB, and at least 60 must be kept.
    QVERIFY2(kept * previewBytes <= previewCacheBytes, qPrintable(QString::number(kept)));
    QVERIFY2(kept * previewBytes >= previewCacheBytes / 2, qPrintable(QString::number(kept)));
    // The first delivered preview is gone, so eviction starts with the oldest.
    QVERIFY(manager.preview(order.constFirst()).isNull());
}

void TstImageManager::previewsOfOtherFoldersGo()
{
    const QString other = path(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    const QString elsewhere = other + QStringLiteral("/a.jpg");
    QVERIFY(QFile::copy(smallFile(0), elsewhere));
    ImageManager manager;
    QStringList delivered;
    connect(&manager, &ImageManager::previewLoaded, this,
            [&delivered](const QImage &, const QString &path) { delivered.append(path); });
    manager.loadPreview(elsewhere, ImageManager::previewBox());
    settle(manager);
    QVERIFY(!manager.preview(elsewhere).isNull());

    // Loads of the folder left behind that have not started deliver nothing. The pool's threads
    // are held meanwhile, so none of them can start however slowly this thread runs.
    constexpr int waiting = 200;
    {
        PoolHold hold(manager.findChild<QThreadPool *>());
        for (int index = 0; index < waiting; ++index)
            manager.loadPreview(queued(index), ImageManager::previewBox());
        // The 200 queued loads lie outside the kept folder, so they are dropped before they start.
        manager.keepPreviewsOf(other);
    }
    settle(manager);
    QVERIFY(!manager.preview(elsewhere).isNull());
    QCOMPARE(delivered, QStringList{elsewhere});

    // Those already decoding arrive but are not kept, nor are new loads from outside the folder.
    for (int index = 0; index < waiting; ++index)
        manager.loadPreview(queued(index), ImageManager::previewBox());
    // This time the threads are free, so some loads are already decoding when the folder changes.
    // They may deliver, but none of them is stored.
    manager.keepPreviewsOf(other);
    settle(manager);
    for (int index = 0; index < waiting; ++index)
        QVERIFY(manager.preview(queued(index)).isNull());
    manager.loadPreview(queued(0), ImageManager::previewBox());
    settle(manager);
    // A new load from outside the kept folder is not stored either.
    QVERIFY(manager.preview(queued(0)).isNull());

    // Switching to the test folder drops the other folder's preview at once and lets loads from
    // the test folder be cached again.
    manager.keepPreviewsOf(m_dir.path());
    QVERIFY(manager.preview(elsewhere).isNull());
    manager.loadPreview(queued(0), ImageManager::previewBox());
    settle(manager);
    QVERIFY(!manager.preview(queued(0)).isNull());
}

void TstImageManager::destructionDropsWaitingLoads()
{
    const qint64 before = bytesRead();
    QVERIFY(before >= 0);
    {
        ImageManager manager;
        // 1000 loads are queued and the manager is destroyed straight away.
        for (int index = 0; index < queuedCount; ++index)
            manager.loadPreview(queued(index), ImageManager::previewBox());
    }
    // Only the loads running at the destruction read their file; the others are dropped.
    const qint64 filesRead = (bytesRead() - before) / m_queuedFileSize;
    QVERIFY2(filesRead < queuedCount / 4, qPrintable(QString::number(filesRead)));
}

void TstImageManager::destructionEndsItsThreads()
{
    // The threads of a pool are on their way out when its work is done; left to themselves they
    // may still be ending when the program does. Several rounds, as the ending is a race.
    const int before = threadCount();
    for (int round = 0; round < 20; ++round) {
        {
            ImageManager manager;
            // Twice the ideal thread count of loads, so that the pool starts several threads.
            for (int index = 0; index < 2 * QThread::idealThreadCount(); ++index)
                manager.loadPreview(smallFile(index), ImageManager::previewBox());
        }
        // Checked right after destruction with no wait, so the pool's threads must already have
        // ended.
        QCOMPARE(threadCount(), before);
    }
}

LUMOGRAPH_TEST_MAIN(TstImageManager)
#include "tst_imagemanager.moc"
