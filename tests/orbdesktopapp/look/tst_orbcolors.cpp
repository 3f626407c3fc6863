/*
 * Checks the colour helpers from orbcolors against exact RGBA results: alpha blending of an
 * overlay onto a background, interpolation between two colours, the dark-colour test, state colour
 * selection driven by an OrbWidgetStateAnimator, and the palette setters. The data functions
 * supply rows that Qt Test feeds one at a time into the matching test function. The palette tests
 * watch a widget through an event filter and count PaletteChange events, which shows whether a
 * setter reapplied a value that was already in place. Calling each setter with a null widget
 * passes as long as nothing crashes.
 */
#include "painting/orbcolors.h"

#include <QLabel>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <limits>

#include "animators/orbwidgetstateanimator.h"
#include "styles/orbstyle.h"
#include "support/testenvironment.h"

namespace {

// Counts palette changes of the widget it watches.
class PaletteChangeCounter : public QObject
{
public:
    explicit PaletteChangeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        // Returning false lets the palette change reach the widget as usual; the filter only
        // counts it.
        return false;
    }
};

// Quiet NaN used as a t value, to check that interpolation treats it like 0.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestOrbColors : public QObject
{
    Q_OBJECT

private slots:
    void blendColors_data();
    void blendColors();
    void interpolateColors_data();
    void interpolateColors();
    void isDarkColor_data();
    void isDarkColor();
    void colorForState_data();
    void colorForState();
    void paletteSettersChangeOnlyWhatDiffers();
    void foregroundOfASpinBoxIsItsText();
};

void TestOrbColors::blendColors_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("overlay");
    QTest::addColumn<QColor>("expected");

    // Black at alpha 30 over opaque white leaves 255 × (1 − 30/255) = 225 in each channel.
    const QColor shade(0, 0, 0, 30);
    QTest::newRow("shade over white") << QColor(Qt::white) << shade << QColor(225, 225, 225);
    // A transparent or invalid background contributes nothing, so the overlay comes through
    // unchanged, alpha included.
    QTest::newRow("shade over nothing") << QColor(Qt::transparent) << shade << shade;
    QTest::newRow("shade over an invalid colour") << QColor() << shade << shade;
    QTest::newRow("transparent overlay")
            << QColor(Qt::red) << QColor(0, 255, 0, 0) << QColor(Qt::red);
    QTest::newRow("invalid overlay") << QColor(Qt::red) << QColor() << QColor(Qt::red);
    QTest::newRow("opaque overlay") << QColor(Qt::red) << QColor(Qt::blue) << QColor(Qt::blue);
    // Source-over with both alphas at 128 gives an alpha of 128 + 128 × 127/255 ≈ 192; red keeps
    // 63.75 of premultiplied weight and blue 128, which scale to 85 and 170 at alpha 192.
    QTest::newRow("half over half")
            << QColor(255, 0, 0, 128) << QColor(0, 0, 255, 128) << QColor(85, 0, 170, 192);
}

void TestOrbColors::blendColors()
{
    QFETCH(QColor, background);
    QFETCH(QColor, overlay);
    QFETCH(QColor, expected);

    const QColor blended = ::blendColors(background, overlay);
    // Comparing rgba() values checks all four channels at once and ignores how each QColor is
    // stored internally.
    QCOMPARE(blended.rgba(), expected.rgba());
}

void TestOrbColors::interpolateColors_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("expected");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("start") << black << white << 0.0 << black;
    QTest::newRow("end") << black << white << 1.0 << white;
    // t is clamped to [0, 1], so values outside that range and infinity land on an end colour.
    QTest::newRow("negative holds to the start") << black << white << -3.0 << black;
    QTest::newRow("above one holds to the end") << black << white << 7.0 << white;
    QTest::newRow("NaN counts as the start") << black << white << notANumber << black;
    QTest::newRow("infinity holds to the end")
            << black << white << std::numeric_limits<double>::infinity() << white;
    // The root of the mixed squares: sqrt(0.5) of white.
    QTest::newRow("half way") << black << white << 0.5 << QColor(180, 180, 180);
    // Alpha moves linearly between the two ends: (255 + 55) / 2 = 155.
    QTest::newRow("alpha mixes linearly")
            << QColor(0, 0, 0, 255) << QColor(0, 0, 0, 55) << 0.5 << QColor(0, 0, 0, 155);
    // A fully transparent end adds no hue, so only the alpha changes: 255 × 0.5 = 127.5, expected
    // as 127.
    QTest::newRow("fading out keeps the colour")
            << QColor(Qt::red) << QColor(0, 0, 255, 0) << 0.5 << QColor(255, 0, 0, 127);
    QTest::newRow("fading in from nothing")
            << QColor(Qt::transparent) << QColor(Qt::blue) << 0.25 << QColor(0, 0, 255, 63);
    // An invalid end counts as transparent, which gives the same result as the fading rows.
    QTest::newRow("from an invalid colour")
            << QColor() << QColor(Qt::blue) << 0.5 << QColor(0, 0, 255, 127);
    QTest::newRow("to an invalid colour")
            << QColor(Qt::blue) << QColor() << 0.5 << QColor(0, 0, 255, 127);
    QTest::newRow("two invalid colours") << QColor() << QColor() << 0.5 << QColor();
    QTest::newRow("two transparent colours")
            << QColor(255, 0, 0, 0) << QColor(0, 255, 0, 0) << 0.5 << QColor(0, 255, 0, 0);
}

