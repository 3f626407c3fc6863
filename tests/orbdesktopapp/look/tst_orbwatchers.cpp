/*
 * Tests three event-filter helpers. OrbGeometryWatcher reports changes to a widget's rectangle
 * relative to its parent, its window or the screen (modes 0, 1 and 2), and changes to its
 * visibility and parent. OrbChildWatcher reports child widgets added, removed, entered and left
 * under a watched object, chosen by flags. OrbScrollAreaWatcher keeps the hover state right while
 * a scroll area's content moves under a still cursor. Signals are read through QSignalSpy, and
 * widget arguments through widgetArgument, because some of those widgets are deleted before the
 * spies are read.
 */
#include "eventfilters/orbchildwatcher.h"
#include "eventfilters/orbgeometrywatcher.h"
#include "eventfilters/orbscrollareawatcher.h"

#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "support/hovercounter.h"
#include "support/testenvironment.h"
#include "support/userinput.h"

namespace {

// A place in the screen's bottom-left corner, clear of the top-left where windows without a
// place of their own appear.
QPoint awayFromOtherWindows(const QSize &size)
{
    // The point is 20 px in from the left and the window's bottom edge is 20 px above the
    // screen's; on a screen 1080 px high, a window 200 px high gets y = 1079 - 200 - 20 = 859.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QPoint(screen.left() + 20, screen.bottom() - size.height() - 20);
}

// The widget a signal carried, read without touching it: it may be deleted by now.
QWidget *widgetArgument(const QList<QVariant> &arguments)
{
    // The cast assumes the first argument holds exactly a QWidget pointer.
    return *static_cast<QWidget *const *>(arguments.first().constData());
}

void sendEnter(QWidget *widget)
{
    // The positions do not matter here, since these tests only count enter signals.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &enter);
}

} // namespace

class TestOrbWatchers : public QObject
{
    Q_OBJECT

private slots:
    void geometryWatcherReportsChanges_data();
    void geometryWatcherReportsChanges();
    void geometryWatcherFollowsItsWidgetToANewWindow();
    void childWatcherAddAndRemove_data();
    void childWatcherAddAndRemove();
    void childWatcherEnterOnlyForLaterChildren();
    void childWatcherSurvivesMovedAndDeletedSubtrees();
    void scrollAreaWatcherMovesTheHover_data();
    void scrollAreaWatcherMovesTheHover();
};

void TestOrbWatchers::geometryWatcherReportsChanges_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QRect>("expected");

    // The child sits in a centred container; resizing the window moves the container, not the
    // child within it.
    QTest::newRow("parent mode, child moved") << 0 << "move child"
                                              << "geometryChanged" << QRect(5, 6, 20, 10);
    // The child's place inside the container does not change, so mode 0 is expected to stay
    // silent.
    QTest::newRow("parent mode, window resized") << 0 << "resize window"
                                                 << "" << QRect();
    // Resizing to 200x210 recentres the 100x100 container at ((200-100)/2, (210-100)/2) = (50,55),
    // which puts the child at (50+10, 55+20) = (60,75).
    QTest::newRow("window mode, window resized")
            << 1 << "resize window"
            << "windowGeometryChanged" << QRect(60, 75, 20, 10);
    // Moving the window leaves window-relative rectangles unchanged.
    QTest::newRow("window mode, window moved") << 1 << "move window"
                                               << "" << QRect();
    // Window at (160,160), container at (100,100) in it and child at (10,20) give 160+100+10 = 270
    // and 160+100+20 = 280 on screen.
    QTest::newRow("screen mode, window moved")
            << 2 << "move window"
            << "screenGeometryChanged" << QRect(270, 280, 20, 10);
    QTest::newRow("screen mode, child hidden") << 2 << "hide child"
                                               << "visibilityChanged" << QRect();
}

