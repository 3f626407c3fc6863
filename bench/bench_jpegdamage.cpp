// The damage check of a JPEG next to the decode it comes with, on a 24-megapixel photo-like
// picture written as a camera writes it (baseline) and progressive. Ours: reading the file as Edit
// and the viewer do, then its damage check; reference: the same read alone. Prints both and the
// check alone (medians of interleaved runs) and their ratio. The check decodes all the coded data
// once more, though no pixels: a small part of a baseline read, but a progressive file's data is
// decoded scan by scan into a whole picture's coefficients, the bulk of its read.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/imageacceptance.h"
#include "core/jpegdamage.h"
#include "photoscene.h"

namespace {

// The scene with a camera's fine grain, so the coded data is as dense as a photo's.
QImage grainyPhoto(const QSize &size)
{
    QImage picture = photoLikePicture(size).convertToFormat(QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 28) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
    return picture;
}

// Milliseconds the work took; -1 when it failed.
double timedMs(const std::function<bool()> &work)
{
    QElapsedTimer timer;
    timer.start();
    return work() ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

// The median; -1 when a run failed.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.front() < 0 ? -1 : times[times.size() / 2];
}

bool writeJpeg(const QImage &picture, const QString &path, bool progressive)
{
    QFile file(path);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(progressive);
    return file.open(QIODevice::WriteOnly) && writer.write(picture);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QImage picture = grainyPhoto(QSize(6000, 4000));
    constexpr int runs = 9;

    std::printf("Reading a 24 MP JPEG with its damage check (median of %d runs, ms)\n", runs);
    std::printf("%-26s %8s %8s %10s %7s %6s\n", "", "ours", "check", "reference", "ratio", "goal");
    int failures = 0;
    for (const bool progressive : {false, true}) {
        const QString path = folder.filePath(QStringLiteral("photo.jpg"));
        if (!writeJpeg(picture, path, progressive)) {
            std::printf("writing the picture failed\n");
            return 1;
        }
        const char *name = progressive ? "progressive" : "baseline";
        const qint64 megabytes = QFile(path).size() / (1024 * 1024);
        // Interleaved run by run, so a slow spell of the machine falls on all three alike.
        std::vector<double> reference;
        std::vector<double> check;
        std::vector<double> ours;
        const auto read = [&path] {
            return !ImageAcceptance::readFile(path).isNull();
        };
        const auto whole = [&path] {
            return JpegDamage::fileReport(path).isEmpty();
        };
        for (int run = 0; run < runs; ++run) {
            reference.push_back(timedMs(read));
            check.push_back(timedMs(whole));
            ours.push_back(timedMs([&] { return read() && whole(); }));
        }
        const QString row = QStringLiteral("%1, %2 MB").arg(QLatin1String(name)).arg(megabytes);
        const double referenceMs = median(reference);
        const double checkMs = median(check);
        const double oursMs = median(ours);
        if (referenceMs <= 0 || checkMs <= 0 || oursMs <= 0) {
            std::printf("%-26s failed: nothing measured\n", qPrintable(row));
            ++failures;
            continue;
        }
        const double goal = progressive ? 1.75 : 1.15;
        std::printf("%-26s %8.1f %8.1f %10.1f %6.2fx %5.2fx\n", qPrintable(row), oursMs, checkMs,
                    referenceMs, oursMs / referenceMs, goal);
    }
    return failures == 0 ? 0 : 1;
}
