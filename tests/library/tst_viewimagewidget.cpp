/*
 * Tests the picture viewer, its zoomable preview view, the image item that draws pictures and the
 * toolbar above them, all fed by an image manager that decodes files asynchronously. init() gives
 * each test a new temporary folder, manager and viewer built on that manager, and cleanup() tears
 * the viewer down before the manager. Most viewer tests write or copy a picture into the folder,
 * open it and wait for the manager's imageLoaded signal before checking zoom, errors, damage
 * reports or animation frames. The item and bar tests build those parts alone, painting onto plain
 * QImages or reading labels and buttons directly.
 */
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/metatypes.h"
#include "library/imagemanager.h"
#include "library/libraryzoombox.h"
#include "library/viewimagebar.h"
#include "library/viewimagewidget.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

using PreviewWidget = ViewImageWidget::PreviewWidget;
using GraphicsImageItem = ViewImageWidget::PreviewWidget::GraphicsImageItem;

// Fills a picture of the given size with a diagonal gradient and saves it at quality 85, in the
// format QImage picks from the path's suffix; a failed save only warns, so the caller still gets
// the path and the later load is what fails.
QString writePicture(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(200, 60, 40));
    gradient.setColorAt(1, QColor(40, 80, 200));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    if (!image.save(path, nullptr, 85))
        qWarning() << "cannot write" << path;
    return path;
}

// Sends one vertical wheel event at the widget's centre and handles it before returning; the angle
// is in eighths of a degree, so 120 is one standard notch, and the pixel delta is left empty.
void sendWheel(QWidget *widget, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestViewImageWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitsALargePicture();
    void zoomSteps_data();
    void zoomSteps();
    void wheelStepsOnlyWhenIdle();
    void clickBesideThePictureCloses();
    void errorOnlyAfterAFailedLoad_data();
    void errorOnlyAfterAFailedLoad();
    void previewStandsInUntilThePictureArrives();
    void damageIsToldOncePerShowing_data();
    void damageIsToldOncePerShowing();
    void playsAnimations_data();
    void playsAnimations();
    void itemBounds_data();
    void itemBounds();
    void itemPaintsInDevicePixels();
    void transparentPartsShowACheckerboard_data();
    void transparentPartsShowACheckerboard();
    void barButtons_data();
    void barButtons();
    void barFile_data();
    void barFile();
    void barZoom();

private:
    // Registered by address with the style manager and made current once for the whole run, so it
    // lives as long as the test object.
    DarkStyle m_style;
    // Replaced in each init(), which removes the previous test's folder and everything written
    // into it.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ImageManager> m_manager;
    // Built on m_manager, so cleanup() destroys it first.
    std::unique_ptr<ViewImageWidget> m_viewer;
};

void TestViewImageWidget::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestViewImageWidget::init()
{
    // A fresh folder per test keeps files such as small.png from one test from being found by the
    // next.
    m_folder = std::make_unique<QTemporaryDir>();
    m_manager = std::make_unique<ImageManager>();
    m_viewer = std::make_unique<ViewImageWidget>(m_manager.get());
    // Default size; tests that rely on the viewport size resize again before showing.
    m_viewer->resize(800, 600);
}

void TestViewImageWidget::cleanup()
{
    // The viewer goes before the manager it was constructed with.
    m_viewer.reset();
    m_manager.reset();
}

void TestViewImageWidget::fitsALargePicture()
{
    const QString path = writePicture(m_folder->filePath("large.jpg"), QSize(4000, 3000));
    // Set before showing so the fit is computed against a 1600 x 900 viewport.
    m_viewer->resize(1600, 900);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QCOMPARE(m_viewer->view()->viewport()->size(), QSize(1600, 900));
    // Both spies exist before open() so the signals of this load are recorded.
    QSignalSpy zooms(m_viewer.get(), &ViewImageWidget::zoomChanged);
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    m_viewer->open(path);
    // A 4000 x 3000 JPEG can take a while to decode, hence the long timeout.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
    QCOMPARE(m_viewer->image().size(), QSize(4000, 3000));
    // The area is 1400 x 836 after the theme's margins: 836 / 3000.
    QCOMPARE(m_viewer->view()->zoomPercent(), 28);
    // The viewer announces the same fitted percent that the view reports.
    QCOMPARE(zooms.last().first().toInt(), 28);
    QVERIFY(!m_viewer->isErrorShown());
}

