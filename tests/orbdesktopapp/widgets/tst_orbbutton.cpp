// Mouse input goes through the platform path, as a user's does: enter and leave, the implicit
// grab while a button is held, double-clicks.
#define QTEST_QPA_MOUSE_HANDLING

#include "widgets/orbbutton.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbicon.h"
#include "painting/orbpaintcontext.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "utils/orbexclusivebuttongroup.h"

namespace {

// A parent that records the mouse events that reach it.
class Surface : public QWidget
{
public:
    // Names of the mouse events that reached the surface, in arrival order; the fixture's own
    // setup moves are recorded here too.
    QStringList received;

protected:
    // These overrides do not call the QWidget base, which would ignore the event, so each event
    // stays accepted and goes no further than the surface.
    void mousePressEvent(QMouseEvent *) override { received << "press"; }
    void mouseReleaseEvent(QMouseEvent *) override { received << "release"; }
    void mouseDoubleClickEvent(QMouseEvent *) override { received << "double"; }
    void mouseMoveEvent(QMouseEvent *) override { received << "move"; }
};

// A window with one button at (20, 20), 100 x 30.
class Fixture
{
public:
    // The constructor cannot fail a test, so it stores the exposure result in exposed and each
    // test checks it with QVERIFY first.
    Fixture()
    {
        // 240 x 120 leaves room around the button, so outside() lies in the window but off the
        // button.
        surface.resize(240, 120);
        // The surface owns the button and deletes it with the fixture.
        button = new OrbButton(-1, &surface);
        button->setGeometry(20, 20, 100, 30);
        button->setText(QStringLiteral("Button"));
        // Without tracking, moves with no button held would not reach the surface.
        surface.setMouseTracking(true);
        surface.show();
        // Returns false if the window is not exposed before the timeout.
        exposed = QTest::qWaitForWindowExposed(&surface);
        // Start from a pointer resting outside the button. Two distinct moves: a move to where
        // the pointer already is counts for nothing, and the window must know it holds the
        // pointer before the button can be entered.
        QTest::mouseMove(&surface, QPoint(5, 5));
        // Both moves are in surface coordinates.
        QTest::mouseMove(&surface, outside());
    }

    // (200, 100) is inside the 240 x 120 surface but past the button's span of x 20 to 120 and y
    // 20 to 50.
    QPoint outside() const { return QPoint(200, 100); }

    Surface surface;
    // A test that deletes the button itself must not use this pointer afterwards.
    OrbButton *button;
    bool exposed = false;
};

// Records the button's signals in order, as they arrive.
QStringList *recordSignals(OrbButton *button, QObject *context)
{
    // The caller owns the returned list. The lambdas hold its raw pointer, so the list must
    // outlive every emission it should record.
    auto *log = new QStringList;
    // With context as receiver, the connection is dropped when either the button or the context is
    // destroyed.
    QObject::connect(button, &OrbButton::clicked, context, [log] { *log << "clicked"; });
    QObject::connect(button, &OrbButton::toggled, context,
                     [log](bool on) { *log << (on ? "toggled on" : "toggled off"); });
    return log;
}

// Gives every button in saveButtonShots the same colors, border, corners and padding, so the grid
// differs only by state and content.
void applyPushLook(OrbButton *button)
{
    button->setBackgroundColors(OrbStateColors(QColor(69, 139, 207), QColor(255, 255, 255, 40),
                                               QColor(0, 0, 0, 50), QColor(190, 200, 210)));
    OrbStateColors border(QColor(40, 90, 150), Qt::transparent, Qt::transparent, QColor());
    button->setBorderColors(border);
    button->setBorderWidths(OrbMargins(1));
    button->setCornerRadii(OrbMargins(4));
    button->setPadding(OrbMargins(10, 4, 10, 4));
    OrbStateColors text(Qt::white, Qt::transparent, Qt::transparent, QColor());
    // Only the checked state gets its own text color; the other states keep the colors from the
    // constructor.
    text.setColor(OrbStateColors::Checked, QColor(255, 230, 120));
    button->setTextColors(text);
    OrbStateColors checkedBackground(QColor(69, 139, 207), QColor(255, 255, 255, 40),
                                     QColor(0, 0, 0, 50), QColor(190, 200, 210));
    // The two later setColor calls give the checked and checked-hovered states their own
    // background.
    checkedBackground.setColor(OrbStateColors::Checked, QColor(30, 70, 120));
    checkedBackground.setColor(OrbStateColors::CheckedHovered, QColor(255, 255, 255, 40));
    button->setBackgroundColors(checkedBackground);
}

} // namespace

