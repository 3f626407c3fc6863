// Popups that decide per press whether to close, forward gestures to click-through widgets and
// release what they forwarded; popup menus with close-on-click, hover sub-menus and scrolling.
#include "windows/orbpopup.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "widgets/orbabstractscrollareashadows.h"
#include "widgets/orbbutton.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbscrollarea.h"
#include "windows/orbpopupmenu.h"
#include "windows/orbtitlebar.h"

namespace {

// Accepts every mouse event and writes down presses and releases.
class Recorder : public QWidget
{
public:
    using QWidget::QWidget;
    // One entry per press or release, "press N" or "release N", where N is the Qt::MouseButton
    // value: 1 for left, 2 for right, 4 for middle.
    QStringList events;

protected:
    void mousePressEvent(QMouseEvent *event) override { record("press", event); }
    void mouseReleaseEvent(QMouseEvent *event) override { record("release", event); }
    // Moves are kept in global coordinates, so forwarded moves can be compared with screen points.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        moves.append(event->globalPos());
        event->accept();
    }

public:
    QList<QPoint> moves;

private:
    // Accepting stops the event from propagating to the parent widget.
    void record(const char *what, QMouseEvent *event)
    {
        events << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(int(event->button()));
        event->accept();
    }
};

// A popup that never agrees to close.
class StubbornPopup : public OrbPopup
{
public:
    StubbornPopup()
        : OrbPopup(OrbStyle::WT_Window_PopupMenu, WindowParams())
    {}
    // Counts every close request, none of which is honoured.
    int closeRequests = 0;

protected:
    // Ignoring each close event keeps the popup open, which lets a test count how often
    // closeAllPopups tries before it gives up.
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        event->ignore();
    }
};

QPoint globalCenter(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// A framework window with a title bar on the left of the screen, a popup with a few items on the
// right, and a recording widget the popup lets presses through to.
struct Fixture
{
    // The window sits at the left (60,60, 500×360); the stretch pushes the recorder to the bottom
    // of the central widget; the popup sits well to the right at 700,80. The recorder is
    // registered as click-through before the popup opens.
    Fixture()
        : window(OrbWindow::TitleBar | OrbWindow::Movable)
        , popup(Qt::Vertical)
    {
        window.setGeometry(60, 60, 500, 360);
        auto *layout = new QVBoxLayout(window.centralWidget());
        layout->addStretch();
        through = new Recorder(window.centralWidget());
        through->setFixedSize(120, 40);
        layout->addWidget(through);
        window.show();
        first = popup.addButton(OrbStyle::WT_Button_MenuItem, QString());
        first->setText(QStringLiteral("Open"));
        first->setFixedSize(160, 32);
        popup.setGeometry(700, 80, 180, 200);
        popup.addClickThroughWidget(through);
        // The wait's result is kept for each test to check with QVERIFY, since a failed QVERIFY
        // inside a constructor would only leave the constructor.
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // Tests rely on the popup being Qt's active popup, because that is where they deliver their
    // presses; a failed QVERIFY here leaves only openPopup.
    void openPopup()
    {
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTRY_COMPARE(QApplication::activePopupWidget(), &popup);
    }

    OrbWindow window;
    // Declared after window, so it is destroyed before the window that owns the click-through
    // recorder.
    OrbPopupMenu popup;
    Recorder *through = nullptr;
    OrbButton *first = nullptr;
    bool exposed = false;
};

} // namespace

class TestOrbPopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pressesOutside_data();
    void pressesOutside();
    void clickThroughGesture();
    void releasesOnHideMidGesture();
    void popupOpenedFromAHeldButton_data();
    void popupOpenedFromAHeldButton();
    void closeAllPopupsIsBounded();
    void escapeClosesOnlyTheTopmost();
    void clickingItems_data();
    void clickingItems();
    void hoverOpensSubMenus_data();
    void hoverOpensSubMenus();
    void longChainOfSubMenus();
    void scrolling();
    void pendingScrollRunsAfterMeasuring();
    void screenshot();
};

void TestOrbPopup::initTestCase()
{
    // The bottom-right corner of the screen is away from every widget the tests place; QTRY waits
    // for the cursor move to take effect.
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
    QCursor::setPos(corner);
    QTRY_COMPARE(QCursor::pos(), corner);
}

