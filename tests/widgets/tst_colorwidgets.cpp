/*
 * Exercises the colour widgets through Qt Test: the hex entry's validation, parsing and typed
 * input, the HSV picker's mapping from points to saturation and value, its clamping, the colour
 * button's icons and click-only mode, and one combined screenshot with pixel checks. Each
 * data-driven test pairs a *_data slot that fills rows with a slot that fetches one row per run.
 * Input arrives as synthetic mouse presses, key clicks or the clickLikeUser helper, and signal
 * spies count what each widget emits.
 */
#include "support/cpuclock.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"

#include <QBoxLayout>

#include "painting/orbicon.h"
#include "widgets/colorbutton.h"
#include "widgets/colorpickerhsv.h"
#include "widgets/colorslider.h"
#include "widgets/hexspinbox.h"

namespace {

// Its using-declarations make the spin box's protected text hooks public, so tests can call
// validate, textFromValue and valueFromText on an unshown box.
class HexProbe : public HexSpinBox
{
public:
    using HexSpinBox::textFromValue;
    using HexSpinBox::validate;
    using HexSpinBox::valueFromText;
};

// Sends one left-button press at a widget-local point, with the matching global position, through
// sendEvent, so the handler runs before the call returns; no release follows, so only press
// handling is exercised.
void press(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestColorWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Expected text is upper-cased and gains a leading '#' unless the input is empty or only a
    // prefix, "0x" is replaced by '#', and spaces are trimmed; more than six digits is Invalid
    // only when the value passes 0xFFFFFF, so "0000abcdef" is Acceptable while "FFFFFFF" and
    // "12345678" are not.
    void hexValidate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("bare") << "ff00aa" << int(QValidator::Acceptable) << "#FF00AA";
        QTest::newRow("hash") << "#ff00aa" << int(QValidator::Acceptable) << "#FF00AA";
        QTest::newRow("0x") << "0xff00aa" << int(QValidator::Acceptable) << "#FF00AA";
        QTest::newRow("short") << "#ABC" << int(QValidator::Acceptable) << "#ABC";
        QTest::newRow("spaces") << " ff " << int(QValidator::Acceptable) << "#FF";
        QTest::newRow("leading zeros")
                << "0000abcdef" << int(QValidator::Acceptable) << "#0000ABCDEF";
        QTest::newRow("hash alone") << "#" << int(QValidator::Intermediate) << "#";
        QTest::newRow("0x alone") << "0x" << int(QValidator::Intermediate) << "0x";
        QTest::newRow("empty") << "" << int(QValidator::Intermediate) << "";
        QTest::newRow("seven digits") << "FFFFFFF" << int(QValidator::Invalid) << "#FFFFFFF";
        QTest::newRow("eight digits") << "12345678" << int(QValidator::Invalid) << "#12345678";
        QTest::newRow("not hex") << "hello" << int(QValidator::Invalid) << "#HELLO";
        QTest::newRow("sign") << "-1" << int(QValidator::Invalid) << "#-1";
        QTest::newRow("plus") << "+ff" << int(QValidator::Invalid) << "#+FF";
    }

    // The cursor starts at the end of the input, as after typing; validate may rewrite both string
    // and position, so the cursor must only stay within the rewritten text.
    void hexValidate()
    {
        QFETCH(QString, input);
        QFETCH(int, state);
        QFETCH(QString, text);
        HexProbe box;
        int pos = input.size();
        QCOMPARE(int(box.validate(input, pos)), state);
        QCOMPARE(input, text);
        QVERIFY(pos >= 0 && pos <= input.size());
    }

    // A 1 << 20 character paste must be refused within one second of CPU time as CpuClock measures
    // it; the second string of non-hex letters must also be Invalid, but its time is not checked.
    void hexRefusesAPastedMegabyteQuickly()
    {
        HexProbe box;
        QString text(1 << 20, QLatin1Char('f'));
        int pos = 5;
        const CpuClock timer;
        QCOMPARE(box.validate(text, pos), QValidator::Invalid);
        QVERIFY(timer.elapsedMs() < 1000);
        QString words(1 << 20, QLatin1Char('q'));
        QCOMPARE(box.validate(words, pos), QValidator::Invalid);
    }