// QtTest runs the slots in declaration order. initTestCase runs once first, and cleanup runs after
// each test function and each data row.
class TestOrbButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickArrivesOnTheNextTurn();
    void checkableButtons_data();
    void checkableButtons();
    void pressMoveOutRelease_data();
    void pressMoveOutRelease();
    void hoverSignalsAreImmediate();
    void enteringWhileAnotherWidgetHoldsTheMouse();
    void pressedWhileHeld();
    void disabledButtons();
    void ignoredMouseEventsReachTheParent();
    void modalDialogDuringAPressCompletesTheClick();
    void disabledWhileHeldDoesNotClick();
    void thousandClicks();
    void deletedButtons();
    void setCheckedAndTheGroup();
    void sizeHintsFollowTheContents();
    void contextNamesButtonsByText();
    void saveButtonShots();
};

void TestOrbButton::initTestCase()
{
    // QSignalSpy can record the group's toggled signal in deletedButtons only if its OrbButton *
    // argument type is registered.
    qRegisterMetaType<OrbButton *>();
    // The real X pointer adds enter, leave and move events of its own wherever it rests. It
    // waits in a corner that no window of this test covers.
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
    QCursor::setPos(corner);
    // The pointer may move after setPos returns, so this polls until it arrives.
    QTRY_COMPARE(QCursor::pos(), corner);
}

void TestOrbButton::cleanup()
{
    // A modal widget left open would block input to the next test's windows. Dialogs here delete
    // themselves on close, so this waits until none remains.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Press and release change the state at once, but the clicked signal is sent only when the event
// loop next runs.
void TestOrbButton::clickArrivesOnTheNextTurn()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    QSignalSpy clicked(button, &OrbButton::clicked);
    QSignalSpy toggled(button, &OrbButton::toggled);
    // Moving from outside() into the button enters it and sets hover without waiting.
    QTest::mouseMove(button, QPoint(50, 15));
    QVERIFY(button->isHovered());

    // Delivered by hand, so that no event loop runs in between.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 15), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The release reports NoButton because no button is held once the left one is up.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 15), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QVERIFY(button->isDown());
    QCoreApplication::sendEvent(button, &release);
    // The release has been handled, yet the click is still pending.
    QCOMPARE(clicked.count(), 0);
    // wait runs the event loop until clicked arrives or the default timeout passes. toggled stays
    // at 0 because the button is not checkable.
    QVERIFY(clicked.wait());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(toggled.count(), 0);

    // Other buttons do not click.
    QTest::mouseClick(button, Qt::RightButton);
    // One turn of the event loop, enough for a deferred click to arrive.
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 1);
}

// Each row gives the start state, the lock, clickable-when-checked, the signals expected in order,
// and the checked state after one click.
void TestOrbButton::checkableButtons_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("checkedAfter");

    QTest::newRow("toggles on") << false << false << false << QStringList{"toggled on"} << true;
    QTest::newRow("toggles off") << true << false << false << QStringList{"toggled off"} << false;
    QTest::newRow("clickable: toggled, then clicked")
            << false << false << true << QStringList{"toggled on", "clicked"} << true;
    // A locked check cannot be cleared by a click. Without clickable, the click emits nothing at
    // all.
    QTest::newRow("locked checked: nothing") << true << true << false << QStringList() << true;
    QTest::newRow("locked checked, clickable: clicked")
            << true << true << true << QStringList{"clicked"} << true;
    // The lock only stops unchecking, so an unchecked button still toggles on.
    QTest::newRow("locked unchecked toggles on")
            << false << true << false << QStringList{"toggled on"} << true;
}