void TestOrbPopup::cleanup()
{
    // Closes whatever a failed test left open and checks that no button is still held, so the next
    // test starts with the pointer free.
    OrbPopup::closeAllPopups();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    // Every test's pointer enters its widgets afresh.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
}

// closedAtOnce means the popup is already hidden when the press returns; closedLater means it is
// hidden once QTRY settles. A press on the title bar closes it only later.
void TestOrbPopup::pressesOutside_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closedAtOnce");
    QTest::addColumn<bool>("closedLater");
    QTest::newRow("empty desktop") << QStringLiteral("desktop") << true << true;
    QTest::newRow("client area of a framework window") << QStringLiteral("client") << true << true;
    QTest::newRow("title bar of a framework window") << QStringLiteral("title") << false << true;
    QTest::newRow("inside the popup") << QStringLiteral("inside") << false << false;
    QTest::newRow("inside another popup") << QStringLiteral("other") << false << false;
    QTest::newRow("click-through widget") << QStringLiteral("through") << false << false;
    // The recorder is deleted before the popup opens and the press lands in the client area, so
    // the popup must treat the stale registration like an ordinary outside press.
    QTest::newRow("deleted click-through widget") << QStringLiteral("deleted") << true << true;
}

void TestOrbPopup::pressesOutside()
{
    QFETCH(QString, where);
    QFETCH(bool, closedAtOnce);
    QFETCH(bool, closedLater);
    Fixture f;
    QVERIFY(f.exposed);
    std::unique_ptr<OrbPopupMenu> other;
    if (where == QLatin1String("other")) {
        other = std::make_unique<OrbPopupMenu>(Qt::Vertical);
        other->setGeometry(300, 500, 150, 100);
    }
    // Deleting the recorder leaves the popup's click-through registration pointing at a destroyed
    // widget.
    if (where == QLatin1String("deleted"))
        delete f.through;
    f.openPopup();
    if (other) {
        // Opened from the first one, as a sub-menu is.
        other->show();
        QTRY_COMPARE(QApplication::activePopupWidget(), other.get());
    }
    // The topmost popup: the second one in the "other" row, the fixture popup otherwise.
    QWidget *active = QApplication::activePopupWidget();

    QPoint global;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (where == QLatin1String("desktop"))
        global = QPoint(screen.right() - 40, screen.bottom() - 40);
    else if (where == QLatin1String("client") || where == QLatin1String("deleted"))
        global = f.window.mapToGlobal(QPoint(250, 335));
    else if (where == QLatin1String("title"))
        global = globalCenter(f.window.titleBar()->titleLabel());
    else if (where == QLatin1String("inside"))
        global = f.popup.mapToGlobal(QPoint(90, 180));
    else if (where == QLatin1String("other"))
        global = globalCenter(&f.popup);
    else
        global = globalCenter(f.through);

    // The real pointer is moved to the same spot, so hover and cursor queries agree with the sent
    // event.
    QVERIFY(movePointer(global));
    // Straight to the active popup, as Qt hands it every press while it is open.
    QMouseEvent press(QEvent::MouseButtonPress, active->mapFromGlobal(global), global,
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(active, &press);
    // Checked right after the synchronous send, before any posted events run.
    QCOMPARE(!f.popup.isVisible(), closedAtOnce);
    if (closedLater)
        QTRY_VERIFY(!f.popup.isVisible() && !QApplication::activePopupWidget());
    else
        QVERIFY(f.popup.isVisible());
    if (where == QLatin1String("through"))
        QCOMPARE(f.through->events, QStringList{QStringLiteral("press 1")});
    QMouseEvent release(QEvent::MouseButtonRelease, active->mapFromGlobal(global), global,
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The matching release goes to the same popup and must be forwarded as well.
    QCoreApplication::sendEvent(active, &release);
    if (where == QLatin1String("through"))
        QCOMPARE(f.through->events, (QStringList{"press 1", "release 1"}));
}

void TestOrbPopup::clickThroughGesture()
{
    // The opener of a popup: its press, moves and release arrive, and the popup stays open.
    OrbPopupMenuButton opener(OrbStyle::WT_Button_Push);
    opener.setText(QStringLiteral("Menu"));
    opener.setGeometry(100, 100, 120, 40);
    // A single fixed-size item gives the menu a size to show with.
    opener.popupMenu()->addButton(OrbStyle::WT_Button_MenuItem, QString())->setFixedSize(150, 30);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    // Opening the popup checks the opener; the second click below unchecks it.
    opener.showPopup();
    OrbPopupMenu *popup = opener.popupMenu();
    QTRY_COMPARE(QApplication::activePopupWidget(), popup);
    QVERIFY(opener.isChecked());

    // The popup has the pointer while it is open: it hands the gesture on.
    const QPoint global = globalCenter(&opener);
    // RealInput presses through the windowing system instead of sending a synthetic event, so the
    // press goes where the open popup directs it.
    RealInput::press(global);
    QTRY_VERIFY(opener.isDown());
    // Moving off the button while held lets it go up; the positions come globally.
    RealInput::moveHeld(global + QPoint(0, 200));
    QTRY_VERIFY(!opener.isDown());
    RealInput::moveHeld(global);
    QTRY_VERIFY(opener.isDown());
    RealInput::release();
    // The second click toggled the button off, and that closes the popup.
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!opener.isChecked());
}

void TestOrbPopup::releasesOnHideMidGesture()
{
    Fixture f;
    QVERIFY(f.exposed);
    f.openPopup();
    // The gesture happens over the click-through recorder.
    const QPoint global = globalCenter(f.through);
    QVERIFY(movePointer(global));
    const QPoint local = f.popup.mapFromGlobal(global);
    // Delivered straight to the popup: several buttons held at once.
    Qt::MouseButtons held;
    // The buttons go down in order left, right, middle; held collects them so each press carries
    // every button already down.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        held |= button;
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.popup, &press);
    }
    QMouseEvent move(QEvent::MouseMove, local + QPoint(3, 0), global + QPoint(3, 0), Qt::NoButton,
                     held, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.popup, &move);
    // The move is forwarded once, with its global position.
    QCOMPARE(f.through->moves, QList<QPoint>{global + QPoint(3, 0)});
    // Hiding mid-gesture releases every forwarded button in reverse order of the presses.
    f.popup.hide();
    QCOMPARE(f.through->events,
             (QStringList{"press 1", "press 2", "press 4", "release 4", "release 2", "release 1"}));

    // The next gesture starts clean: a release without a press reaches nobody.
    f.openPopup();
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&f.popup, &release);
    // Still six entries: the stray release after reopening was not forwarded.
    QCOMPARE(f.through->events.size(), 6);
}

