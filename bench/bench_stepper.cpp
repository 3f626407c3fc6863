// Times the editor's step to the next picture of the folder: the Right key pressed on the canvas
// of the real main window, up to the end of the canvas's first paint of the next 24-megapixel
// JPEG, next to a plain QImageReader decode of the same file. Prints the median of each and their
// ratio (goal: within 1.3x), and where the step's time goes: decoding, building the project
// (scene, footer, fit) and painting. The folder of 20 photo-like JPEGs is made once under the
// build folder. --quick takes two steps instead of seven.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "firstpaint.h"
#include "libraryfolder.h"

namespace {

constexpr int photoCount = 20;
const QSize photoSize(6000, 4000);

QString dataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../bench-data/stepper"));
}

QString photoPath(int index)
{
    return QDir(dataFolder()).filePath(QStringLiteral("photo%1.jpg").arg(index, 2, 10, QChar('0')));
}

// Made on the first run only, a few at a time.
bool makePhotos()
{
    if (!QDir(dataFolder()).mkpath(QStringLiteral(".")))
        return false;
    std::vector<int> missing;
    for (int i = 0; i < photoCount; ++i) {
        if (!QFile::exists(photoPath(i)))
            missing.push_back(i);
    }
    std::atomic<bool> written{true};
    QtConcurrent::blockingMap(missing, [&written](int index) {
        // Written under another name first, so a run stopped halfway leaves no broken photo.
        const QString part = photoPath(index) + QStringLiteral(".part");
        if (!LibraryFolder::photoLike(photoSize, index).save(part, "JPG", 90) ||
            !QFile::rename(part, photoPath(index)))
            written = false;
    });
    return written;
}

// The moments of one step, in milliseconds from the key press.
struct Step
{
    double decoded = 0;   // the picture is read (Application::fileChanged)
    double created = 0;   // the project stands, footer and fit included (key handled)
    double painted = 0;   // the canvas has painted it
    double reference = 0; // QImageReader alone on the same file
};

class StepClock : public QObject
{
public:
    explicit StepClock(QWidget *canvas)
        : m_canvas(canvas)
    {
        connect(Application::instance(), &Application::fileChanged, this,
                [this] { m_decoded = m_timer.nsecsElapsed(); });
    }

    Step step(const QString &next)
    {
        Step step;
        QWidget *focused = QApplication::focusWidget();
        step.painted = timeToFirstPaint(m_canvas, [&] {
            m_timer.start();
            QTest::keyClick(focused ? focused : m_canvas, Qt::Key_Right);
            step.created = double(m_timer.nsecsElapsed()) / 1e6;
        });
        step.decoded = double(m_decoded) / 1e6;
        if (Application::instance()->document()->filePath() != next)
            step.painted = -1;

        QElapsedTimer reference;
        reference.start();
        QImageReader(next).read();
        step.reference = double(reference.nsecsElapsed()) / 1e6;
        return step;
    }

private:
    QWidget *m_canvas;
    QElapsedTimer m_timer;
    qint64 m_decoded = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    Application app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    Ui *ui = Ui::instance();
    if (!ui)
        return 1;
    app.createOpenGLContext();
    if (!makePhotos()) {
        std::fprintf(stderr, "cannot write the photos under %s\n", qPrintable(dataFolder()));
        return 1;
    }

    ui->initMainWindow();
    auto *main = qobject_cast<MainWindow *>(ui->mainWindow());
    main->resize(1400, 865);
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return 1;
    QWidget *canvas = WorkplaceView::instance()->viewport();
    timeToFirstPaint(canvas, [] { Application::instance()->open(photoPath(0)); });

    const int steps = quick ? 2 : 7;
    StepClock clock(canvas);
    std::vector<double> decoded, created, paintOnly, painted, reference;
    for (int i = 1; i <= steps; ++i) {
        const Step step = clock.step(photoPath(i));
        if (step.painted < 0) {
            std::fprintf(stderr, "the Right key did not open %s but %s\n", qPrintable(photoPath(i)),
                         qPrintable(Application::instance()->document()->filePath()));
            return 1;
        }
        decoded.push_back(step.decoded);
        created.push_back(step.created - step.decoded);
        paintOnly.push_back(step.painted - step.created);
        painted.push_back(step.painted);
        reference.push_back(step.reference);
    }

    const double ours = median(painted);
    const double plain = median(reference);
    std::printf("Right key to the next %dx%d JPEG painted (median of %d steps, ms)\n",
                photoSize.width(), photoSize.height(), steps);
    std::printf("  editor step          %8.1f\n", ours);
    std::printf("  QImageReader::read   %8.1f\n", plain);
    std::printf("  ratio                %8.2fx (goal 1.30x)\n", ours / plain);
    std::printf("  of the step: decode %.1f, project, footer and fit %.1f, paint %.1f\n",
                median(decoded), median(created), median(paintOnly));
    return 0;
}
