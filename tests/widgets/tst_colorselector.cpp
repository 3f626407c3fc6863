/*
 * Tests ColorDialog and ColorSelector. The dialog keeps its hex entry, RGB entries, HSV picker,
 * hue slider and preset group in step with one colour. The selector combines a row of preset
 * buttons, a current-colour button, a pipette and that dialog. setColor and loadValue change state
 * without emitting; edits made like a user emit colorSelected or selected once each. The dialog's
 * keys are checked case by case: Tab steps through the presets, Escape restores the colour from
 * when the dialog opened, Return closes and keeps the current colour, and modified keys are
 * ignored. Other tests check preset matching, spacing, clicks, the override cursor when the
 * selector is destroyed mid-pick, and screenshots.
 */
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"

#include <QBoxLayout>

#include "painting/orbicon.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorbutton.h"
#include "widgets/colordialog.h"
#include "widgets/colorpickerhsv.h"
#include "widgets/colorselector.h"
#include "widgets/colorslider.h"
#include "widgets/hexspinbox.h"
#include "widgets/pipettedialog.h"

namespace {

OrbExclusiveButtonGroup *presetGroup(QObject *owner)
{
    // The first group found is taken to be the preset group, so owner must contain one.
    return owner->findChild<OrbExclusiveButtonGroup *>();
}

QVariant checkedPreset(QObject *owner)
{
    // An invalid QVariant means no preset is checked.
    return presetGroup(owner)->currentUserData();
}

// The current-colour button.
ColorButton *currentButton(ColorSelector *selector)
{
    // ColorButton has no meta-object of its own: told from the pipette and the presets by its
    // style type.
    for (OrbButton *button : selector->findChildren<OrbButton *>()) {
        // Returns nullptr when no button has that style type, and callers use the result without a
        // check.
        if (button->styleType() == 1035)
            return static_cast<ColorButton *>(button);
    }
    return nullptr;
}

void pressKey(QWidget *widget, Qt::Key key)
{
    // sendEvent delivers the press synchronously to the given widget whether or not it has focus.
    // No release event is sent.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

} // namespace

class TestColorSelector : public QObject
{
    Q_OBJECT

private slots:
    void dialogStartsTransparent()
    {
        ColorDialog dialog;
        QCOMPARE(dialog.color(), QColor(Qt::transparent));
        // The dialog holds 14 presets, and a new dialog checks the one whose user data is 0.
        QCOMPARE(presetGroup(&dialog)->buttons().size(), 14);
        QCOMPARE(checkedPreset(&dialog), QVariant(0));
    }

    void tabStepsThroughThePresets_data()
    {
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("next");
        // Black wraps around to transparent. A colour that matches no preset also moves to
        // transparent. Red steps on to orange, 0xFF6B00.
        QTest::newRow("black wraps to transparent") << QColor(Qt::black) << QColor(Qt::transparent);
        QTest::newRow("none checked gives transparent")
                << QColor(10, 20, 30) << QColor(Qt::transparent);
        QTest::newRow("red to orange") << QColor(0xFF, 0, 0) << QColor(0xFF, 0x6B, 0);
    }

    void tabStepsThroughThePresets()
    {
        QFETCH(QColor, start);
        QFETCH(QColor, next);
        ColorDialog dialog;
        dialog.setColor(start);
        QSignalSpy spy(&dialog, &ColorDialog::colorSelected);
        // Also from inside an entry: the focus does not move.
        pressKey(dialog.findChild<HexSpinBox *>(), Qt::Key_Tab);
        QCOMPARE(dialog.color(), next);
        // A single Tab gives exactly one emission, carrying the new colour.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), next);
    }

    void entriesFollowEachOther()
    {
        ColorDialog dialog;
        QSignalSpy spy(&dialog, &ColorDialog::colorSelected);
        auto *hex = dialog.findChild<HexSpinBox *>();
        // 0x000ABC splits into red 0x00, green 0x0A and blue 0xBC.
        hex->setValue(0x000ABC);
        QCOMPARE(dialog.color(), QColor(0x00, 0x0A, 0xBC));
        QCOMPARE(spy.count(), 1);
        // The entries other than the hex one are expected to come in red, green, blue order, as
        // the next comparison requires.
        const QList<OrbSpinBox *> entries = dialog.findChildren<OrbSpinBox *>();
        QList<int> rgb;
        for (OrbSpinBox *entry : entries)
            if (entry != hex)
                rgb << entry->value();
        QCOMPARE(rgb, (QList<int>{0x00, 0x0A, 0xBC}));
        // Red entry: the hex entry follows silently.
        for (OrbSpinBox *entry : entries)
            if (entry != hex) {
                entry->setValue(0xFF);
                break;
            }
        QCOMPARE(dialog.color(), QColor(0xFF, 0x0A, 0xBC));
        // The hex entry follows the red change to 0xFF0ABC without a second emission, so the count
        // rises only to 2.
        QCOMPARE(hex->value(), 0xFF0ABC);
        QCOMPARE(spy.count(), 2);
    }

