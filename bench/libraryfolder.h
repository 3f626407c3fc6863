// The library benchmarks' folder of 1000 pictures (900 photo-like 4000x3000 JPEG files, 100 PNG
// files of 2000x1500), made once under the build folder: 36 distinct photos and 10 distinct PNG
// files under the 1000 names (hard links), so it takes 200 MB of disk instead of 4 GB. Also the
// process's peak resident memory and processor time.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace LibraryFolder {

constexpr int photoCount = 900;
constexpr int distinctPhotos = 36;
constexpr int pngCount = 100;
constexpr int distinctPngs = 10;
constexpr double bytesPerMB = 1024.0 * 1024.0;

inline QImage photoLike(const QSize &size, int seed)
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

inline bool makeFolder(const QString &folder)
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
inline qint64 peakResidentBytes()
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

inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Processor time of every thread of the process: unlike the wall time, other work on the machine
// barely changes it.
inline double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

inline QString folderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data/library-1000");
}

// The 1000 pictures in name order; empty when the folder could not be made.
inline QStringList pictures()
{
    const QString folder = folderPath();
    if (!makeFolder(folder))
        return {};
    QStringList paths;
    for (const QString &name : QDir(folder).entryList(
                 {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        paths.append(folder + QLatin1Char('/') + name);
    return paths.size() == photoCount + pngCount ? paths : QStringList();
}

// The plain decode the loader is measured against: the same box and orientation.
inline QImage referencePreview(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    reader.setScaledSize(size.scaled(QSize(434, 434), Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace LibraryFolder
