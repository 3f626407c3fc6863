/*
 * Tests GraphicsViewZoom on a WorkplaceView: Control-wheel zoom, relative steps with zoomBy,
 * absolute setScale, fit-in-view, centring of a small scene and the hand drag mode. ZoomedCanvas
 * builds a 400 x 300 view over a larger scene with its scroll bars hidden and the scale limited to
 * 0.05 through 10. It sends wheel and mouse-move events straight to the viewport. Each test reads
 * the scale from the view transform's m11 and counts zoomChanged emissions with a QSignalSpy.
 */
#include "support/testenvironment.h"

#include <QGraphicsScene>
#include <QScrollBar>
#include <QWheelEvent>

#include <climits>

#include "canvas/graphicsviewzoom.h"
#include "canvas/workplaceview.h"

namespace {

// A view over a scene much larger than itself, zoomed with the editor's limits.
class ZoomedCanvas
{
public:
    // Members are initialised in declaration order, so the view already exists when the
    // GraphicsViewZoom is built on it.
    explicit ZoomedCanvas(const QRectF &sceneRect = QRectF(0, 0, 4000, 3000))
        : scene(sceneRect)
        , zoom(new GraphicsViewZoom(&view))
    {
        view.setScene(&scene);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(400, 300);
        view.show();
        zoom->setMinScale(0.05);
        zoom->setMaxScale(10);
    }

    double scale() const { return view.transform().m11(); }

    // The scene point shown at a viewport position.
    QPointF sceneAt(const QPoint &pos) const { return view.mapToScene(pos); }

    // A wheel turn over the viewport, with the keyboard modifiers held as the application
    // sees them.
    void turnWheel(const QPoint &pos, int delta, Qt::KeyboardModifiers modifiers)
    {
        // The key press makes QGuiApplication::keyboardModifiers report the modifiers. A failing
        // QCOMPARE in this helper returns from the helper only.
        QTest::keyPress(&view, Qt::Key_Control, modifiers);
        QCOMPARE(QGuiApplication::keyboardModifiers(), modifiers);
        // The wheel carries only a vertical angle delta and no pixel delta.
        QWheelEvent wheel(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
    }

    void moveTo(const QPoint &pos)
    {
        // A move with no buttons held is a hover, which records the pointer position used as a
        // zoom anchor.
        QMouseEvent move(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

    QGraphicsScene scene;
    WorkplaceView view;
    GraphicsViewZoom *zoom;
};

} // namespace

class TestGraphicsViewZoom : public QObject
{
    Q_OBJECT

private slots:
    void wheelZoomsWithControlOnly_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("expected");
        const int ctrl = Qt::ControlModifier;
        // One 120 notch multiplies the scale by about 1.19697, and one notch back by about
        // 0.83544, its reciprocal.
        QTest::newRow("one notch forward") << 1.0 << 120 << ctrl << 1.19697;
        QTest::newRow("one notch back") << 1.0 << -120 << ctrl << 0.83544;
        QTest::newRow("forward into the maximum") << 9.0 << 120 << ctrl << 10.0;
        QTest::newRow("forward at the maximum") << 10.0 << 120 << ctrl << 10.0;
        QTest::newRow("back into the minimum") << 0.055 << -240 << ctrl << 0.05;
        // Extreme deltas must clamp to the limits rather than overflow.
        QTest::newRow("huge forward") << 1.0 << INT_MAX << ctrl << 10.0;
        QTest::newRow("huge back") << 1.0 << INT_MIN << ctrl << 0.05;
        // A zero delta with Control held leaves the scale at 2.0 but still emits zoomChanged once.
        QTest::newRow("sideways only") << 2.0 << 0 << ctrl << 2.0;
        // Without Control alone, the wheel scrolls instead of zooming, so the vertical scroll bar
        // value must change.
        QTest::newRow("plain wheel") << 1.0 << -120 << int(Qt::NoModifier) << 1.0;
        QTest::newRow("ctrl and shift")
                << 1.0 << -120 << int(Qt::ControlModifier | Qt::ShiftModifier) << 1.0;
    }

    void wheelZoomsWithControlOnly()
    {
        QFETCH(double, start);
        QFETCH(int, delta);
        QFETCH(int, modifiers);
        QFETCH(double, expected);
        ZoomedCanvas canvas;
        canvas.zoom->setScale(start);
        canvas.view.centerOn(2000, 1500);
        QSignalSpy reported(&canvas.view, &WorkplaceView::zoomChanged);
        const bool zooms = modifiers == Qt::ControlModifier;
        const int scrolled = canvas.view.verticalScrollBar()->value();

        canvas.turnWheel(QPoint(200, 150), delta, Qt::KeyboardModifiers(modifiers));

        QVERIFY(qAbs(canvas.scale() - expected) < 1e-4);
        QCOMPARE(reported.count(), zooms ? 1 : 0);
        if (zooms)
            QVERIFY(qAbs(reported.first().first().toDouble() - expected) < 1e-4);
        else
            QVERIFY(canvas.view.verticalScrollBar()->value() != scrolled);
    }

    void wheelKeepsThePointUnderThePointer()
    {
        ZoomedCanvas canvas;
        canvas.zoom->setScale(1.0);
        canvas.view.centerOn(2000, 1500);
        const QPoint pointer(300, 80);
        const QPointF under = canvas.sceneAt(pointer);

        // 360 is three notches, about 1.19697 cubed, or 1.715.
        canvas.turnWheel(pointer, 360, Qt::ControlModifier);

        QVERIFY(canvas.scale() > 1.5);
        const QPointF after = canvas.sceneAt(pointer);
        // One viewport pixel of rounding at the new scale.
        QVERIFY2(QLineF(after, under).length() <= 1.0 / canvas.scale() + 1e-9,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                    .arg(under.x())
                                    .arg(under.y())
                                    .arg(after.x())
                                    .arg(after.y())));
    }

