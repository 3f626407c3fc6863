// Times the editor footer's listing of the picture's folder, which runs after every open and
// save, on a generated folder of 2000 small pictures: MainFooter::setFile next to a plain
// QDir::entryList of the same folder with the same name filters, filters and order. The
// difference is mostly the check for our hidden mark on every file. Prints the median and the
// best of interleaved runs of each and their ratio (goal: within 1.3x).
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "app/mainfooter.h"

namespace {

constexpr int pictureCount = 2000;
constexpr int runs = 41;
const QDir::Filters listingFilters = QDir::Files | QDir::NoDot | QDir::NoDotDot;
const QDir::SortFlags listingOrder = QDir::Name | QDir::IgnoreCase;

// Mixed case and two formats, so the order and the filters have work to do.
bool makeFolder(const QString &folder)
{
    QImage picture(32, 24, QImage::Format_RGB32);
    for (int index = 0; index < pictureCount; ++index) {
        picture.fill(QColor::fromHsv(index % 360, 160, 200));
        const bool png = index % 4 == 0;
        const QString name = png ? QStringLiteral("Scan_%1.PNG") : QStringLiteral("photo_%1.jpg");
        if (!picture.save(folder + QLatin1Char('/') + name.arg(index, 4, 10, QLatin1Char('0')),
                          png ? "PNG" : "JPEG", 80))
            return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double best(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !makeFolder(dir.path())) {
        std::fprintf(stderr, "Cannot make the folder of pictures\n");
        return 1;
    }
    const QString folder = dir.path();
    const QString current = folder + QStringLiteral("/photo_1001.jpg");
    const QStringList filters = Application::imageNameFilters();
    MainFooter footer;

    std::vector<double> ours;
    std::vector<double> reference;
    int listed = 0;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        footer.setFile(current);
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        listed = QDir(folder).entryList(filters, listingFilters, listingOrder).size();
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("Footer listing of %d pictures (%d runs, ms)\n", listed, runs);
    std::printf("  MainFooter::setFile   median %7.2f  best %7.2f\n", median(ours), best(ours));
    std::printf("  QDir::entryList       median %7.2f  best %7.2f\n", median(reference),
                best(reference));
    std::printf("  ratio                 median %7.2fx best %7.2fx (goal 1.30x)\n",
                median(ours) / median(reference), best(ours) / best(reference));
    return 0;
}
