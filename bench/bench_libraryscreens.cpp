// Times the library's grid and viewer as a user sees them, each row beside a reference and a goal.
// Grid: a folder of 1000 pictures set, then scrolled a page at a time as soon as each page shows
// its previews, until every preview has been painted; next to a plain QImageReader scaled decode
// of the same files on all cores. Also the first screenful (next to a plain decode of its files),
// the longest GUI stall (16 ms heartbeat), the peak resident memory, the memory left after
// switching to a folder of 8 pictures, and the blurred overlay's grabs with the viewer open over
// the loading folder.
// Viewer: from opening a 24-megapixel JPEG to its first paint at full resolution, next to a plain
// decode plus one paint at the same scale; also the first (preview) paint, the same open while the
// folder loads, paint times at fit and at 100 % next to a plain paint of the same pixels, resident
// memory after stepping through 100 large files and the processor share of a 200-frame GIF with
// 0-10 ms delays next to a plain player of the same frames at 100 ms.
// --runs N repeats the timed grid and viewer opens (median printed); --only grid or --only viewer
// runs one part.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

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
#include "theme/darkstyle.h"

namespace {

using namespace LibraryFolder;

const QSize windowSize(1400, 900);
constexpr int smallFolderCount = 8;
constexpr int gifFrames = 200;
constexpr int cpuWindowMs = 3000;

// Runs the event loop, asleep between events, until the condition holds or the limit passes. A
// loop of processEvents calls would spin a core and slow what it measures.
bool waitFor(const std::function<bool()> &condition, int limitMs = 120000)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = condition();
        if (met || clock.elapsed() > limitMs)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return met;
}

void showExposed(QWidget *widget)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        std::fprintf(stderr, "a window was not exposed; its figures may be off\n");
}

void sleepFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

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

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double megabytes(qint64 bytes)
{
    return bytes / bytesPerMB;
}

void printHeader(const char *title)
{
    std::printf("\n%-52s %10s %12s %8s  %s\n", title, "ours", "reference", "ratio", "goal");
}

// A row compared with its reference.
void printRatio(const char *what, double ours, double reference, const char *goal)
{
    std::printf("%-52s %10.1f %12.1f %8.2f  %s\n", what, ours, reference, ours / reference, goal);
}

// A row whose figure stands on its own: the reference column says what it is read against.
void printFigure(const char *what, double ours, double reference, double figure, const char *goal)
{
    std::printf("%-52s %10.1f %12.1f %8.1f  %s\n", what, ours, reference, figure, goal);
}

// The rows of the view whose cells show in its viewport.
QVector<int> visibleRows(ListView *view)
{
    QVector<int> rows;
    const QAbstractItemModel *model = view->model();
    const QRect port = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (view->visualRect(model->index(row, 0)).intersects(port))
            rows.append(row);
    }
    return rows;
}

QStringList pathsOf(ListView *view, const QVector<int> &rows)
{
    QStringList paths;
    for (const int row : rows)
        paths.append(view->model()->index(row, 0).data().toString());
    return paths;
}

bool allDecorated(ListView *view, const QVector<int> &rows)
{
    return std::all_of(rows.cbegin(), rows.cend(), [view](int row) {
        return view->model()->index(row, 0).data(Qt::DecorationRole).isValid();
    });
}

// Waits until every cell in view has its preview and has been painted with it.
bool waitForPage(ImageManager *manager, ListView *view, PaintWatch *paints)
{
    const QVector<int> rows = visibleRows(view);
    const QStringList paths = pathsOf(view, rows);
    int mark = paints->paints;
    const QMetaObject::Connection arrivals = QObject::connect(
            manager, &ImageManager::previewLoaded, view, [&](const QImage &, const QString &path) {
                if (paths.contains(path))
                    mark = paints->paints;
            });
    const bool shown = waitFor([&] { return allDecorated(view, rows) && paints->paints > mark; });
    QObject::disconnect(arrivals);
    return shown;
}

bool waitForIdle(ImageManager *manager)
{
    auto *pool = manager->findChild<QThreadPool *>();
    const bool idle = waitFor([pool] { return pool->activeThreadCount() == 0; });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return idle;
}

