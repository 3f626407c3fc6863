/*
 * Tests IntSelector, which keeps a caption, a slider and a spin box on one value, and
 * ShadowSelector, which combines two IntSelectors and a tile button group into one shadow value.
 * IntParts finds an IntSelector's three children by type. The tests drive the slider or spin box
 * directly and watch valueChanged, previousValue and currentValue to see when a change is reported
 * and what the undo pair holds. Further tests check type ranges and suffixes, bound handling,
 * loadValue's rejection of values that are not ints, wheel events changing nothing, Escape moving
 * focus to the canvas view, and the shadow's default, loaded and user-made values.
 */
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"

#include <QBoxLayout>

#include <limits>

#include "canvas/workplaceview.h"
#include "document/docobject.h"
#include "graphics/shadow.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "widgets/shadowselector.h"

namespace {

// Each pointer is the first child of its type found by a recursive search, or nullptr if the
// selector has none.
struct IntParts
{
    explicit IntParts(IntSelector *selector)
        : caption(selector->findChild<OrbLabel *>())
        , slider(selector->findChild<OrbSlider *>())
        , spinBox(selector->findChild<OrbSpinBox *>())
    {}
    OrbLabel *caption;
    OrbSlider *slider;
    OrbSpinBox *spinBox;
};

// Sends one standard wheel notch (an angle delta of 120) straight to the widget without giving it
// focus, so only the widget's own wheel handling decides the outcome.
void sendWheel(QWidget *widget)
{
    QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), QPoint(0, 120),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

// QSignalSpy wraps each argument in a QVariant. The second argument is itself a QVariant holding
// the Shadow::Data, so it is unwrapped twice.
Shadow::Data shadowOf(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(1).value<QVariant>().value<Shadow::Data>();
}

} // namespace

class TestIntSelector : public QObject
{
    Q_OBJECT

private slots:
    // The ShadowSelector spies read valueChanged's first argument as a QLatin1String, which needs
    // a registered metatype.
    void initTestCase() { qRegisterMetaType<QLatin1String>("QLatin1String"); }

    // While the slider is held down, each step emits and the spin box follows, but previousValue
    // stays at 20, the value from before the drag. The 15 steps from 21 to 35 give 15 signals.
    void sliderDragKeepsTheValueBeforeTheDrag()
    {
        IntSelector selector;
        IntParts parts(&selector);
        selector.setValueSilently(20);
        QSignalSpy spy(&selector, &IntSelector::valueChanged);
        parts.slider->setSliderDown(true);
        for (int v = 21; v <= 35; ++v) {
            parts.slider->setValue(v);
            QCOMPARE(selector.previousValue(), QVariant(20));
            QCOMPARE(parts.spinBox->value(), v);
        }
        parts.slider->setSliderDown(false);
        // Releasing the slider adds no further signal.
        QCOMPARE(spy.count(), 15);
        QCOMPARE(selector.currentValue(), QVariant(35));
        QCOMPARE(selector.value(), 35);
    }