    // The range is 0 to 0xFFFFFF; textFromValue pads to six upper-case digits without '#', so 255
    // gives "0000FF", and valueFromText reads text with or without '#', so "#000ABC" is 0xABC.
    void hexTextAndValue()
    {
        HexProbe box;
        QCOMPARE(box.minimum(), 0);
        QCOMPARE(box.maximum(), 0xFFFFFF);
        QCOMPARE(box.textFromValue(255), QStringLiteral("0000FF"));
        QCOMPARE(box.textFromValue(0xABCDEF), QStringLiteral("ABCDEF"));
        QCOMPARE(box.valueFromText(QStringLiteral("#000ABC")), 0xABC);
        QCOMPARE(box.valueFromText(QStringLiteral("FF00AA")), 0xFF00AA);
    }

    // Three typed digits read as one number, 0xABC, not widened to a six-digit colour; the spy is
    // made before typing, so emissions while typing and on Return both count.
    void hexTypedShortFormReadsAsAWholeColour()
    {
        HexSpinBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy spy(&box, &HexSpinBox::intValueChanged);
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("#ABC"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.value(), 0xABC);
        QVERIFY(spy.count() >= 1);
    }

    // Typed over the whole entry, the digits stay in the order typed, whatever "#" the entry puts
    // before them.
    void hexTypedDigitsKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("bare") << "ff0000" << 0xFF0000;
        QTest::newRow("capitals") << "A0B1C2" << 0xA0B1C2;
        QTest::newRow("after #") << "#1a2b3c" << 0x1A2B3C;
        QTest::newRow("after 0x") << "0x1a2b3c" << 0x1A2B3C;
        QTest::newRow("after a space") << " 12ab" << 0x12AB;
    }

    // The value is checked before Return as well as after, so the box must hold the typed number
    // during editing and committing must not change it.
    void hexTypedDigitsKeepTheirOrder()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        HexSpinBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.selectAll();
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.value(), value);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.value(), value);
    }

    // Before any resize the square is empty, yet each press must still emit colorSelected; the far
    // lower-left press must give hue 0 at full saturation and value.
    void pickerBeforeTheFirstResize()
    {
        ColorPickerHSV picker;
        QVERIFY(picker.square().isEmpty());
        QSignalSpy spy(&picker, &ColorPickerHSV::colorSelected);
        press(&picker, QPoint(50, 50));
        press(&picker, QPoint(-100000, 100000));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<QColor>(), QColor::fromHsv(0, 255, 255));
    }

    // Saturation grows left to right over 242 pixels and value falls top to bottom over 177, with
    // outside points clamped to the edge; expected numbers use integer division, so (2, 50) clamps
    // to saturation 0 and is 41 below the top, value 255 - 10455 / 177 = 255 - 59 = 196, and (100,
    // 190) is 91 right of the edge, saturation 23205 / 242 = 95, value 0.
    void pickerPress_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("value");
        // The square runs from (9, 9) to (250, 185): 242 by 177.
        QTest::newRow("top left corner") << QPoint(9, 9) << 0 << 255;
        QTest::newRow("left of the square") << QPoint(2, 50) << 0 << 255 - 41 * 255 / 177;
        QTest::newRow("below the square") << QPoint(100, 190) << 91 * 255 / 242 << 0;
        QTest::newRow("far outside") << QPoint(100000, -100000) << 255 << 255;
        QTest::newRow("far outside the other way") << QPoint(-100000, 100000) << 0 << 0;
    }

    void pickerPress()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, saturation);
        QFETCH(int, value);
        ColorPickerHSV picker;
        // At 260 by 195 the square sits 9 pixels in on every side: 9 + 242 + 9 = 260 and 9 + 177 +
        // 9 = 195.
        picker.resize(260, 195);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.square(), QRect(9, 9, 242, 177));
        // Hue 200 is set first, so the emitted colour shows that a press keeps the hue and
        // replaces only saturation and value.
        picker.setHsv(200, 128, 128);
        QSignalSpy spy(&picker, &ColorPickerHSV::colorSelected);
        press(&picker, pos);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor::fromHsv(200, saturation, value));
    }

    // Hue is clamped to 0..359 and saturation and value to 0..255, so (-5, 300, -1) becomes (0,
    // 255, 0) and hue 400 becomes 359; neither call may emit colorSelected.
    void pickerSetHsvClampsAndIsSilent()
    {
        ColorPickerHSV picker;
        QSignalSpy spy(&picker, &ColorPickerHSV::colorSelected);
        picker.setHsv(-5, 300, -1);
        QCOMPARE(picker.color(), QColor::fromHsv(0, 255, 0));
        picker.setHsv(400, 10, 20);
        QCOMPARE(picker.color(), QColor::fromHsv(359, 10, 20));
        QCOMPARE(spy.count(), 0);
    }

    // A colour with alpha zero counts as no colour, like an invalid one, while alpha 128 still
    // shows the colour icon.
    void colorButtonIcons_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("red") << QColor(Qt::red) << ":/svg/color.svg";
        QTest::newRow("invalid") << QColor() << ":/svg/notcolor.svg";
        QTest::newRow("transparent") << QColor(Qt::transparent) << ":/svg/notcolor.svg";
        QTest::newRow("half transparent") << QColor(255, 0, 0, 128) << ":/svg/color.svg";
    }

    void colorButtonIcons()
    {
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        // A new button shows the no-colour icon before any setColor call.
        ColorButton button(1035);
        QCOMPARE(button.icon()->name(), QStringLiteral(":/svg/notcolor.svg"));
        button.setColor(color);
        QCOMPARE(button.icon()->name(), icon);
        // A theme change keeps it.
        button.applyStyle();
        QCOMPARE(button.icon()->name(), icon);
    }

    // With click-only set, a real click emits clicked but leaves the checked state as it was:
    // unchecked after the first click, still checked after the second once setCheckedSilently has
    // set it; QTRY_COMPARE waits for delivery through the event loop.
    void clickOnlyButtonReportsClicksAndKeepsItsState()
    {
        ColorButton button(1035);
        button.resize(32, 32);
        button.setCheckable(true);
        button.setClickOnly(true);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicks(&button, &ColorButton::clicked);
        QVERIFY(clickLikeUser(&button));
        QTRY_COMPARE(clicks.count(), 1);
        QVERIFY(!button.isChecked());
        button.setCheckedSilently(true);
        QVERIFY(clickLikeUser(&button));
        QTRY_COMPARE(clicks.count(), 2);
        QVERIFY(button.isChecked());
    }

    // Lays all four widget kinds out in one window for the screenshot, then samples the slider's
    // groove and the picker's square in the grabbed images.
    void paints()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *picker = new ColorPickerHSV(&host);
        picker->setHsv(210, 180, 200);
        auto *slider = new ColorSlider(&host);
        slider->setValueSilently(210);
        auto *row = new QHBoxLayout;
        // The invalid QColor() sits between two real colours, so the no-colour icon appears beside
        // colour icons in the screenshot.
        for (const QColor &c : {QColor(Qt::red), QColor(), QColor(0x1B, 0xC8, 0xFF)}) {
            auto *button = new ColorButton(1036, &host);
            button->setColor(c);
            row->addWidget(button);
        }
        auto *hex = new HexSpinBox(&host);
        // Holds 0x1BC8FF, the same colour as the third button, so both can be compared in the
        // screenshot.
        hex->setValueSilently(0x1BC8FF);
        row->addWidget(hex);
        layout->addWidget(picker);
        layout->addWidget(slider);
        layout->addLayout(row);
        host.resize(300, 320);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        saveScreenshot(host.grab().toImage(), QStringLiteral("colorwidgets"));

        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 359);
        const QImage groove = slider->grab().toImage();
        const double dpr = groove.devicePixelRatio();
        // height() / 2 is integer division done before scaling: a 20-high slider at ratio 1.5 is
        // sampled at x = 10 * 1.5 = 15, at the image's vertical middle.
        const QRgb left = groove.pixel(int(slider->height() / 2 * dpr), int(groove.height() / 2));
        QVERIFY2(qRed(left) > 200 && qBlue(left) < 120, "the groove starts red");

        // The top right of the square is the pure hue.
        const QImage square = picker->grab().toImage();
        // Two logical pixels inside the square's top-right corner, scaled by the ratio because
        // grab() returns device pixels; hue within 3 of 210 and value above 240 leave room for
        // rounding.
        const QPoint topRight(int((picker->square().right() - 2) * dpr),
                              int((picker->square().top() + 2) * dpr));
        const QColor corner = square.pixelColor(topRight);
        QVERIFY2(qAbs(corner.hue() - 210) <= 3 && corner.value() > 240, qPrintable(corner.name()));
    }
};

// The moc file included below holds the meta-object code for the Q_OBJECT class declared in this
// source file.
LUMOGRAPH_TEST_MAIN(TestColorWidgets)
#include "tst_colorwidgets.moc"
