/*
 * Exercises the library's top bars, zoom box and blur overlay, then renders the whole library view
 * into screenshots. LibraryArrangement puts the select and view bars in a stacked widget above a
 * stack where the viewer and a BlurOverlay of the grid lie over the grid. showViewer raises those
 * two layers over the grid. The screenshot test drives an ImageManager over a temporary folder of
 * generated photos and one empty file. It holds the loader's thread pool to catch the grid
 * mid-load, then shows the viewer on a photo, a transparent image and the broken file.
 */
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "app/metatypes.h"
#include "library/bluroverlay.h"
#include "library/imagemanager.h"
#include "library/libraryzoombox.h"
#include "library/listview.h"
#include "library/selectimagebar.h"
#include "library/selectimagewidget.h"
#include "library/viewimagebar.h"
#include "library/viewimagewidget.h"
#include "styles/orbstylemanager.h"
#include "support/poolhold.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblineedit.h"
#include "widgets/orbslider.h"

namespace {

// Paints a synthetic photo: a vertical gradient whose hues turn by 47 degrees per seed, e.g. seed
// 3 gives 141 and 261, with a pale disc a third of the shorter side wide. On 1200 by 800 the disc
// is 266 pixels wide, at x 467 and y 133.
QImage photo(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 110, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 160, 120));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 200, 200));
    const int side = qMin(size.width(), size.height()) / 3;
    painter.drawEllipse(
            QRect(size.width() / 2 - side / 2, size.height() / 3 - side / 2, side, side));
    return image;
}

// The library's arrangement: a bar above the grid, and the viewer over the blurred grid.
class LibraryArrangement : public QWidget
{
public:
    // The overlay blurs the grid, so it is built from the grid pointer. Every widget here ends up
    // owned by this widget through the stacked widget and layouts.
    explicit LibraryArrangement(ImageManager *manager)
        : bars(new QStackedWidget)
        , selectBar(new SelectImageBar)
        , viewBar(new ViewImageBar)
        , grid(new SelectImageWidget(manager))
        , viewer(new ViewImageWidget(manager))
        , overlay(new BlurOverlay(grid))
    {
        bars->addWidget(selectBar);
        bars->addWidget(viewBar);
        // Maximum vertical policy keeps the bar at its own height so the stack gets the rest.
        bars->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto *stack = new QStackedLayout;
        // StackAll keeps every widget in the stack visible at once, which is what lets the overlay
        // and viewer sit over the grid.
        stack->setStackingMode(QStackedLayout::StackAll);
        stack->addWidget(viewer);
        stack->addWidget(overlay);
        stack->addWidget(grid);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bars);
        layout->addLayout(stack);
        // The grid alone shows until showViewer is called.
        viewer->hide();
        overlay->hide();
        // Fills the background so grabbed screenshots have no undefined pixels behind transparent
        // parts.
        setAutoFillBackground(true);
    }

    // Shows the overlay before the viewer opens the file, then swaps the bar and raises the
    // layers.
    void showViewer(const QString &path)
    {
        overlay->show();
        viewer->open(path);
        viewBar->setFile(path);
        bars->setCurrentWidget(viewBar);
        // The grid was added last and lies on top until the overlay and the viewer are raised.
        overlay->raise();
        // Raised after the overlay so the viewer ends up topmost.
        viewer->raise();
    }

    // Public so the tests can reach each part directly.
    QStackedWidget *bars;
    SelectImageBar *selectBar;
    ViewImageBar *viewBar;
    SelectImageWidget *grid;
    ViewImageWidget *viewer;
    BlurOverlay *overlay;
};

} // namespace

class TestLibraryBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void selectBarSignals();
    void selectBarShowsTheFolder_data();
    void selectBarShowsTheFolder();
    void zoomBoxSteps_data();
    void zoomBoxSteps();
    void overlayFoldsInvalidations();
    void overlayDarkensTheSource();
    void screenshots();

private:
    // A member so the registered style lives as long as the test object.
    DarkStyle m_style;
};

void TestLibraryBars::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    // The custom widgets are expected to render with this style, so a failure here stops the whole
    // case.
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestLibraryBars::selectBarSignals()
{
    SelectImageBar bar;
    OrbSlider *slider = bar.zoomBox()->slider();
    // The zoom range 102 to 434 with a start of 200 is what the zoom box rows below assume.
    QCOMPARE(slider->minimum(), 102);
    QCOMPARE(slider->maximum(), 434);
    QCOMPARE(slider->value(), 200);
    QSignalSpy sizes(&bar, &SelectImageBar::sizeChanged);
    bar.setZoom(250);
    // 1000 is out of range; the second signal must carry the clamped 434, so two emissions in all.
    bar.setZoom(1000);
    QCOMPARE(sizes.size(), 2);
    QCOMPARE(sizes.at(0).first().toInt(), 250);
    QCOMPARE(sizes.at(1).first().toInt(), 434);

    QSignalSpy filters(&bar, &SelectImageBar::filterChanged);
    QCOMPARE(bar.searchField()->maxLength(), 255);
    // 300 characters pass through the 255 limit, and the filter signal must carry the cut text.
    bar.searchField()->setText(QString(300, QChar('a')));
    QCOMPARE(filters.last().first().toString().size(), 255);

    QSignalSpy backs(&bar, &SelectImageBar::backButtonClicked);
    // Emitting clicked directly avoids needing a shown window for the button.
    emit bar.backButton()->clicked();
    QCOMPARE(backs.size(), 1);
    QCOMPARE(bar.backButton()->text(), QString("Back"));
    QCOMPARE(bar.searchField()->placeholderText(), QString("Search"));
}

