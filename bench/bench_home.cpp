// Times the home page with ten recent 24-megapixel JPEG photos next to the same page with ten
// tiny pictures: from building the page to the end of its first paint, and the resident memory
// the page adds. The recent cards read each picture only at the card's icon size, so the photos
// should cost little more than the tiny files. Also prints the floor the cards avoid: decoding the
// ten photos whole with QImageReader. Pictures are made once under the build folder; each run
// names them afresh (hard links), so no run finds another's icons. --quick runs once.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "app/application.h"
#include "app/ui.h"
#include "firstpaint.h"
#include "library/homepage.h"
#include "library/recentsmodel.h"
#include "libraryfolder.h"
#include "residentmemory.h"

namespace {

constexpr int cardCount = 10;

struct Run
{
    double ms = 0;
    qint64 addedBytes = 0;
};

QString dataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data/home");
}

// The ten photos and the ten tiny pictures, made on the first run.
bool makePictures(QStringList *photos, QStringList *tiny)
{
    const QDir dir(dataFolder());
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    for (int i = 0; i < cardCount; ++i) {
        const QString photo = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!QFile::exists(photo) &&
            !LibraryFolder::photoLike(QSize(6000, 4000), i).save(photo, "JPG", 90))
            return false;
        const QString small = dir.filePath(QStringLiteral("tiny%1.png").arg(i));
        if (!QFile::exists(small) && !LibraryFolder::photoLike(QSize(64, 48), i).save(small))
            return false;
        photos->append(photo);
        tiny->append(small);
    }
    return true;
}

Run timePage(const QStringList &pictures, const QString &runFolder)
{
    RecentsModel *recents = Application::instance()->recentsModel();
    recents->clear(false);
    for (const QString &picture : pictures) {
        const QString name = QDir(runFolder).filePath(QFileInfo(picture).fileName());
        QFile::link(picture, name);
        recents->addFile(name, false);
    }
    const qint64 before = residentBytes();
    Run run;
    QElapsedTimer timer;
    timer.start();
    {
        HomePage page;
        page.retranslate();
        page.resize(1400, 820);
        timeToFirstPaint(&page, [&page] { page.show(); });
        // Building the page (where the cards read their pictures) counts too.
        run.ms = double(timer.nsecsElapsed()) / 1e6;
        run.addedBytes = residentBytes() - before;
    }
    return run;
}

double timeFullDecodes(const QStringList &pictures)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &picture : pictures)
        QImageReader(picture).read();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    Application app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    if (!Ui::instance())
        return 1;

    QStringList photos;
    QStringList tiny;
    if (!makePictures(&photos, &tiny)) {
        std::fprintf(stderr, "cannot write the pictures under %s\n", qPrintable(dataFolder()));
        return 1;
    }

    const int runs = quick ? 1 : 5;
    std::vector<double> photoMs, tinyMs, photoMB, tinyMB;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so other work on the machine slows both alike.
        QTemporaryDir photoRun, tinyRun;
        const Run p = timePage(photos, photoRun.path());
        const Run t = timePage(tiny, tinyRun.path());
        photoMs.push_back(p.ms);
        tinyMs.push_back(t.ms);
        photoMB.push_back(p.addedBytes / LibraryFolder::bytesPerMB);
        tinyMB.push_back(t.addedBytes / LibraryFolder::bytesPerMB);
    }
    const double floorMs = timeFullDecodes(photos);

    const double photoMedian = median(photoMs);
    const double tinyMedian = median(tinyMs);
    std::printf("home page to first paint, %d recent cards (median of %d)\n", cardCount, runs);
    std::printf("  24 MP JPEG photos: %8.1f ms  resident +%6.1f MB\n", photoMedian,
                median(photoMB));
    std::printf("  tiny pictures:     %8.1f ms  resident +%6.1f MB\n", tinyMedian, median(tinyMB));
    std::printf("  ratio photos / tiny: %.2fx\n", photoMedian / tinyMedian);
    std::printf("  reference: the photos decoded whole by QImageReader: %.1f ms (%.2fx the page)\n",
                floorMs, floorMs / photoMedian);
    std::printf("  resident now %.1f MB\n", residentBytes() / LibraryFolder::bytesPerMB);
    return 0;
}