void TestOrbButton::checkableButtons()
{
    QFETCH(bool, checked);
    QFETCH(bool, locked);
    QFETCH(bool, clickable);
    QFETCH(QStringList, emitted);
    QFETCH(bool, checkedAfter);

    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    button->setCheckable(true);
    // Sets the start state without signals, as setCheckedAndTheGroup shows.
    button->setCheckedSilently(checked);
    button->setCheckLocked(locked);
    button->setClickableWhenChecked(clickable);
    // Lets any queued work from setup run before recording starts, so the log holds only what the
    // click causes.
    QTest::qWait(0);
    std::unique_ptr<QStringList> log(recordSignals(button, this));

    QTest::mouseClick(button, Qt::LeftButton);
    // The checked state changes during the click itself; the signals follow later and are polled
    // below.
    QCOMPARE(button->isChecked(), checkedAfter);
    QTRY_COMPARE(*log, emitted);
    // Nothing more follows.
    QTest::qWait(10);
    QCOMPARE(*log, emitted);
}

void TestOrbButton::pressMoveOutRelease_data()
{
    // backIn says whether the pointer returns into the button before the release.
    QTest::addColumn<bool>("backIn");
    QTest::addColumn<int>("clicks");

    QTest::newRow("released outside") << false << 0;
    QTest::newRow("moved back in") << true << 1;
}

// Trace: a press at (50, 15) makes the button down. A move to (150, 15) passes the width of 100,
// so it is neither down nor hovered. Moving back to (60, 15) makes it down again, and only then
// does the release click.
void TestOrbButton::pressMoveOutRelease()
{
    QFETCH(bool, backIn);
    QFETCH(int, clicks);

    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    QSignalSpy clicked(button, &OrbButton::clicked);
    QTest::mouseMove(button, QPoint(50, 15));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
    QVERIFY(button->isDown());
    // The implicit grab keeps delivering moves to the button outside its rectangle.
    QTest::mouseMove(button, QPoint(150, 15));
    QVERIFY(!button->isDown());
    QVERIFY(!button->isHovered());
    QPoint release(150, 15);
    if (backIn) {
        QTest::mouseMove(button, QPoint(60, 15));
        QVERIFY(button->isDown());
        release = QPoint(60, 15);
    }
    QTest::mouseRelease(button, Qt::LeftButton, {}, release);
    QTest::qWait(0);
    QCOMPARE(clicked.count(), clicks);
}

// hovered is compared right after the move, without waiting, while the animator's hover progress
// needs time to reach 1.0.
void TestOrbButton::hoverSignalsAreImmediate()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    QSignalSpy hovered(button, &OrbButton::hovered);
    QSignalSpy leaved(button, &OrbButton::leaved);
    QTest::mouseMove(button, QPoint(10, 10));
    QCOMPARE(hovered.count(), 1);
    QVERIFY(button->isHovered());
    // Hovering leaves the checked animation alone.
    QCOMPARE(button->stateAnimator()->isChecked(), false);
    QTRY_COMPARE(button->stateAnimator()->hoveredProgress(), 1.0);

    // Hiding a hovered button leaves it.
    button->hide();
    QCOMPARE(leaved.count(), 1);
    QVERIFY(!button->isHovered());
    button->show();
    // Surface point (60, 35) minus the button's origin (20, 20) is (40, 15), inside the 100 x 30
    // button, so this counts as a fresh enter.
    QTest::mouseMove(&fixture.surface, QPoint(60, 35));
    QCOMPARE(hovered.count(), 2);
    QTest::mouseMove(&fixture.surface, fixture.outside());
    QCOMPARE(leaved.count(), 2);
}

// An enter while a mouse button is held elsewhere must not hover; the same enter after the release
// must.
void TestOrbButton::enteringWhileAnotherWidgetHoldsTheMouse()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    QTest::mousePress(&fixture.surface, Qt::LeftButton, {}, fixture.outside());
    // The test relies on the application-wide button state that the press set.
    QVERIFY(QGuiApplication::mouseButtons() & Qt::LeftButton);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(fixture.button, &enter);
    QVERIFY(!fixture.button->isHovered());
    QTest::mouseRelease(&fixture.surface, Qt::LeftButton, {}, fixture.outside());
    QCoreApplication::sendEvent(fixture.button, &enter);
    QVERIFY(fixture.button->isHovered());
}