void TestLibraryBars::selectBarShowsTheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("announced");

    QTest::newRow("folder") << "/home/user/Pictures"
                            << "/home/user/Pictures";
    // The announced folder is the tidied path, while the button text and tooltip show the path as
    // given, in native separators.
    QTest::newRow("untidy") << "/home/user//Pictures/"
                            << "/home/user/Pictures";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLibraryBars::selectBarShowsTheFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, announced);

    SelectImageBar bar;
    QSignalSpy folders(&bar, &SelectImageBar::currentDirChanged);
    // An empty path prints a warning; with ignoreMessage, QTest fails the row if that warning does
    // not appear.
    if (path.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^path is Empty!!:"));
    bar.setDir(path);
    QCOMPARE(folders.size(), 1);
    QCOMPARE(folders.first().first().toString(), announced);
    // The button shows the raw path, untidied, converted to native separators.
    QCOMPARE(bar.folderButton()->text(), QDir::toNativeSeparators(path));
    QCOMPARE(shownText(bar.folderButton()->toolTip()), QDir::toNativeSeparators(path));
}

void TestLibraryBars::zoomBoxSteps_data()
{
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<int>("result");

    // A page step per click, the slider's default unless its owner sets another.
    QTest::newRow("in") << 10 << 200 << true << 210;
    QTest::newRow("out") << 10 << 200 << false << 190;
    QTest::newRow("in, the owner's step") << 25 << 200 << true << 225;
    // 430 + 10 would pass the maximum, so the slider is expected to stop at 434.
    QTest::newRow("in near the top") << 10 << 430 << true << 434;
    QTest::newRow("in at the top") << 10 << 434 << true << 434;
    QTest::newRow("out at the bottom") << 10 << 102 << false << 102;
}

void TestLibraryBars::zoomBoxSteps()
{
    QFETCH(int, pageStep);
    QFETCH(int, start);
    QFETCH(bool, zoomIn);
    QFETCH(int, result);

    LibraryZoomBox box;
    // The default page step is checked before the row's own step replaces it.
    QCOMPARE(box.slider()->pageStep(), 10);
    box.slider()->setPageStep(pageStep);
    box.slider()->setRange(102, 434);
    box.slider()->setValue(start);
    // One click moves the slider by exactly one page step, clamped to the range.
    emit(zoomIn ? box.zoomInButton() : box.zoomOutButton())->clicked();
    QCOMPARE(box.slider()->value(), result);
    QCOMPARE(box.zoomInButton()->toolTip(), QString("Zoom in ( Ctrl + Mouse Wheel Up )"));
    QCOMPARE(box.zoomOutButton()->toolTip(), QString("Zoom out ( Ctrl + Mouse Wheel Down )"));
}