// The bench's own leftovers (reference decodes) go back before a memory figure is read.
qint64 trimmedResidentBytes()
{
    malloc_trim(0);
    return residentBytes();
}

struct GridRun
{
    bool complete = false;
    double totalMs = 0;
    double firstScreenMs = 0;
    QStringList firstScreen;
    qint64 longestStallMs = 0;
    qint64 beforeBytes = 0;
    qint64 peakBytes = 0;
    qint64 afterSmallBytes = 0;
};

// The library's stack: the viewer over the overlay over the grid.
struct Library
{
    explicit Library(ImageManager *manager)
    {
        window.resize(windowSize);
        auto *stack = new QStackedLayout(&window);
        stack->setStackingMode(QStackedLayout::StackAll);
        grid = new SelectImageWidget(manager);
        viewer = new ViewImageWidget(manager);
        overlay = new BlurOverlay(grid);
        stack->addWidget(viewer);
        stack->addWidget(overlay);
        stack->addWidget(grid);
        QObject::connect(grid, &SelectImageWidget::modelChanged, overlay, &BlurOverlay::invalidate,
                         Qt::QueuedConnection);
    }
    void show(bool withViewer)
    {
        viewer->setVisible(withViewer);
        overlay->setVisible(withViewer);
        showExposed(&window);
    }

    QWidget window;
    SelectImageWidget *grid = nullptr;
    ViewImageWidget *viewer = nullptr;
    BlurOverlay *overlay = nullptr;
};

// The folder set, then scrolled a page at a time once each page shows, to the end; then a small
// folder.
GridRun timeGrid(const QStringList &paths, const QString &smallFolder)
{
    GridRun run;
    ImageManager manager;
    Library library(&manager);
    library.show(false);
    ListView *view = library.grid->listView();
    PaintWatch paints(view->viewport());
    run.beforeBytes = trimmedResidentBytes();
    resetPeakResident();

    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    library.grid->setFolder(QFileInfo(paths.first()).absolutePath());
    run.firstScreen = pathsOf(view, visibleRows(view));

    run.complete = waitForPage(&manager, view, &paints);
    run.firstScreenMs = clock.nsecsElapsed() / 1e6;
    QScrollBar *bar = view->verticalScrollBar();
    while (run.complete && bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        run.complete = waitForPage(&manager, view, &paints);
    }
    run.totalMs = clock.nsecsElapsed() / 1e6;
    run.longestStallMs = heartbeat.longestMs();
    run.peakBytes = peakResidentBytes();

    library.grid->setFolder(smallFolder);
    run.complete = run.complete && waitForPage(&manager, view, &paints) && waitForIdle(&manager);
    run.afterSmallBytes = residentBytes();
    return run;
}

struct OverlayRun
{
    double ms = 0;
    int grabs = 0;
};

// The folder loading under the viewer open on another picture, until the first screenful and
// the previews read ahead have arrived.
OverlayRun timeOverlay(const QStringList &paths)
{
    ImageManager manager;
    Library library(&manager);
    library.show(true);
    library.viewer->open(paths.last());
    ListView *view = library.grid->listView();
    QElapsedTimer clock;
    clock.start();
    library.grid->setFolder(QFileInfo(paths.first()).absolutePath());
    const QVector<int> rows = visibleRows(view);
    waitFor([&] { return allDecorated(view, rows); });
    waitForIdle(&manager);
    return {clock.nsecsElapsed() / 1e6, library.overlay->grabCount()};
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

// Eight of the folder's photos under a folder of their own (hard links).
QString smallFolder(const QStringList &paths)
{
    const QString folder = folderPath() + QStringLiteral("/../library-8");
    QDir().mkpath(folder);
    for (int index = 0; index < smallFolderCount; ++index) {
        const QString name = folder + QStringLiteral("/photo-%1.jpg").arg(index);
        const QString target = paths.at(paths.size() - 1 - index);
        if (!QFile::exists(name))
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData());
    }
    return folder;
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

// Paints an image as a plain viewer would: fitted into the widget less the viewer's margins, or
// drawn one to one in the middle when it was scaled beforehand.
class PlainViewer : public QWidget
{
public:
    void paintEvent(QPaintEvent *) override
    {
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize shown = fit ? image.size().scaled(size() - QSize(200, 64), Qt::KeepAspectRatio)
                                : image.size();
        painter.drawImage(
                QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                      shown),
                image);
    }
    QImage image;
    bool fit = true;
};