void TestOrbColors::interpolateColors()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(double, t);
    QFETCH(QColor, expected);

    const QColor mixed = ::interpolateColors(from, to, t);
    // Validity is compared first, so the two-invalid row passes only if the result is also
    // invalid; rgba() is then compared only for valid results.
    QCOMPARE(mixed.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(mixed.rgba(), expected.rgba());
}

void TestOrbColors::isDarkColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("dark");

    // The dark threshold lies between 127 and 128 grey.
    QTest::newRow("127 grey") << QColor(127, 127, 127) << true;
    QTest::newRow("128 grey") << QColor(128, 128, 128) << false;
    // Fully transparent black and an invalid colour are not dark, but zero alpha on its own does
    // not rule out dark, as the next row shows.
    QTest::newRow("transparent") << QColor(Qt::transparent) << false;
    QTest::newRow("invalid") << QColor() << false;
    QTest::newRow("transparent but not black") << QColor(10, 10, 10, 0) << true;
    // Full blue still counts as dark, so the channels are weighted and not averaged.
    QTest::newRow("blue weighs little") << QColor(0, 0, 255) << true;
    QTest::newRow("yellow") << QColor(255, 255, 0) << false;
}

void TestOrbColors::isDarkColor()
{
    QFETCH(QColor, color);
    QFETCH(bool, dark);
    QCOMPARE(::isDarkColor(color), dark);
}

void TestOrbColors::colorForState_data()
{
    QTest::addColumn<OrbStateColors>("colors");
    QTest::addColumn<bool>("checkedTarget");
    QTest::addColumn<double>("hovered");
    QTest::addColumn<double>("pressed");
    QTest::addColumn<double>("checked");
    QTest::addColumn<double>("disabled");
    QTest::addColumn<QColor>("expected");

    const QColor white(Qt::white);
    const QColor grey(128, 128, 128);
    // Rest colour white, black overlays at alpha 24 and 46, and grey as the disabled colour; the
    // checked pair is added through setColor.
    OrbStateColors button(white, QColor(0, 0, 0, 24), QColor(0, 0, 0, 46), grey);
    button.setColor(OrbStateColors::Checked, QColor(Qt::blue));
    button.setColor(OrbStateColors::CheckedDisabled, QColor(0, 0, 64));
    // Every entry but the rest colour is transparent, so a disabled progress has a transparent
    // target.
    OrbStateColors vanishing(white, Qt::transparent, Qt::transparent, Qt::transparent);

    QTest::newRow("at rest") << button << false << 0.0 << 0.0 << 0.0 << 0.0 << white;
    QTest::newRow("checked") << button << true << 0.0 << 0.0 << 1.0 << 0.0 << QColor(Qt::blue);
    // The alpha 24 overlay over white gives 255 − 24 = 231.
    QTest::newRow("hovered") << button << false << 1.0 << 0.0 << 0.0 << 0.0
                             << QColor(231, 231, 231);
    // The alpha 46 overlay over white gives 255 − 46 = 209.
    QTest::newRow("pressed while hovered")
            << button << false << 1.0 << 1.0 << 0.0 << 0.0 << QColor(209, 209, 209);
    // The pressed overlay shows only together with hover, so pressing alone leaves the rest
    // colour.
    QTest::newRow("pressed without hover shows no overlay")
            << button << false << 0.0 << 1.0 << 0.0 << 0.0 << white;
    QTest::newRow("disabled") << button << false << 0.0 << 0.0 << 0.0 << 1.0 << grey;
    // A full disabled progress on a checked widget picks the CheckedDisabled entry instead of
    // grey.
    QTest::newRow("disabled while checked")
            << button << true << 0.0 << 0.0 << 1.0 << 1.0 << QColor(0, 0, 64);
    // With no disabled entry the rest colour fades instead; at disabled opacity 0.6 the expected
    // alpha is 102, which is 255 × 0.4.
    QTest::newRow("invalid disabled entry fades") << OrbStateColors(Qt::red) << false << 0.0 << 0.0
                                                  << 0.0 << 1.0 << QColor(255, 0, 0, 102);
    QTest::newRow("transparent disabled entry hides")
            << vanishing << false << 0.0 << 0.0 << 0.0 << 0.25 << QColor(255, 255, 255, 0);
}

