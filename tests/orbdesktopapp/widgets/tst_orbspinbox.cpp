/*
 * Tests OrbSpinBox: its key handling and signals, clicks on its arrow buttons, setting the value
 * silently, focus signals, the sub-control rectangles its style reports, extreme ranges, and a
 * screenshot. Fixture shows a spin box in an active window with focus, so key and mouse events
 * reach it as they would from a user. subControl asks the spin box's own style for the button and
 * edit rectangles, which lets the tests click button centres and check the layout. applySpinLook
 * makes each arrow button 24 x 11, which geometry checks.
 */
#include "widgets/orbspinbox.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include "painting/orbspinboxarrowpainter.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

namespace {

// The base theme's arrow buttons: 8 x 5 arrows in margins that make each button 24 wide.
void applySpinLook(OrbSpinBox *spin)
{
    spin->setBackgroundColors(OrbStateColors(Qt::white));
    spin->setBorderColors(OrbStateColors(QColor(150, 160, 175)));
    spin->setBorderWidths(OrbMargins(1));
    spin->setCornerRadii(OrbMargins(3));
    spin->setPadding(OrbMargins(6, 2, 0, 2));
    const OrbStateColors arrowColors(QColor(60, 60, 60), QColor(0, 120, 215), QColor(0, 60, 140),
                                     QColor(200, 200, 200));
    // 8 margin + 8 arrow + 8 margin = 24 wide, and 4 + 5 + 2 = 11 tall, matching up.size() in
    // geometry.
    spin->upArrowPainter()->setArrows(
            OrbArrowParams(QSize(8, 5), OrbMargins(8, 4, 8, 2), Qt::UpArrow), OrbArrowParams());
    spin->upArrowPainter()->setArrowColors(arrowColors);
    spin->downArrowPainter()->setArrows(
            OrbArrowParams(QSize(8, 5), OrbMargins(8, 2, 8, 4), Qt::DownArrow), OrbArrowParams());
    spin->downArrowPainter()->setArrowColors(arrowColors);
}

QRect subControl(OrbSpinBox *spin, QStyle::SubControl control)
{
    // The option carries the widget's state, its full rect and its button symbols, so with
    // NoButtons the style returns null button rectangles.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.buttonSymbols = spin->buttonSymbols();
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, control, spin);
}

class Fixture
{
public:
    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        spin = new OrbSpinBox(-1);
        applySpinLook(spin);
        spin->setRange(0, 10);
        layout->addWidget(spin);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        // Makes the window active so that setFocus takes effect and key and focus events behave as
        // they would for a user.
        QApplication::setActiveWindow(&window);
        spin->setFocus();
    }

    QWidget window;
    OrbSpinBox *spin;
    bool exposed = false;
};

} // namespace

class TestOrbSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void arrowClick_data();
    void arrowClick();
    void silentValueAndFocus();
    void geometry_data();
    void geometry();
    void hostileRanges_data();
    void hostileRanges();
    void screenshots();
};

void TestOrbSpinBox::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("cursorAfter");
    // The text is "15 px": the end is after the suffix.
    QTest::newRow("return") << int(Qt::Key_Return) << 1 << "enterPressed" << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 1 << "enterPressed" << 1;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 1 << "escPressed" << 1;
    QTest::newRow("left at start") << int(Qt::Key_Left) << 0 << "prevWidgetRequested" << 0;
    // Left away from the start only moves the cursor, from 2 to 1, and emits nothing.
    QTest::newRow("left elsewhere") << int(Qt::Key_Left) << 2 << "" << 1;
    QTest::newRow("right at end") << int(Qt::Key_Right) << 5 << "nextWidgetRequested" << 5;
    // Right away from the end moves the cursor from 0 to 1.
    QTest::newRow("right elsewhere") << int(Qt::Key_Right) << 0 << "" << 1;
}