// A plain decode of the file and one paint of it at the viewer's fitted scale.
double timePlainViewer(const QString &path, const QSize &viewport)
{
    PlainViewer widget;
    widget.resize(viewport);
    showExposed(&widget);
    PaintWatch paints(&widget);
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    widget.image = reader.read();
    const int before = paints.paints;
    widget.update();
    waitFor([&] { return paints.paints > before; });
    return clock.nsecsElapsed() / 1e6;
}

double paintMs(QWidget *widget)
{
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        widget->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return medianOf(times);
}

// The same pixels painted plainly: the picture scaled and cut to what shows beforehand, then
// drawn one to one.
double plainPaintMs(const QImage &picture, const QSize &viewport, double scale)
{
    const QImage scaled =
            picture.scaled(picture.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect shown(QPoint(), viewport);
    shown.moveCenter(scaled.rect().center());
    PlainViewer widget;
    widget.resize(viewport);
    widget.fit = false;
    widget.image = scaled.copy(shown & scaled.rect());
    showExposed(&widget);
    return paintMs(&widget);
}

double cpuShareOver(int ms)
{
    const double before = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    sleepFor(ms);
    return (processCpuMs() - before) / clock.elapsed() * 100;
}

QString fastGif(QList<QImage> *frames)
{
    QList<int> delays;
    for (int i = 0; i < gifFrames; ++i) {
        QImage frame(480, 360, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 360 / gifFrames, 200, 220));
        frames->append(frame);
        delays.append(i % 2 ? 0 : 10);
    }
    const QString gif = folderPath() + QStringLiteral("/../fast-200.gif");
    TestPictureFiles::writeFile(gif, TestPictureFiles::animatedGif(*frames, delays));
    return gif;
}

// The frames shown in turn every 100 ms by a plain widget at the viewer's fitted size.
double plainPlayerShare(const QList<QImage> &frames)
{
    PlainViewer widget;
    widget.resize(windowSize);
    widget.image = frames.first();
    showExposed(&widget);
    int index = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &widget, [&] {
        index = (index + 1) % frames.size();
        widget.image = frames.at(index);
        widget.update();
    });
    timer.start(100);
    return cpuShareOver(cpuWindowMs);
}

void benchGrid(const QStringList &paths, int runs)
{
    const QString small = smallFolder(paths);
    timeReference(paths); // page cache
    std::vector<double> ours, reference, firstScreen, firstReference;
    GridRun last;
    for (int i = 0; i < runs; ++i) {
        reference.push_back(timeReference(paths));
        last = timeGrid(paths, small);
        if (!last.complete)
            std::printf("the grid run did not finish within its limit\n");
        ours.push_back(last.totalMs);
        firstScreen.push_back(last.firstScreenMs);
        firstReference.push_back(timeReference(last.firstScreen));
    }
    printHeader("grid of 1000 pictures, window 1400 x 900");
    printRatio("folder set to every preview painted, ms", medianOf(ours), medianOf(reference),
               "ratio <= 1.2 (reference: QImageReader on QtConcurrent)");
    printRatio("first screenful painted, ms", medianOf(firstScreen), medianOf(firstReference),
               "ours <= 500 ms (reference: its pictures decoded plainly)");
    printFigure("longest GUI stall ms (16 ms heartbeat)", double(last.longestStallMs), 16,
                double(last.longestStallMs), "ours <= 50 ms");
    printFigure("peak resident MB (reference: before the folder)", megabytes(last.peakBytes),
                megabytes(last.beforeBytes), megabytes(last.peakBytes), "ours <= 350 MB");
    printFigure("resident MB after a folder of 8 (figure: above before)",
                megabytes(last.afterSmallBytes), megabytes(last.beforeBytes),
                megabytes(last.afterSmallBytes - last.beforeBytes), "figure <= 50 MB");
    const OverlayRun overlay = timeOverlay(paths);
    const int allowed = int(overlay.ms / BlurOverlay::foldInterval) + 1;
    printFigure("overlay grabs, viewer open over the loading folder", overlay.grabs, allowed,
                overlay.ms, "ours <= reference: one per 200 ms of the figure, ms");
}