void TestOrbWatchers::geometryWatcherReportsChanges()
{
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(QString, signal);
    QFETCH(QRect, expected);

    QWidget window;
    // Frameless, so the window's position is also where its contents begin, and the screen
    // rectangle in the last rows has no frame offset.
    window.setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *container = new QWidget;
    container->setFixedSize(100, 100);
    layout->addWidget(container, 0, Qt::AlignCenter);
    auto *child = new QWidget(container);
    child->setGeometry(10, 20, 20, 10);
    window.setGeometry(100, 100, 300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window may reach its place only after show, so the test polls until it sits at
    // (100,100).
    QTRY_COMPARE(window.pos(), QPoint(100, 100));

    auto *watcher = new OrbGeometryWatcher(child, mode);
    // The watcher starts from null rectangles; a first check makes the current ones known.
    QMoveEvent settle(child->pos(), child->pos());
    QCoreApplication::sendEvent(child, &settle);
    QSignalSpy geometry(watcher, &OrbGeometryWatcher::geometryChanged);
    QSignalSpy windowGeometry(watcher, &OrbGeometryWatcher::windowGeometryChanged);
    QSignalSpy screenGeometry(watcher, &OrbGeometryWatcher::screenGeometryChanged);
    QSignalSpy visibility(watcher, &OrbGeometryWatcher::visibilityChanged);
    QSignalSpy parent(watcher, &OrbGeometryWatcher::parentWidgetChanged);

    if (action == QLatin1String("move child")) {
        child->move(5, 6);
    } else if (action == QLatin1String("resize window")) {
        window.resize(200, 210);
        QTRY_COMPARE(window.size(), QSize(200, 210));
    } else if (action == QLatin1String("move window")) {
        window.move(160, 160);
        QTRY_COMPARE(window.pos(), QPoint(160, 160));
    } else if (action == QLatin1String("hide child")) {
        child->hide();
    }
    // Delivers pending events so that signals from the move, resize or hide have arrived before
    // counting.
    QCoreApplication::processEvents();

    const QMap<QString, QSignalSpy *> spies{{"geometryChanged", &geometry},
                                            {"windowGeometryChanged", &windowGeometry},
                                            {"screenGeometryChanged", &screenGeometry},
                                            {"visibilityChanged", &visibility}};
    // The named signal must fire once and each of the other three not at all; an empty name
    // expects silence from all four.
    for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
        QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
    }
    QCOMPARE(parent.count(), 0);
    if (signal == QLatin1String("visibilityChanged"))
        QCOMPARE(visibility.first().first().toBool(), false);
    else if (!signal.isEmpty())
        QCOMPARE(spies.value(signal)->first().first().toRect(), expected);
}

void TestOrbWatchers::geometryWatcherFollowsItsWidgetToANewWindow()
{
    QWidget first;
    QWidget second;
    first.setGeometry(0, 0, 200, 200);
    second.setGeometry(300, 0, 200, 200);
    auto *child = new QWidget(&first);
    child->setGeometry(10, 10, 20, 20);
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));

    auto *watcher = new OrbGeometryWatcher(child, 1);
    QSignalSpy parent(watcher, &OrbGeometryWatcher::parentWidgetChanged);
    QSignalSpy windowGeometry(watcher, &OrbGeometryWatcher::windowGeometryChanged);
    auto *holder = new QWidget(&second);
    holder->setGeometry(50, 60, 100, 100);
    holder->show();
    child->setParent(holder);
    child->show();
    // Reparenting is reported once, carrying the new parent.
    QCOMPARE(parent.count(), 1);
    QCOMPARE(widgetArgument(parent.first()), holder);
    // The child at (10,10) in a holder at (50,60) sits at (60,70) in the second window.
    QCOMPARE(windowGeometry.last().first().toRect(), QRect(60, 70, 20, 20));

    // The holder itself is not watched, its new window is: any change of the window checks
    // the rectangle again.
    windowGeometry.clear();
    holder->move(20, 20);
    QCOMPARE(windowGeometry.count(), 0);
    second.resize(250, 250);
    QTRY_COMPARE(windowGeometry.count(), 1);
    // After the holder moves to (20,20), the child sits at (20+10, 20+10) in the window.
    QCOMPARE(windowGeometry.first().first().toRect(), QRect(30, 30, 20, 20));

    // A watcher deleted with its widget.
    QPointer<OrbGeometryWatcher> guard = watcher;
    delete child;
    QVERIFY(!guard);
}

