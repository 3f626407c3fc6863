/*
 * Exercises OrbPropertyAnimator, which drives one named Qt property of a target object through a
 * QPropertyAnimation it owns, and OrbProgressAnimator, which exposes the same moves as a progress
 * value with started and finished signals. Each test first calls setupAnimation, then steers the
 * animation towards Start or End, either animated with animateValue or at once with setValue. It
 * then checks the animation's state, time, curve and duration and the value written to the target.
 * Reversals are expected to resume from the value already reached, by mapping that value back
 * through the other direction's easing curve. Bad or stale input is expected to be logged, not
 * written.
 */
#include "animators/orbpropertyanimator.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include "animators/orbprogressanimator.h"
#include "support/testenvironment.h"

namespace {

// Minimal animation target. The writes counter counts every setter call, so a test can prove that
// a call wrote nothing. m_value starts at -1.0 so an untouched target can be told apart from one
// set to 0.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)

public:
    double value() const { return m_value; }
    void setValue(double value)
    {
        m_value = value;
        ++writes;
    }

    int writes = 0;

private:
    double m_value = -1.0;
};

// Wraps the OrbAnimationParams constructor so most tests give only easing types and durations.
// Start and end default to 0.0 and 1.0, which keeps the target's value equal to the progress.
OrbAnimationParams params(int forwardEasing, int forwardDuration, int backwardEasing,
                          int backwardDuration, const QVariant &start = 0.0,
                          const QVariant &end = 1.0)
{
    return OrbAnimationParams(forwardEasing, forwardDuration, backwardEasing, backwardDuration,
                              start, end);
}

// Forward OutCubic over 200 ms and backward InCubic over 500 ms, the same figures the style's
// hovered animation returns in tst_orbstyle. Because the two directions differ, a reversal has to
// switch both the curve and the duration.
const OrbAnimationParams hoverLike =
        params(QEasingCurve::OutCubic, 200, QEasingCurve::InCubic, 500);

} // namespace

class TestOrbPropertyAnimator : public QObject
{
    Q_OBJECT

private slots:
    void setupWritesTheStartValue();
    void setupRefusesBadArguments_data();
    void setupRefusesBadArguments();
    void unregisteredNamesAreReported();
    void reversalContinuesFromTheValueReached();
    void reversalAtTheStartAndAtTheEnd();
    void movingTowardsTheTargetAgainChangesNothing();
    void jumpWhileMovingTheOtherWay();
    void newParametersApplyAtTheNextMove();
    void curvesWithoutInverseKeepTheProgress();
    void degenerateParameters_data();
    void degenerateParameters();
    void targetGoneIsReported();
    void nameIsCopied();
    void progressAnimatorReportsStartAndFinish();
    void progressAnimatorIgnoresNaN();
};

void TestOrbPropertyAnimator::setupWritesTheStartValue()
{
    Target target;
    OrbPropertyAnimator animator;
    // Setup writes the start value at once (0.25 here, not the default 0.0) and leaves the
    // animation idle at Start.
    animator.setupAnimation(&target, "value", params(0, 100, 0, 100, 0.25, 0.75));
    QCOMPARE(target.value(), 0.25);
    QCOMPARE(animator.direction("value"), OrbPropertyAnimator::Start);
    QVERIFY(!animator.isActive("value"));
    QCOMPARE(animator.animationParams("value"), params(0, 100, 0, 100, 0.25, 0.75));
    QPropertyAnimation *animation = animator.animation("value");
    QVERIFY(animation);
    // The animation has the animator as its QObject parent, so the animator owns and deletes it.
    QCOMPARE(animation->parent(), &animator);
    QCOMPARE(animation->targetObject(), &target);
}

void TestOrbPropertyAnimator::setupRefusesBadArguments_data()
{
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("critical");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no target") << false << QByteArray("value") << "Invalid param! Target is null"
                               << QString();
    QTest::newRow("no name") << true << QByteArray() << "Invalid param! Prop is null for"
                             << QString();
    QTest::newRow("missing property")
            << true << QByteArray("missing") << "Invalid param! Property missing not found in"
            << "Invalid param! Target";
}

