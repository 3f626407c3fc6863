/*
 * Tests the animator that drives disabled, hovered, checked and pressed progress values for a
 * widget, against the widget's own state and the current style. initTestCase registers two
 * QuickTheme styles, Quick (60 ms, disabled opacity 0.5) and Slow (400 ms, 0.8), and makes Quick
 * current, so every expected value below assumes Quick unless a test switches styles itself. Each
 * test builds its own widget and animator and reaches the running QPropertyAnimation children
 * through animationOf, by property name. The mode passed to the constructor decides what the
 * animator watches: mode 1 follows the enabled state, mode 2 also follows hover and focus, and
 * mode 0 reads the widget once in setWidget.
 */
#include "animators/orbwidgetstateanimator.h"

#include <QApplication>
#include <QEasingCurve>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"

namespace {

// A theme with quick, recognisable animations and disabled opacity.
class QuickTheme : public OrbStyle
{
public:
    // Stores the values that the overrides below return in place of the base style's values.
    QuickTheme(const QString &id, int duration, double disabledOpacity, QObject *parent)
        : OrbStyle(parent)
        , m_id(id)
        , m_duration(duration)
        , m_disabledOpacity(disabledOpacity)
    {}

    QString id() const override { return m_id; }
    // Only OP_Disabled takes this theme's value; every other id falls back to the base style.
    double opacity(int id) const override
    {
        return id == OP_Disabled ? m_disabledOpacity : OrbStyle::opacity(id);
    }
    // Keeps the base curves and other fields and overrides both durations, so every animation
    // under this theme runs m_duration ms each way; 60 ms under Quick keeps the QTRY waits short.
    OrbAnimationParams animationParams(int id) const override
    {
        OrbAnimationParams params = OrbStyle::animationParams(id);
        params.forwardDuration = m_duration;
        params.backwardDuration = m_duration;
        return params;
    }

private:
    QString m_id;
    int m_duration;
    double m_disabledOpacity;
};

// Searches all descendants of animator and returns the first animation bound to property, or
// nullptr when there is none.
QPropertyAnimation *animationOf(const QObject &animator, const QByteArray &property)
{
    const QList<QPropertyAnimation *> animations = animator.findChildren<QPropertyAnimation *>();
    for (QPropertyAnimation *animation : animations) {
        if (animation->propertyName() == property)
            return animation;
    }
    return nullptr;
}

// Counts repaints of a widget.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    // Paints nothing and only counts, so a growing paints shows that a repaint really reached the
    // widget.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestOrbWidgetStateAnimator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void disablingFollowsVisibility_data();
    void disablingFollowsVisibility();
    void animationSwitchedOffJumps();
    void modeTwoFollowsFocusAndHover();
    void modeZeroIgnoresTheWidget();
    void repeatedTargetChangesNothing();
    void progressChangesRepaintTheWidget();
    void themeChangeReplacesOnlyImplicitValues();

private:
    // Parent of the registered themes, so they live as long as the test object.
    QObject m_themes;
};

void TestOrbWidgetStateAnimator::initTestCase()
{
    styleManager()->registerStyle(new QuickTheme(QStringLiteral("Quick"), 60, 0.5, &m_themes));
    styleManager()->registerStyle(new QuickTheme(QStringLiteral("Slow"), 400, 0.8, &m_themes));
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("Quick")));
}

void TestOrbWidgetStateAnimator::disablingFollowsVisibility_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("hidden widget jumps") << false;
    QTest::newRow("visible widget animates") << true;
}