void TestViewImageWidget::zoomSteps_data()
{
    // start is the percent set first, mode a PreviewWidget zoom mode stored as int, and steps the
    // percent expected after each single step.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("steps");

    // These rows match a factor of 1.15 per step rounded to the nearest percent: 100 gives 115,
    // then 132.25 to 132, then about 152; zooming out 100 gives 86.96 to 87.
    QTest::newRow("in") << 100 << int(PreviewWidget::ZoomIn) << QList<int>{115, 132, 152};
    QTest::newRow("out") << 100 << int(PreviewWidget::ZoomOut) << QList<int>{87, 76, 66};
    // Near the limits a step clamps to 10 or 1000 and further steps stay there.
    QTest::newRow("stops at 10") << 11 << int(PreviewWidget::ZoomOut) << QList<int>{10, 10};
    QTest::newRow("stops at 1000") << 950 << int(PreviewWidget::ZoomIn) << QList<int>{1000, 1000};
}

void TestViewImageWidget::zoomSteps()
{
    QFETCH(int, start);
    QFETCH(int, mode);
    QFETCH(QList<int>, steps);

    // The spy is made after loadImage, so this passes only because imageLoaded comes later from
    // the event loop; open() then finds the picture cached.
    m_manager->loadImage(writePicture(m_folder->filePath("small.png"), QSize(300, 200)));
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    QVERIFY(loaded.wait(10000));
    m_viewer->open(m_folder->filePath("small.png"));
    PreviewWidget *view = m_viewer->view();
    // SetZoom with a value sets an absolute percent; the single-argument calls below step once in
    // the given mode.
    view->zoom(PreviewWidget::SetZoom, start);
    QList<int> seen;
    for (int i = 0; i < steps.size(); ++i) {
        view->zoom(mode);
        seen.append(view->zoomPercent());
    }
    QCOMPARE(seen, steps);
    // The view remembers the last mode used, which a resize keeps and a new open() resets to Fit.
    QCOMPARE(view->zoomMode(), mode);
    // A zoom chosen by hand survives a resize; opening a picture fits again.
    m_viewer->resize(700, 500);
    QCOMPARE(view->zoomPercent(), steps.last());
    m_viewer->open(m_folder->filePath("small.png"));
    QCOMPARE(view->zoomMode(), int(PreviewWidget::Fit));
}

void TestViewImageWidget::wheelStepsOnlyWhenIdle()
{
    m_manager->loadImage(writePicture(m_folder->filePath("small.png"), QSize(300, 200)));
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    QVERIFY(loaded.wait(10000));
    m_viewer->show();
    m_viewer->open(m_folder->filePath("small.png"));
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    PreviewWidget *view = m_viewer->view();
    QSignalSpy steps(m_viewer.get(), &ViewImageWidget::wheelChanged);

    // A Ctrl wheel notch zooms the small fitted picture, which leaves nothing to scroll; the plain
    // notch right after it yields no step.
    sendWheel(view->viewport(), -120, Qt::ControlModifier);
    QVERIFY(!view->canScroll());
    sendWheel(view->viewport(), -120, Qt::NoModifier);
    QCOMPARE(steps.size(), 0);
    // Steps resume only once the view's idle timer has run out, within three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isIdleTimerActive(), 3000);
    sendWheel(view->viewport(), -120, Qt::NoModifier);
    sendWheel(view->viewport(), 120, Qt::NoModifier);
    QCOMPARE(steps.size(), 2);
    // Each step carries the notch's angle delta as a double, negative for a notch towards the
    // user.
    QCOMPARE(steps.at(0).first().toDouble(), -120.0);
    QCOMPARE(steps.at(1).first().toDouble(), 120.0);

    // A picture that can be scrolled scrolls instead of stepping.
    view->zoom(PreviewWidget::SetZoom, 1000);
    QVERIFY(view->canScroll());
    const int before = view->verticalScrollBar()->value();
    sendWheel(view->viewport(), -120, Qt::NoModifier);
    QCOMPARE(steps.size(), 2);
    // A notch down moves the vertical scroll bar towards larger values instead of emitting a step.
    QVERIFY(view->verticalScrollBar()->value() > before);

    // Outside the view, a modifier keeps the wheel from stepping.
    sendWheel(m_viewer.get(), -120, Qt::ShiftModifier);
    // Only the plain notch on the viewer itself counts, bringing the total from two to three.
    sendWheel(m_viewer.get(), -120, Qt::NoModifier);
    QCOMPARE(steps.size(), 3);
}