void TestOrbPropertyAnimator::setupRefusesBadArguments()
{
    QFETCH(bool, withTarget);
    QFETCH(QByteArray, name);
    QFETCH(QString, critical);
    QFETCH(QString, warning);

    Target target;
    OrbPropertyAnimator animator;
    // Only the message's opening is fixed. The expected prefix is escaped and anchored with ^, so
    // whatever object description follows it may vary.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QLatin1Char('^') +
                                                           QRegularExpression::escape(critical)));
    // A target lacking the property logs this warning in addition to the critical message.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Invalid param! Target .* has no "
                                                               "property ' missing '")));
    // A null QByteArray stands for a null name pointer.
    animator.setupAnimation(withTarget ? &target : nullptr,
                            name.isNull() ? nullptr : name.constData(), hoverLike);
    // A refused setup must not touch the target and must not register an animation under the name.
    QCOMPARE(target.writes, 0);
    // With no name, the row looks up "value" so that it still asks about a real property.
    QVERIFY(!animator.animation(name.isNull() ? "value" : name.constData()));
}

void TestOrbPropertyAnimator::unregisteredNamesAreReported()
{
    OrbPropertyAnimator animator;
    const QRegularExpression missing(QStringLiteral(
            "^Invaid param! There are no registered animation for property ' nope '"));
    // Four unknown-name calls follow, each logging this critical message once: direction,
    // isActive, animateValue and setValue.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtCriticalMsg, missing);
    // Even for an unknown name, direction answers Start and isActive answers false.
    QCOMPARE(animator.direction("nope"), OrbPropertyAnimator::Start);
    QVERIFY(!animator.isActive("nope"));
    animator.animateValue("nope", OrbPropertyAnimator::End);
    animator.setValue("nope", OrbPropertyAnimator::End, false);
    // These two answer quietly.
    QCOMPARE(animator.animationParams("nope"), OrbAnimationParams());
    QVERIFY(!animator.animation("nope"));
    QVERIFY(!animator.animation(nullptr));
}

void TestOrbPropertyAnimator::reversalContinuesFromTheValueReached()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value", hoverLike);
    QPropertyAnimation *animation = animator.animation("value");

    animator.animateValue("value", OrbPropertyAnimator::End);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutCubic);
    QCOMPARE(animation->duration(), 200);
    animation->setCurrentTime(100);
    const double reached = target.value();
    // OutCubic at half of its 200 ms gives 1 - (1 - 0.5)^3 = 0.875.
    QCOMPARE(reached, 0.875);

    // Turning back switches to the backward curve and duration and runs the same animation
    // Backward, not restarting it from an end.
    animator.animateValue("value", OrbPropertyAnimator::Start);
    QCOMPARE(animator.direction("value"), OrbPropertyAnimator::Start);
    QCOMPARE(animation->direction(), QAbstractAnimation::Backward);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InCubic);
    QCOMPARE(animation->duration(), 500);
    // InCubic reaches 0.875 at about 0.956 of its time.
    QVERIFY(qAbs(animation->currentTime() - 478) <= 3);
    // So the value barely moves at the turn: there is no jump back to 0 or ahead to 1.
    QVERIFY(qAbs(target.value() - reached) < 0.01);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    // Running backward, the animation stops at time 0, which writes the start value.
    QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(target.value(), 0.0);
}

void TestOrbPropertyAnimator::reversalAtTheStartAndAtTheEnd()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value",
                            params(QEasingCurve::Linear, 60, QEasingCurve::Linear, 60));
    QPropertyAnimation *animation = animator.animation("value");

    // Turned back before the first step: nothing stays parked half-way.
    animator.animateValue("value", OrbPropertyAnimator::End);
    animator.animateValue("value", OrbPropertyAnimator::Start);
    QVERIFY(!animator.isActive("value"));
    QCOMPARE(target.value(), 0.0);

    animator.animateValue("value", OrbPropertyAnimator::End);
    QTRY_VERIFY(!animator.isActive("value"));
    QCOMPARE(target.value(), 1.0);
    // After a finished forward move, the current time rests at the full 60 ms.
    QCOMPARE(animation->currentTime(), 60);

    animator.animateValue("value", OrbPropertyAnimator::Start);
    QVERIFY(animator.isActive("value"));
    // With a Linear backward curve, the value 1.0 maps back to the full duration, so the backward
    // run starts at 60 ms and counts down.
    QCOMPARE(animation->currentTime(), 60);
    QTRY_VERIFY(!animator.isActive("value"));
    QCOMPARE(target.value(), 0.0);
}

