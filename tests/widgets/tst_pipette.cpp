#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

#include <QPainter>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "widgets/pipettedialog.h"
#include "widgets/pipettepreview.h"

namespace {

// The one canvas view showing a picture whose left half is orange and right half transparent,
// with a blue 2 by 2 spot at (10, 10).
class PipetteFixture
{
public:
    explicit PipetteFixture(const QSize &pictureSize = QSize(300, 200))
        : view(WorkplaceView::instance())
        , document(std::make_unique<Document>())
    {
        document->createRenderEngine(view);
        QImage picture(pictureSize, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(0, 0, pictureSize.width() / 2, pictureSize.height(), QColor(255, 170, 0));
        painter.fillRect(10, 10, 2, 2, QColor(20, 60, 220));
        painter.end();
        document->createProject(QStringLiteral("/tmp/pipette.png"), picture, false);
        view->resize(640, 420);
        view->show();
    }

    ~PipetteFixture()
    {
        view->setRenderEngine(nullptr);
        document.reset();
        view->hide();
    }

    QPoint globalOf(const QPointF &scenePoint) const
    {
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }

    WorkplaceView *view;
    std::unique_ptr<Document> document;
};

} // namespace

class TestPipette : public QObject
{
    Q_OBJECT

private slots:
    void init() { QCursor::setPos(0, 0); }

    void startTwiceAndEscapeRestore()
    {
        PipetteFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
        PipetteDialog pipette;
        QSignalSpy spy(&pipette, &PipetteDialog::colorSelected);
        pipette.start();
        pipette.start();
        QVERIFY(pipette.isActive());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->hotSpot(), QPoint(4, 19));
        QVERIFY(!fixture.view->isInteractive());
        QTest::keyClick(fixture.view, Qt::Key_Escape);
        QVERIFY(!pipette.isActive());
        // One override for the two starts: none is left behind.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(fixture.view->isInteractive());
        QCOMPARE(spy.count(), 0);
    }

    void pickOverThePicture_data()
    {
        QTest::addColumn<QPointF>("scenePoint");
        QTest::addColumn<QColor>("color");
        QTest::newRow("orange") << QPointF(60.5, 120.5) << QColor(255, 170, 0);
        QTest::newRow("small spot") << QPointF(10.5, 10.5) << QColor(20, 60, 220);
        QTest::newRow("transparent gives black") << QPointF(250.5, 100.5) << QColor(Qt::black);
    }