void TestViewImageWidget::clickBesideThePictureCloses()
{
    m_manager->loadImage(writePicture(m_folder->filePath("small.png"), QSize(300, 200)));
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    QVERIFY(loaded.wait(10000));
    m_viewer->show();
    m_viewer->open(m_folder->filePath("small.png"));
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QSignalSpy closes(m_viewer.get(), &ViewImageWidget::viewClose);
    QWidget *viewport = m_viewer->view()->viewport();

    // At fit the centre lies on the picture, so a left click there does not close.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
    QCOMPARE(closes.size(), 0);
    // A right click beside the picture does not close either; only the left click at the same
    // point does.
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(closes.size(), 0);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(closes.size(), 1);

    // Dragging a zoomed picture pans it and does not close.
    m_viewer->view()->zoom(PreviewWidget::SetZoom, 800);
    QScrollBar *bar = m_viewer->view()->horizontalScrollBar();
    const int before = bar->value();
    const QPoint centre = viewport->rect().center();
    // The drag is a press, a move holding the left button 40 pixels to the left, and a release; at
    // 800 % that moves the horizontal bar by exactly 40.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    QMouseEvent move(QEvent::MouseMove, centre - QPoint(40, 0), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre - QPoint(40, 0));
    QCOMPARE(bar->value(), before + 40);
    QCOMPARE(closes.size(), 1);
}

void TestViewImageWidget::errorOnlyAfterAFailedLoad_data()
{
    // fixture names a file under the test data path, copied into the folder; an empty one means no
    // file is written at all.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("error");

    QTest::newRow("good") << "sample.png" << false;
    QTest::newRow("not a picture") << "not-a-picture.png" << true;
    QTest::newRow("empty") << "empty.png" << true;
    // A file whose header claims a very large size must also be refused.
    QTest::newRow("huge declared size") << "huge-declared-size.png" << true;
    QTest::newRow("missing") << "" << true;
}