void TestOrbPropertyAnimator::movingTowardsTheTargetAgainChangesNothing()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value", hoverLike);
    QPropertyAnimation *animation = animator.animation("value");
    animator.animateValue("value", OrbPropertyAnimator::End);
    animation->setCurrentTime(50);
    // A second request for End while already heading there keeps both the time and the running
    // state.
    animator.animateValue("value", OrbPropertyAnimator::End);
    QCOMPARE(animation->currentTime(), 50);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
}

void TestOrbPropertyAnimator::jumpWhileMovingTheOtherWay()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value", hoverLike);
    QPropertyAnimation *animation = animator.animation("value");
    // Here setValue jumps straight to the position: the target holds 1.0 right after the call.
    animator.setValue("value", OrbPropertyAnimator::End, false);
    QCOMPARE(target.value(), 1.0);
    animator.animateValue("value", OrbPropertyAnimator::Start);
    QVERIFY(animator.isActive("value"));

    // A jump during a backward run stops it and parks it like a finished forward move: direction
    // Forward, current time at the full duration.
    animator.setValue("value", OrbPropertyAnimator::End, false);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(animation->direction(), QAbstractAnimation::Forward);
    QCOMPARE(animation->currentTime(), animation->duration());
    QCOMPARE(target.value(), 1.0);
    QCOMPARE(animator.direction("value"), OrbPropertyAnimator::End);
}

void TestOrbPropertyAnimator::newParametersApplyAtTheNextMove()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value", hoverLike);
    // The target is moved outside the animator, and setting up again with equal parameters must
    // not rewrite it.
    target.setValue(0.7);
    const int writes = target.writes;

    animator.setupAnimation(&target, "value", hoverLike);
    QCOMPARE(target.writes, writes);

    OrbAnimationParams moved = hoverLike;
    moved.startValue = 0.3;
    moved.endValue = 0.9;
    // New start and end values are stored but not written, so the target keeps 0.7 until the next
    // move.
    animator.setupAnimation(&target, "value", moved);
    QCOMPARE(target.value(), 0.7);
    QCOMPARE(animator.animationParams("value"), moved);

    // The next jumps use the new ends, 0.9 and 0.3.
    animator.setValue("value", OrbPropertyAnimator::End, false);
    QCOMPARE(target.value(), 0.9);
    animator.setValue("value", OrbPropertyAnimator::Start, false);
    QCOMPARE(target.value(), 0.3);

    // At the end the backward curve is the one in use.
    animator.setValue("value", OrbPropertyAnimator::End, false);
    // Re-setup updates the live animation, not only the stored parameters: its duration becomes
    // 120 without any move.
    moved.backwardDuration = 120;
    animator.setupAnimation(&target, "value", moved);
    QCOMPARE(animator.animation("value")->duration(), 120);
}

void TestOrbPropertyAnimator::curvesWithoutInverseKeepTheProgress()
{
    Target target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(&target, "value",
                            params(QEasingCurve::Linear, 200, QEasingCurve::OutBounce, 400));
    QPropertyAnimation *animation = animator.animation("value");
    animator.animateValue("value", OrbPropertyAnimator::End);
    // With the Linear forward curve, 50 of 200 ms is progress 0.25.
    animation->setCurrentTime(50);

    QTest::ignoreMessage(QtWarningMsg,
                         "progressForValue(): QEasingCurves of type 38 do not have an inverse, "
                         "since they are not injective.");
    animator.animateValue("value", OrbPropertyAnimator::Start);
    // OutBounce cannot be inverted, so Qt warns and the animator keeps progress 0.25 instead: 0.25
    // * 400 = 100 ms into the backward run.
    QCOMPARE(animation->currentTime(), 100);
}

