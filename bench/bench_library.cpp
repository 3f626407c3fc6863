// Times the library's background loader on a folder of 1000 pictures (900 photo-like 4000x3000
// JPEG files, 100 PNG files of 2000x1500): from asking for every preview until the last one is
// delivered, next to a plain QImageReader loop doing the same scaled, auto-transformed decodes on
// every core (QtConcurrent). Prints both (median and best of interleaved runs, as other work on the
// machine slows single runs), their ratio and the peak resident memory of each. The
// folder is made once under the build folder: 36 distinct photos and 10 distinct PNG files under
// the 1000 names (hard links), so it takes 200 MB of disk instead of 4 GB; every name is decoded
// in full either way. --quick times one run of each instead of five.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "library/imagemanager.h"
#include "residentmemory.h"

namespace {

constexpr int photoCount = 900;
constexpr int distinctPhotos = 36;
constexpr int pngCount = 100;
constexpr int distinctPngs = 10;
constexpr double bytesPerMB = 1024.0 * 1024.0;

QImage photoLike(const QSize &size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.scale(size.width() / 1600.0, size.height() / 1200.0);
    const QRect scene(0, 0, 1600, 1200);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setColorAt(0, QColor::fromHsv(200 + seed % 40, 120, 210));
    sky.setColorAt(0.6, QColor(230, 200, 160));
    sky.setColorAt(1, QColor(60, 80 + seed % 60, 40));
    painter.fillRect(scene, sky);
    for (int i = 0; i < 30; ++i) {
        QRadialGradient blob(QPointF((97 * i + 31 * seed) % 1600, (53 * i + 17 * seed) % 1200),
                             60 + i * 3);
        blob.setColorAt(0, QColor::fromHsv((i * 37 + seed * 11) % 360, 160, 220, 200));
        blob.setColorAt(1, Qt::transparent);
        painter.fillRect(scene, blob);
    }
    painter.end();
    // Grain gives the file a camera picture's size and the decoder a camera picture's work.
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] ^= (state >> 9) & 0x070707;
        }
    }
    return picture;
}

bool makeFolder(const QString &folder)
{
    QDir().mkpath(folder);
    const QString stamp = folder + QStringLiteral("/.complete");
    if (QFile::exists(stamp))
        return true;
    std::printf("Making the folder once: %s\n", qPrintable(folder));
    std::fflush(stdout);
    std::vector<int> photos(distinctPhotos);
    std::iota(photos.begin(), photos.end(), 0);
    std::atomic<bool> ok{true};
    QtConcurrent::blockingMap(photos, [&](int seed) {
        const QString name = folder + QStringLiteral("/.photo-%1.jpg").arg(seed);
        if (!photoLike(QSize(4000, 3000), seed).save(name, "JPEG", 90))
            ok = false;
    });
    std::vector<int> pngs(distinctPngs);
    std::iota(pngs.begin(), pngs.end(), 0);
    QtConcurrent::blockingMap(pngs, [&](int seed) {
        const QString name = folder + QStringLiteral("/.png-%1.png").arg(seed);
        if (!photoLike(QSize(2000, 1500), 100 + seed).save(name, "PNG"))
            ok = false;
    });
    const auto link = [&](const QString &target, const QString &name) {
        QFile::remove(name);
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) != 0)
            ok = false;
    };
    for (int index = 0; index < photoCount; ++index)
        link(folder + QStringLiteral("/.photo-%1.jpg").arg(index % distinctPhotos),
             folder + QStringLiteral("/photo-%1.jpg").arg(index, 4, 10, QLatin1Char('0')));
    for (int index = 0; index < pngCount; ++index)
        link(folder + QStringLiteral("/.png-%1.png").arg(index % distinctPngs),
             folder + QStringLiteral("/drawing-%1.png").arg(index, 4, 10, QLatin1Char('0')));
    QFile done(stamp);
    return ok && done.open(QIODevice::WriteOnly);
}

// Peak resident memory since the last reset, and the reset (the kernel's clear_refs 5).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Run
{
    double ms = 0;
    double cpuMs = 0;
    qint64 peakBytes = 0;
    int images = 0;
};