    void greyPutsTheHueAtZero()
    {
        ColorDialog dialog;
        // QColor::hue() is -1 for an achromatic colour; the dialog is expected to show it as hue 0
        // on both the slider and the picker.
        dialog.setColor(QColor(128, 128, 128));
        QCOMPARE(dialog.findChild<ColorSlider *>()->value(), 0);
        QCOMPARE(dialog.findChild<ColorPickerHSV *>()->color().hue(), 0);
        dialog.setColor(QColor::fromHsv(200, 100, 100));
        QCOMPARE(dialog.findChild<ColorSlider *>()->value(), 200);
    }

    void pickerColoursMatchNoPreset()
    {
        ColorDialog dialog;
        dialog.resize(320, 520);
        dialog.setColor(QColor(Qt::white));
        auto *picker = dialog.findChild<ColorPickerHSV *>();
        QSignalSpy spy(&dialog, &ColorDialog::colorSelected);
        // Pure red in HSV form looks like the red preset, but is another QColor.
        emit picker->colorSelected(QColor::fromHsv(0, 255, 255));
        QCOMPARE(spy.count(), 1);
        QVERIFY(!checkedPreset(&dialog).isValid());
        QCOMPARE(dialog.color().rgb(), QColor(Qt::red).rgb());
    }

    void escapeRestoresTheColourAtOpening()
    {
        ColorDialog dialog;
        // This is the colour at opening. The two hex edits below change the colour, but Escape has
        // to bring it back.
        dialog.setColor(QColor(0x1B, 0xC8, 0xFF));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *hex = dialog.findChild<HexSpinBox *>();
        hex->setValue(0x123456);
        hex->setValue(0xABCDEF);
        QSignalSpy spy(&dialog, &ColorDialog::colorSelected);
        pressKey(&dialog, Qt::Key_Escape);
        // Escape emits exactly once, with the opening colour, and closes the dialog.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0x1B, 0xC8, 0xFF));
        QCOMPARE(dialog.color(), QColor(0x1B, 0xC8, 0xFF));
        QTRY_VERIFY(!dialog.isVisible());

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // In the second round, Return in the hex entry closes the dialog and keeps the edited
        // colour.
        hex->setValue(0x00FF00);
        pressKey(hex, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.color(), QColor(0x00, 0xFF, 0x00));
    }

    // Only Tab, Escape, Return and Enter are the dialog's, and only pressed alone; the entries
    // still take what is typed into them, also in capitals.
    void popupKeys_data()
    {
        QTest::addColumn<bool>("inEntry");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Chosen in the dialog before the key; invalid for none.
        QTest::addColumn<QColor>("tried");
        QTest::addColumn<QColor>("after");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("closes");

        const QColor black(Qt::black);
        const QColor red(0xFF, 0x00, 0x00);
        const QColor typed(0x00, 0x00, 0x0A);
        const int none = Qt::NoModifier;
        // Black wraps to the first preset, which is transparent black, and the step emits without
        // closing the dialog.
        QTest::newRow("Tab") << false << int(Qt::Key_Tab) << none << QColor() << QColor(0, 0, 0, 0)
                             << true << false;
        QTest::newRow("Escape, nothing tried")
                << false << int(Qt::Key_Escape) << none << QColor() << black << false << true;
        QTest::newRow("Escape after trying red")
                << false << int(Qt::Key_Escape) << none << red << black << true << true;
        QTest::newRow("Return after trying red")
                << true << int(Qt::Key_Return) << none << red << red << false << true;
        QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                      << QColor() << black << false << true;
        QTest::newRow("letter in the hex entry")
                << true << int(Qt::Key_A) << none << QColor() << typed << true << false;
        QTest::newRow("capital in the hex entry")
                << true << int(Qt::Key_A) << int(Qt::ShiftModifier) << QColor() << typed << true
                << false;

        // Every row from here down carries a modifier, so the dialog ignores the key: the colour
        // stays, nothing is emitted and the dialog stays open.
        QTest::newRow("Alt+Tab") << false << int(Qt::Key_Tab) << int(Qt::AltModifier) << QColor()
                                 << black << false << false;
        QTest::newRow("Alt+Tab in the hex entry")
                << true << int(Qt::Key_Tab) << int(Qt::AltModifier) << QColor() << black << false
                << false;
        QTest::newRow("Ctrl+Tab") << false << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                                  << QColor() << black << false << false;
        QTest::newRow("Meta+Tab") << false << int(Qt::Key_Tab) << int(Qt::MetaModifier) << QColor()
                                  << black << false << false;
        QTest::newRow("Alt+Escape after trying red")
                << false << int(Qt::Key_Escape) << int(Qt::AltModifier) << red << red << false
                << false;
        QTest::newRow("Shift+Escape after trying red")
                << false << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << red << red << false
                << false;
        QTest::newRow("Ctrl+Return in the hex entry")
                << true << int(Qt::Key_Return) << int(Qt::ControlModifier) << QColor() << black
                << false << false;
        QTest::newRow("Alt+letter in the hex entry")
                << true << int(Qt::Key_A) << int(Qt::AltModifier) << QColor() << black << false
                << false;
        QTest::newRow("Alt+digit in the hex entry")
                << true << int(Qt::Key_5) << int(Qt::AltModifier) << QColor() << black << false
                << false;
    }