void TestLibraryBars::overlayFoldsInvalidations()
{
    QWidget window;
    window.resize(400, 300);
    auto *source = new QWidget(&window);
    source->setGeometry(window.rect());
    auto *overlay = new BlurOverlay(source, &window);
    overlay->setGeometry(window.rect());
    // The overlay must let mouse input and focus reach the grid beneath it.
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(overlay->focusPolicy(), Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing the window causes exactly one initial grab of the source.
    QTRY_COMPARE(overlay->grabCount(), 1);

    // A preview arriving every 5 ms for 600 ms.
    QTimer stream;
    int invalidations = 0;
    // 120 ticks at 5 ms take at least 600 ms; the 10 s timeout leaves room for slow machines.
    connect(&stream, &QTimer::timeout, overlay, [&] {
        overlay->invalidate();
        if (++invalidations == 120)
            stream.stop();
    });
    QElapsedTimer clock;
    clock.start();
    stream.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(!stream.isActive(), 10000);
    const qint64 streamed = clock.elapsed();
    // Grabs after the first are bounded by the elapsed time over foldInterval, plus 2 for the
    // intervals at each end, however many invalidations arrived.
    QVERIFY2(overlay->grabCount() - 1 <= streamed / BlurOverlay::foldInterval + 2,
             qPrintable(QString("%1 grabs in %2 ms").arg(overlay->grabCount()).arg(streamed)));
    // An invalidation folded into the interval is still honoured: exactly one grab follows.
    QTRY_VERIFY(overlay->grabCount() > 1);
    const int grabs = overlay->grabCount();
    overlay->invalidate();
    // After the stream, a single invalidation must cause exactly one more grab, neither dropped
    // nor doubled.
    QTRY_COMPARE(overlay->grabCount(), grabs + 1);
}

void TestLibraryBars::overlayDarkensTheSource()
{
    QWidget window;
    window.resize(200, 100);
    auto *source = new QWidget(&window);
    source->setGeometry(window.rect());
    source->setAutoFillBackground(true);
    QPalette palette = source->palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    source->setPalette(palette);
    // Not shown; grab() still renders it, and that render grabs the source once.
    BlurOverlay overlay(source);
    overlay.resize(200, 100);
    const QImage shot = overlay.grab().toImage();
    const QColor middle = shot.pixelColor(100, 50);
    // Uniform grey stays grey under the blur; the black wash at 0.35 darkens it.
    QVERIFY(qAbs(middle.red() - 130) <= 3);
    QCOMPARE(overlay.grabCount(), 1);
}

void TestLibraryBars::screenshots()
{
    QTemporaryDir folder;
    // Thirteen photos, named IMG_2040 to IMG_2052; indexes 1, 5 and 9 are portrait 600 by 900, the
    // rest 1200 by 800.
    for (int i = 0; i < 13; ++i) {
        const QSize size = i % 4 == 1 ? QSize(600, 900) : QSize(1200, 800);
        QVERIFY(photo(size, i).save(folder.filePath(QString("IMG_%1.jpg").arg(2040 + i)), nullptr,
                                    90));
    }
    // An empty file with an image suffix, so its load fails.
    QFile broken(folder.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.close();

    ImageManager manager;
    LibraryArrangement library(&manager);
    library.resize(1280, 800);
    // Without this connection, setDir on the bar would not reach the grid.
    QObject::connect(library.selectBar, &SelectImageBar::currentDirChanged, library.grid,
                     &SelectImageWidget::setFolder);
    // The loader's threads held busy, so the grid is caught while its previews are on their way:
    // two have arrived, one has failed.
    auto hold = std::make_unique<PoolHold>(manager.findChild<QThreadPool *>());
    library.selectBar->setDir(folder.path());
    library.show();
    QVERIFY(QTest::qWaitForWindowExposed(&library));
    // Previews for indexes 0 and 3 are emitted by hand, scaled to the preview box as the loader
    // would.
    for (const int index : {0, 3}) {
        const QString path = folder.filePath(QString("IMG_%1.jpg").arg(2040 + index));
        emit manager.previewLoaded(
                QImage(path).scaled(ImageManager::previewBox(), Qt::KeepAspectRatio), path,
                FileStamp::of(path));
    }
    // A null image stands for the failed load of the empty file.
    emit manager.previewLoaded(QImage(), broken.fileName(), FileStamp::of(broken.fileName()));
    saveScreenshot(library.grab().toImage(), "library-grid-loading");
    // The spy starts after the manual emissions, so the 14 it waits for are the 13 photos and the
    // broken file from the loader.
    QSignalSpy previews(&manager, &ImageManager::previewLoaded);
    // Releasing the hold lets the loader's threads run the queued previews.
    hold.reset();
    QTRY_COMPARE_WITH_TIMEOUT(previews.size(), 14, 20000);
    // Selects the third item so the screenshot shows a selection.
    library.grid->listView()->setCurrentIndex(library.grid->listView()->model()->index(2, 0));
    saveScreenshot(library.grab().toImage(), "library-grid");

    QSignalSpy images(&manager, &ImageManager::imageLoaded);
    const QString shown = folder.filePath("IMG_2042.jpg");
    library.showViewer(shown);
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 1, 20000);
    // Copies the viewer's zoom into the bar so the screenshot shows matching figures.
    library.viewBar->setZoom(library.viewer->view()->zoomPercent());
    saveScreenshot(library.grab().toImage(), "library-viewer");

    // A copy from the test data gives the viewer an image with transparency.
    QVERIFY(QFile::copy(TestEnvironment::dataPath("alpha.png"), folder.filePath("alpha.png")));
    library.showViewer(folder.filePath("alpha.png"));
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 2, 20000);
    saveScreenshot(library.grab().toImage(), "library-viewer-transparent");

    library.showViewer(folder.filePath("broken.png"));
    QTRY_VERIFY_WITH_TIMEOUT(library.viewer->isErrorShown(), 20000);
    saveScreenshot(library.grab().toImage(), "library-viewer-error");

    // Returns to the grid state: viewer closed, overlay hidden, select bar shown, and a filter
    // that matches no file so the grid is empty.
    library.viewer->close();
    library.overlay->hide();
    library.bars->setCurrentWidget(library.selectBar);
    library.grid->setFilter("holidays2023");
    // The layouts settle on the next event-loop pass; a grab does not wait for them.
    QCoreApplication::processEvents();
    saveScreenshot(library.grab().toImage(), "library-empty");
}

LUMOGRAPH_TEST_MAIN(TestLibraryBars)
#include "tst_librarybars.moc"