void TestViewImageWidget::errorOnlyAfterAFailedLoad()
{
    QFETCH(QString, fixture);
    QFETCH(bool, error);

    // The missing row opens ghost.png, a path that was never written.
    const QString name = fixture.isEmpty() ? QString("ghost.png") : fixture;
    const QString path = m_folder->filePath(name);
    if (!fixture.isEmpty())
        QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    m_viewer->show();
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    m_viewer->open(path);
    // No error is shown while the load is still pending, however it ends.
    QVERIFY(!m_viewer->isErrorShown());
    // imageLoaded fires once per load, for failures as well as successes.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
    QCOMPARE(m_viewer->isErrorShown(), error);
    // The view is hidden exactly when the error message is up.
    QCOMPARE(m_viewer->view()->isVisible(), !error);
    if (error) {
        // The message names the file, for example bad ghost.png for the missing row.
        QCOMPARE(m_viewer->errorText(),
                 QString("bad %1 \nIt look like we don't support this file format.").arg(name));
        // A click anywhere on the widget closes it.
        QSignalSpy closes(m_viewer.get(), &ViewImageWidget::viewClose);
        QTest::mouseClick(m_viewer.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(closes.size(), 1);
    }
}

void TestViewImageWidget::previewStandsInUntilThePictureArrives()
{
    const QString path = writePicture(m_folder->filePath("large.jpg"), QSize(4000, 3000));
    QSignalSpy previews(m_manager.get(), &ImageManager::previewLoaded);
    QSignalSpy images(m_manager.get(), &ImageManager::imageLoaded);

    // Nothing cached: the preview is asked for too.
    m_viewer->open(path);
    // With nothing cached, open() has no picture to show yet.
    QVERIFY(m_viewer->image().isNull());
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 1, 20000);
    // Opening an uncached file requests a preview as well as the full picture.
    QTRY_COMPARE_WITH_TIMEOUT(previews.size(), 1, 20000);
    QCOMPARE(m_viewer->image().size(), QSize(4000, 3000));

    // A cached preview shows at once; a cached picture replaces it.
    ImageManager other;
    ViewImageWidget viewer(&other);
    QSignalSpy otherPreviews(&other, &ImageManager::previewLoaded);
    // Fills the other manager's preview cache before its viewer opens the file.
    other.loadPreview(path, ImageManager::previewBox());
    QVERIFY(otherPreviews.wait(20000));
    viewer.open(path);
    // The cached preview is shown at once at its own reduced size, 434 x 325 for this 4000 x 3000
    // picture.
    QCOMPARE(viewer.image().size(), QSize(434, 325));
    QSignalSpy otherImages(&other, &ImageManager::imageLoaded);
    // This spy is made after open(), so the full load it sees was started by open() and replaces
    // the preview.
    QVERIFY(otherImages.wait(20000));
    QCOMPARE(viewer.image().size(), QSize(4000, 3000));
}

void TestViewImageWidget::damageIsToldOncePerShowing_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("damaged");

    QTest::newRow("cut short") << "truncated.jpg" << true;
    QTest::newRow("corrupt coded data") << "corrupt-data.jpg" << true;
    QTest::newRow("whole") << "sample.jpg" << false;
}

void TestViewImageWidget::damageIsToldOncePerShowing()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);

    const QString path = m_folder->filePath(fixture);
    QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    const QString other = writePicture(m_folder->filePath("other.jpg"), QSize(320, 240));
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QSignalSpy told(m_viewer.get(), &ViewImageWidget::damagedPictureShown);
    QSignalSpy loaded(m_manager.get(), &ImageManager::imageLoaded);
    // How many times each showing should report damage: once for a damaged file, never for a whole
    // one.
    const int once = damaged ? 1 : 0;

    m_viewer->open(path);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
    QCOMPARE(told.size(), once);
    if (damaged) {
        // The signal carries the path and a non-empty description of the damage.
        QCOMPARE(told.first().at(0).toString(), path);
        QVERIFY(!told.first().at(1).toString().isEmpty());
        // The same description is imageLoaded's third argument and is kept by the manager under
        // the path.
        QCOMPARE(loaded.first().at(2), told.first().at(1));
        QCOMPARE(m_manager->imageDamage(path), told.first().at(1).toString());
    }

    // Paints, a new decode of the file and an open of the file shown are the same showing.
    m_viewer->grab();
    // A second decode of the same file brings imageLoaded to two without a new report.
    m_manager->reload(path);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 20000);
    m_viewer->open(path);
    QCOMPARE(told.size(), once);

    // Back from another file, and open again after closing, the cached picture tells again.
    m_viewer->open(other);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 3, 20000);
    // Served from cache with no new load, yet it is a new showing and reports again.
    m_viewer->open(path);
    QCOMPARE(told.size(), 2 * once);
    // Closing ends the showing, so the next open reports a third time.
    m_viewer->close();
    m_viewer->open(path);
    QCOMPARE(told.size(), 3 * once);
    // Only three decodes happened; both later opens of the damaged file came from cache.
    QCOMPARE(loaded.size(), 3);
}

void TestViewImageWidget::playsAnimations_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("gif") << "animation-100-200-300.gif";
    QTest::newRow("webp") << "animation-100-200-300.webp";
}