    void popupKeys()
    {
        QFETCH(bool, inEntry);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QColor, tried);
        QFETCH(QColor, after);
        QFETCH(bool, emitted);
        QFETCH(bool, closes);
        ColorDialog dialog;
        dialog.setColor(Qt::black);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *hex = dialog.findChild<HexSpinBox *>();
        // Masking the QRgb to 24 bits drops its alpha byte, so red 0xFFFF0000 becomes 0xFF0000 for
        // the hex entry.
        if (tried.isValid())
            hex->setValue(int(tried.rgb() & 0xFFFFFF));
        // What is typed replaces the whole entry.
        hex->selectAll();
        QSignalSpy spy(&dialog, &ColorDialog::colorSelected);

        // keyClick sends both press and release, either to the hex entry or to the dialog itself.
        QTest::keyClick(inEntry ? static_cast<QWidget *>(hex) : &dialog, Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));

        QCOMPARE(dialog.color(), after);
        QCOMPARE(spy.isEmpty(), !emitted);
        if (emitted)
            QCOMPARE(spy.last().at(0).value<QColor>(), after);
        QCOMPARE(dialog.isVisible(), !closes);
    }

    void selectorWithoutPresets()
    {
        ColorSelector selector(Qt::Horizontal);
        ColorButton *current = currentButton(&selector);
        // With no presets, the current-colour button is not checkable. Its icon changes from
        // notcolor to color once a colour is set.
        QVERIFY(!current->isCheckable());
        QCOMPARE(current->icon()->name(), QStringLiteral(":/svg/notcolor.svg"));
        selector.setColor(Qt::red);
        QCOMPARE(current->color(), QColor(Qt::red));
        QCOMPARE(current->icon()->name(), QStringLiteral(":/svg/color.svg"));
        QVERIFY(!current->isCheckable());
    }

    void selectorPresets_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("checked");
        QTest::addColumn<bool>("currentChecked");
        // White and transparent match presets, so the preset is checked and the current button is
        // not. Red, an invalid value and a non-colour match no preset, so the current button is
        // checked instead.
        QTest::newRow("white") << QVariant(QColor(Qt::white)) << QVariant(QColor(Qt::white))
                               << false;
        QTest::newRow("transparent")
                << QVariant(QColor(Qt::transparent)) << QVariant(QColor(Qt::transparent)) << false;
        QTest::newRow("red") << QVariant(QColor(Qt::red)) << QVariant() << true;
        QTest::newRow("invalid") << QVariant() << QVariant() << true;
        QTest::newRow("not a colour") << QVariant(QSize(2, 3)) << QVariant() << true;
    }

    void selectorPresets()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, checked);
        QFETCH(bool, currentChecked);
        ColorSelector selector(Qt::Vertical);
        for (const QColor &c : {QColor(Qt::transparent), QColor(Qt::black), QColor(Qt::white)})
            selector.addColor(c);
        QSignalSpy spy(&selector, &ColorSelector::selected);
        selector.loadValue(value);
        QCOMPARE(checkedPreset(&selector), checked);
        QCOMPARE(currentButton(&selector)->isChecked(), currentChecked);
        // In every row currentValue wraps the same colour that color() returns.
        QCOMPARE(selector.currentValue(), QVariant(selector.color()));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        // Values that cannot become a QColor leave the no-colour icon in place.
        if (!value.canConvert<QColor>())
            QCOMPARE(currentButton(&selector)->icon()->name(),
                     QStringLiteral(":/svg/notcolor.svg"));
    }

    void manyPresetsAndAnInvalidOne()
    {
        ColorSelector selector(Qt::Horizontal);
        // The 100 presets have hues 0 to 297 in steps of 3, so hue 150 is preset i = 50. The
        // invalid colour added after them is itself a preset, and setColor(QColor()) checks it.
        for (int i = 0; i < 100; ++i)
            selector.addColor(QColor::fromHsv(i * 3, 200, 200));
        selector.addColor(QColor());
        selector.setColor(QColor::fromHsv(150, 200, 200));
        QCOMPARE(checkedPreset(&selector), QVariant(QColor::fromHsv(150, 200, 200)));
        selector.setColor(QColor());
        QCOMPARE(checkedPreset(&selector), QVariant(QColor()));
    }

    void spacing()
    {
        ColorSelector selector(Qt::Horizontal);
        selector.addColor(Qt::black);
        selector.setSpacing(7);
        const QList<QHBoxLayout *> rows = selector.findChildren<QHBoxLayout *>();
        bool found = false;
        for (QHBoxLayout *layout : rows) {
            if (layout->spacing() == 7) {
                // Only a row layout with spacing 7 is checked, and it must also have 3-pixel side
                // margins.
                QCOMPARE(layout->contentsMargins(), QMargins(3, 0, 3, 0));
                found = true;
            }
        }
        QVERIFY(found);
    }

    void userChoicesAreEmittedOnce()
    {
        ColorSelector selector(Qt::Horizontal);
        selector.addColor(Qt::white);
        selector.addColor(QColor(0xFF, 0x6B, 0x00));
        QSignalSpy spy(&selector, &ColorSelector::selected);
        // An edit in the dialog that lands on a preset colour makes the selector emit once, check
        // that preset and uncheck the current button.
        selector.colorDialog()->findChild<HexSpinBox *>()->setValue(0xFF6B00);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0xFF, 0x6B, 0x00));
        QCOMPARE(checkedPreset(&selector), QVariant(QColor(0xFF, 0x6B, 0x00)));
        QVERIFY(!currentButton(&selector)->isChecked());
    }

    void clicks()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *selector = new ColorSelector(Qt::Horizontal, &window);
        selector->setDialogPosition(1);
        layout->addWidget(selector);
        selector->addColor(Qt::white);
        selector->addColor(Qt::black);
        selector->setColor(Qt::red);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(selector, &ColorSelector::selected);

        ColorButton *current = currentButton(selector);
        // Red matches no preset, so the current button starts checked. Clicking it opens the
        // dialog and leaves it checked.
        QVERIFY(current->isChecked());
        QVERIFY(clickLikeUser(current));
        QTRY_VERIFY(selector->colorDialog()->isVisible());
        QVERIFY(current->isChecked());
        selector->colorDialog()->close();
        QTRY_VERIFY(!selector->colorDialog()->isVisible());

        // setColor(white) checks the white preset. Clicking that checked preset unchecks it, emits
        // nothing and keeps white as the colour.
        selector->setColor(Qt::white);
        OrbButton *white = presetGroup(selector)->buttonByUserData(QColor(Qt::white));
        QVERIFY(clickLikeUser(white));
        QTRY_VERIFY(!white->isChecked());
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(selector->color(), QColor(Qt::white));
        QVERIFY(!current->isChecked());
    }

    void destroyedWhilePicking()
    {
        auto *selector = new ColorSelector(Qt::Horizontal);
        // Starting the pipette sets an application override cursor. Deleting the selector while it
        // is picking must remove that cursor.
        selector->pipette()->start();
        QVERIFY(QApplication::overrideCursor());
        delete selector;
        QVERIFY(!QApplication::overrideCursor());
    }

    void paints()
    {
        ColorSelector selector(Qt::Horizontal);
        selector.setTitle(QStringLiteral("Fill"));
        for (const QColor &c : {QColor(Qt::transparent), QColor(Qt::black), QColor(Qt::white),
                                QColor(0x1B, 0xC8, 0xFF)})
            selector.addColor(c);
        selector.setColor(QColor(0xFF, 0x6B, 0x00));
        selector.resize(360, 60);
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        saveScreenshot(selector.grab().toImage(), QStringLiteral("colorselector"));

        ColorDialog *dialog = selector.colorDialog();
        dialog->setColor(QColor(0x1B, 0xC8, 0xFF));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Rendering into a transparent ARGB32 image, sized in device pixels with the dialog's
        // pixel ratio, keeps the dialog's transparent areas transparent in the saved screenshot.
        QImage shot(dialog->size() * dialog->devicePixelRatioF(), QImage::Format_ARGB32);
        shot.setDevicePixelRatio(dialog->devicePixelRatioF());
        shot.fill(Qt::transparent);
        dialog->render(&shot);
        saveScreenshot(shot, QStringLiteral("colordialog"));
        dialog->close();
        QVERIFY(!shot.isNull());
    }
};

LUMOGRAPH_TEST_MAIN(TestColorSelector)
#include "tst_colorselector.moc"