void TestOrbWatchers::childWatcherAddAndRemove_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("expectSignals");
    QTest::addColumn<bool>("expectGrandchild");

    // With either WatchAdded or WatchRemoved alone, the test expects both signals to fire.
    QTest::newRow("added only: both signals") << int(OrbChildWatcher::WatchAdded) << true << false;
    QTest::newRow("removed only: both signals")
            << int(OrbChildWatcher::WatchRemoved) << true << false;
    QTest::newRow("recursive") << int(OrbChildWatcher::WatchAdded | OrbChildWatcher::Recursive)
                               << true << true;
    QTest::newRow("no watch flag") << int(OrbChildWatcher::Recursive) << false << false;
}

void TestOrbWatchers::childWatcherAddAndRemove()
{
    QFETCH(int, flags);
    QFETCH(bool, expectSignals);
    QFETCH(bool, expectGrandchild);

    QWidget root;
    // root is declared first, so it outlives the watcher, which is destroyed first at scope end.
    OrbChildWatcher watcher(flags, &root, nullptr);
    QSignalSpy added(&watcher, &OrbChildWatcher::childWidgetAdded);
    QSignalSpy removed(&watcher, &OrbChildWatcher::childWidgetRemoved);

    auto *child = new QWidget(&root);
    auto *grandchild = new QWidget(child);
    new QObject(&root); // not a widget: never reported
    // A recursive watcher also reports the grandchild, giving 2; otherwise only the direct child,
    // giving 1.
    QCOMPARE(added.count(), expectSignals ? (expectGrandchild ? 2 : 1) : 0);
    if (expectSignals)
        QCOMPARE(widgetArgument(added.first()), child);

    // The grandchild is deleted first, so each removal arrives on its own and the child's is the
    // last one.
    delete grandchild;
    delete child;
    QCOMPARE(removed.count(), expectSignals ? (expectGrandchild ? 2 : 1) : 0);
    if (expectSignals)
        QCOMPARE(widgetArgument(removed.last()), child);
}

void TestOrbWatchers::childWatcherEnterOnlyForLaterChildren()
{
    QWidget root;
    auto *early = new QWidget(&root);
    // early exists before the watcher; the test expects a non-recursive watcher to report enters
    // only for children added later.
    OrbChildWatcher watcher(OrbChildWatcher::WatchEnter, &root, nullptr);
    QSignalSpy entered(&watcher, &OrbChildWatcher::childWidgetEntered);
    QSignalSpy left(&watcher, &OrbChildWatcher::childWidgetLeaved);
    auto *late = new QWidget(&root);

    sendEnter(early);
    QCOMPARE(entered.count(), 0);
    sendEnter(late);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(widgetArgument(entered.first()), late);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(late, &leave);
    QCOMPARE(left.count(), 1);

    // A recursive watcher knows the children that were there before it.
    OrbChildWatcher recursive(OrbChildWatcher::WatchLeave | OrbChildWatcher::Recursive, &root,
                              nullptr);
    QSignalSpy recursiveEntered(&recursive, &OrbChildWatcher::childWidgetEntered);
    sendEnter(early);
    QCOMPARE(recursiveEntered.count(), 1);
}