void TestOrbPopup::popupOpenedFromAHeldButton_data()
{
    QTest::addColumn<bool>("hideFirst");
    QTest::newRow("released over the popup") << false;
    QTest::newRow("popup closed before the release") << true;
}

void TestOrbPopup::popupOpenedFromAHeldButton()
{
    QFETCH(bool, hideFirst);
    OrbWidget stage;
    stage.setGeometry(100, 100, 300, 200);
    auto *button = new OrbButton(OrbStyle::WT_Button_Push, &stage);
    button->setGeometry(20, 20, 120, 40);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    QSignalSpy clicked(button, &OrbButton::clicked);
    const QPoint global = globalCenter(button);
    // The button is held before the popup exists, so the popup opens in the middle of its gesture.
    RealInput::press(global);
    QTRY_VERIFY(button->isDown());

    OrbPopupMenu popup(Qt::Vertical, button);
    popup.setGeometry(global.x(), global.y() + 40, 150, 100);
    popup.show();
    QTRY_COMPARE(QApplication::activePopupWidget(), &popup);
    // In this row the popup is hidden while the button is still held.
    if (hideFirst) {
        popup.hide();
        // Still held: the popup released it on its own.
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
    } else {
        RealInput::release();
        QTRY_VERIFY(!button->isDown());
        // The release was the button's: the popup stays open.
        QVERIFY(popup.isVisible());
    }
    // In both rows the button is no longer down.
    QVERIFY(!button->isDown());
    if (hideFirst) {
        // In this row the button emits clicked exactly once, after the popup's own release; the
        // physical release is then sent so cleanup finds no held button.
        QVERIFY(clicked.wait());
        QCOMPARE(clicked.count(), 1);
        RealInput::release();
        QTRY_COMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }
}