void benchViewer(const QStringList &paths, int runs)
{
    const QString big = bigPhoto();
    std::vector<double> full, preview, plainViewer;
    QSize viewport;
    for (int i = 0; i < runs; ++i) {
        ImageManager manager;
        ViewImageWidget viewer(&manager);
        viewer.resize(windowSize);
        showExposed(&viewer);
        viewport = viewer.view()->viewport()->size();
        const ViewerRun run = timeViewer(&manager, &viewer, big);
        full.push_back(run.fullMs);
        preview.push_back(run.previewMs);
        plainViewer.push_back(timePlainViewer(big, viewport));
    }
    const double plain = medianOf(plainViewer);
    printHeader("viewer, 24-megapixel JPEG");
    printRatio("open to first paint at full resolution, ms", medianOf(full), plain,
               "ratio <= 1.2 (reference: decode + one paint)");
    printRatio("open to first (preview) paint, ms", medianOf(preview), plain,
               "ratio <= 0.5 (reference: decode + one paint)");
    {
        ImageManager manager;
        Library library(&manager);
        library.show(true);
        library.grid->setFolder(QFileInfo(paths.first()).absolutePath());
        const ViewerRun loaded = timeViewer(&manager, library.viewer, big);
        printRatio("the same open while the folder loads, ms", loaded.fullMs, plain,
                   "ratio <= 1.5");
        ViewImageWidget::PreviewWidget *view = library.viewer->view();
        QWidget *port = view->viewport();
        const QImage picture = library.viewer->image();
        const double fit = view->zoomPercent() / 100.0;
        printRatio("paint ms at fit", paintMs(port), plainPaintMs(picture, port->size(), fit),
                   "ours <= 16 ms, a frame at 60 Hz (reference: the pixels drawn plainly)");
        view->zoom(ViewImageWidget::PreviewWidget::SetZoom, 100);
        printRatio("paint ms at 100 %", paintMs(port), plainPaintMs(picture, port->size(), 1.0),
                   "ours <= 16 ms, a frame at 60 Hz (reference: the pixels drawn plainly)");
    }
    {
        ImageManager manager;
        ViewImageWidget viewer(&manager);
        viewer.resize(windowSize);
        viewer.show();
        const qint64 before = trimmedResidentBytes();
        for (int i = 0; i < 100; ++i) {
            bool loaded = false;
            QMetaObject::Connection connection =
                    QObject::connect(&manager, &ImageManager::imageLoaded, [&] { loaded = true; });
            viewer.open(paths.at(i * 9));
            waitFor([&] { return loaded; });
            QObject::disconnect(connection);
        }
        const qint64 after = residentBytes();
        printFigure("resident MB after stepping through 100 large files", megabytes(after),
                    megabytes(before), megabytes(after - before),
                    "figure <= 560 MB: the viewer cache's 512 MB and a picture on its way");
    }
    {
        // In the library as a user sees it: over the blurred grid of a folder.
        QList<QImage> frames;
        const QString gif = fastGif(&frames);
        const double plainShare = plainPlayerShare(frames);
        ImageManager manager;
        Library library(&manager);
        library.show(true);
        library.grid->setFolder(smallFolder(paths));
        waitForIdle(&manager);
        bool loaded = false;
        QObject::connect(&manager, &ImageManager::animationLoaded, [&] { loaded = true; });
        library.viewer->open(gif);
        waitFor([&] { return loaded; });
        waitForIdle(&manager);
        printRatio("processor %, 200-frame GIF with 0-10 ms delays", cpuShareOver(cpuWindowMs),
                   plainShare, "ours <= 10 % (reference: a plain player at 100 ms)");
    }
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
    const QString only = app.arguments().value(app.arguments().indexOf("--only") + 1);
    if (only != QLatin1String("viewer"))
        benchGrid(paths, runs);
    if (only != QLatin1String("grid"))
        benchViewer(paths, runs);
    return 0;
}
