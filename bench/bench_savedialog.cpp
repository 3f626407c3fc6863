// The save dialog's file-size estimate on 12 MP and 48 MP photo-like pictures:
// - change-to-size-text latency: from a change of type or quality until the size text shows the
//   new estimate, next to the same encode into the same counting device on the calling thread
//   (the floor);
// - five quick type changes: how many encodes run at once (the global pool's busy threads,
//   sampled every millisecond once the changes are made) and how many sizes are reported, next to
//   the plain way of one QtConcurrent::run per change, with the time until the last size is known
//   and the peak resident memory of each.
// Needs an X server (xvfb-run -a). HOME and the XDG folders point into a temporary folder.
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "dialogs/savedialog.h"
#include "dialogs/workersize.h"
#include "document/document.h"
#include "libraryfolder.h"
#include "residentmemory.h"
#include "styles/orbstylemanager.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"

namespace {

using LibraryFolder::peakResidentBytes;
using LibraryFolder::resetPeakResident;

constexpr int latencyRuns = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QImage photoLike(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 80, 160));
    gradient.setColorAt(0.5, QColor(200, 90, 60));
    gradient.setColorAt(1, QColor(230, 180, 40));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < 400; ++index) {
        painter.setPen(QColor::fromHsv((index * 37) % 360, 180, 220));
        painter.drawEllipse(QPoint((index * 7919) % size.width(), (index * 104729) % size.height()),
                            40 + index % 200, 30 + index % 150);
    }
    return image;
}