void TestOrbPopup::closeAllPopupsIsBounded()
{
    StubbornPopup popup;
    popup.setGeometry(200, 200, 100, 100);
    popup.show();
    QTRY_COMPARE(QApplication::activePopupWidget(), &popup);
    OrbPopup::closeAllPopups();
    // With a popup that refuses every close, closeAllPopups stops after exactly 1024 close
    // requests and returns with it still open.
    QCOMPARE(popup.closeRequests, 1024);
    QVERIFY(popup.isVisible());
    // hide bypasses closeEvent, so this closes the stubborn popup.
    popup.hide();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestOrbPopup::escapeClosesOnlyTheTopmost()
{
    // Escape with nothing open.
    OrbPopupMenu menu(Qt::Vertical);
    // Escape on a hidden menu leaves it hidden.
    QTest::keyClick(&menu, Qt::Key_Escape);
    QVERIFY(menu.isHidden());

    OrbPopupMenuButton *sub =
            menu.addMenuButton(OrbStyle::WT_Button_MenuItem_Submenu, Qt::RightEdge, Qt::AlignTop);
    sub->setFixedSize(150, 30);
    sub->popupMenu()->addButton(OrbStyle::WT_Button_MenuItem, QString())->setFixedSize(150, 30);
    menu.setGeometry(200, 200, 150, 60);
    menu.show();
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
    sub->showPopup();
    QTRY_COMPARE(QApplication::activePopupWidget(), sub->popupMenu());
    // Escape on the sub-menu closes it alone; the parent menu stays and the sub-menu button is
    // unchecked.
    QTest::keyClick(sub->popupMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!sub->popupMenu()->isVisible());
    QVERIFY(menu.isVisible());
    QVERIFY(!sub->isChecked());
}

// staysOpen is the expectation after the click: a checkable item still closes the chain, and a
// click on a sub-menu item leaves both menus open.
void TestOrbPopup::clickingItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("closeOnClick");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("button") << QStringLiteral("button") << true << false;
    QTest::newRow("button, close on click off") << QStringLiteral("button") << false << true;
    QTest::newRow("checkable button") << QStringLiteral("checkable") << true << false;
    QTest::newRow("sub-menu item") << QStringLiteral("submenu") << true << true;
}