    // A spin box change emits once with the new value and moves the slider. The undo pair then
    // goes from 12 to 55.
    void spinBoxChangeEmitsOnceAndTheSliderFollows()
    {
        IntSelector selector;
        IntParts parts(&selector);
        selector.setValueSilently(12);
        QSignalSpy spy(&selector, &IntSelector::valueChanged);
        parts.spinBox->setValue(55);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 55);
        QCOMPARE(parts.slider->value(), 55);
        QCOMPARE(selector.previousValue(), QVariant(12));
        QCOMPARE(selector.currentValue(), QVariant(55));
    }

    // centredFirst sets centred mode before the type. Percent and Degree must replace that range,
    // while Default keeps whatever range is in place: 0 to 99 on a fresh selector, or -10 to 10
    // after centred mode.
    void types_data()
    {
        QTest::addColumn<bool>("centredFirst");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("percent") << false << int(IntSelector::Percent) << 0 << 100 << "%";
        QTest::newRow("degree") << false << int(IntSelector::Degree) << -180 << 180 << "\u00B0";
        QTest::newRow("default keeps") << false << int(IntSelector::Default) << 0 << 99 << "";
        QTest::newRow("centred then percent")
                << true << int(IntSelector::Percent) << 0 << 100 << "%";
        QTest::newRow("centred then default")
                << true << int(IntSelector::Default) << -10 << 10 << "";
    }

    void types()
    {
        QFETCH(bool, centredFirst);
        QFETCH(int, type);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, suffix);
        IntSelector selector;
        IntParts parts(&selector);
        if (centredFirst)
            selector.setCenteredMode(1);
        selector.setType(IntSelector::TypeSlider(type));
        QCOMPARE(parts.spinBox->suffix(), suffix);
        QCOMPARE(parts.slider->minimum(), minimum);
        QCOMPARE(parts.slider->maximum(), maximum);
        QCOMPARE(parts.spinBox->minimum(), minimum);
        QCOMPARE(parts.spinBox->maximum(), maximum);
        // An out-of-range value clamps to the maximum, so a percent selector given 1100 shows 100.
        selector.setValue(maximum + 1000);
        QCOMPARE(selector.value(), maximum);
        QCOMPARE(parts.spinBox->value(), maximum);
    }

    // Equal bounds and a minimum above the maximum must both leave the slider and spin box
    // agreeing, with 7 clamped into the resulting range; with both bounds at 5, setting 7 is
    // expected to land on 5.
    void boundsStayTogether_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("equal") << 5 << 5;
        QTest::newRow("minimum above maximum") << 10 << 3;
    }

    void boundsStayTogether()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        IntSelector selector;
        IntParts parts(&selector);
        selector.setMinimum(minimum);
        selector.setMaximum(maximum);
        QCOMPARE(parts.slider->minimum(), parts.spinBox->minimum());
        QCOMPARE(parts.slider->maximum(), parts.spinBox->maximum());
        selector.setValue(7);
        QCOMPARE(parts.spinBox->value(), selector.value());
        QVERIFY(selector.value() >= parts.slider->minimum());
        QVERIFY(selector.value() <= parts.slider->maximum());
    }

    // Ints, numeric text and rounded reals are shown, so 28.6 gives 29. Text that is not a number,
    // an invalid variant, NaN, infinity and anything outside int (1e300, 2^40, fourteen nines)
    // leave the 9 set beforehand.
    void loadValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("int") << QVariant(42) << 42;
        QTest::newRow("numeric text") << QVariant(QStringLiteral("17")) << 17;
        QTest::newRow("real rounds") << QVariant(28.6) << 29;
        QTest::newRow("not a number text") << QVariant(QStringLiteral("abc")) << 9;
        QTest::newRow("invalid") << QVariant() << 9;
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 9;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 9;
        QTest::newRow("huge real") << QVariant(1e300) << 9;
        QTest::newRow("huge integer") << QVariant(qlonglong(1) << 40) << 9;
        QTest::newRow("huge text") << QVariant(QStringLiteral("99999999999999")) << 9;
    }

    // Shown silently, without touching the undo pair; what is no int changes nothing.
    void loadValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, shown);
        IntSelector selector;
        IntParts parts(&selector);
        selector.setValueSilently(9);
        const QVariant previous = selector.previousValue();
        QSignalSpy spy(&selector, &IntSelector::valueChanged);
        selector.loadValue(value);
        QCOMPARE(selector.value(), shown);
        QCOMPARE(parts.spinBox->value(), shown);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(selector.previousValue(), previous);
        // currentValue stays 9 even when 42 is shown, so loadValue changes what is displayed but
        // not the undo pair.
        QCOMPARE(selector.currentValue(), QVariant(9));
    }

    // Wheel events on the unfocused spin box and on the slider must leave the value at 30 and emit
    // nothing.
    void wheelChangesNothing()
    {
        IntSelector selector;
        IntParts parts(&selector);
        selector.setValueSilently(30);
        QSignalSpy spy(&selector, &IntSelector::valueChanged);
        QVERIFY(!parts.spinBox->hasFocus());
        sendWheel(parts.spinBox);
        sendWheel(parts.slider);
        QCOMPARE(selector.value(), 30);
        QCOMPARE(spy.count(), 0);
    }

    void escapeGivesTheFocusToTheCanvas()
    {
        // The view is a shared instance that this test only borrows into its window.
        WorkplaceView *view = WorkplaceView::instance();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *selector = new IntSelector(&window);
        layout->addWidget(selector);
        view->setParent(&window);
        layout->addWidget(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The X input focus follows on the server's own time; Qt's view is what counts.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        IntParts parts(selector);
        parts.spinBox->setFocus();
        QTRY_VERIFY(parts.spinBox->hasFocus());
        // Escape in the spin box is expected to hand the keyboard focus to the canvas view.
        QTest::keyClick(parts.spinBox, Qt::Key_Escape);
        QTRY_VERIFY(view->hasFocus());
        // Unparenting the view before the stack window is destroyed keeps the window from deleting
        // the shared view along with its children.
        view->setParent(nullptr);
    }

    // The caption starts visible. An empty title hides it but keeps the old text, and a new title
    // shows it again with that text.
    void captionHidesOnEmptyTitle()
    {
        IntSelector selector;
        IntParts parts(&selector);
        QVERIFY(!parts.caption->isHidden());
        selector.setTitle(QStringLiteral("Opacity"));
        selector.setTitle(QString());
        QVERIFY(parts.caption->isHidden());
        QCOMPARE(parts.caption->text(), QStringLiteral("Opacity"));
        selector.setTitle(QStringLiteral("Size"));
        QVERIFY(!parts.caption->isHidden());
        QCOMPARE(parts.caption->text(), QStringLiteral("Size"));
    }

    void shadowTypesAreRegistered()
    {
        QCOMPARE(QMetaType::typeName(qMetaTypeId<Shadow::Data>()), "Shadow::Data");
        QCOMPARE(QMetaType::typeName(qMetaTypeId<ShadowSelector::ShadowType>()),
                 "ShadowSelector::ShadowType");
        // QVariant compares the enum by its numeric value, so Soft equals 16, the same number used
        // as the soft tile's blurRadius in the load rows.
        QVERIFY(QVariant::fromValue(ShadowSelector::Soft) == QVariant(16));
    }

    // A fresh selector is off, with opacity 30 inside a hidden container, size 8 hidden, and the
    // Standard tile chosen. Processing events makes any queued emission countable, and none is
    // expected.
    void shadowStartsClosedWithTheDefault()
    {
        ShadowSelector selector;
        QSignalSpy spy(&selector, &ShadowSelector::valueChanged);
        const QList<IntSelector *> selectors = selector.findChildren<IntSelector *>();
        QCOMPARE(selectors.size(), 2);
        QVERIFY(selectors.at(0)->parentWidget()->isHidden());
        QCOMPARE(selectors.at(0)->value(), 30);
        QCOMPARE(selectors.at(1)->value(), 8);
        QVERIFY(selectors.at(1)->isHidden());
        QCOMPARE(selector.findChild<OrbExclusiveButtonGroup *>()->currentUserData().toInt(),
                 int(ShadowSelector::Standard));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }

    // blurRadius picks the tile, and -1 matches none, so the tile stays 8. Opacity goes from a
    // fraction to a percent clamped to 0–100, with NaN giving 0. 0.29 must stay 29, so the
    // conversion rounds instead of truncating 28.999…. The offset gives the size: a huge offset
    // gives 20 and NaN gives 1. Invalid or non-shadow input gives the defaults.
    void shadowLoadValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("size");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        auto shadow = [](bool on, int type, double opacity, QPointF offset) {
            Shadow::Data data;
            data.enabled = on;
            data.blurRadius = type;
            data.opacity = opacity;
            data.offset = offset;
            return QVariant::fromValue(data);
        };
        QTest::newRow("invalid gives the default") << QVariant() << false << 8 << 30 << 8;
        QTest::newRow("not a shadow") << QVariant(QStringLiteral("abc")) << false << 8 << 30 << 8;
        QTest::newRow("soft") << shadow(true, 16, 0.5, {12, 12}) << true << 16 << 50 << 12;
        QTest::newRow("29 % stays 29 %") << shadow(true, 0, 0.29, {3, 3}) << true << 0 << 29 << 3;
        QTest::newRow("no tile keeps the tile")
                << shadow(true, -1, 0.3, {8, 8}) << true << 8 << 30 << 8;
        QTest::newRow("opacity NaN") << shadow(true, 8, nan, {8, 8}) << true << 8 << 0 << 8;
        QTest::newRow("opacity negative") << shadow(true, 8, -0.4, {8, 8}) << true << 8 << 0 << 8;
        QTest::newRow("opacity above 1") << shadow(true, 8, 7.5, {8, 8}) << true << 8 << 100 << 8;
        QTest::newRow("offset huge")
                << shadow(true, 8, 0.3, {1e300, 1e300}) << true << 8 << 30 << 20;
        QTest::newRow("offset NaN") << shadow(true, 8, 0.3, {nan, nan}) << true << 8 << 30 << 1;
    }

    // Loading sets every part silently: the header's checked state and the container's visibility
    // follow enabled, and no signal is sent even after queued events run.
    void shadowLoadValue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, on);
        QFETCH(int, tile);
        QFETCH(int, opacity);
        QFETCH(int, size);
        ShadowSelector selector;
        QSignalSpy spy(&selector, &ShadowSelector::valueChanged);
        selector.loadValue(value);
        const QList<IntSelector *> selectors = selector.findChildren<IntSelector *>();
        QCOMPARE(!selectors.at(0)->parentWidget()->isHidden(), on);
        QCOMPARE(selector.findChildren<OrbButton *>().at(0)->isChecked(), on);
        QCOMPARE(selector.findChild<OrbExclusiveButtonGroup *>()->currentUserData().toInt(), tile);
        QCOMPARE(selectors.at(0)->value(), opacity);
        QCOMPARE(selectors.at(1)->value(), size);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }

    void shadowUserChangesEmitTheWholeValue()
    {
        ShadowSelector selector;
        selector.setSizeVisible(true);
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QSignalSpy spy(&selector, &ShadowSelector::valueChanged);

        // The header is the first OrbButton child; clicking it turns the shadow on and shows the
        // opacity selector.
        auto *header = selector.findChildren<OrbButton *>().at(0);
        QVERIFY(clickLikeUser(header));
        // QTRY because the click's report may arrive on a later turn, whereas the direct setValue
        // calls below are expected to emit at once.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QLatin1String>(), QLatin1String("Shadow"));
        QVERIFY(shadowOf(spy, 0).enabled);
        const QList<IntSelector *> selectors = selector.findChildren<IntSelector *>();
        QVERIFY(selectors.at(0)->isVisible());

        auto *group = selector.findChild<OrbExclusiveButtonGroup *>();
        OrbButton *soft = group->buttonByUserData(QVariant::fromValue(ShadowSelector::Soft));
        QVERIFY(clickLikeUser(soft));
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(shadowOf(spy, 1).blurRadius, 16);
        QVERIFY(shadowOf(spy, 1).enabled);

        // Each emission carries the whole shadow. A size of 12 gives an offset of (12, 12), and an
        // opacity of 45 gives 0.45 while keeping blurRadius 16 from the earlier Soft choice.
        selectors.at(1)->setValue(12);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(shadowOf(spy, 2).offset, QPointF(12.0, 12.0));
        selectors.at(0)->setValue(45);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(shadowOf(spy, 3).opacity, 0.45);
        QCOMPARE(shadowOf(spy, 3).blurRadius, 16);
    }

    void paints()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *opacity = new IntSelector(&host);
        opacity->setType(IntSelector::Percent);
        opacity->setTitle(QStringLiteral("Opacity"));
        opacity->setValueSilently(64);
        auto *angle = new IntSelector(&host);
        angle->setCenteredMode(1);
        angle->setTitle(QStringLiteral("Centred"));
        angle->setValueSilently(4);
        auto *shadow = new ShadowSelector(&host);
        shadow->setSizeVisible(true);
        Shadow::Data data;
        data.enabled = true;
        data.blurRadius = 16;
        shadow->loadValue(QVariant::fromValue(data));
        layout->addWidget(opacity);
        layout->addWidget(angle);
        layout->addWidget(shadow);
        host.resize(300, 460);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        saveScreenshot(host.grab().toImage(), QStringLiteral("intselectors"));
        // A non-null grab shows that the loaded shadow selector renders on its own as well.
        const QImage tiles = shadow->grab().toImage();
        QVERIFY(!tiles.isNull());
    }
};

LUMOGRAPH_TEST_MAIN(TestIntSelector)
#include "tst_intselector.moc"