void TestOrbButton::pressedWhileHeld()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    // With this set, moves no longer decide whether the button is down.
    button->setPressedWhileHeld(true);
    QSignalSpy clicked(button, &OrbButton::clicked);
    QTest::mouseMove(button, QPoint(50, 15));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
    // (180, 60) in button coordinates is outside the 100 x 30 rectangle.
    QTest::mouseMove(button, QPoint(180, 60));
    // Moves are not tracked: still down, shown hovered and pressed.
    QVERIFY(button->isDown());
    QVERIFY(button->stateAnimator()->isPressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(180, 60));
    // The release outside still clicks.
    QTRY_COMPARE(clicked.count(), 1);
}

void TestOrbButton::disabledButtons()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    button->setEnabled(false);
    QSignalSpy clicked(button, &OrbButton::clicked);
    // A single press reaches the parent; the double-click is swallowed.
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(fixture.surface.received.count("press"), 1);
    QCOMPARE(fixture.surface.received.count("double"), 0);
    // A disabled button never goes down.
    QVERIFY(!button->isDown());
}

void TestOrbButton::ignoredMouseEventsReachTheParent()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    // The button lets every mouse event pass to its parent.
    button->setIgnoreMouseEvents(true);
    QSignalSpy clicked(button, &OrbButton::clicked);
    // Drops the moves recorded during the fixture's setup, so the exact sequence can be compared.
    fixture.surface.received.clear();
    // With no position given, QTest presses at the widget's center, (50, 15).
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseMove(button, QPoint(30, 10));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(fixture.surface.received, QStringList({"press", "move", "release"}));
    QVERIFY(!button->isDown());
}

// A modal dialog opened while the button is held ends the press at once, and the click still
// arrives.
void TestOrbButton::modalDialogDuringAPressCompletesTheClick()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    QSignalSpy clicked(button, &OrbButton::clicked);
    QTest::mouseMove(button, QPoint(50, 15));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
    QVERIFY(button->isDown());

    auto *dialog = new QDialog(&fixture.surface);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
    // Showing the dialog clears the down and pressed states without waiting.
    QVERIFY(!button->isDown());
    QVERIFY(!button->stateAnimator()->isPressed());
    QTRY_COMPARE(clicked.count(), 1);

    // WA_DeleteOnClose deletes the dialog later; cleanup waits until it is gone.
    dialog->close();
    // The real release that follows clicks nothing more.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 1);
}

void TestOrbButton::disabledWhileHeldDoesNotClick()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    OrbButton *button = fixture.button;
    QSignalSpy clicked(button, &OrbButton::clicked);
    QTest::mouseMove(button, QPoint(50, 15));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
    // Disabling between press and release cancels the click.
    button->setEnabled(false);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 0);
}

void TestOrbButton::thousandClicks()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);
    int clicks = 0;
    connect(fixture.button, &OrbButton::clicked, this, [&clicks] { ++clicks; });
    for (int i = 0; i < 1000; ++i)
        QTest::mouseClick(fixture.button, Qt::LeftButton);
    // Polls until all 1000 deferred clicks have arrived; the count must end at exactly 1000.
    QTRY_COMPARE(clicks, 1000);
}

void TestOrbButton::deletedButtons()
{
    Fixture fixture;
    QVERIFY(fixture.exposed);

    // Deleted in its own clicked handler.
    QPointer<OrbButton> button = fixture.button;
    connect(button, &OrbButton::clicked, this, [button] { delete button; });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!button);

    // Deleted before its deferred signals fire: nothing arrives.
    int arrived = 0;
    // Uses the same geometry as the deleted button, so the click lands on it.
    auto *doomed = new OrbButton(-1, &fixture.surface);
    doomed->setGeometry(20, 20, 100, 30);
    doomed->show();
    doomed->setCheckable(true);
    // The parent is the test object, which outlives this test, so the group is deleted explicitly
    // at the end.
    auto *group = new OrbExclusiveButtonGroup(-1, this);
    doomed->setButtonGroup(group);
    connect(doomed, &OrbButton::clicked, this, [&arrived] { ++arrived; });
    connect(doomed, &OrbButton::toggled, this, [&arrived] { ++arrived; });
    connect(group, &OrbExclusiveButtonGroup::toggled, this, [&arrived] { ++arrived; });
    // The click queues clicked, toggled and the group's notice. Deleting the button before the
    // event loop runs must drop all three, so arrived stays 0.
    QTest::mouseClick(doomed, Qt::LeftButton);
    delete doomed;
    QTest::qWait(10);
    QCOMPARE(arrived, 0);

    // Deleted in its toggled handler: the group is not told about a button that is gone.
    auto *toggledAway = new OrbButton(-1, &fixture.surface);
    toggledAway->setCheckable(true);
    toggledAway->setButtonGroup(group);
    connect(toggledAway, &OrbButton::toggled, this, [toggledAway] { delete toggledAway; });
    QSignalSpy groupToggled(group, &OrbExclusiveButtonGroup::toggled);
    toggledAway->setChecked(true);
    QTest::qWait(10);
    QCOMPARE(groupToggled.count(), 0);
    // Deleted here because its parent lives on across tests.
    delete group;
}

