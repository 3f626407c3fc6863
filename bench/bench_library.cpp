// Times the library's background loader on a folder of 1000 pictures (900 photo-like 4000x3000
// JPEG files, 100 PNG files of 2000x1500): from asking for every preview until the last one is
// delivered, next to a plain QImageReader loop doing the same scaled, auto-transformed decodes on
// every core (QtConcurrent). Prints both (median and best of interleaved runs, as other work on the
// machine slows single runs), their ratio and the peak resident memory of each. The
// folder is made once under the build folder: 36 distinct photos and 10 distinct PNG files under
// the 1000 names (hard links), so it takes 200 MB of disk instead of 4 GB; every name is decoded
// in full either way. --quick times one run of each instead of five.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "library/imagemanager.h"
#include "libraryfolder.h"
#include "residentmemory.h"

namespace {

using namespace LibraryFolder;

struct Run
{
    double ms = 0;
    double cpuMs = 0;
    qint64 peakBytes = 0;
    int images = 0;
};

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
    const QStringList paths = pictures();
    if (paths.isEmpty()) {
        std::fprintf(stderr, "Could not make the folder %s\n", qPrintable(folderPath()));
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
