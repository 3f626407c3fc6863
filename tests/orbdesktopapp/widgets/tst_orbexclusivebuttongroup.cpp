/*
 * Checks an exclusive button group: how member clicks, programmatic selection with or without
 * signals, wrong or duplicate members, deleted members and a tab indicator whose group is deleted
 * affect which button is checked and which signals arrive. A Fixture builds a shown window holding
 * three member buttons with data a, b and c, with a checked. Each test reads the outcome back from
 * the buttons' checked state, the group's toggled signal and the buttons' own toggled signals.
 * Defining QTEST_QPA_MOUSE_HANDLING before QtTest makes the QTest mouse functions deliver events
 * through the platform window system interface, so the window tracks the pointer as a real mouse
 * would.
 */
#define QTEST_QPA_MOUSE_HANDLING

#include "utils/orbexclusivebuttongroup.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orbtabindicator.h"

namespace {

// Three shown members carrying "a", "b" and "c", the first checked.
class Fixture
{
public:
    // Builds a 330 by 40 window with buttons at x 10, 110 and 210, each 90 by 30. It adds them to
    // the group with data a, b and c, checks a without signals and shows the window. exposed
    // records whether the window appeared, which clicks verifies before using the mouse.
    Fixture()
    {
        window.resize(330, 40);
        for (int i = 0; i < 3; ++i) {
            auto *button = new OrbButton(-1, &window);
            button->setGeometry(10 + i * 100, 5, 90, 30);
            group.addButton(button, QVariant(QString(QChar('a' + i))));
            buttons << button;
        }
        group.setCurrentUserDataSilently(QStringLiteral("a"));
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    OrbExclusiveButtonGroup group{-1};
    QList<OrbButton *> buttons;
    bool exposed = false;
};

// Lists the data of each checked button in button order, read from the dynamic property that holds
// each member's data, so a test sees the state without going through the group.
QStringList checkedNames(const QList<OrbButton *> &buttons)
{
    QStringList names;
    for (OrbButton *button : buttons) {
        if (button->isChecked())
            names << button->property("__orb_button_group_btn_user_data").toString();
    }
    return names;
}

} // namespace

class TestOrbExclusiveButtonGroup : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void setCurrentUserData_data();
    void setCurrentUserData();
    void badMembers();
    void membersDeleted();
    void indicatorOutlivesGroup();
};

// Each row clicks one member of the fixture, where a is checked. It gives the names left checked
// and the expected group and button toggled logs; "none" stands for a group signal with no button.
void TestOrbExclusiveButtonGroup::clicks_data()
{
    QTest::addColumn<bool>("uncheckAllowed");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("groupSignals");
    QTest::addColumn<QStringList>("buttonSignals");

    QTest::newRow("checked member, locked")
            << false << 0 << QStringList{"a"} << QStringList() << QStringList();
    // With unchecking allowed, clicking the checked a clears the group: a goes off, and the group
    // reports no button.
    QTest::newRow("checked member, uncheck allowed")
            << true << 0 << QStringList() << QStringList{"none"} << QStringList{"0 off"};
    // Clicking c makes the group report c, but the button log shows only c's own toggled and no
    // entry for a.
    QTest::newRow("another member")
            << false << 2 << QStringList{"c"} << QStringList{"c"} << QStringList{"2 on"};
}

void TestOrbExclusiveButtonGroup::clicks()
{
    QFETCH(bool, uncheckAllowed);
    QFETCH(int, clicked);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, groupSignals);
    QFETCH(QStringList, buttonSignals);

    Fixture fixture;
    QVERIFY(fixture.exposed);
    fixture.group.setUncheckAllowed(uncheckAllowed);
    QStringList groupLog;
    QStringList buttonLog;
    // Logs the data of the button the group reports, or none, and checks that a report without a
    // button carries invalid data.
    connect(&fixture.group, &OrbExclusiveButtonGroup::toggled, this,
            [&](OrbButton *button, const QVariant &data) {
                groupLog << (button ? data.toString() : QStringLiteral("none"));
                QVERIFY(button || !data.isValid());
            });
    for (int i = 0; i < fixture.buttons.size(); ++i) {
        // Each button's log line is its index followed by on or off, for example "2 on".
        connect(fixture.buttons[i], &OrbButton::toggled, this, [&buttonLog, i](bool on) {
            buttonLog << QStringLiteral("%1 %2").arg(i).arg(on ? "on" : "off");
        });
    }
    // The window must know it holds the pointer before a button can be entered.
    QTest::mouseMove(&fixture.window, QPoint(5, 2));
    // (10, 10) lies inside the 90 by 30 button, so both the move and the click land on it.
    QTest::mouseMove(fixture.buttons[clicked], QPoint(10, 10));
    QTest::mouseClick(fixture.buttons[clicked], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // One turn later everything has arrived; the settled state must hold past it.
    QTRY_COMPARE(groupLog, groupSignals);
    QTest::qWait(20);
    QCOMPARE(groupLog, groupSignals);
    QCOMPARE(buttonLog, buttonSignals);
    QCOMPARE(checkedNames(fixture.buttons), checked);
}