// The button is never shown; its signals are still deferred.
void TestOrbButton::setCheckedAndTheGroup()
{
    OrbButton button(-1);
    OrbExclusiveButtonGroup group(-1);
    // The group passes this property as its data argument, so the log expects "group 1 7".
    button.setProperty("__orb_button_group_btn_user_data", 7);
    button.setButtonGroup(&group);
    QStringList log;
    connect(&button, &OrbButton::toggled, this,
            [&](bool on) { log << QStringLiteral("button %1").arg(on); });
    connect(&group, &OrbExclusiveButtonGroup::toggled, this, [&](OrbButton *member, QVariant data) {
        log << QStringLiteral("group %1 %2").arg(member == &button).arg(data.toInt());
    });

    // Not checkable: nothing.
    button.setChecked(true);
    // setChecked does nothing while the button is not checkable.
    QVERIFY(!button.isChecked());
    button.setCheckable(true);
    button.setChecked(true);
    QVERIFY(button.isChecked());
    // The state changed at once, but the log is still empty. It then fills with the button's
    // toggled first and the group's after.
    QVERIFY(log.isEmpty());
    QTRY_COMPARE(log, QStringList({"button 1", "group 1 7"}));

    // The same value again: nothing.
    log.clear();
    button.setChecked(true);
    QTest::qWait(10);
    QVERIFY(log.isEmpty());

    // Blocked when set: no toggled, even unblocked before the next turn; the group hears it
    // silently.
    button.blockSignals(true);
    button.setChecked(false);
    button.blockSignals(false);
    QTest::qWait(10);
    QVERIFY(log.isEmpty());

    // Changes the state and emits nothing, neither from the button nor from the group.
    button.setCheckedSilently(true);
    QVERIFY(button.isChecked());
    QTest::qWait(10);
    QVERIFY(log.isEmpty());

    // Turning checkable off clears the check without a signal.
    button.setCheckable(false);
    QVERIFY(!button.isChecked());
    QVERIFY(!button.stateAnimator()->isChecked());
    QTest::qWait(10);
    QVERIFY(log.isEmpty());
}

void TestOrbButton::sizeHintsFollowTheContents()
{
    OrbButton button(-1);
    // Padding of 5 on every side gives an empty button a hint of 5 + 5 = 10 in each direction.
    button.setPadding(OrbMargins(5));
    const QSize empty = button.sizeHint();
    QCOMPARE(empty, QSize(10, 10));
    button.setText(QStringLiteral("Longer text"));
    const QSize withText = button.sizeHint();
    QVERIFY(withText.width() > empty.width());
    // The widget's hint must match the one its OrbButtonPainter base computes.
    QCOMPARE(withText, static_cast<OrbButtonPainter &>(button).sizeHint());
    // With the default Fixed horizontal policy, the minimum hint equals the full hint.
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(button.minimumSizeHint(), withText);
    button.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Called before measuring again, after the policy change.
    button.invalidateGeometry();
    QVERIFY(button.minimumSizeHint().width() < withText.width());

    // A font change of the widget is measured again.
    QFont large = button.font();
    large.setPixelSize(40);
    button.setFont(large);
    QVERIFY(button.sizeHint().height() > withText.height());
}