void TestViewImageWidget::playsAnimations()
{
    QFETCH(QString, fixture);

    // Read straight from the test data path, as nothing here writes to it.
    const QString path = TestEnvironment::dataPath(fixture);
    QSignalSpy animations(m_manager.get(), &ImageManager::animationLoaded);
    m_viewer->show();
    m_viewer->open(path);
    QVERIFY(animations.wait(10000));
    // The decoded frames; the viewer's current image is found among them by pixel comparison.
    const QList<QImage> frames = animations.first().first().value<ImageAnimation>().frames;
    QCOMPARE(frames.size(), 3);

    // Watch which frame shows, and since when: a change seen at one look happened after the look
    // before it, however late a busy machine lets the looks come.
    struct Change
    {
        // Index of the frame seen.
        int frame;
        // Time of the previous look, the earliest the change can have happened.
        qint64 after;
        // Time of the look that noticed the change.
        qint64 seen;
    };
    QElapsedTimer clock;
    clock.start();
    QList<Change> shown;
    qint64 lastLook = 0;
    QTimer watch;
    // Polled every millisecond with a precise timer so changes are seen soon after they happen.
    watch.setTimerType(Qt::PreciseTimer);
    connect(&watch, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        // indexOf gives -1 while the image matches no frame, and such looks record nothing.
        const int frame = frames.indexOf(m_viewer->image());
        if (frame >= 0 && (shown.isEmpty() || shown.last().frame != frame))
            shown.append({frame, lastLook, now});
        lastLook = now;
    });
    watch.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 5, 5000);
    watch.stop();
    // Frame 0 shows once the first delay passed; frame i stays for the delay of frame i + 1.
    int first = 0;
    // Playback may have started mid-cycle, so changes before frame 0 first appears are skipped.
    while (shown.at(first).frame != 0)
        ++first;
    // Frames 0, 1 and 2 plus the change that ends frame 2 are needed.
    QVERIFY(first + 3 < shown.size());
    const int stays[] = {200, 300, 100};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shown.at(first + i).frame, i);
        // The longest the frame can have stayed.
        const qint64 stayed = shown.at(first + i + 1).seen - shown.at(first + i).after;
        // Timers may fire a little early, never much.
        QVERIFY2(stayed >= stays[i] * 9 / 10, qPrintable(QString::number(stayed)));
    }
}

void TestViewImageWidget::itemBounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRectF>("bounds");

    QTest::newRow("plain") << QSize(300, 200) << 1.0 << QRectF(0, 0, 300, 200);
    // 101 x 51 at ratio 2 is 50.5 x 25.5 logical pixels, expected as 51 x 26, so the half pixels
    // round up.
    QTest::newRow("double ratio") << QSize(101, 51) << 2.0 << QRectF(0, 0, 51, 26);
    // A null image gives an empty rectangle.
    QTest::newRow("null") << QSize() << 1.0 << QRectF();
}

