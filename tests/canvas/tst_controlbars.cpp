/*
 * Tests the floating toolbars of the crop and area-selection controls: where they sit in the
 * viewport relative to a scene rectangle, and how they follow zoom. It also covers the crop bar's
 * zoom slider reset on show, the area bar's shortcuts and buttons, and the item control's crop
 * button. Bars and controls are looked up by id in each fixture's scene. Some tests save
 * screenshots of the view for a person to inspect.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include "app/application.h"
#include "canvas/areaselectioncontrolwidget.h"
#include "canvas/controlareaselection.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/controlresize.h"
#include "canvas/cropcontrolwidget.h"
#include "canvas/renderengine.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "support/controlfixture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "widgets/orbbutton.h"
#include "widgets/orbslider.h"

namespace {

template <class Control>
Control *controlOf(const ControlFixture &fixture, int id)
{
    // Returns null when the object under the id is not of the requested type.
    return qobject_cast<Control *>(fixture.scene()->control(id));
}

// The bars of the fixture's scene, sized as the test needs.
AbstractControlWidget *barOf(const ControlFixture &fixture, bool crop)
{
    // The flag chooses between the crop bar and the area-selection bar, so one test body can cover
    // both.
    if (crop)
        return controlOf<ControlCrop>(fixture, RenderEngine::ControlCropId)->toolbar();
    return controlOf<ControlAreaSelection>(fixture, RenderEngine::ControlAreaSelectionId)
            ->toolbar();
}

} // namespace

class TestControlBars : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void followsZoomAndScroll();
    void cropBarShowResetsZoomSilently();
    void areaShortcutsAndButtons();
    void cropButtonOnPictures();
    void cropBarCancelChangesNothing();
};

void TestControlBars::placement_data()
{
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QPointF>("scenePoint");
    QTest::addColumn<QPoint>("expected");

    // A null scene point means the expected viewport position is given directly.
    QTest::newRow("crop above") << true << QRectF(100, 300, 400, 200) << QSize(1000, 800)
                                << QPointF(200, 241) << QPoint();
    QTest::newRow("area above") << false << QRectF(100, 300, 400, 200) << QSize(1000, 800)
                                << QPointF(200, 248) << QPoint();
    // A rect far off the scene pins the bar 8 pixels inside the view's top-left corner.
    QTest::newRow("crop near corner") << true << QRectF(-2000, -2000, 10, 10) << QSize(1000, 800)
                                      << QPointF() << QPoint(8, 8);
    QTest::newRow("area near corner") << false << QRectF(-2000, -2000, 10, 10) << QSize(1000, 800)
                                      << QPointF() << QPoint(8, 8);
    // In a 120-wide view the 200-wide bar keeps its right edge 8 pixels inside: x = -88, so x +
    // 200 = 112.
    QTest::newRow("crop small view") << true << QRectF(100, 300, 400, 200) << QSize(120, 60)
                                     << QPointF() << QPoint(120 - 200 - 8, 8);
    QTest::newRow("area small view") << false << QRectF(100, 300, 400, 200) << QSize(120, 60)
                                     << QPointF() << QPoint(120 - 200 - 8, 8);
}

void TestControlBars::placement()
{
    QFETCH(bool, crop);
    QFETCH(QRectF, rect);
    QFETCH(QSize, viewSize);
    QFETCH(QPointF, scenePoint);
    QFETCH(QPoint, expected);
    ControlFixture fixture(QSize(800, 600), viewSize);
    AbstractControlWidget *bar = barOf(fixture, crop);
    QVERIFY(bar);
    // The size is set before the rect because placement depends on the bar's size.
    bar->resize(200, 40);
    bar->setRect(rect);
    // Scene-point rows are mapped through the view, so the expectation tracks the view's current
    // transform.
    if (!scenePoint.isNull())
        expected = fixture.view()->mapFromScene(scenePoint);
    QCOMPARE(bar->pos(), expected);
}

void TestControlBars::followsZoomAndScroll()
{
    ControlFixture fixture;
    for (bool crop : {true, false}) {
        AbstractControlWidget *bar = barOf(fixture, crop);
        bar->resize(200, 40);
        // Off the scene's centre: the zoom keeps the centre in place now that no scroll bar
        // takes room from the view.
        bar->setRect(QRectF(100, 200, 200, 100));
        const QPoint before = bar->pos();
        fixture.setZoom(1.5);
        QVERIFY(bar->pos() != before);
        const int rectTop = fixture.view()->mapFromScene(QPointF(200, 200)).y();
        // After zooming, the whole bar must still lie above the rect's top in viewport pixels.
        QVERIFY2(bar->pos().y() + bar->height() < rectTop, crop ? "crop" : "area");
        // Resets the zoom so the next pass of the loop starts at 1.
        fixture.setZoom(1);
    }
}

void TestControlBars::cropBarShowResetsZoomSilently()
{
    ControlFixture fixture;
    auto *bar = qobject_cast<CropControlWidget *>(barOf(fixture, true));
    QSignalSpy zoom(bar, &CropControlWidget::zoom);
    bar->zoomSlider()->setValue(40);
    // Moving the slider by hand emits zoom once.
    QCOMPARE(zoom.count(), 1);
    bar->hide();
    bar->show();
    QCOMPARE(bar->zoomSlider()->value(), 0);
    // Showing the bar again resets the slider to 0 without another zoom signal.
    QCOMPARE(zoom.count(), 1);
}

void TestControlBars::areaShortcutsAndButtons()
{
    ControlFixture fixture;
    auto *bar = qobject_cast<AreaSelectionControlWidget *>(barOf(fixture, false));
    bar->show();
    QWidget *window = fixture.view()->window();
    // The X input focus follows on the server's own time; the shortcuts only need Qt to count
    // the window as active.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTRY_VERIFY(window->isActiveWindow());
    QSignalSpy removed(bar, &AreaSelectionControlWidget::removed);
    QSignalSpy cuted(bar, &AreaSelectionControlWidget::cuted);
    QSignalSpy copied(bar, &AreaSelectionControlWidget::copied);
    // Remove without a selection hides the bar, and a hidden bar's shortcuts are inert.
    QTest::keyClick(window, Qt::Key_Delete);
    // Delete with no selection still emits removed and then hides the bar. The Ctrl+X that follows
    // must emit nothing while the bar is hidden.
    QCOMPARE(removed.count(), 1);
    QTRY_VERIFY(!bar->isVisible());
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cuted.count(), 0);
    bar->show();
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cuted.count(), 1);
    // The bar is shown again before each shortcut so that the next one is live.
    bar->show();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copied.count(), 1);
    // Clicking the copy button must emit copied a second time; QTRY_COMPARE waits for the click to
    // be delivered.
    QVERIFY(clickLikeUser(bar->copyButton()));
    QTRY_COMPARE(copied.count(), 2);
}

void TestControlBars::cropButtonOnPictures()
{
    ControlFixture fixture;
    auto *control = controlOf<ControlItem>(fixture, RenderEngine::ControlItemId);
    OrbButton *button = control->cropButton();
    QVERIFY(button);
    fixture.addRectangle(QRectF(200, 200, 100, 80));
    // A plain rectangle gets no crop button, while a picture does, and the button sits where
    // cropButtonPosition puts a button of that size.
    QVERIFY(!button->isVisible());
    fixture.addPicture(QSize(400, 300), QRectF(200, 200, 400, 300));
    QVERIFY(button->isVisible());
    QCOMPARE(button->pos(), control->cropButtonPosition(button->size()));
    QCOMPARE(button->toolTip(), QStringLiteral("Crop"));
    saveScreenshot(fixture.view()->grab().toImage(), QStringLiteral("crop-button"));

    auto *crop = controlOf<ControlCrop>(fixture, RenderEngine::ControlCropId);
    QVERIFY(clickLikeUser(button));
    QTRY_VERIFY(crop->isVisible());
    QVERIFY(crop->toolbar()->isVisible());
    const QRectF frame = crop->resizeControl()->sceneBoundingRect();
    // The crop bar must end above the top-left corner of the crop frame in viewport pixels.
    QVERIFY(crop->toolbar()->pos().y() + crop->toolbar()->height() <
            fixture.view()->mapFromScene(frame.topLeft()).y());
    saveScreenshot(fixture.view()->grab().toImage(), QStringLiteral("crop-bar"));
}

void TestControlBars::cropBarCancelChangesNothing()
{
    ControlFixture fixture;
    GraphicsItem *picture = fixture.addPicture(QSize(400, 300), QRectF(200, 200, 400, 300));
    auto *control = controlOf<ControlItem>(fixture, RenderEngine::ControlItemId);
    auto *crop = controlOf<ControlCrop>(fixture, RenderEngine::ControlCropId);
    // Emitting the signal directly starts cropping without a click.
    emit control->crop();
    QVERIFY(crop->toolbar()->isVisible());
    const int steps = fixture.stack()->count();
    const QRectF rect = picture->rect();
    QVERIFY(clickLikeUser(crop->toolbar()->cancelButton()));
    QTRY_VERIFY(!crop->isVisible());
    QVERIFY(!crop->toolbar()->isVisible());
    // Cancel hides the control and bar, pushes no undo step and leaves the picture's rect as it
    // was.
    QCOMPARE(fixture.stack()->count(), steps);
    QCOMPARE(picture->rect(), rect);

    // The area bar over a selection on the picture, for a person to look at.
    auto *area = controlOf<ControlAreaSelection>(fixture, RenderEngine::ControlAreaSelectionId);
    area->beginSelection(QPointF(300, 250));
    // Zero stands for no keyboard modifiers.
    area->extendSelection(QPointF(500, 420), 0);
    area->finishSelection();
    QVERIFY(area->toolbar()->isVisible());
    saveScreenshot(fixture.view()->grab().toImage(), QStringLiteral("area-bar"));
}

LUMOGRAPH_TEST_MAIN_APP(TestControlBars, Application)

#include "tst_controlbars.moc"
