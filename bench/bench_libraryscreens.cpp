// Times the library's grid and viewer as a user sees them.
// Grid: from setting the folder of 1000 pictures until every preview has arrived and the visible
// cells are painted, next to a plain QImageReader scaled decode of the same files on all cores;
// also the first screenful, peak resident memory, the longest GUI stall (16 ms heartbeat) and the
// blurred overlay's grabs with the viewer open over the loading folder.
// Viewer: from opening a 24-megapixel JPEG to its first paint at full resolution, next to a plain
// decode plus one paint at the same scale; also the first (preview) paint, the same open while the
// folder loads, paint times at fit and at 100 %, resident memory after stepping through 100 large
// files and the processor share of a 200-frame GIF with 0-10 ms delays.
// --runs N repeats the timed parts (median printed).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <cstdio>

#include "app/metatypes.h"
#include "library/bluroverlay.h"
#include "library/imagemanager.h"
#include "library/listview.h"
#include "library/selectimagewidget.h"
#include "library/viewimagewidget.h"
#include "libraryfolder.h"
#include "residentmemory.h"
#include "styles/orbstylemanager.h"
#include "support/testpicturefiles.h"
#include "widgets/darkstyle.h"

namespace {

using namespace LibraryFolder;

const QSize windowSize(1400, 900);

// The longest time between two ticks of a 16 ms timer: how long the GUI thread was blocked.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start(16);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Runs the event loop until the condition holds or the limit passes.
bool waitFor(const std::function<bool()> &condition, int limitMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

struct GridRun
{
    double totalMs = 0;
    double firstScreenMs = 0;
    qint64 longestStallMs = 0;
    qint64 peakBytes = 0;
    int overlayGrabs = 0;
};

// The grid alone, or with the viewer open over it on another picture.
GridRun timeGrid(const QStringList &paths, bool withViewer)
{
    resetPeakResident();
    GridRun run;
    ImageManager manager;
    QWidget window;
    window.resize(windowSize);
    auto *stack = new QStackedLayout(&window);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *grid = new SelectImageWidget(&manager);
    auto *viewer = new ViewImageWidget(&manager);
    auto *overlay = new BlurOverlay(grid);
    stack->addWidget(viewer);
    stack->addWidget(overlay);
    stack->addWidget(grid);
    QObject::connect(grid, &SelectImageWidget::modelChanged, overlay, &BlurOverlay::invalidate,
                     Qt::QueuedConnection);
    viewer->setVisible(withViewer);
    overlay->setVisible(withViewer);
    window.show();
    waitFor([&] { return window.isVisible(); });
    if (withViewer)
        viewer->open(paths.last());
    QCoreApplication::processEvents();

    const QString folder = QFileInfo(paths.first()).absolutePath();
    QWidget *viewport = grid->listView()->viewport();
    PaintWatch paints(viewport);
    int delivered = 0;
    int paintsAtDelivery = 0;
    QSet<QString> firstScreen;
    QObject::connect(&manager, &ImageManager::previewLoaded, &window,
                     [&](const QImage &, const QString &path) {
                         ++delivered;
                         paintsAtDelivery = paints.paints;
                         firstScreen.remove(path);
                     });
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    grid->setFolder(folder);
    QAbstractItemModel *model = grid->listView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (grid->listView()->visualRect(index).intersects(viewport->rect()))
            firstScreen.insert(index.data().toString());
    }
    int paintsAtScreen = -1;
    waitFor([&] {
        if (paintsAtScreen < 0 && firstScreen.isEmpty())
            paintsAtScreen = paints.paints;
        if (run.firstScreenMs == 0 && paintsAtScreen >= 0 && paints.paints > paintsAtScreen)
            run.firstScreenMs = clock.nsecsElapsed() / 1e6;
        // Done once the visible cells were painted after the last preview arrived; under the
        // viewer the grid's own viewport is not painted.
        return delivered >= paths.size() && (paints.paints > paintsAtDelivery || withViewer);
    });
    run.totalMs = clock.nsecsElapsed() / 1e6;
    run.longestStallMs = heartbeat.longestMs();
    run.peakBytes = peakResidentBytes();
    run.overlayGrabs = overlay->grabCount();
    return run;
}

double timeReference(const QStringList &paths)
{
    QElapsedTimer clock;
    clock.start();
    const QList<QImage> previews = QtConcurrent::blockingMapped(paths, referencePreview);
    return clock.nsecsElapsed() / 1e6;
}

QString bigPhoto()
{
    const QString path = folderPath() + QStringLiteral("/../big-24mp.jpg");
    if (!QFile::exists(path))
        photoLike(QSize(6000, 4000), 7).save(path, "JPEG", 92);
    return path;
}

struct ViewerRun
{
    double previewMs = 0;
    double fullMs = 0;
};

// From open() to the viewport's first paint with a preview and with the full picture.
ViewerRun timeViewer(ImageManager *manager, ViewImageWidget *viewer, const QString &path)
{
    ViewerRun run;
    PaintWatch paints(viewer->view()->viewport());
    QElapsedTimer clock;
    clock.start();
    viewer->open(path);
    int seen = paints.paints;
    bool full = false;
    QObject::connect(manager, &ImageManager::imageLoaded, viewer, [&](const QImage &image) {
        full = !image.isNull();
        seen = paints.paints;
    });
    waitFor([&] {
        if (run.previewMs == 0 && !viewer->image().isNull() && paints.paints > 0)
            run.previewMs = clock.nsecsElapsed() / 1e6;
        return full && paints.paints > seen;
    });
    run.fullMs = clock.nsecsElapsed() / 1e6;
    return run;
}

// A plain decode of the file and one paint of it at the viewer's fitted scale.
double timePlainViewer(const QString &path, const QSize &viewport)
{
    QWidget widget;
    QImage image;
    struct Painter : QObject
    {
        QImage *image;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !image->isNull()) {
                auto *widget = static_cast<QWidget *>(object);
                QPainter painter(widget);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                const QSize shown =
                        image->size().scaled(widget->size() - QSize(200, 64), Qt::KeepAspectRatio);
                painter.drawImage(QRect(QPoint(100, 32), shown), *image);
                return true;
            }
            return false;
        }
    } painter;
    painter.image = &image;
    widget.installEventFilter(&painter);
    widget.resize(viewport);
    widget.show();
    waitFor([&] { return widget.isVisible(); });
    QCoreApplication::processEvents();
    PaintWatch paints(&widget);
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    image = reader.read();
    const int before = paints.paints;
    widget.update();
    waitFor([&] { return paints.paints > before; });
    return clock.nsecsElapsed() / 1e6;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double paintMs(QWidget *viewport)
{
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        viewport->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return medianOf(times);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerMetaTypes();
    DarkStyle style;
    styleManager()->registerStyle(&style);
    styleManager()->setCurrentStyle(style.id());
    const int runs = qMax(1, app.arguments().value(app.arguments().indexOf("--runs") + 1).toInt());
    const QStringList paths = pictures();
    if (paths.isEmpty()) {
        std::fprintf(stderr, "Could not make the folder %s\n", qPrintable(folderPath()));
        return 1;
    }

    // Grid.
    timeReference(paths); // page cache
    std::vector<double> ours, reference, firstScreen;
    GridRun last;
    for (int i = 0; i < runs; ++i) {
        reference.push_back(timeReference(paths));
        last = timeGrid(paths, false);
        ours.push_back(last.totalMs);
        firstScreen.push_back(last.firstScreenMs);
    }
    const double grid = medianOf(ours);
    const double plain = medianOf(reference);
    std::printf("\n%-52s %10s %12s %7s\n", "grid of 1000 pictures, window 1400 x 900", "ours ms",
                "reference ms", "ratio");
    std::printf("%-52s %10.1f %12.1f %7.2f  (median of %d; reference: QImageReader on "
                "QtConcurrent)\n",
                "folder set to every preview painted", grid, plain, grid / plain, runs);
    std::printf("%-52s %10.1f %12s %7.2f  of the total\n", "first screenful painted",
                medianOf(firstScreen), "", medianOf(firstScreen) / grid);
    std::printf("%-52s %10lld\n", "longest GUI stall ms (16 ms heartbeat)",
                static_cast<long long>(last.longestStallMs));
    std::printf("%-52s %10.1f\n", "peak resident MB", last.peakBytes / bytesPerMB);
    const GridRun withViewer = timeGrid(paths, true);
    std::printf("%-52s %10d  in %.0f ms (at most one per %d ms)\n",
                "overlay grabs, viewer open over the loading folder", withViewer.overlayGrabs,
                withViewer.totalMs, BlurOverlay::foldInterval);

    // Viewer.
    const QString big = bigPhoto();
    std::vector<double> full, preview, plainViewer;
    QSize viewport;
    for (int i = 0; i < runs; ++i) {
        ImageManager manager;
        ViewImageWidget viewer(&manager);
        viewer.resize(windowSize);
        viewer.show();
        waitFor([&] { return viewer.isVisible(); });
        QCoreApplication::processEvents();
        viewport = viewer.view()->viewport()->size();
        const ViewerRun run = timeViewer(&manager, &viewer, big);
        full.push_back(run.fullMs);
        preview.push_back(run.previewMs);
        plainViewer.push_back(timePlainViewer(big, viewport));
    }
    std::printf("\n%-52s %10s %12s %7s\n", "viewer, 24-megapixel JPEG", "ours ms", "reference ms",
                "ratio");
    std::printf("%-52s %10.1f %12.1f %7.2f  (reference: decode + one paint)\n",
                "open to first paint at full resolution", medianOf(full), medianOf(plainViewer),
                medianOf(full) / medianOf(plainViewer));
    std::printf("%-52s %10.1f\n", "open to first (preview) paint", medianOf(preview));
    {
        ImageManager manager;
        QWidget window;
        window.resize(windowSize);
        auto *stack = new QStackedLayout(&window);
        stack->setStackingMode(QStackedLayout::StackAll);
        auto *viewer = new ViewImageWidget(&manager);
        auto *grid = new SelectImageWidget(&manager);
        stack->addWidget(viewer);
        stack->addWidget(grid);
        window.show();
        waitFor([&] { return window.isVisible(); });
        grid->setFolder(QFileInfo(paths.first()).absolutePath());
        const ViewerRun loaded = timeViewer(&manager, viewer, big);
        std::printf("%-52s %10.1f %12.1f %7.2f  (goal 1.5)\n",
                    "the same open while the folder loads", loaded.fullMs, medianOf(plainViewer),
                    loaded.fullMs / medianOf(plainViewer));
        QWidget *port = viewer->view()->viewport();
        std::printf("%-52s %10.2f\n", "paint ms at fit", paintMs(port));
        viewer->view()->zoom(ViewImageWidget::PreviewWidget::SetZoom, 100);
        std::printf("%-52s %10.2f\n", "paint ms at 100 %", paintMs(port));
    }
    {
        ImageManager manager;
        ViewImageWidget viewer(&manager);
        viewer.resize(windowSize);
        viewer.show();
        for (int i = 0; i < 100; ++i) {
            bool loaded = false;
            QMetaObject::Connection connection =
                    QObject::connect(&manager, &ImageManager::imageLoaded, [&] { loaded = true; });
            viewer.open(paths.at(i * 9));
            waitFor([&] { return loaded; });
            QObject::disconnect(connection);
        }
        std::printf("%-52s %10.1f\n", "resident MB after stepping through 100 large files",
                    residentBytes() / bytesPerMB);
    }
    {
        QList<QImage> frames;
        QList<int> delays;
        for (int i = 0; i < 200; ++i) {
            QImage frame(480, 360, QImage::Format_RGB32);
            frame.fill(QColor::fromHsv(i * 360 / 200, 200, 220));
            frames.append(frame);
            delays.append(i % 2 ? 0 : 10);
        }
        const QString gif = folderPath() + QStringLiteral("/../fast-200.gif");
        TestPictureFiles::writeFile(gif, TestPictureFiles::animatedGif(frames, delays));
        ImageManager manager;
        ViewImageWidget viewer(&manager);
        viewer.resize(windowSize);
        viewer.show();
        bool loaded = false;
        QObject::connect(&manager, &ImageManager::animationLoaded, [&] { loaded = true; });
        viewer.open(gif);
        waitFor([&] { return loaded; });
        const double cpuBefore = processCpuMs();
        QElapsedTimer clock;
        clock.start();
        waitFor([] { return false; }, 3000);
        const double share = (processCpuMs() - cpuBefore) / clock.elapsed() * 100;
        std::printf("%-52s %9.1f %%\n", "processor share, 200-frame GIF with 0-10 ms delays",
                    share);
    }
    return 0;
}