void TestOrbWidgetStateAnimator::disablingFollowsVisibility()
{
    QFETCH(bool, visible);
    QWidget widget;
    if (visible) {
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    // A shown widget animates towards disabled, so progress is still below 1 right after
    // setEnabled and several change signals arrive; a hidden one jumps, with exactly one signal.
    OrbWidgetStateAnimator animator(1, &widget);
    animator.setWidget(&widget);
    QSignalSpy changed(&animator, &OrbDisabledStateAnimator::disabledProgressChanged);

    widget.setEnabled(false);
    if (visible) {
        QVERIFY(animator.disabledProgress() < 1.0);
        QTRY_COMPARE(animator.disabledProgress(), 1.0);
        QVERIFY(changed.count() > 1);
    } else {
        QCOMPARE(animator.disabledProgress(), 1.0);
        QCOMPARE(changed.count(), 1);
    }
    QVERIFY(animator.isDisabledProgressNonZero());
    // Opacity is 1 minus the disabled opacity times the disabled progress: 1 - 0.5 * 1.0 = 0.5
    // under Quick.
    QCOMPARE(animator.opacity(), 0.5);

    widget.setEnabled(true);
    QTRY_COMPARE(animator.disabledProgress(), 0.0);
    QVERIFY(!animator.isDisabledProgressNonZero());
}

void TestOrbWidgetStateAnimator::animationSwitchedOffJumps()
{
    QWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    OrbWidgetStateAnimator animator(1, &widget);
    animator.setWidget(&widget);
    // With animation off, each setter and the enabled change reach their end value at once, with
    // no need to wait.
    animator.setAnimationEnabled(false);

    animator.setHovered(true, true);
    QCOMPARE(animator.hoveredProgress(), 1.0);
    animator.setChecked(true, true);
    QCOMPARE(animator.checkedProgress(), 1.0);
    QVERIFY(animator.isChecked());
    animator.setPressed(true, true);
    QCOMPARE(animator.pressedProgress(), 1.0);
    QVERIFY(animator.isPressed());
    widget.setEnabled(false);
    QCOMPARE(animator.disabledProgress(), 1.0);

    // Once animation is back on, the next change runs as an animation from 1 down to 0, so right
    // after the call hovered progress is still above 0.
    animator.setAnimationEnabled(true);
    animator.setHoveredAnimated(false);
    QVERIFY(animator.hoveredProgress() > 0.0);
    QTRY_COMPARE(animator.hoveredProgress(), 0.0);
}

void TestOrbWidgetStateAnimator::modeTwoFollowsFocusAndHover()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    OrbWidgetStateAnimator animator(2, edit);
    animator.setWidget(edit);

    // While the edit is disabled, an Enter event neither moves hovered progress nor starts its
    // animation.
    edit->setEnabled(false);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(edit, &enter);
    QCOMPARE(animator.hoveredProgress(), 0.0);
    QCOMPARE(animationOf(animator, "hoveredProgress")->state(), QAbstractAnimation::Stopped);

    edit->setEnabled(true);
    QCoreApplication::sendEvent(edit, &enter);
    QTRY_COMPARE(animator.hoveredProgress(), 1.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(edit, &leave);
    QTRY_COMPARE(animator.hoveredProgress(), 0.0);

    // In mode 2, keyboard focus drives the checked progress and the checked state.
    edit->setFocus();
    QTRY_COMPARE(animator.checkedProgress(), 1.0);
    QVERIFY(animator.isChecked());
    other->setFocus();
    QTRY_COMPARE(animator.checkedProgress(), 0.0);
}

void TestOrbWidgetStateAnimator::modeZeroIgnoresTheWidget()
{
    QWidget widget;
    widget.setEnabled(false);
    // Mode 0 with no parent: the disabled target is read from the widget once, in setWidget.
    OrbWidgetStateAnimator animator(0);
    animator.setWidget(&widget);
    // The target is taken once from the widget; later changes are the owner's business.
    QCOMPARE(animator.disabledProgress(), 1.0);
    widget.setEnabled(true);
    QCOMPARE(animator.disabledProgress(), 1.0);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&widget, &enter);
    QCOMPARE(animator.hoveredProgress(), 0.0);

    // Switching widgets stops watching the previous one.
    OrbDisabledStateAnimator follower(1);
    follower.setWidget(&widget);
    QWidget next;
    follower.setWidget(&next);
    widget.setEnabled(false);
    QCOMPARE(follower.disabledProgress(), 0.0);
    QCOMPARE(follower.widget(), &next);
    // A null widget is accepted and clears the watched widget.
    follower.setWidget(nullptr);
    QVERIFY(!follower.widget());
}

void TestOrbWidgetStateAnimator::repeatedTargetChangesNothing()
{
    // Setting a target the animation is already heading for, animated or not, must neither restart
    // nor stop it.
    OrbWidgetStateAnimator animator(0);
    animator.setHovered(true, true);
    QPropertyAnimation *hovered = animationOf(animator, "hoveredProgress");
    QVERIFY(hovered);
    QCOMPARE(hovered->state(), QAbstractAnimation::Running);
    // Moves the running animation by hand to 20 ms, so any restart would show as a reset time.
    hovered->setCurrentTime(20);
    animator.setHovered(true, true);
    animator.setHovered(true, false);
    QCOMPARE(hovered->currentTime(), 20);
    QCOMPARE(hovered->state(), QAbstractAnimation::Running);
}

void TestOrbWidgetStateAnimator::progressChangesRepaintTheWidget()
{
    PaintCounter widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    OrbWidgetStateAnimator animator(0, &widget);
    animator.setWidget(&widget);
    QSignalSpy checked(&animator, &OrbWidgetStateAnimator::checkedProgressChanged);
    const int before = widget.paints;
    // Setting the same value twice emits once; a NaN is ignored and the value stays at 0.5.
    animator.setCheckedProgress(0.5);
    animator.setCheckedProgress(0.5);
    QCOMPARE(checked.count(), 1);
    QTRY_VERIFY(widget.paints > before);
    animator.setCheckedProgress(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(animator.checkedProgress(), 0.5);
}

void TestOrbWidgetStateAnimator::themeChangeReplacesOnlyImplicitValues()
{
    // Own parameters survive a style change, and style parameters that were never set follow it.
    OrbWidgetStateAnimator animator(0);
    const OrbAnimationParams ownHover(QEasingCurve::OutQuad, 150, QEasingCurve::OutQuad, 150, 0.0,
                                      1.0);
    animator.setHoveredAnimationParams(ownHover);
    animator.setDisabledOpacity(0.3);
    // Progress is still 0, so the opacity is 1 whatever the disabled opacity is.
    QCOMPARE(animator.opacity(), 1.0);

    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("Slow")));
    animator.setDisabledProgress(1.0);
    // The explicit disabled opacity is kept under Slow: 1 - 0.3 * 1.0 = 0.7, while an animator
    // without one takes Slow's 0.8 and gets 0.2.
    QCOMPARE(animator.opacity(), 0.7);
    OrbDisabledStateAnimator plain(0);
    plain.setDisabledProgress(1.0);
    QCOMPARE(plain.opacity(), 1.0 - 0.8);

    QPropertyAnimation *hovered = animationOf(animator, "hoveredProgress");
    QPropertyAnimation *pressed = animationOf(animator, "pressedProgress");
    QVERIFY(hovered && pressed);
    QCOMPARE(hovered->duration(), 150);
    QCOMPARE(hovered->easingCurve().type(), QEasingCurve::OutQuad);
    // Pressed parameters were never set, so they follow the style: 400 ms under Slow, 60 ms again
    // under Quick; hover stays at its own 150 ms.
    QCOMPARE(pressed->duration(), 400);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("Quick")));
    QCOMPARE(pressed->duration(), 60);
    QCOMPARE(hovered->duration(), 150);
}

LUMOGRAPH_TEST_MAIN(TestOrbWidgetStateAnimator)
#include "tst_orbwidgetstateanimator.moc"