void TestOrbPopup::clickingItems()
{
    QFETCH(QString, item);
    QFETCH(bool, closeOnClick);
    QFETCH(bool, staysOpen);
    OrbPopupMenu menu(Qt::Vertical);
    OrbPopupMenuButton *sub =
            menu.addMenuButton(OrbStyle::WT_Button_MenuItem_Submenu, Qt::RightEdge, Qt::AlignTop);
    sub->setFixedSize(150, 30);
    OrbPopupMenu *subMenu = sub->popupMenu();
    // Only the sub-menu's setting changes; the parent menu closes along with it when the sub-menu
    // item is clicked.
    subMenu->setCloseOnClick(closeOnClick);
    // The item sits at the end of the chain: its click closes every menu.
    OrbButton *button = subMenu->addButton(OrbStyle::WT_Button_MenuItem, QString());
    button->setFixedSize(150, 30);
    // Checkable only in the "checkable" row.
    button->setCheckable(item == QLatin1String("checkable"));
    menu.setGeometry(200, 200, 150, 30);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    sub->showPopup();
    QTRY_COMPARE(QApplication::activePopupWidget(), subMenu);
    QVERIFY(QTest::qWaitForWindowExposed(subMenu));

    if (item == QLatin1String("submenu")) {
        // Sub-menu items take no clicks of their own.
        QSignalSpy subClicked(sub, &OrbButton::clicked);
        QTest::mouseClick(sub, Qt::LeftButton);
        // One turn of the event loop lets any posted click be delivered before counting.
        QTest::qWait(0);
        QCOMPARE(subClicked.count(), 0);
    } else {
        QCursor::setPos(globalCenter(button));
        QTRY_COMPARE(QCursor::pos(), globalCenter(button));
        // X may merge this crossing with the last test's; the entering is handed over by hand.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QVERIFY(button->isHovered());
        QSignalSpy clicked(button, &OrbButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        // A plain item shows its click in the spy and a checkable one in its checked state.
        QTRY_VERIFY(clicked.count() == 1 || button->isChecked());
    }
    if (staysOpen) {
        // One turn for the click, one more for anything it might close.
        QTest::qWait(0);
        QTest::qWait(0);
        QVERIFY(menu.isVisible());
        QVERIFY(subMenu->isVisible());
    } else {
        QTRY_VERIFY(!menu.isVisible());
        QVERIFY(!subMenu->isVisible());
    }
}

void TestOrbPopup::hoverOpensSubMenus_data()
{
    // -1 leaves setHoverDelay uncalled, so the theme's delay applies.
    QTest::addColumn<int>("delay");
    QTest::newRow("no delay") << 0;
    QTest::newRow("theme delay") << -1;
}

void TestOrbPopup::hoverOpensSubMenus()
{
    QFETCH(int, delay);
    OrbPopupMenu menu(Qt::Vertical);
    if (delay >= 0)
        menu.setHoverDelay(delay);
    QList<OrbPopupMenuButton *> subs;
    for (int i = 0; i < 2; ++i) {
        OrbPopupMenuButton *sub = menu.addMenuButton(OrbStyle::WT_Button_MenuItem_Submenu,
                                                     Qt::RightEdge, Qt::AlignTop);
        sub->setFixedSize(150, 30);
        sub->popupMenu()->addButton(OrbStyle::WT_Button_MenuItem, QString())->setFixedSize(150, 60);
        subs << sub;
    }
    menu.setGeometry(200, 200, 150, 60);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);

    // Resting on the first sub-menu item opens its sub-menu and checks the item.
    QCursor::setPos(globalCenter(subs.at(0)));
    QTRY_VERIFY(subs.at(0)->isPopupVisible());
    QVERIFY(subs.at(0)->isChecked());
    // While a sub-menu holds the pointer grab, X reports no crossing into the other items;
    // the entering is handed over by hand.
    QCursor::setPos(globalCenter(subs.at(1)));
    QTRY_COMPARE(QCursor::pos(), globalCenter(subs.at(1)));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(subs.at(1), &enter);
    QTRY_VERIFY(subs.at(1)->isPopupVisible());
    QTRY_VERIFY(!subs.at(0)->isPopupVisible());

    // Resting inside the open sub-menu keeps it open.
    QCursor::setPos(globalCenter(subs.at(1)->popupMenu()));
    // Waits past the hover delay, plus 100 ms.
    QTest::qWait(qMax(delay, 0) + 100);
    QVERIFY(subs.at(1)->isPopupVisible());

    // Hiding the menu closes its sub-menus.
    menu.hide();
    // Checked without waiting: hiding the menu closes its sub-menus synchronously.
    QVERIFY(!subs.at(1)->isPopupVisible());
}

void TestOrbPopup::longChainOfSubMenus()
{
    auto *root = new OrbPopupMenu(Qt::Vertical);
    QPointer<OrbPopupMenu> guard = root;
    root->setGeometry(100, 100, 150, 40);
    root->show();
    QTRY_COMPARE(QApplication::activePopupWidget(), root);
    OrbPopupMenu *menu = root;
    QList<QPointer<OrbPopupMenu>> chain;
    // Fifty levels, each sub-menu added to the previous one, so the chain nests fifty deep.
    for (int i = 0; i < 50; ++i) {
        OrbPopupMenuButton *sub = menu->addMenuButton(OrbStyle::WT_Button_MenuItem_Submenu,
                                                      Qt::RightEdge, Qt::AlignTop);
        sub->setFixedSize(100, 20);
        // Shown straight away: placing every sub-menu with the geometry animation takes long.
        sub->popupMenu()->setGeometry(110 + 2 * i, 110 + 2 * i, 120, 30);
        sub->popupMenu()->show();
        menu = sub->popupMenu();
        chain << menu;
    }
    // The deepest menu is the active popup.
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    OrbPopup::closeAllPopups();
    // The whole chain is closed by the time closeAllPopups returns.
    QVERIFY(!QApplication::activePopupWidget());
    for (const QPointer<OrbPopupMenu> &m : qAsConst(chain))
        QVERIFY(m && !m->isVisible());
    // Deleting the root destroys all fifty sub-menus, so each is owned through the menu above it.
    delete root;
    for (const QPointer<OrbPopupMenu> &m : qAsConst(chain))
        QVERIFY(!m);
}