    void pickOverThePicture()
    {
        QFETCH(QPointF, scenePoint);
        QFETCH(QColor, color);
        PipetteFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
        PipetteDialog pipette;
        QSignalSpy spy(&pipette, &PipetteDialog::colorSelected);
        pipette.start();
        const QPoint global = fixture.globalOf(scenePoint);
        QCursor::setPos(global);
        QTRY_VERIFY(pipette.preview()->isVisible());
        QTRY_COMPARE(pipette.preview()->color(), color);
        // Shown at the pointer, the magnifier leaves the pointer to the picture: taking it, it
        // would hide itself on the picture's leave, and a click then would pick nothing.
        QCOMPARE(QApplication::widgetAt(global), fixture.view->viewport());
        // The magnifier never shows the checkerboard under a transparent spot.
        QCOMPARE(pipette.preview()->sample().toImage().pixelColor(5, 5).alpha(),
                 color == Qt::black ? 0 : 255);
        // The person's own button, through the X server.
        RealInput::click(global);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), color);
        QVERIFY(!pipette.isActive());
        QVERIFY(!QApplication::overrideCursor());
    }

    void pressOutsideThePictureEndsWithoutResult()
    {
        PipetteFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
        PipetteDialog pipette;
        QSignalSpy spy(&pipette, &PipetteDialog::colorSelected);
        pipette.start();
        const QPoint outside = fixture.view->viewport()->mapToGlobal(QPoint(630, 410));
        QCursor::setPos(outside);
        QTRY_VERIFY(!pipette.preview()->isVisible());
        RealInput::click(outside);
        QTRY_VERIFY(!pipette.isActive());
        QCOMPARE(spy.count(), 0);
        QVERIFY(fixture.view->isInteractive());
    }

    void magnifierKeepsItsSide()
    {
        PipetteFixture fixture(QSize(1200, 800));
        fixture.view->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
        fixture.view->centerOn(QPointF(600, 400));
        PipetteDialog pipette;
        pipette.start();
        PipettePreview *preview = pipette.preview();
        auto viewPoint = [&](int x, int y) {
            return fixture.view->mapToGlobal(QPoint(x, y));
        };
        QCursor::setPos(viewPoint(400, 300));
        QTRY_COMPARE(preview->pos(), QPoint(400, 300) - QPoint(0, 176));
        // Near the right edge it jumps to the left of the cursor...
        QCursor::setPos(viewPoint(850, 300));
        QTRY_COMPARE(preview->pos(), QPoint(850 - 176, 300 - 176));
        // ...and stays there until the cursor is closer than its width to the left edge.
        QCursor::setPos(viewPoint(300, 300));
        QTRY_COMPARE(preview->pos(), QPoint(300 - 176, 300 - 176));
        QCursor::setPos(viewPoint(100, 100));
        QTRY_COMPARE(preview->pos(), QPoint(100, 100));
        pipette.stop();
    }

    void tinySceneAndNoDocument()
    {
        {
            PipetteFixture fixture(QSize(4, 4));
            QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
            PipetteDialog pipette;
            pipette.start();
            QCursor::setPos(fixture.globalOf(QPointF(0.5, 0.5)));
            QTRY_COMPARE(pipette.preview()->color(), QColor(255, 170, 0));
            pipette.stop();
        }
        // Without a document scene the magnifier does nothing.
        WorkplaceView *view = WorkplaceView::instance();
        QVERIFY(!view->renderEngine());
        view->show();
        PipetteDialog pipette;
        pipette.start();
        QCursor::setPos(view->mapToGlobal(QPoint(50, 50)));
        pipette.preview()->updateFromCursor();
        QVERIFY(!pipette.preview()->color().isValid());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!pipette.isActive());
        view->hide();
    }

    void destroyedWhilePicking()
    {
        PipetteFixture fixture;
        auto *owner = new QObject;
        auto *pipette = new PipetteDialog(owner);
        pipette->start();
        QVERIFY(QApplication::overrideCursor());
        delete owner;
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(fixture.view->isInteractive());
        // The magnifier has no meta-object of its own: find it by its size.
        for (const QWidget *child : fixture.view->findChildren<QWidget *>())
            QVERIFY(child->size() != QSize(176, 176));
        // Events reach no dead filter.
        QTest::keyClick(fixture.view, Qt::Key_Escape);
    }

    void paints()
    {
        PipetteFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view));
        PipetteDialog pipette;
        pipette.start();
        QCursor::setPos(fixture.globalOf(QPointF(11.0, 11.0)));
        QTRY_COMPARE(pipette.preview()->color(), QColor(20, 60, 220));
        const QImage shot = pipette.preview()->grab().toImage();
        saveScreenshot(shot, QStringLiteral("pipettepreview"));
        saveScreenshot(fixture.view->window()->grab().toImage(), QStringLiteral("pipetteview"));
        const double dpr = shot.devicePixelRatio();
        // Inside the centre cell, the picked colour 16 times enlarged.
        QCOMPARE(shot.pixelColor(int(88 * dpr), int(86 * dpr)), QColor(20, 60, 220));
        // The label's dark plate.
        const QColor plate = shot.pixelColor(int(45 * dpr), int(143 * dpr));
        QVERIFY2(plate.red() < 60 && plate.alpha() == 255, qPrintable(plate.name()));
        // Outside the disc nothing is drawn.
        QCOMPARE(shot.pixelColor(1, 1).alpha(), 0);
        pipette.stop();
    }
};

LUMOGRAPH_TEST_MAIN(TestPipette)
#include "tst_pipette.moc"