void TestViewImageWidget::itemBounds()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(QRectF, bounds);

    QImage image;
    if (size.isValid()) {
        image = QImage(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    QCOMPARE(GraphicsImageItem(image).boundingRect(), bounds);
}

void TestViewImageWidget::itemPaintsInDevicePixels()
{
    // One-pixel stripes survive only when drawn one to one onto device pixels.
    QImage stripes(200, 100, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    QGraphicsScene scene;
    auto *item = new GraphicsImageItem(stripes);
    scene.addItem(item);
    for (const double scale : {1.0, 2.0}) {
        // The canvas is 400 x 300 logical pixels at either ratio, with scale times as many device
        // pixels.
        QImage canvas(QSize(400, 300) * scale, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(Qt::red);
        QPainter painter(&canvas);
        // Divided by the ratio so the offset is always 30.5 device pixels.
        painter.translate(30.5 / scale, 20);
        // Undoes the ratio, so each stripe pixel maps to one device pixel.
        painter.scale(1 / scale, 1 / scale);
        item->paint(&painter, nullptr, nullptr);
        painter.end();
        // Placed at the rounded device translation, 200 device pixels wide.
        const int left = qRound(30.5 * 1.0);
        QCOMPARE(canvas.pixel(left, int(20 * scale)), qRgb(0, 0, 0));
        QCOMPARE(canvas.pixel(left + 1, int(20 * scale)), qRgb(255, 255, 255));
        QCOMPARE(canvas.pixel(left + 199, int(20 * scale)), qRgb(255, 255, 255));
        QCOMPARE(canvas.pixel(left + 200, int(20 * scale)), qRgb(255, 0, 0));
    }
}

void TestViewImageWidget::transparentPartsShowACheckerboard_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("ratio");

    QTest::newRow("shrunk") << 0.5 << 1.0;
    QTest::newRow("enlarged") << 2.0 << 1.0;
    QTest::newRow("shrunk, pixel ratio 2") << 0.5 << 2.0;
    QTest::newRow("enlarged, pixel ratio 2") << 2.0 << 2.0;
}

void TestViewImageWidget::transparentPartsShowACheckerboard()
{
    QFETCH(double, zoom);
    QFETCH(double, ratio);

    // Transparent on the left, blue on the right, over a red background.
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // The temporary painter paints the right half blue and ends with the statement.
    QPainter(&picture).fillRect(100, 0, 100, 100, Qt::blue);
    QGraphicsScene scene;
    auto *item = new GraphicsImageItem(picture);
    scene.addItem(item);
    QImage canvas(QSize(600, 400) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    painter.translate(20, 10);
    // Zooms the item in or out around the translated origin.
    painter.scale(zoom, zoom);
    item->paint(&painter, nullptr, nullptr);
    painter.end();

    // The picture's area in device pixels; at zoom 0.5 and ratio 2 it starts at 40, 20 and is 200
    // x 100.
    const QRect shown(QPoint(20, 10) * ratio, picture.size() * zoom * ratio);
    QSet<QRgb> underTransparent;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        // Stops short of the centre to keep clear of the column where the halves meet.
        for (int x = shown.left(); x < shown.center().x() - 1; ++x)
            underTransparent.insert(canvas.pixel(x, y));
        // The column just inside the right edge is blue and the one just past it red canvas.
        QCOMPARE(canvas.pixel(shown.right() - 1, y), qRgb(0, 0, 255));
        QCOMPARE(canvas.pixel(shown.right() + 1, y), qRgb(255, 0, 0));
    }
    // Under the transparent half only white and grey squares show, never the red canvas.
    QCOMPARE(underTransparent, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0xb3, 0xb3, 0xb3)}));
    // Nothing is drawn below the picture.
    QCOMPARE(canvas.pixel(shown.left(), shown.bottom() + 1), qRgb(255, 0, 0));
}

void TestViewImageWidget::barButtons_data()
{
    // id indexes the bar's buttons 0 to 8; a button has either a text or a tooltip with its
    // shortcut.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("close") << 0 << "Close"
                           << "";
    QTest::newRow("edit") << 1 << "Edit"
                          << "";
    QTest::newRow("information") << 2 << ""
                                 << "Image information ( Ctrl+I )";
    QTest::newRow("print") << 3 << ""
                           << "Print ( Ctrl+P )";
    QTest::newRow("delete") << 4 << ""
                            << "Delete current image ( Delete )";
    // The shortcuts are the left and right arrow characters.
    QTest::newRow("previous") << 5 << "" << QString("Previous image ( %1 )").arg(QChar(0x2190));
    QTest::newRow("next") << 6 << "" << QString("Next image ( %1 )").arg(QChar(0x2192));
    QTest::newRow("rotate left") << 7 << ""
                                 << "Rotate left ( Ctrl+Left )";
    QTest::newRow("rotate right") << 8 << ""
                                  << "Rotate right ( Ctrl+Right )";
}

void TestViewImageWidget::barButtons()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    ViewImageBar bar;
    OrbButton *button = bar.button(id);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), toolTip);
    // Ids outside 0 to 8 give no button.
    QVERIFY(!bar.button(-1));
    QVERIFY(!bar.button(9));
}