    void stepZoom_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("expected");
        // Steps are relative, giving scale times (1 + step). So 0.5 becomes 0.55 or 0.45, 8.0
        // becomes 16 and is clamped to 10, and a step of -1 gives 0, which is clamped to 0.05.
        QTest::newRow("a tenth more") << 0.5 << 0.1 << 0.55;
        QTest::newRow("a tenth less") << 0.5 << -0.1 << 0.45;
        QTest::newRow("past the maximum") << 8.0 << 1.0 << 10.0;
        QTest::newRow("to nothing") << 1.0 << -1.0 << 0.05;
        QTest::newRow("below nothing") << 1.0 << -1e9 << 0.05;
        QTest::newRow("far beyond") << 1.0 << 1e300 << 10.0;
    }

    void stepZoom()
    {
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(double, expected);
        ZoomedCanvas canvas;
        canvas.zoom->setScale(start);
        QSignalSpy reported(&canvas.view, &WorkplaceView::zoomChanged);

        canvas.zoom->zoomBy(step, true);

        QVERIFY(qFuzzyCompare(canvas.scale(), expected));
        QCOMPARE(reported.count(), 1);
        QVERIFY(qFuzzyCompare(reported.first().first().toDouble(), expected));
    }

    void stepZoomKeepsTheLastPointerAnchor()
    {
        ZoomedCanvas canvas;
        canvas.zoom->setScale(1.0);
        canvas.view.centerOn(2000, 1500);
        const QPoint pointer(100, 250);
        canvas.moveTo(pointer);
        const QPointF under = canvas.sceneAt(pointer);
        // Moves of 5 pixels or less keep the anchor where it was.
        canvas.moveTo(pointer + QPoint(5, -5));

        // Doubling from 1.0 to 2.0 keeps the recorded anchor under the pointer, within 0.5 scene
        // units, which is one pixel at scale 2.
        canvas.zoom->zoomBy(1.0, false);

        QVERIFY(qFuzzyCompare(canvas.scale(), 2.0));
        QVERIFY(QLineF(canvas.sceneAt(pointer), under).length() <= 0.5 + 1e-9);
    }

    void absoluteScaleIsClamped_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 2.5 << 2.5;
        QTest::newRow("far above") << 1e12 << 10.0;
        QTest::newRow("infinite") << qInf() << 10.0;
        QTest::newRow("zero") << 0.0 << 0.05;
        QTest::newRow("negative") << -3.0 << 0.05;
        // NaN is rejected and the scale stays at its initial 1.0, so the transform remains
        // invertible.
        QTest::newRow("not a number") << qQNaN() << 1.0;
    }

    void absoluteScaleIsClamped()
    {
        QFETCH(double, requested);
        QFETCH(double, expected);
        ZoomedCanvas canvas;

        canvas.zoom->setScale(requested);

        QVERIFY(qFuzzyCompare(canvas.scale(), expected));
        QVERIFY(canvas.view.transform().isInvertible());
    }

    void fitIgnoresTheLimitsUntilTheNextStep()
    {
        ZoomedCanvas canvas(QRectF(0, 0, 40000, 30000));
        QSignalSpy reported(&canvas.view, &WorkplaceView::zoomChanged);

        // Fitting a 40000 x 30000 scene into 400 x 300 needs a scale below the 0.05 minimum, and
        // fitInView is allowed to go there.
        canvas.zoom->fitInView();
        const double fitted = canvas.scale();
        QVERIFY(fitted < 0.05);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().first().toDouble(), fitted);

        // The next step, fitted times 1.1, is still below the minimum and is clamped up to 0.05.
        canvas.zoom->zoomBy(0.1, true);
        QVERIFY(qFuzzyCompare(canvas.scale(), 0.05));
    }

    void smallPictureIsCentred()
    {
        ZoomedCanvas canvas(QRectF(0, 0, 1000, 800));
        canvas.zoom->setScale(1.0);
        canvas.view.centerOn(900, 700);

        // At 0.2 the 1000 x 800 scene is 200 x 160, smaller than the viewport, so the view centres
        // it at (500, 400) within one viewport pixel, which is 5 scene units.
        canvas.zoom->setScale(0.2);

        const QPointF centre = canvas.sceneAt(QPoint(200, 150));
        QVERIFY(QLineF(centre, QPointF(500, 400)).length() <= 1.0 / 0.2 + 1e-9);
    }

    void handModeSwitchesTheViewDragMode()
    {
        ZoomedCanvas canvas;
        // Hand mode scrolls by dragging and turns item interaction off, and leaving it restores
        // both.
        canvas.zoom->setDragMode(true);
        QCOMPARE(canvas.view.dragMode(), QGraphicsView::ScrollHandDrag);
        QVERIFY(!canvas.view.isInteractive());
        canvas.zoom->setDragMode(false);
        QCOMPARE(canvas.view.dragMode(), QGraphicsView::NoDrag);
        QVERIFY(canvas.view.isInteractive());
    }
};

LUMOGRAPH_TEST_MAIN(TestGraphicsViewZoom)
#include "tst_graphicsviewzoom.moc"