// Each row sets one value on the fixture. It gives the expected return value, the names left
// checked and the number of the group's toggled signals.
void TestOrbExclusiveButtonGroup::setCurrentUserData_data()
{
    QTest::addColumn<bool>("uncheckAllowed");
    QTest::addColumn<bool>("silently");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<int>("groupSignals");

    QTest::newRow("known, silently")
            << false << true << QVariant("b") << true << QStringList{"b"} << 0;
    QTest::newRow("known, with signals")
            << false << false << QVariant("b") << true << QStringList{"b"} << 1;
    QTest::newRow("already current")
            << false << false << QVariant("a") << true << QStringList{"a"} << 0;
    // An unknown value returns false and keeps a while unchecking is locked. With unchecking
    // allowed, it returns true, clears the group and reports that once.
    QTest::newRow("unknown, locked")
            << false << false << QVariant("x") << false << QStringList{"a"} << 0;
    QTest::newRow("unknown, uncheck allowed")
            << true << false << QVariant("x") << true << QStringList() << 1;
    // An invalid value behaves the same way, except silently: no signal is emitted even when the
    // group is cleared.
    QTest::newRow("invalid, silently, locked")
            << false << true << QVariant() << false << QStringList{"a"} << 0;
    QTest::newRow("invalid, silently, allowed")
            << true << true << QVariant() << true << QStringList() << 0;
}

void TestOrbExclusiveButtonGroup::setCurrentUserData()
{
    QFETCH(bool, uncheckAllowed);
    QFETCH(bool, silently);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(QStringList, checked);
    QFETCH(int, groupSignals);

    Fixture fixture;
    fixture.group.setUncheckAllowed(uncheckAllowed);
    QSignalSpy groupSpy(&fixture.group, &OrbExclusiveButtonGroup::toggled);
    int buttonSignals = 0;
    for (OrbButton *button : fixture.buttons)
        connect(button, &OrbButton::toggled, this, [&buttonSignals] { ++buttonSignals; });

    // Chooses between the silent setter and the signalling setter for this row.
    const bool answer = silently ? fixture.group.setCurrentUserDataSilently(value)
                                 : fixture.group.setCurrentUserData(value);
    QCOMPARE(answer, result);
    // A silent set must take effect before it returns. The signalling path may finish later, so
    // the next lines wait for it.
    if (silently)
        QCOMPARE(checkedNames(fixture.buttons), checked);
    QTRY_COMPARE(checkedNames(fixture.buttons), checked);
    QTRY_COMPARE(groupSpy.count(), groupSignals);
    // Keeps waiting so that a signal arriving late would raise the count.
    QTest::qWait(20);
    QCOMPARE(groupSpy.count(), groupSignals);
    // Silently also means that no member's own toggled fires.
    if (silently)
        QCOMPARE(buttonSignals, 0);
    // The group's current data matches the one checked name, or is invalid when nothing is
    // checked.
    QCOMPARE(fixture.group.currentUserData(),
             checked.isEmpty() ? QVariant() : QVariant(checked.first()));
}