void TestOrbWatchers::childWatcherSurvivesMovedAndDeletedSubtrees()
{
    auto *root = new QWidget;
    QWidget elsewhere;
    // root is on the heap so that the test can delete it while the watcher lives on.
    auto *watcher = new OrbChildWatcher(OrbChildWatcher::WatchAdded | OrbChildWatcher::WatchEnter |
                                                OrbChildWatcher::Recursive,
                                        root, nullptr);
    QSignalSpy entered(watcher, &OrbChildWatcher::childWidgetEntered);
    auto *branch = new QWidget(root);
    auto *leaf = new QWidget(branch);

    // The branch moves out with its leaf; deleting the leaf there is announced to the branch,
    // which is no longer filtered.
    branch->setParent(&elsewhere);
    delete leaf;
    sendEnter(branch);
    QCOMPARE(entered.count(), 0);

    // Nothing dangles when the watcher lets go of what it watched.
    QWidget next;
    watcher->setWatchedObject(&next);
    auto *fresh = new QWidget(&next);
    sendEnter(fresh);
    QCOMPARE(entered.count(), 1);

    // A watched object deleted with its children announces none of them.
    watcher->setWatchedObject(root);
    auto *kept = new QWidget(root);
    new QWidget(kept);
    // Deleting root also deletes kept and its child. Switching to next afterwards must not touch
    // any of them.
    delete root;
    watcher->setWatchedObject(&next);
    sendEnter(fresh);
    // The second enter on fresh shows that the watcher still works after root's subtree was
    // deleted.
    QCOMPARE(entered.count(), 2);
    delete watcher;
}

void TestOrbWatchers::scrollAreaWatcherMovesTheHover_data()
{
    QTest::addColumn<bool>("nested");

    QTest::newRow("items in the content") << false;
    QTest::newRow("items in one container") << true;
}

void TestOrbWatchers::scrollAreaWatcherMovesTheHover()
{
    QFETCH(bool, nested);

    QScrollArea area;
    area.setWindowFlags(Qt::FramelessWindowHint);
    auto *content = new QWidget;
    auto *container = nested ? new HoverCounter(content) : nullptr;
    QList<HoverCounter *> items;
    // Twenty items 50 px tall stacked at y = i*50 fill the 1000 px content.
    for (int i = 0; i < 20; ++i) {
        auto *item = new HoverCounter(nested ? static_cast<QWidget *>(container) : content);
        item->setGeometry(0, i * 50, 200, 50);
        items.append(item);
    }
    content->setFixedSize(200, 1000);
    if (container)
        container->setGeometry(0, 0, 200, 1000);
    area.setWidget(content);
    area.setGeometry(QRect(awayFromOtherWindows(QSize(250, 200)), QSize(250, 200)));
    // Created after setWidget, with the area as its parent; the test expects it to turn on mouse
    // tracking for the items.
    new OrbScrollAreaWatcher(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(items.first()->hasMouseTracking());

    // The cursor stands still over the second item.
    QCursor::setPos(area.viewport()->mapToGlobal(QPoint(100, 75)));
    QTRY_COMPARE(QCursor::pos(), area.viewport()->mapToGlobal(QPoint(100, 75)));
    QTRY_COMPARE(items.at(1)->enters, 1);
    // Qt drops a move to where the last one went: first elsewhere, then back over the item.
    QVERIFY(movePointer(area.viewport()->mapToGlobal(QPoint(100, 25))));
    QVERIFY(movePointer(area.viewport()->mapToGlobal(QPoint(100, 75))));
    // Counters are reset so that only the hover changes caused by scrolling are counted.
    for (HoverCounter *item : qAsConst(items))
        item->enters = item->leaves = 0;
    if (container)
        container->enters = container->leaves = 0;

    // The content scrolls by one item under it.
    area.verticalScrollBar()->setValue(50);
    // After scrolling by 50, viewport y 75 is content y 125, inside item 2 (100 to 149), so item 1
    // is left and item 2 entered.
    QCOMPARE(items.at(1)->leaves, 1);
    QCOMPARE(items.at(2)->enters, 1);
    QCOMPARE(items.at(1)->enters, 0);
    QCOMPARE(items.at(2)->leaves, 0);
    if (container) {
        // The container stays under the cursor: it neither leaves nor enters.
        QCOMPARE(container->enters, 0);
        QCOMPARE(container->leaves, 0);
    }
}

LUMOGRAPH_TEST_MAIN(TestOrbWatchers)
#include "tst_orbwatchers.moc"