void TestOrbSpinBox::keys()
{
    QFETCH(int, key);
    QFETCH(int, cursor);
    QFETCH(QString, signal);
    QFETCH(int, cursorAfter);
    Fixture f;
    f.spin->setRange(0, 20);
    f.spin->setSuffix(QStringLiteral(" px"));
    f.spin->setValue(15);
    QStringList log;
    // Connects each signal to a lambda that logs its name; the generic lambda takes any member
    // pointer, and the logging lambda ignores signal arguments.
    const auto record = [&log, &f](auto member, const char *name) {
        QObject::connect(f.spin, member, f.spin, [&log, name] { log << name; });
    };
    record(&OrbSpinBox::enterPressed, "enterPressed");
    record(&OrbSpinBox::escPressed, "escPressed");
    record(&OrbSpinBox::prevWidgetRequested, "prevWidgetRequested");
    record(&OrbSpinBox::nextWidgetRequested, "nextWidgetRequested");
    QSignalSpy finished(f.spin, &QAbstractSpinBox::editingFinished);
    QLineEdit *edit = f.spin->findChild<QLineEdit *>();
    edit->setCursorPosition(cursor);

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(f.spin, &press);
    // Only the expected signal fires, and cursor moves fire none.
    QCOMPARE(log, signal.isEmpty() ? QStringList() : QStringList(signal));
    if (!signal.isEmpty())
        QVERIFY(press.isAccepted());
    QCOMPARE(edit->cursorPosition(), cursorAfter);
    // Neither Return nor Escape emits editingFinished, and none of the keys change the value.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(f.spin->value(), 15);
}

void TestOrbSpinBox::arrowClick_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("expected");
    const QStringList step{"buttonPressed", "value", "buttonReleased"};
    QTest::newRow("up") << 5 << true << step;
    QTest::newRow("down") << 5 << false << step;
    // The Fixture's range is 0..10, so at either bound the click emits no signal at all, not even
    // buttonPressed.
    QTest::newRow("up at the maximum") << 10 << true << QStringList();
    QTest::newRow("down at the minimum") << 0 << false << QStringList();
}