void TestOrbExclusiveButtonGroup::badMembers()
{
    // A bare group with no window, used for adding wrong members and many members.
    OrbExclusiveButtonGroup group(-1);
    {
        // Collects the Qt messages logged inside this scope. Adding null returns nullptr and logs
        // a critical message.
        MessageCapture capture;
        QCOMPARE(group.addButton(nullptr, 1), nullptr);
        QVERIFY(capture.contains(QtCriticalMsg, "Ignore trying to add nullptr button into"));
    }
    OrbButton first(-1);
    OrbButton twin(-1);
    OrbButton invalid(-1);
    QCOMPARE(group.addButton(&first, 1), &first);
    {
        MessageCapture capture;
        // Adding a member twice returns it with a warning and leaves its data at 1, as
        // buttonByUserData(2) shows below.
        QCOMPARE(group.addButton(&first, 2), &first);
        QVERIFY(capture.contains(QtWarningMsg, "because it's already registered"));
    }
    group.addButton(&twin, 1);
    // A member may carry invalid data; an invalid value matches it.
    group.addButton(&invalid, QVariant());
    QCOMPARE(group.buttons().size(), 3);
    // Adding a button to the group makes it checkable.
    QVERIFY(first.isCheckable());
    // The first added wins among equal values; the second add did not change the value.
    QCOMPARE(group.buttonByUserData(1), &first);
    QCOMPARE(group.buttonByUserData(2), nullptr);
    QCOMPARE(group.buttonByUserData(QVariant()), &invalid);
    // Clearing checks the member whose value is invalid.
    group.clearCurrentSilently();
    QCOMPARE(group.currentButton(), &invalid);

    // Many members: one silent switch leaves exactly one checked.
    QList<OrbButton *> many;
    // This overload makes a new button for each value from 1000 to 5999 and returns it.
    for (int i = 0; i < 5000; ++i)
        many << group.addButton(QVariant(1000 + i), QString());
    // 5999 is the last value in the range, so the last created button becomes current. All the
    // others, the invalid member included, end unchecked.
    QVERIFY(group.setCurrentUserDataSilently(5999));
    QCOMPARE(group.currentButton(), many.last());
    QCOMPARE(std::count_if(many.cbegin(), many.cend(), [](OrbButton *b) { return b->isChecked(); }),
             1L);
    QVERIFY(!invalid.isChecked());
    // Deleting the created buttons drops them from the group, leaving first, twin and invalid.
    qDeleteAll(many);
    QCOMPARE(group.buttons().size(), 3);
}

void TestOrbExclusiveButtonGroup::membersDeleted()
{
    Fixture fixture;
    QSignalSpy spy(&fixture.group, &OrbExclusiveButtonGroup::toggled);
    // The checked member deleted: no current member, no signal.
    delete fixture.buttons.takeFirst();
    QCOMPARE(fixture.group.buttons().size(), 2);
    QCOMPARE(fixture.group.currentButton(), nullptr);
    QVERIFY(!fixture.group.currentUserData().isValid());
    QCOMPARE(spy.count(), 0);

    // Members deleted by a receiver of the group's toggled.
    connect(&fixture.group, &OrbExclusiveButtonGroup::toggled, this,
            [&fixture] { qDeleteAll(fixture.buttons); });
    // The QPointer turns null once the button is deleted, which the wait below relies on.
    QPointer<OrbButton> last = fixture.buttons.last();
    // Switching to c emits toggled, and its receiver deletes every remaining member, c included.
    // The group must handle this and end with no members.
    QVERIFY(fixture.group.setCurrentUserData(QStringLiteral("c")));
    QTRY_VERIFY(!last);
    // The list now holds only deleted pointers, so it is emptied before anything else can use it.
    fixture.buttons.clear();
    QVERIFY(fixture.group.buttons().isEmpty());
}

void TestOrbExclusiveButtonGroup::indicatorOutlivesGroup()
{
    Fixture fixture;
    // A separate group holding only button b, with data 1. It is on the heap so it can be deleted
    // before the indicator.
    auto *group = new OrbExclusiveButtonGroup(-1);
    group->addButton(fixture.buttons[1], 1);
    group->setCurrentUserDataSilently(1);
    // The indicator is a child of the window and follows this group's current member.
    OrbTabIndicator indicator(&fixture.window, group);
    indicator.setColor(Qt::red);
    QCOMPARE(group->indicator(), &indicator);
    // Its bar starts at the current member's left edge, x 110 for b.
    QCOMPARE(indicator.barLeft(), fixture.buttons[1]->x());
    // From here on, the indicator outlives its group.
    delete group;
    // Nothing to follow: it paints nothing.
    QImage image(fixture.window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Samples the bottom row 5 pixels into where the bar was; alpha 0 there means nothing was
    // drawn.
    QCOMPARE(image.pixelColor(indicator.barLeft() + 5, indicator.height() - 1).alpha(), 0);
}

LUMOGRAPH_TEST_MAIN(TestOrbExclusiveButtonGroup)
#include "tst_orbexclusivebuttongroup.moc"