void TestOrbPropertyAnimator::degenerateParameters_data()
{
    QTest::addColumn<OrbAnimationParams>("given");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<double>("atEnd");
    QTest::addColumn<double>("atStart");

    // Zero or negative durations must still land exactly on the end values, with no warning.
    QTest::newRow("no time") << params(QEasingCurve::OutCubic, 0, QEasingCurve::InCubic, 0)
                             << QString() << 0 << 1.0 << 0.0;
    QTest::newRow("negative time")
            << params(QEasingCurve::OutCubic, -100, QEasingCurve::InCubic, -1) << QString() << 0
            << 1.0 << 0.0;
    QTest::newRow("no time back only")
            << params(QEasingCurve::OutCubic, 30, QEasingCurve::InCubic, 0) << QString() << 0 << 1.0
            << 0.0;
    // One warning when set up (forward), one when turned (backward).
    QTest::newRow("easing beyond the curves")
            << params(47, 30, 1000, 30) << "Invalid easing curve type" << 2 << 1.0 << 0.0;
    QTest::newRow("negative easing")
            << params(-1, 30, INT_MIN, 30) << "Invalid easing curve type" << 2 << 1.0 << 0.0;
    QTest::newRow("splines without points")
            << params(QEasingCurve::BezierSpline, 30, QEasingCurve::TCBSpline, 30)
            << "Invalid easing curve type" << 2 << 1.0 << 0.0;
    // Without valid values nothing is written at all, so the target keeps its initial -1.0. The
    // single warning comes at setup.
    QTest::newRow("no values") << params(0, 30, 0, 30, QVariant(), QVariant())
                               << "Start or end value is invalid" << 1 << -1.0 << -1.0;
    // With only a start value, setup writes 0.5 and neither move changes it.
    QTest::newRow("no end value") << params(0, 30, 0, 30, 0.5, QVariant())
                                  << "Start or end value is invalid" << 1 << 0.5 << 0.5;
}

void TestOrbPropertyAnimator::degenerateParameters()
{
    QFETCH(OrbAnimationParams, given);
    QFETCH(QString, warning);
    QFETCH(int, warnings);
    QFETCH(double, atEnd);
    QFETCH(double, atStart);

    Target target;
    OrbPropertyAnimator animator;
    // A row with no warning escapes to an empty pattern, but with a count of zero the pattern is
    // never registered.
    const QRegularExpression pattern(QRegularExpression::escape(warning));
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, pattern);
    animator.setupAnimation(&target, "value", given);
    animator.animateValue("value", OrbPropertyAnimator::End);
    // QTRY_VERIFY spins the event loop until the move finishes or the timeout passes.
    QTRY_VERIFY(!animator.isActive("value"));
    QCOMPARE(target.value(), atEnd);
    animator.animateValue("value", OrbPropertyAnimator::Start);
    QTRY_VERIFY(!animator.isActive("value"));
    QCOMPARE(target.value(), atStart);
}

void TestOrbPropertyAnimator::targetGoneIsReported()
{
    auto *target = new Target;
    OrbPropertyAnimator animator;
    animator.setupAnimation(target, "value", hoverLike);
    // Deleting the target leaves its name registered. Each later call must log a critical message
    // and leave the animation inactive.
    delete target;
    QTest::ignoreMessage(QtCriticalMsg, "Invalid param! Null object");
    animator.setValue("value", OrbPropertyAnimator::End, false);
    QTest::ignoreMessage(QtCriticalMsg, "Invalid param! Null object");
    animator.animateValue("value", OrbPropertyAnimator::End);
    QVERIFY(!animator.isActive("value"));
}

void TestOrbPropertyAnimator::nameIsCopied()
{
    Target target;
    OrbPropertyAnimator animator;
    {
        QByteArray name("value");
        animator.setupAnimation(&target, name.constData(), hoverLike);
        // The caller's buffer is overwritten after setup. The lookup by "value" below still works
        // only if the animator kept its own copy of the name.
        name.fill('x');
    }
    animator.setValue("value", OrbPropertyAnimator::End, false);
    QCOMPARE(target.value(), 1.0);
}