// The same encode into the same counting device, on the calling thread.
double floorMs(const QImage &picture, const QByteArray &format, int quality, qint64 *bytes)
{
    QElapsedTimer timer;
    timer.start();
    *bytes = Util::WorkerSize::calculate(picture, format, quality);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Samples the global pool's busy threads every millisecond while it lives; the most seen.
class PoolSampler
{
public:
    PoolSampler()
        : m_thread([this] {
            while (!m_stop) {
                const int active = QThreadPool::globalInstance()->activeThreadCount();
                m_most = std::max(m_most.load(), active);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {}
    ~PoolSampler() { stop(); }
    int stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_most;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_most{0};
    std::thread m_thread;
};

struct Choice
{
    const char *name;
    const char *type;
    const char *extension;
    int quality;
};

// Waits until the size text shows the estimate of the current choice.
void waitForText(SaveDialog *dialog, const QString &expected)
{
    auto *label = dialog->findChild<OrbLabel *>(QStringLiteral("sizeValue"));
    auto *worker = dialog->findChild<Util::WorkerSize *>();
    if (label->text() == expected)
        return;
    QEventLoop loop;
    QObject::connect(worker, &Util::WorkerSize::valueChanged, &loop, [&] {
        if (label->text() == expected)
            loop.quit();
    });
    loop.exec();
}

void latency(const QImage &picture, const char *label)
{
    auto *dialog = new SaveDialog;
    auto *typeBox = dialog->findChild<OrbComboBox *>(QStringLiteral("typeBox"));
    auto *qualityBox = dialog->findChild<OrbComboBox *>(QStringLiteral("qualityBox"));
    qint64 bytes = 0;
    floorMs(picture, "jpg", 85, &bytes);
    waitForText(dialog, formatDataSize(bytes, 2));

    std::printf("\n%s: change to size text, next to the same encode on one thread "
                "(median of %d)\n",
                label, latencyRuns);
    std::printf("  %-12s %12s %12s %8s\n", "choice", "dialog ms", "floor ms", "ratio");
    // Each step changes one control, as a user does; the last returns to the start.
    const Choice choices[] = {{"type PNG", "PNG", "png", 85},
                              {"type BMP", "BMP", "bmp", 85},
                              {"type JPEG", "JPEG", "jpg", 85},
                              {"quality 50", "JPEG", "jpg", 50},
                              {"quality 85", "JPEG", "jpg", 85}};
    constexpr int choiceCount = int(sizeof(choices) / sizeof(choices[0]));
    std::vector<double> dialogTimes[choiceCount];
    std::vector<double> floorTimes[choiceCount];
    // Interleaved, so a busy spell of the machine spreads over every choice.
    for (int run = 0; run < latencyRuns; ++run) {
        for (int index = 0; index < choiceCount; ++index) {
            const Choice &choice = choices[index];
            floorTimes[index].push_back(floorMs(picture, choice.extension, choice.quality, &bytes));
            QElapsedTimer timer;
            timer.start();
            typeBox->setCurrentData(QVariant(QByteArray(choice.type)));
            qualityBox->setCurrentData(choice.quality);
            waitForText(dialog, formatDataSize(bytes, 2));
            dialogTimes[index].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (int index = 0; index < choiceCount; ++index) {
        const double ms = median(dialogTimes[index]);
        const double floor = median(floorTimes[index]);
        std::printf("  %-12s %12.1f %12.1f %7.2fx\n", choices[index].name, ms, floor, ms / floor);
    }
    delete dialog;
}

void quickChanges(const QImage &picture, const char *label)
{
    const char *const types[] = {"PNG", "BMP", "JPEG", "PNG", "JPEG"};
    qint64 bytes = 0;
    floorMs(picture, "jpg", 85, &bytes);
    const QString expected = formatDataSize(bytes, 2);

    // The dialog: its first estimate, then five changes in a row.
    QThreadPool::globalInstance()->waitForDone();
    resetPeakResident();
    QElapsedTimer timer;
    timer.start();
    int reported = 0;
    int most = 0;
    {
        auto *dialog = new SaveDialog;
        auto *worker = dialog->findChild<Util::WorkerSize *>();
        QObject::connect(worker, &Util::WorkerSize::valueChanged, [&reported] { ++reported; });
        auto *typeBox = dialog->findChild<OrbComboBox *>(QStringLiteral("typeBox"));
        for (const char *type : types)
            typeBox->setCurrentData(QVariant(QByteArray(type)));
        // Sampled from here on: the GUI thread's own painting and conversions above borrow pool
        // threads for a moment, while every estimate asked for so far would still be encoding.
        PoolSampler sampler;
        waitForText(dialog, expected);
        delete dialog;
        most = sampler.stop();
    }
    const double dialogMs = double(timer.nsecsElapsed()) / 1e6;
    const qint64 dialogPeak = peakResidentBytes();

    // The plain way: every change starts its own encode of the picture.
    QThreadPool::globalInstance()->waitForDone();
    resetPeakResident();
    timer.restart();
    int plainMost = 0;
    {
        QList<QFuture<qint64>> futures;
        futures << QtConcurrent::run(&Util::WorkerSize::calculate, picture, QByteArray("jpg"), 85);
        for (const char *type : types) {
            const QByteArray format = QByteArray(type) == "JPEG" ? "jpg" : QByteArray(type);
            futures << QtConcurrent::run(&Util::WorkerSize::calculate, picture, format.toLower(),
                                         85);
        }
        PoolSampler sampler;
        for (QFuture<qint64> &future : futures)
            future.waitForFinished();
        plainMost = sampler.stop();
    }
    const double plainMs = double(timer.nsecsElapsed()) / 1e6;
    const qint64 plainPeak = peakResidentBytes();

    std::printf("\n%s: first estimate and 5 quick type changes until the last size shows\n", label);
    std::printf("  %-26s %8s %8s %10s %12s\n", "", "in flight", "reported", "ms", "peak RSS MB");
    std::printf("  %-26s %8d %8d %10.1f %12.1f\n", "dialog (goal: at most 1)", most, reported,
                dialogMs, dialogPeak / 1048576.0);
    std::printf("  %-26s %8d %8d %10.1f %12.1f\n", "one QtConcurrent::run each", plainMost, 6,
                plainMs, plainPeak / 1048576.0);
    std::printf("  ratio dialog / plain: time %.2fx, peak RSS %.2fx\n", dialogMs / plainMs,
                double(dialogPeak) / plainPeak);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    Application app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    SettingsProvider settings(home.filePath(QStringLiteral("lumograph.ini")), QSettings::IniFormat);
    app.setSettings(&settings);
    Ui::registerThemes(styleManager());

    WorkplaceView view;
    std::printf("Save dialog size estimate (%d pool threads)\n",
                QThreadPool::globalInstance()->maxThreadCount());
    for (const QSize &size : {QSize(4000, 3000), QSize(8000, 6000)}) {
        Document *document = app.createDocument();
        document->createRenderEngine(&view);
        document->createProject(home.filePath(QStringLiteral("picture.jpg")), photoLike(size),
                                false);
        // The floor encodes what the dialog encodes: the picture as the document renders it.
        const QImage picture = document->renderToPixmap(QRectF()).toImage();
        const QByteArray label = QByteArray::number(size.width() * size.height() / 1000000) +
                                 " MP (" + QByteArray::number(size.width()) + "x" +
                                 QByteArray::number(size.height()) + ")";
        std::printf("\nResident after opening %s: %.1f MB\n", label.constData(),
                    residentBytes() / 1048576.0);
        latency(picture, label.constData());
        quickChanges(picture, label.constData());
    }
    app.setSettings(nullptr);
    return 0;
}