void TestOrbColors::colorForState()
{
    QFETCH(OrbStateColors, colors);
    QFETCH(bool, checkedTarget);
    QFETCH(double, hovered);
    QFETCH(double, pressed);
    QFETCH(double, checked);
    QFETCH(double, disabled);
    QFETCH(QColor, expected);

    OrbWidgetStateAnimator animator(0);
    // Animation is switched off and every progress is set directly, so only the row's values
    // decide the colour.
    animator.setAnimationEnabled(false);
    animator.setChecked(checkedTarget, false);
    animator.setHoveredProgress(hovered);
    animator.setPressedProgress(pressed);
    animator.setCheckedProgress(checked);
    animator.setDisabledProgress(disabled);
    // This opacity gives the 102 alpha expected in the fading row.
    animator.setDisabledOpacity(0.6);

    QCOMPARE(::colorForState(colors, animator).rgba(), expected.rgba());
}

void TestOrbColors::paletteSettersChangeOnlyWhatDiffers()
{
    QWidget widget;
    PaletteChangeCounter changes(&widget);
    const QColor teal(0, 128, 128);

    // Setting Base paints the widget's background, so the setter also turns on autoFillBackground;
    // the Disabled group gets alpha 153, which is 255 × 0.6.
    setPaletteColor(&widget, QPalette::Base, teal);
    QCOMPARE(changes.count, 1);
    QCOMPARE(widget.palette().color(QPalette::Active, QPalette::Base), teal);
    QCOMPARE(widget.palette().color(QPalette::Inactive, QPalette::Base), teal);
    QCOMPARE(widget.palette().color(QPalette::Disabled, QPalette::Base).alpha(), 153);
    QVERIFY(widget.autoFillBackground());

    // Setting the same colour again must not send another PaletteChange.
    setPaletteColor(&widget, QPalette::Base, teal);
    QCOMPARE(changes.count, 1);

    QWidget plain;
    // Text is not a background role, so auto-fill stays off.
    setPaletteColor(&plain, QPalette::Text, teal);
    QVERIFY(!plain.autoFillBackground());

    const QBrush stripes(Qt::red, Qt::BDiagPattern);
    // The brush goes into the widget's own background role in all three colour groups, pattern and
    // all.
    setBackgroundBrush(&widget, stripes);
    QCOMPARE(changes.count, 2);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(widget.palette().brush(group, widget.backgroundRole()), stripes);
    setBackgroundBrush(&widget, stripes);
    QCOMPARE(changes.count, 2);

    // Each setter must accept a null widget; the test passes as long as these calls return.
    setBackgroundColor(nullptr, teal);
    setForegroundColor(nullptr, teal);
    setBackgroundBrush(nullptr, stripes);
    setPaletteColor(nullptr, QPalette::Base, teal);
}

void TestOrbColors::foregroundOfASpinBoxIsItsText()
{
    QSpinBox spinBox;
    // On a spin box the foreground setter writes the Text role, because the spin box shows its
    // text through that role.
    setForegroundColor(&spinBox, Qt::red);
    QCOMPARE(spinBox.palette().color(QPalette::Text), QColor(Qt::red));

    QLabel label;
    setForegroundColor(&label, Qt::red);
    // On a label it uses the widget's foregroundRole instead, and the background setter writes
    // Window.
    QCOMPARE(label.palette().color(label.foregroundRole()), QColor(Qt::red));
    setBackgroundColor(&label, Qt::blue);
    QCOMPARE(label.palette().color(QPalette::Window), QColor(Qt::blue));
}

LUMOGRAPH_TEST_MAIN(TestOrbColors)
#include "tst_orbcolors.moc"
