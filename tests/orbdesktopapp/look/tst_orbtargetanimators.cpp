/*
 * Tests the animators that move a widget toward a target rectangle or opacity. Each test builds a
 * Scene, attaches an animator to its child and calls animateTo with a target, an animate flag, a
 * duration in milliseconds and a last flag. When that last flag is true the call returns only
 * after the move, as the later checks made right after the call show. Each test then reads the
 * widget's state, isRunning and the finished signal. Rows in each _data slot name the start cases,
 * and the slot of the same name fetches their columns.
 */
#include "animators/orbgeometryanimator.h"
#include "animators/orbopacityanimator.h"

#include <QElapsedTimer>
#include <QGraphicsBlurEffect>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "painting/orbgraphicsopacityeffect.h"
#include "support/testenvironment.h"

namespace {

// A shown top-level window with one child, both deleted by the test fixture unless a test deletes
// them first.
struct Scene
{
    // The child starts at (10,10) with size 50x40, so every move below starts from a known
    // rectangle.
    Scene()
        : window(new QWidget)
        , child(new QWidget(window))
    {
        window->resize(400, 300);
        child->setGeometry(10, 10, 50, 40);
        window->show();
    }
    // Deleting the window also deletes the child as its Qt child. If a test already deleted the
    // window, the QPointer is null and the delete does nothing.
    ~Scene() { delete window; }

    // QPointer turns null when its widget is deleted, which widgetDeletedWhileWaiting checks
    // through child.
    QPointer<QWidget> window;
    QPointer<QWidget> child;
};

// qobject_cast yields null when the effect is missing or of another class, such as a blur.
OrbGraphicsOpacityEffect *opacityEffect(QWidget *widget)
{
    return qobject_cast<OrbGraphicsOpacityEffect *>(widget->graphicsEffect());
}

} // namespace

class TestOrbTargetAnimators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void movesWithoutTimeApplyAtOnce_data();
    void movesWithoutTimeApplyAtOnce();
    void retargetingTakesOverTheRemainingTime();
    void waitingReturnsWhenTheMoveHasEnded();
    void widgetDeletedWhileWaiting_data();
    void widgetDeletedWhileWaiting();
    void fixedSizesFollowTheGeometry();
    void opacityStartValues_data();
    void opacityStartValues();
    void windowFadedOutIsHidden();
};

// Waits once for a window to be exposed before any animation test runs; the scene is deleted on
// return.
void TestOrbTargetAnimators::initTestCase()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
}

void TestOrbTargetAnimators::movesWithoutTimeApplyAtOnce_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("duration");

    // Each row gives one reason to skip the animation: no animation asked, a hidden widget, or no
    // positive time.
    QTest::newRow("not animated") << false << true << 200;
    QTest::newRow("hidden widget") << true << false << 200;
    QTest::newRow("duration 0") << true << true << 0;
    QTest::newRow("negative duration") << true << true << -50;
}

void TestOrbTargetAnimators::movesWithoutTimeApplyAtOnce()
{
    QFETCH(bool, animated);
    QFETCH(bool, visible);
    QFETCH(int, duration);

    Scene scene;
    scene.child->setVisible(visible);
    auto *animator = new OrbGeometryAnimator(scene.child);
    QSignalSpy finished(animator, &OrbAbstractAnimator::finished);
    const QRect target(100, 50, 80, 60);
    animator->animateTo(target, animated, duration, false);
    QCOMPARE(scene.child->geometry(), target);
    QVERIFY(!animator->isRunning());
    // A move applied at once is expected not to emit finished.
    QCOMPARE(finished.count(), 0);
}