void TestOrbSpinBox::arrowClick()
{
    QFETCH(int, value);
    QFETCH(bool, up);
    QFETCH(QStringList, expected);
    Fixture f;
    QVERIFY(f.exposed);
    f.spin->setValue(value);
    QStringList log;
    connect(f.spin, &OrbSpinBox::buttonPressed, this, [&log] { log << "buttonPressed"; });
    connect(f.spin, &OrbSpinBox::intValueChanged, this, [&log] { log << "value"; });
    connect(f.spin, &OrbSpinBox::buttonReleased, this, [&log] { log << "buttonReleased"; });
    const QRect button = subControl(f.spin, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
    // Guards the click below from landing on an empty rectangle.
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(f.spin, Qt::LeftButton, Qt::NoModifier, button.center());
    QCOMPARE(log, expected);
    if (!expected.isEmpty())
        QCOMPARE(f.spin->value(), value + (up ? 1 : -1));
}

void TestOrbSpinBox::silentValueAndFocus()
{
    Fixture f;
    QVERIFY(f.exposed);
    QSignalSpy intChanged(f.spin, &OrbSpinBox::intValueChanged);
    QSignalSpy changed(f.spin, QOverload<int>::of(&QSpinBox::valueChanged));
    // Neither intValueChanged nor QSpinBox::valueChanged fires, yet the text shows the new value.
    f.spin->setValueSilently(7);
    QCOMPARE(f.spin->value(), 7);
    QCOMPARE(f.spin->text(), QStringLiteral("7"));
    QCOMPARE(intChanged.count(), 0);
    QCOMPARE(changed.count(), 0);
    f.spin->setValue(8);
    QCOMPARE(intChanged.count(), 1);

    QList<Qt::FocusReason> focused;
    connect(f.spin, &OrbSpinBox::focused, this,
            [&focused](Qt::FocusReason reason) { focused << reason; });
    QSignalSpy lost(f.spin, &OrbSpinBox::focusLost);
    f.spin->clearFocus();
    // clearFocus emits focusLost once, before it returns.
    QCOMPARE(lost.count(), 1);
    f.spin->setFocus(Qt::TabFocusReason);
    // QTRY because the focus-in signal may arrive only after the event loop runs.
    QTRY_VERIFY(!focused.isEmpty());
    QCOMPARE(focused.last(), Qt::TabFocusReason);
}

void TestOrbSpinBox::geometry_data()
{
    QTest::addColumn<bool>("buttons");
    QTest::newRow("buttons") << true;
    QTest::newRow("no buttons") << false;
}

void TestOrbSpinBox::geometry()
{
    QFETCH(bool, buttons);
    OrbSpinBox spin(-1);
    applySpinLook(&spin);
    spin.setMargins(OrbMargins(2));
    if (!buttons)
        spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin.resize(120, 30);
    // The expected 3 pixel inset matches the 2 pixel margins plus the 1 pixel border.
    const QRect inner = spin.rect().marginsRemoved(QMargins(3, 3, 3, 3));
    const int arrows = buttons ? 24 : 0;
    // The edit field fills the inset area except for the 24 pixel button column, or all of it
    // without buttons.
    QCOMPARE(subControl(&spin, QStyle::SC_SpinBoxEditField), inner.adjusted(0, 0, -arrows, 0));
    const QRect up = subControl(&spin, QStyle::SC_SpinBoxUp);
    const QRect down = subControl(&spin, QStyle::SC_SpinBoxDown);
    if (!buttons) {
        QVERIFY(up.isNull());
        QVERIFY(down.isNull());
    } else {
        QCOMPARE(up.size(), QSize(24, 11));
        QCOMPARE(up.right(), inner.right());
        // The inner height is 30 - 6 = 24, so its half is 12; with top 3 the up button ends at 14
        // and the down button starts at 16, with row 15 left between them.
        QCOMPARE(up.bottom(), inner.top() + inner.height() / 2 - 1);
        QCOMPARE(down.top(), inner.top() + inner.height() / 2 + 1);
    }
    QCOMPARE(spin.style()->styleHint(QStyle::SH_SpinControls_DisableOnBounds), 1);
    // The rest is answered as the application's proxy style answers it.
    QCOMPARE(spin.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    // The spin box has a style of its own, separate from the application's.
    QVERIFY(spin.style() != QApplication::style());
}

void TestOrbSpinBox::hostileRanges_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("suffixLength");
    QTest::addColumn<QSize>("size");
    QTest::newRow("minimum == maximum") << 4 << 4 << 0 << QSize(80, 24);
    QTest::newRow("minimum > maximum") << 9 << 2 << 0 << QSize(80, 24);
    QTest::newRow("full int range") << INT_MIN << INT_MAX << 0 << QSize(80, 24);
    QTest::newRow("1000-character suffix") << 0 << 10 << 1000 << QSize(80, 24);
    QTest::newRow("0x0") << 0 << 10 << 0 << QSize(0, 0);
}

void TestOrbSpinBox::hostileRanges()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, suffixLength);
    QFETCH(QSize, size);
    QWidget window;
    auto *spin = new OrbSpinBox(-1, &window);
    applySpinLook(spin);
    spin->setRange(minimum, maximum);
    // A suffix of suffixLength repeated letters, empty when the length is 0.
    spin->setSuffix(QString(suffixLength, QLatin1Char('s')));
    spin->resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Sets each extreme and each bound, steps both ways and paints at once; after each round the
    // value must lie within the spin box's own minimum and maximum.
    for (const int value : {INT_MIN, INT_MAX, minimum, maximum}) {
        spin->setValue(value);
        spin->stepUp();
        spin->stepDown();
        spin->repaint();
        QVERIFY(spin->value() >= spin->minimum() && spin->value() <= spin->maximum());
    }
    // Even at size 0x0 or with a 1000 character suffix, the size hint keeps a positive width.
    QVERIFY(spin->sizeHint().width() > 0);
}

void TestOrbSpinBox::screenshots()
{
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(235, 238, 242)));
    auto *layout = new QVBoxLayout(&window);
    auto *normal = new OrbSpinBox(-1);
    applySpinLook(normal);
    normal->setRange(0, 100);
    normal->setValue(42);
    normal->setSuffix(QStringLiteral(" px"));
    auto *atMaximum = new OrbSpinBox(-1);
    applySpinLook(atMaximum);
    atMaximum->setRange(0, 100);
    atMaximum->setValue(100);
    auto *noButtons = new OrbSpinBox(-1);
    applySpinLook(noButtons);
    noButtons->setButtonSymbols(QAbstractSpinBox::NoButtons);
    noButtons->setValue(7);
    auto *disabled = new OrbSpinBox(-1);
    applySpinLook(disabled);
    disabled->setValue(3);
    disabled->setEnabled(false);
    for (QWidget *widget : {static_cast<QWidget *>(normal), static_cast<QWidget *>(atMaximum),
                            static_cast<QWidget *>(noButtons), static_cast<QWidget *>(disabled)})
        layout->addWidget(widget);
    window.resize(160, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives the window time to settle before the grab.
    QTest::qWait(300);
    saveScreenshot(window.grab().toImage(), QStringLiteral("spinboxes"));
}

LUMOGRAPH_TEST_MAIN(TestOrbSpinBox)
#include "tst_orbspinbox.moc"