// Processor time of every thread of the process: unlike the wall time, other work on the machine
// barely changes it.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Run timeLoader(const QStringList &paths)
{
    resetPeakResident();
    const double cpuBefore = processCpuMs();
    QElapsedTimer timer;
    timer.start();
    Run run;
    {
        ImageManager manager;
        QEventLoop loop;
        int delivered = 0;
        QObject::connect(&manager, &ImageManager::previewLoaded, &loop,
                         [&](const QImage &image, const QString &) {
                             run.images += image.isNull() ? 0 : 1;
                             if (++delivered == paths.size())
                                 loop.quit();
                         });
        for (const QString &path : paths)
            manager.loadPreview(path, ImageManager::previewBox());
        loop.exec();
        run.ms = double(timer.nsecsElapsed()) / 1e6;
        run.cpuMs = processCpuMs() - cpuBefore;
        run.peakBytes = peakResidentBytes();
    }
    return run;
}

QImage referencePreview(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    reader.setScaledSize(size.scaled(ImageManager::previewBox(), Qt::KeepAspectRatio));
    return reader.read();
}

Run timeReference(const QStringList &paths)
{
    resetPeakResident();
    const double cpuBefore = processCpuMs();
    QElapsedTimer timer;
    timer.start();
    // The previews are kept, as the loader keeps its own.
    const QList<QImage> previews = QtConcurrent::blockingMapped(paths, referencePreview);
    Run run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.cpuMs = processCpuMs() - cpuBefore;
    run.peakBytes = peakResidentBytes();
    run.images = int(std::count_if(previews.begin(), previews.end(),
                                   [](const QImage &image) { return !image.isNull(); }));
    return run;
}

void sortByTime(std::vector<Run> &runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ms < b.ms; });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QLatin1String("--quick"));
    const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data/library-1000");
    if (!makeFolder(folder)) {
        std::fprintf(stderr, "Could not make the folder %s\n", qPrintable(folder));
        return 1;
    }
    QStringList paths;
    for (const QString &name : QDir(folder).entryList(
                 {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        paths.append(folder + QLatin1Char('/') + name);
    if (paths.size() != photoCount + pngCount) {
        std::fprintf(stderr, "The folder holds %d pictures\n", int(paths.size()));
        return 1;
    }

    // One untimed pass puts the files in the page cache for both sides.
    timeReference(paths);
    const int runs = quick ? 1 : 5;
    std::vector<Run> ours;
    std::vector<Run> reference;
    for (int run = 0; run < runs; ++run) {
        reference.push_back(timeReference(paths));
        ours.push_back(timeLoader(paths));
    }
    sortByTime(ours);
    sortByTime(reference);
    const Run &loader = ours[ours.size() / 2];
    const Run &plain = reference[reference.size() / 2];
    std::printf("\n%-44s %10s %14s %8s  (%d runs each, %d threads)\n", "1000 previews of 434 x 434",
                "ours ms", "reference ms", "ratio", runs, QThread::idealThreadCount());
    std::printf("%-44s %10.1f %14.1f %8.2f  reference: QImageReader scaled decode on "
                "QtConcurrent\n",
                "ImageManager::loadPreview, median", loader.ms, plain.ms, loader.ms / plain.ms);
    std::printf("%-44s %10.1f %14.1f %8.2f\n", "ImageManager::loadPreview, best", ours.front().ms,
                reference.front().ms, ours.front().ms / reference.front().ms);
    std::printf("%-44s %10.1f %14.1f %8.2f\n", "processor time s (median run)", loader.cpuMs / 1e3,
                plain.cpuMs / 1e3, loader.cpuMs / plain.cpuMs);
    std::printf("%-44s %10.1f %14.1f\n", "peak resident MB (median run)",
                loader.peakBytes / bytesPerMB, plain.peakBytes / bytesPerMB);
    std::printf("%-44s %10d %14d\n", "previews decoded", loader.images, plain.images);
    std::printf("%-44s %10.1f\n", "resident MB at the end", residentBytes() / bytesPerMB);
    return 0;
}