void TestOrbTargetAnimators::retargetingTakesOverTheRemainingTime()
{
    Scene scene;
    auto *animator = new OrbGeometryAnimator(scene.child);
    QSignalSpy finished(animator, &OrbAbstractAnimator::finished);
    // Long enough to be still under way when the test sees it past half-way on a busy machine.
    animator->animateTo(QRect(210, 10, 50, 40), true, 2000, false);
    QVERIFY(animator->isRunning());
    // Half-way in time is half-way in place for an in-out curve.
    QTRY_VERIFY(scene.child->x() >= 110);
    QVERIFY(animator->isRunning());

    // Taken just before retargeting, to show that the retargeting call itself does not step the
    // widget.
    const QRect reached = scene.child->geometry();
    QElapsedTimer clock;
    clock.start();
    animator->animateTo(QRect(10, 200, 50, 40), true, 60000, false);
    QVERIFY(animator->isRunning());
    // The new move starts where the old one stood, not at either end.
    QCOMPARE(scene.child->geometry(), reached);
    // Waits up to 20 s for the single finished signal; the elapsed time is checked on its own
    // afterwards.
    QVERIFY(finished.wait(20000));
    // The remaining second at most, not the minute given.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(scene.child->geometry(), QRect(10, 200, 50, 40));
    QCOMPARE(finished.count(), 1);

    // The next fresh move takes the stored duration again.
    clock.restart();
    // The last argument true blocks until the 300 ms move ends, so the clock measures the whole
    // move.
    animator->animateTo(QRect(10, 10, 50, 40), true, 300, true);
    // 250 rather than 300 leaves room for timer granularity, while still telling a full 300 ms
    // move from one that ends at once.
    QVERIFY(clock.elapsed() >= 250);
}

void TestOrbTargetAnimators::waitingReturnsWhenTheMoveHasEnded()
{
    Scene scene;
    auto *geometry = new OrbGeometryAnimator(scene.child);
    // Blocking call: by the time it returns the move has ended, so isRunning is already false.
    geometry->animateTo(QRect(200, 100, 70, 30), true, 150, true);
    QVERIFY(!geometry->isRunning());
    QCOMPARE(scene.child->geometry(), QRect(200, 100, 70, 30));

    auto *opacity = new OrbOpacityAnimator(scene.child);
    // Fading to 0.25 leaves an OrbGraphicsOpacityEffect on the child, which stays visible because
    // the target is above 0.
    opacity->animateTo(0.25, true, 150, true);
    QVERIFY(!opacity->isRunning());
    QVERIFY(opacityEffect(scene.child));
    QCOMPARE(opacityEffect(scene.child)->opacity(), 0.25);
    QVERIFY(scene.child->isVisible());
}

void TestOrbTargetAnimators::widgetDeletedWhileWaiting_data()
{
    QTest::addColumn<bool>("geometry");
    QTest::addColumn<bool>("deleteWindow");

    QTest::newRow("geometry, widget deleted") << true << false;
    QTest::newRow("geometry, window deleted") << true << true;
    QTest::newRow("opacity, widget deleted") << false << false;
}

// Both animateTo calls block for up to 5000 ms. The 30 ms timer fires inside that wait and deletes
// the child or its window, and the call is expected to return then.
void TestOrbTargetAnimators::widgetDeletedWhileWaiting()
{
    QFETCH(bool, geometry);
    QFETCH(bool, deleteWindow);

    Scene scene;
    // Held through a QPointer so the test can check that the animator is deleted along with the
    // widget.
    QPointer<OrbAbstractAnimator> animator;
    QTimer::singleShot(30,
                       [&] { delete (deleteWindow ? scene.window.data() : scene.child.data()); });
    if (geometry) {
        auto *geometryAnimator = new OrbGeometryAnimator(scene.child);
        animator = geometryAnimator;
        geometryAnimator->animateTo(QRect(300, 200, 50, 40), true, 5000, true);
    } else {
        auto *opacityAnimator = new OrbOpacityAnimator(scene.child);
        animator = opacityAnimator;
        opacityAnimator->animateTo(0.0, true, 5000, true);
    }
    // The wait ended with the widget, long before the move would have.
    QVERIFY(!scene.child);
    QVERIFY(!animator);
}