void TestOrbPropertyAnimator::progressAnimatorReportsStartAndFinish()
{
    // A progress animator with no parent. With a 0..1 range, its progress starts at 0.
    OrbProgressAnimator progress(nullptr,
                                 params(QEasingCurve::Linear, 80, QEasingCurve::Linear, 80));
    QSignalSpy started(&progress, &OrbProgressAnimator::started);
    QSignalSpy finished(&progress, &OrbProgressAnimator::finished);
    QSignalSpy changed(&progress, &OrbProgressAnimator::progressChanged);
    QCOMPARE(progress.progress(), 0.0);

    progress.animateToEnd();
    QCOMPARE(started.count(), 1);
    // Both signals carry the position being moved to, as an OrbPropertyAnimator::Pos.
    QCOMPARE(started.first().first().value<OrbPropertyAnimator::Pos>(), OrbPropertyAnimator::End);
    QVERIFY(progress.isActive());
    // The move is Linear over 80 ms, and the 2 s wait leaves room for a slow machine.
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<OrbPropertyAnimator::Pos>(), OrbPropertyAnimator::End);
    QCOMPARE(started.count(), 1);
    QCOMPARE(progress.progress(), 1.0);
    QVERIFY(changed.count() >= 1);

    // resetToStart jumps without a move, so no started signal is emitted.
    progress.resetToStart();
    QCOMPARE(progress.progress(), 0.0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(progress.direction(), OrbPropertyAnimator::Start);

    // Turning a running move around resumes it: no second start. Turned at its first step, a
    // move of a second is still under way however late a busy machine runs that step.
    progress.setAnimationParams(params(QEasingCurve::Linear, 1000, QEasingCurve::Linear, 1000));
    progress.animateToEnd();
    QCOMPARE(started.count(), 2);
    // Waiting for one progress step makes sure the move is under way before it is turned.
    QVERIFY(changed.wait());
    QVERIFY2(progress.progress() > 0.0 && progress.progress() < 1.0,
             qPrintable(QString::number(progress.progress())));
    progress.animateToStart();
    progress.animateToEnd();
    QCOMPARE(started.count(), 2);
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 2);

    // Turned back before its first step, a move has arrived: it reports so, and the next one
    // starts anew, so every start has its finish.
    progress.animateToStart();
    QCOMPARE(started.count(), 3);
    progress.animateToEnd();
    // The turn before the first step completes the move at once, so finished comes without
    // waiting.
    QCOMPARE(finished.count(), 3);
    QCOMPARE(finished.last().first().value<OrbPropertyAnimator::Pos>(), OrbPropertyAnimator::End);
    QVERIFY(!progress.isActive());

    progress.setAnimationParams(
            params(QEasingCurve::Linear, 10, QEasingCurve::Linear, 10, 0.0, 2.0));
    // resetToEnd jumps to the params' end value as given, 2.0, so progress is not limited to 1.
    progress.resetToEnd();
    QCOMPARE(progress.progress(), 2.0);
}

void TestOrbPropertyAnimator::progressAnimatorIgnoresNaN()
{
    OrbProgressAnimator progress(nullptr, hoverLike);
    QSignalSpy changed(&progress, &OrbProgressAnimator::progressChanged);
    progress.setProgress(std::numeric_limits<double>::quiet_NaN());
    progress.setProgress(0.0);
    // NaN is dropped. Had it been stored, the following 0.0 would differ from it and emit a
    // change. A count of 0 shows both calls were ignored, the second because 0.0 equals the
    // current value.
    QCOMPARE(changed.count(), 0);
    progress.setProgress(0.5);
    QCOMPARE(changed.count(), 1);
    // The value is also readable through the Qt property system under the name progress.
    QCOMPARE(progress.property("progress").toDouble(), 0.5);
}

LUMOGRAPH_TEST_MAIN(TestOrbPropertyAnimator)
#include "tst_orbpropertyanimator.moc"