void TestViewImageWidget::barFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("size");

    // Only the last suffix is dropped from the title, and size is width x height or empty.
    QTest::newRow("picture") << "my.holiday.png"
                             << "sample.png"
                             << "my.holiday"
                             << "640x427";
    // Stored 48 x 64 or 64 x 48, every one shows upright at 64 x 48.
    for (int orientation : {3, 5, 6, 7, 8}) {
        // Each is copied as phone.jpg, so only its content differs.
        QTest::addRow("Exif orientation %d", orientation)
                << "phone.jpg" << QString("orientation-%1.jpg").arg(orientation) << "phone"
                << "64x48";
    }
    // No size for a file that tells none.
    QTest::newRow("unreadable") << "notes.png"
                                << "not-a-picture.png"
                                << "notes"
                                << "";
    QTest::newRow("empty") << "blank.png"
                           << "empty.png"
                           << "blank"
                           << "";
    QTest::newRow("missing") << "gone.png"
                             << ""
                             << "gone"
                             << "";
    // Refused for its size, yet the size is what it tells.
    QTest::newRow("huge declared size") << "huge.png"
                                        << "huge-declared-size.png"
                                        << "huge"
                                        << "40000x40000";
    // The title is shown as plain text, so the tag appears literally.
    QTest::newRow("markup") << "<b>x.png"
                            << "sample.png"
                            << "<b>x"
                            << "640x427";
}

void TestViewImageWidget::barFile()
{
    QFETCH(QString, name);
    QFETCH(QString, fixture);
    QFETCH(QString, title);
    QFETCH(QString, size);

    ViewImageBar bar;
    // Defaults shown before any file is set.
    QCOMPARE(bar.titleLabel()->text(), QString("Project name 123"));
    QCOMPARE(bar.sizeLabel()->text(), QString("1920x1080"));
    const QString path = m_folder->filePath(name);
    // An empty fixture leaves the path unwritten.
    if (!fixture.isEmpty())
        QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    bar.setFile(path);
    QCOMPARE(bar.titleLabel()->text(), title);
    QCOMPARE(bar.titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(bar.sizeLabel()->text(), size);
}

void TestViewImageWidget::barZoom()
{
    ViewImageBar bar;
    OrbSlider *slider = bar.zoomBox()->slider();
    // The slider spans 10 to 1000 percent and starts at the bottom.
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 1000);
    QCOMPARE(slider->value(), 10);
    QSignalSpy zooms(&bar, &ViewImageBar::zoomChanged);
    // Setting the zoom from outside moves the slider without announcing a change.
    bar.setZoom(300);
    QCOMPARE(slider->value(), 300);
    QCOMPARE(zooms.size(), 0);

    emit bar.zoomBox()->zoomInButton()->clicked();
    // The zoom-in button adds 10: 300 becomes 310.
    QCOMPARE(zooms.takeFirst().first().toInt(), 310);
    bar.setZoom(1000);
    emit bar.zoomBox()->zoomInButton()->clicked();
    // At 1000 the button cannot go past the maximum.
    QCOMPARE(slider->value(), 1000);

    bar.show();
    bar.activateWindow();
    // Key presses reach the bar only once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    zooms.clear();
    QTest::keyClick(&bar, Qt::Key_Minus);
    // Minus takes 10 off, 1000 to 990, and plus puts it back; each key announces the change.
    QCOMPARE(slider->value(), 990);
    QTest::keyClick(&bar, Qt::Key_Plus);
    QCOMPARE(slider->value(), 1000);
    QCOMPARE(zooms.size(), 2);
    QSignalSpy closes(bar.button(ViewImageBar::Close), &OrbButton::clicked);
    // Escape acts as a click on the Close button.
    QTest::keyClick(&bar, Qt::Key_Escape);
    QCOMPARE(closes.size(), 1);
}

LUMOGRAPH_TEST_MAIN(TestViewImageWidget)
#include "tst_viewimagewidget.moc"