// The child is fixed at 50x40; the test expects the minimum and maximum sizes to follow the target
// size of 90x70.
void TestOrbTargetAnimators::fixedSizesFollowTheGeometry()
{
    Scene scene;
    scene.child->setFixedSize(50, 40);
    scene.child->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *animator = new OrbGeometryAnimator(scene.child);
    animator->animateTo(QRect(20, 30, 90, 70), true, 100, true);
    QCOMPARE(scene.child->geometry(), QRect(20, 30, 90, 70));
    QCOMPARE(scene.child->minimumSize(), QSize(90, 70));
    QCOMPARE(scene.child->maximumSize(), QSize(90, 70));
}

// expectOpacity of -1 means no opacity effect is expected; the test then checks that the effect
// present before is still in place.
void TestOrbTargetAnimators::opacityStartValues_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("expectRunning");
    QTest::addColumn<double>("expectOpacity");
    QTest::addColumn<bool>("expectVisible");

    // From 0 to 0: nothing moves, the widget stays hidden under a new effect at 0.
    QTest::newRow("hidden, no effect, to 0") << false << "none" << 0.0 << false << 0.0 << false;
    // A shown widget with no effect gets an opacity effect and fades to 0.5.
    QTest::newRow("visible, no effect, to 0.5") << true << "none" << 0.5 << true << 0.5 << true;
    QTest::newRow("visible, own effect at 0.3, to 1")
            << true << "orb" << 1.0 << true << 1.0 << true;
    // Another effect cannot show a fade: the move jumps, and 0 still hides.
    QTest::newRow("visible, blur effect, to 0") << true << "blur" << 0.0 << false << -1.0 << false;
    // Fading a shown widget to 0 runs the animation and ends with the widget hidden.
    QTest::newRow("visible, no effect, to 0") << true << "none" << 0.0 << true << 0.0 << false;
}

void TestOrbTargetAnimators::opacityStartValues()
{
    QFETCH(bool, visible);
    QFETCH(QString, effect);
    QFETCH(double, target);
    QFETCH(bool, expectRunning);
    QFETCH(double, expectOpacity);
    QFETCH(bool, expectVisible);

    Scene scene;
    scene.child->setVisible(visible);
    // The "orb" row starts from an opacity effect at 0.3; the "blur" row starts from an effect of
    // another class.
    if (effect == QLatin1String("orb"))
        (new OrbGraphicsOpacityEffect(scene.child))->setOpacity(0.3);
    else if (effect == QLatin1String("blur"))
        scene.child->setGraphicsEffect(new QGraphicsBlurEffect);
    // Kept so the blur row can check that the foreign effect was not replaced.
    QGraphicsEffect *effectBefore = scene.child->graphicsEffect();

    auto *animator = new OrbOpacityAnimator(scene.child);
    animator->animateTo(target, true, 120, false);
    QCOMPARE(animator->isRunning(), expectRunning);
    // Waits for a running fade to finish before checking where it ended.
    if (expectRunning)
        QTRY_VERIFY(!animator->isRunning());

    // A negative expectation selects the check that the effect is unchanged.
    if (expectOpacity >= 0.0) {
        QVERIFY(opacityEffect(scene.child));
        QCOMPARE(opacityEffect(scene.child)->opacity(), expectOpacity);
    } else {
        QCOMPARE(scene.child->graphicsEffect(), effectBefore);
    }
    QCOMPARE(scene.child->isVisible(), expectVisible);
}

// Fading a top-level window to 0 is expected to hide it and to leave it with no graphics effect.
void TestOrbTargetAnimators::windowFadedOutIsHidden()
{
    QWidget window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *animator = new OrbOpacityAnimator(&window);
    animator->animateTo(0.0, true, 100, true);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.graphicsEffect());
}

LUMOGRAPH_TEST_MAIN(TestOrbTargetAnimators)
#include "tst_orbtargetanimators.moc"