void TestOrbPopup::scrolling()
{
    OrbPopupMenu menu(Qt::Vertical);
    QList<OrbButton *> items;
    // Forty 30 px items make 1200 px of content, far above the 200 px height limit set below.
    for (int i = 0; i < 40; ++i) {
        OrbButton *item = menu.addButton(OrbStyle::WT_Button_MenuItem, QString());
        item->setText(QString::number(i));
        item->setFixedSize(140, 30);
        items << item;
    }
    menu.enableScrolling(Qt::Vertical, OrbStyle::WT_ScrollArea_Default);
    OrbScrollArea *area = menu.scrollArea();
    QVERIFY(area);
    // Asking again for the other orientation keeps the same area, and the horizontal bar stays
    // off.
    menu.enableScrolling(Qt::Horizontal, OrbStyle::WT_ScrollArea_Default);
    QCOMPARE(menu.scrollArea(), area);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The items still close the menu from inside the scroll area, once each.
    QCOMPARE(items.last()->parentWidget()->parentWidget(), area->viewport());

    area->setMaximumHeight(200);
    // The scroll is asked for before the menu is shown.
    menu.ensureWidgetVisible(items.at(30));
    menu.setGeometry(200, 100, 160, 200);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    const QRect visible = area->visibleWidgetRect();
    // On failure the message shows the vertical scroll position.
    QVERIFY2(visible.intersects(items.at(30)->geometry()),
             qPrintable(QString::number(area->verticalScrollBar()->value())));
    QSignalSpy clicked(items.at(30), &OrbButton::clicked);
    QCursor::setPos(globalCenter(items.at(30)));
    QTRY_VERIFY(items.at(30)->isHovered());
    QTest::mouseClick(items.at(30), Qt::LeftButton);
    // Waits for the click to be emitted, which then closes the menu.
    QVERIFY(clicked.wait());
    QTRY_VERIFY(!menu.isVisible());

    // A row scrolled by the wheel turns the wheel sideways.
    OrbPopupMenu row(Qt::Horizontal);
    // Thirty 60 px buttons make 1800 px of content against the 300 px width limit.
    for (int i = 0; i < 30; ++i)
        row.addButton(OrbStyle::WT_Button_Push, QString())->setFixedSize(60, 30);
    row.enableScrolling(Qt::Horizontal, OrbStyle::WT_ScrollArea_Default);
    QCOMPARE(row.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    row.scrollArea()->setMaximumWidth(300);
    row.setGeometry(200, 400, 300, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QScrollBar *bar = row.scrollArea()->horizontalScrollBar();
    QCOMPARE(bar->value(), 0);
    QVERIFY(bar->maximum() > 0);
    QWidget *viewport = row.scrollArea()->viewport();
    // One notch down on the vertical axis and nothing horizontal; the horizontal bar is expected
    // to move.
    QWheelEvent wheel(QPointF(50, 10), viewport->mapToGlobal(QPoint(50, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    // On failure the message shows the bar's maximum.
    QTRY_VERIFY2(bar->value() > 0, qPrintable(QString::number(bar->maximum())));
}

void TestOrbPopup::pendingScrollRunsAfterMeasuring()
{
    // A scroll asked for while the menu is hidden waits for the show. showNextToRect measures
    // the hidden menu first, which makes its native window: the scroll must not run inside that
    // layout pass, and the item or the menu may be gone before it runs.
    const auto scrollingMenu = [](QList<OrbButton *> *items) {
        // Builds a heap-allocated 40-item scrolling menu and appends its items to the caller's
        // list; the caller owns the menu.
        auto *menu = new OrbPopupMenu(Qt::Vertical);
        for (int i = 0; i < 40; ++i) {
            OrbButton *item = menu->addButton(OrbStyle::WT_Button_MenuItem, QString());
            item->setText(QString::number(i));
            item->setFixedSize(140, 30);
            *items << item;
        }
        menu->enableScrolling(Qt::Vertical, OrbStyle::WT_ScrollArea_Default);
        menu->scrollArea()->setMaximumHeight(200);
        // The edge shadows follow the scroll position: the theme's menus have them.
        menu->scrollArea()->shadows()->setShadowEdges(Qt::TopEdge | Qt::BottomEdge, -1,
                                                      Qt::TopEdge | Qt::BottomEdge);
        return menu;
    };
    const QRect anchor(300, 200, 40, 20);

    QList<OrbButton *> items;
    std::unique_ptr<OrbPopupMenu> menu(scrollingMenu(&items));
    menu->ensureWidgetVisible(items.at(30));
    // The native window does not exist yet, the precondition for the measuring path described
    // above.
    QVERIFY(!menu->testAttribute(Qt::WA_WState_Created));
    menu->showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, false, QPoint(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    OrbScrollArea *area = menu->scrollArea();
    // QTRY because the scroll runs only after the show.
    QTRY_VERIFY(area->visibleWidgetRect().intersects(items.at(30)->geometry()));
    menu->hide();

    // The item goes before the loop turns.
    QList<OrbButton *> doomedItems;
    std::unique_ptr<OrbPopupMenu> second(scrollingMenu(&doomedItems));
    second->ensureWidgetVisible(doomedItems.at(30));
    second->showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, false, QPoint(), 1);
    // The target item is deleted before the loop turns; the pending scroll then leaves the bar at
    // 0.
    delete doomedItems.at(30);
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    QCOMPARE(second->scrollArea()->verticalScrollBar()->value(), 0);
    second->hide();

    // The menu goes before the loop turns.
    QList<OrbButton *> lostItems;
    QPointer<OrbPopupMenu> third = scrollingMenu(&lostItems);
    third->ensureWidgetVisible(lostItems.at(30));
    third->showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, false, QPoint(), 1);
    // The menu itself is deleted before the pending scroll runs; processEvents then lets that
    // pending work run with the menu gone.
    delete third.data();
    QCoreApplication::processEvents();
    QVERIFY(!third);
}

void TestOrbPopup::screenshot()
{
    OrbPopupMenu menu(Qt::Vertical);
    // Three items and the sub-menu item at 32 px each fill the 128 px menu height set below.
    for (const QString &text :
         {QStringLiteral("New picture"), QStringLiteral("Open..."), QStringLiteral("Save as...")}) {
        OrbButton *item = menu.addButton(OrbStyle::WT_Button_MenuItem, QString());
        item->setText(text);
        item->setFixedSize(180, 32);
    }
    OrbPopupMenuButton *sub =
            menu.addMenuButton(OrbStyle::WT_Button_MenuItem_Submenu, Qt::RightEdge, Qt::AlignTop);
    sub->setText(QStringLiteral("Recent"));
    sub->setFixedSize(180, 32);
    OrbButton *recent = sub->popupMenu()->addButton(OrbStyle::WT_Button_MenuItem, QString());
    recent->setText(QStringLiteral("holiday.jpg"));
    recent->setFixedSize(180, 32);
    menu.setGeometry(200, 200, 180, 128);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    sub->showPopup();
    QTRY_VERIFY(sub->popupMenu()->isVisible());
    // Waits for the sub-menu's fade-in to finish before the grabs.
    QTRY_COMPARE(sub->popupMenu()->windowOpacity(), 1.0);
    // The sub-menu opens beside its item, not over it, at every scale.
    QTRY_VERIFY(sub->popupMenu()->geometry().center().x() >
                sub->mapToGlobal(QPoint(sub->width(), 0)).x());
    saveScreenshot(menu.grab().toImage(), QStringLiteral("popupmenu"));
    saveScreenshot(sub->popupMenu()->grab().toImage(), QStringLiteral("popupmenu-sub"));
}

LUMOGRAPH_TEST_MAIN(TestOrbPopup)
#include "tst_orbpopup.moc"
