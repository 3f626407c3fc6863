/*
 * Tests OrbVisibilityAnimatable, which shows and hides its base widget with a fade. Fading
 * combines it with OrbWidget and counts calls of visibilityAnimationFinished. opacityOf reads the
 * fade level, from windowOpacity for a window and from the OrbGraphicsOpacityEffect for a child.
 * Child widgets are created on the stack under m_parent, which lives as long as the test object,
 * so each child is deleted at the end of its test.
 */
#include "animators/orbvisibilityanimatable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsBlurEffect>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include "painting/orbgraphicsopacityeffect.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "widgets/orbwidget.h"

namespace {

// A widget that fades, counting finished fade-ins.
class Fading : public OrbWidget, public OrbVisibilityAnimatable
{
public:
    // OrbWidget is built before the mixin because it comes first in the base list; the mixin is
    // then given this as its base widget.
    explicit Fading(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : OrbWidget(parent, flags)
        , OrbVisibilityAnimatable(this)
    {}

    int fadeIns = 0;

protected:
    // The tests expect one call for each completed fade-in and none after a fade-out;
    // showFadesInAndHideFadesOut still counts 1 after hiding.
    void visibilityAnimationFinished() override { ++fadeIns; }
};

double opacityOf(QWidget *widget)
{
    if (widget->isWindow())
        return widget->windowOpacity();
    auto *effect = qobject_cast<OrbGraphicsOpacityEffect *>(widget->graphicsEffect());
    // -1 marks a missing opacity effect, which no real opacity in the range 0 to 1 can take.
    return effect ? effect->opacity() : -1.0;
}

} // namespace

class TestOrbVisibilityAnimatable : public QObject
{
    Q_OBJECT

private slots:
    void showFadesInAndHideFadesOut();
    void hideThenShowStaysVisible();
    void manyTogglesInOneTurn_data();
    void manyTogglesInOneTurn();
    void withoutAnimation();
    void hiddenByOtherMeansFadesInFromNothing();
    void plainQtEffectIsNotFaded();
    void sourceIsFrozenWhileFading();
    void windowsFadeThroughWindowOpacity();
    void slideParams();
    void noWidget();

private:
    // Shared parent for the child widgets; each test that needs it on screen shows it first.
    QWidget m_parent;
};

void TestOrbVisibilityAnimatable::showFadesInAndHideFadesOut()
{
    m_parent.show();
    Fading widget(&m_parent);
    widget.hide();
    // The tests expect hidedToParent once a fade-out has hidden the widget, so the spy is used to
    // wait for the end of the fade.
    QSignalSpy hidden(&widget, &OrbWidget::hidedToParent);

    QElapsedTimer clock;
    clock.start();
    widget.showAnimated();
    // Shown at once, from nearly nothing.
    QVERIFY(widget.isVisibleTo(&m_parent));
    QVERIFY(opacityOf(&widget) < 0.1);
    QTRY_COMPARE(opacityOf(&widget), 1.0);
    // A fade that ends in under 200 ms would mean the animation was skipped or cut short.
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(widget.fadeIns, 1);
    // Opaque again: the effect stands aside.
    QVERIFY(!widget.graphicsEffect()->isEnabled());

    widget.hideAnimated();
    // hideAnimated keeps the widget visible until its fade-out ends.
    QVERIFY(widget.isVisibleTo(&m_parent));
    QVERIFY(hidden.wait());
    QCOMPARE(opacityOf(&widget), 0.0);
    QVERIFY(!widget.isVisibleTo(&m_parent));
    QCOMPARE(widget.fadeIns, 1);
}

void TestOrbVisibilityAnimatable::hideThenShowStaysVisible()
{
    m_parent.show();
    Fading widget(&m_parent);
    widget.show();
    QSignalSpy hidden(&widget, &OrbWidget::hidedToParent);
    widget.hideAnimated();
    QTRY_VERIFY(opacityOf(&widget) < 0.9);
    widget.showAnimated();
    QTRY_COMPARE(opacityOf(&widget), 1.0);
    // A fade-out interrupted by showAnimated must not report the widget as hidden.
    QCOMPARE(hidden.count(), 0);
    QVERIFY(widget.isVisibleTo(&m_parent));
}

void TestOrbVisibilityAnimatable::manyTogglesInOneTurn_data()
{
    QTest::addColumn<bool>("lastShows");

    QTest::newRow("ending with show") << true;
    QTest::newRow("ending with hide") << false;
}

void TestOrbVisibilityAnimatable::manyTogglesInOneTurn()
{
    QFETCH(bool, lastShows);
    m_parent.show();
    Fading widget(&m_parent);
    widget.hide();
    // 2000 requests in one pass with no event processing; only the last request is expected to
    // decide the final opacity and visibility.
    for (int i = 0; i < 1000; ++i) {
        widget.showAnimated();
        widget.hideAnimated();
    }
    if (lastShows)
        widget.showAnimated();
    QTRY_COMPARE(opacityOf(&widget), lastShows ? 1.0 : 0.0);
    QTRY_COMPARE(widget.isVisibleTo(&m_parent), lastShows);
}

void TestOrbVisibilityAnimatable::withoutAnimation()
{
    m_parent.show();
    Fading widget(&m_parent);
    // Before any animation it is plain setVisible.
    widget.setVisibleAnimated(false, false);
    QVERIFY(!widget.isVisibleTo(&m_parent));
    QVERIFY(!widget.graphicsEffect());

    // With a fade-in just started, an immediate hide sets opacity 0 at once, and an immediate show
    // then sets it to 1.
    widget.showAnimated();
    widget.setVisibleAnimated(false, false);
    QCOMPARE(opacityOf(&widget), 0.0);
    QVERIFY(!widget.isVisibleTo(&m_parent));
    widget.setVisibleAnimated(true, false);
    QCOMPARE(opacityOf(&widget), 1.0);
    QVERIFY(widget.isVisibleTo(&m_parent));
}

void TestOrbVisibilityAnimatable::hiddenByOtherMeansFadesInFromNothing()
{
    m_parent.show();
    Fading widget(&m_parent);
    widget.showAnimated();
    QTRY_COMPARE(opacityOf(&widget), 1.0);
    // A plain hide is expected to reset the effect to 0, so the next fade-in starts from nothing
    // instead of from 1.
    widget.hide();
    QCOMPARE(opacityOf(&widget), 0.0);
    widget.showAnimated();
    QVERIFY(opacityOf(&widget) < 0.1);
    QTRY_COMPARE(opacityOf(&widget), 1.0);
}

void TestOrbVisibilityAnimatable::plainQtEffectIsNotFaded()
{
    m_parent.show();
    Fading widget(&m_parent);
    auto *blur = new QGraphicsBlurEffect;
    widget.setGraphicsEffect(blur);
    widget.hide();

    MessageCapture messages;
    // The blur cannot carry a fade. A critical message is expected, the widget still shows, and
    // the blur is kept.
    widget.showAnimated();
    QVERIFY(messages.contains(QtCriticalMsg, "is not implemented"));
    QVERIFY(widget.isVisibleTo(&m_parent));
    QTRY_VERIFY(messages.contains(QtCriticalMsg, "Cant apply opacity for:"));
    QCOMPARE(widget.graphicsEffect(), blur);

    widget.hideAnimated();
    QTRY_VERIFY(!widget.isVisibleTo(&m_parent));
    QCOMPARE(widget.graphicsEffect(), blur);
}

void TestOrbVisibilityAnimatable::sourceIsFrozenWhileFading()
{
    m_parent.show();
    Fading widget(&m_parent);
    auto *area = new QScrollArea(&widget);
    area->resize(50, 50);
    widget.hide();
    // True while the scroll area's viewport carries the effect named ForceRepaintEffect, which the
    // test expects only during the fade.
    const auto forced = [area] {
        return area->viewport()->graphicsEffect() &&
               area->viewport()->graphicsEffect()->objectName() ==
                       QLatin1String("ForceRepaintEffect");
    };
    widget.showAnimated();
    QVERIFY(forced());
    QTRY_VERIFY(!forced());
    QTRY_COMPARE(widget.fadeIns, 1);
}

void TestOrbVisibilityAnimatable::windowsFadeThroughWindowOpacity()
{
    // A top-level Fading, so the fade runs through windowOpacity and no graphics effect is
    // installed.
    Fading window;
    window.resize(100, 60);
    window.showAnimated();
    QVERIFY(window.isVisible());
    QVERIFY(!window.graphicsEffect());
    QVERIFY(window.windowOpacity() < 0.1);
    QTRY_COMPARE(window.windowOpacity(), 1.0);

    window.hideAnimated();
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(window.windowOpacity(), 0.0);
}

void TestOrbVisibilityAnimatable::slideParams()
{
    MessageCapture messages;
    Fading window;
    // The test expects slide parameters on a window to be refused with a critical message and no
    // effect added.
    window.setSlideParams(Qt::TopEdge, 16);
    QVERIFY(messages.contains(QtCriticalMsg, "Can't set slide params for window"));
    QVERIFY(!window.graphicsEffect());

    m_parent.show();
    Fading shown(&m_parent);
    shown.show();
    // On a shown child, the effect is expected to be created at full opacity; on a hidden one, at
    // 0.
    shown.setSlideParams(Qt::TopEdge, 16);
    auto *effect = qobject_cast<OrbGraphicsOpacityEffect *>(shown.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->opacity(), 1.0);

    Fading hidden(&m_parent);
    hidden.hide();
    hidden.setSlideParams(Qt::BottomEdge, 8);
    QCOMPARE(opacityOf(&hidden), 0.0);

    // Another kind of effect stays.
    Fading blurred(&m_parent);
    auto *blur = new QGraphicsBlurEffect;
    blurred.setGraphicsEffect(blur);
    blurred.setSlideParams(Qt::LeftEdge, 4);
    QCOMPARE(blurred.graphicsEffect(), blur);
}

void TestOrbVisibilityAnimatable::noWidget()
{
    MessageCapture messages;
    // With no base widget, showAnimated is expected only to warn.
    OrbVisibilityAnimatable detached(nullptr);
    detached.showAnimated();
    QVERIFY(messages.contains(QtWarningMsg, "Can't change visibility, no base widget was setted"));
}

LUMOGRAPH_TEST_MAIN(TestOrbVisibilityAnimatable)
#include "tst_orbvisibilityanimatable.moc"