// Creating a second paint context while one is active draws a warning, and that warning names the
// button by its text.
void TestOrbButton::contextNamesButtonsByText()
{
    class NestedPainting : public OrbButton
    {
    public:
        using OrbButton::OrbButton;

    protected:
        void paintButton(OrbPaintContext &context) override
        {
            // The nested context is created while the outer context passed in is still alive,
            // which causes the warning.
            OrbPaintContext nested(this);
            OrbButton::paintButton(context);
        }
    };
    NestedPainting button(-1);
    button.setText(QStringLiteral("Named by its text"));
    button.resize(80, 20);
    // Collects the warnings that grab() leads to; the two checks look for the warning and for the
    // button's text in them.
    MessageCapture messages;
    // grab paints the widget without showing it.
    button.grab();
    QVERIFY(messages.contains(QtWarningMsg, "Recursive context creation detected for"));
    QVERIFY(messages.contains(QtWarningMsg, "Named by its text"));
}

// Builds a grid of 5 content rows by 6 state columns, 30 buttons of 120 x 32, and saves it as a
// normal and a debug screenshot.
void TestOrbButton::saveButtonShots()
{
    QWidget stage;
    stage.setAutoFillBackground(true);
    QPalette palette = stage.palette();
    palette.setColor(QPalette::Window, QColor(244, 244, 244));
    stage.setPalette(palette);
    auto *grid = new QGridLayout(&stage);
    grid->setSpacing(10);

    struct State
    {
        const char *name;
        bool hovered, pressed, checked, disabled;
    };
    const State states[] = {
            {"normal", false, false, false, false},      {"hover", true, false, false, false},
            {"pressed", true, true, false, false},       {"checked", false, false, true, false},
            {"checked hover", true, false, true, false}, {"disabled", false, false, false, true}};
    struct Content
    {
        QString text, secondary, icon;
        bool arrow;
    };
    const Content contents[] = {{"Text only", "", "", false},
                                {"With icon", "", ":/orbui/checkbox-checked.svg", false},
                                {"Open", "Ctrl+O", "", false},
                                {"Choose", "", "", true},
                                {"", "", ":/orbui/titlebar-close.svg", false}};
    int row = 0;
    for (const Content &content : contents) {
        int column = 0;
        for (const State &state : states) {
            // An empty icon string gives the button no icon.
            auto *button = new OrbButton(-1, content.icon, &stage);
            applyPushLook(button);
            button->setText(content.text);
            button->setSecondaryText(content.secondary);
            button->setSecondaryTextOrientation(Qt::Horizontal);
            button->setSecondaryTextColors(OrbStateColors(QColor(255, 255, 255, 160)));
            button->setColorizeIcon(true);
            if (content.arrow)
                button->setArrows(
                        OrbArrowParams(QSize(8, 4), OrbMargins(2, 0, 0, 0), Qt::DownArrow, 1.5),
                        OrbArrowParams(QSize(8, 4), OrbMargins(2, 0, 0, 0), Qt::UpArrow, 1.5));
            button->setArrowColors(OrbStateColors(Qt::white));
            button->setCheckable(true);
            button->setCheckedSilently(state.checked);
            button->setEnabled(!state.disabled);
            button->setFixedSize(120, 32);
            // With animation off and false as the last argument, hover and press apply at once,
            // without a real pointer.
            button->stateAnimator()->setAnimationEnabled(false);
            button->stateAnimator()->setDisabledOpacity(0.4);
            button->stateAnimator()->setHovered(state.hovered, false);
            button->stateAnimator()->setPressed(state.pressed, false);
            grid->addWidget(button, row, column++);
        }
        ++row;
    }
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    // The animator settles every state at once.
    for (OrbButton *button : stage.findChildren<OrbButton *>())
        button->stateAnimator()->setDisabledState(!button->isEnabled(), false);
    saveScreenshot(stage.grab().toImage(), QStringLiteral("buttons"));

    // This switch is global, so it is turned off again right after the debug shot and later tests
    // are not affected.
    OrbPainting::setDbgPaintOrbButton(true);
    saveScreenshot(stage.grab().toImage(), QStringLiteral("buttons-debug"));
    OrbPainting::setDbgPaintOrbButton(false);
}

LUMOGRAPH_TEST_MAIN(TestOrbButton)
#include "tst_orbbutton.moc"
