#include "eventfilters/orbglobalmousewatcher.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "eventfilters/orbclearfocusonclickfilter.h"
#include "support/realinput.h"
#include "support/testenvironment.h"

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A frameless top-level window at a known place, shown.
std::unique_ptr<QWidget> shownWindow(const QRect &geometry, Qt::WindowFlags flags = {})
{
    auto window = std::make_unique<QWidget>();
    window->setWindowFlags(Qt::FramelessWindowHint | flags);
    window->setGeometry(geometry);
    window->show();
    return window;
}

// The position the watcher reports for a point of the widget: global, in device pixels.
QPoint devicePos(QWidget *widget, const QPoint &pos)
{
    const QPoint global = widget->mapToGlobal(pos);
    const qreal dpr = widget->window()->windowHandle()->devicePixelRatio();
    return QPoint(qRound(global.x() * dpr), qRound(global.y() * dpr));
}

void press(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint windowPos = widget->mapTo(widget->window(), pos);
    QTest::mousePress(window, button, Qt::NoModifier, windowPos);
    QTest::mouseRelease(window, button, Qt::NoModifier, windowPos);
}

// Qt's own activation, at once: the X input focus follows on the server's own time.
void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(window->isActiveWindow());
}

int liveWatchers(QObject *root)
{
    return root->findChildren<OrbGlobalMouseWatcher *>().size();
}

} // namespace

class TestOrbGlobalMouseWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs first: no move has been seen in this process yet.
    void firstMoveToTheOriginIsNotReported();
    void pressesAreReportedOncePerEvent_data();
    void pressesAreReportedOncePerEvent();
    void oneFilterServesAllWatchers();
    void watchersDeletedDuringADispatchAreSkipped();
    void clickOutsideClearsTheFocus_data();
    void clickOutsideClearsTheFocus();
    void focusRegainedInsideThePress();
    void thousandFilters();
};

void TestOrbGlobalMouseWatcher::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
}

void TestOrbGlobalMouseWatcher::firstMoveToTheOriginIsNotReported()
{
    auto window = shownWindow(QRect(-10, -10, 200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(window->pos(), QPoint(-10, -10));
    OrbGlobalMouseWatcher watcher;
    QSignalSpy moved(&watcher, &OrbGlobalMouseWatcher::mouseMoved);

    // QTest takes a null position for the window's centre: the window lies so that (10, 10) is
    // the screen's origin.
    QCOMPARE(window->mapToGlobal(QPoint(10, 10)), QPoint(0, 0));
    QTest::mouseMove(window->windowHandle(), QPoint(10, 10));
    QCOMPARE(moved.count(), 0);
    QTest::mouseMove(window->windowHandle(), QPoint(10, 20));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().toPoint(), devicePos(window.get(), QPoint(10, 20)));
    QTest::mouseMove(window->windowHandle(), QPoint(10, 20));
    QCOMPARE(moved.count(), 1);
}

void TestOrbGlobalMouseWatcher::pressesAreReportedOncePerEvent_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("reported");

    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << true;
    QTest::newRow("middle") << Qt::MiddleButton << true;
    QTest::newRow("back") << Qt::BackButton << false;
}

void TestOrbGlobalMouseWatcher::pressesAreReportedOncePerEvent()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, reported);

    auto window = shownWindow(QRect(50, 50, 200, 200));
    // Plain widgets ignore presses, so Qt hands each press on to every parent.
    auto *outer = new QWidget(window.get());
    outer->setGeometry(20, 20, 150, 150);
    auto *inner = new QWidget(outer);
    inner->setGeometry(10, 10, 100, 100);
    outer->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    OrbGlobalMouseWatcher watcher;
    QSignalSpy pressed(&watcher, &OrbGlobalMouseWatcher::mousePressed);
    press(inner, QPoint(5, 7), button);
    QCOMPARE(pressed.count(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(pressed.first().at(0).toPoint(), devicePos(inner, QPoint(5, 7)));
        QCOMPARE(pressed.first().at(1).value<Qt::MouseButton>(), button);
    }
}

void TestOrbGlobalMouseWatcher::oneFilterServesAllWatchers()
{
    auto window = shownWindow(QRect(50, 50, 200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto first = std::make_unique<OrbGlobalMouseWatcher>();
    auto second = std::make_unique<OrbGlobalMouseWatcher>();
    QSignalSpy firstPressed(first.get(), &OrbGlobalMouseWatcher::mousePressed);
    QSignalSpy secondPressed(second.get(), &OrbGlobalMouseWatcher::mousePressed);
    press(window.get(), QPoint(10, 10));
    QCOMPARE(firstPressed.count(), 1);
    QCOMPARE(secondPressed.count(), 1);

    // The first one gone, the second still hears.
    first.reset();
    press(window.get(), QPoint(10, 10));
    QCOMPARE(secondPressed.count(), 2);

    // The last one gone and a new one made: the filter is back.
    second.reset();
    OrbGlobalMouseWatcher third;
    QSignalSpy thirdPressed(&third, &OrbGlobalMouseWatcher::mousePressed);
    press(window.get(), QPoint(10, 10));
    QCOMPARE(thirdPressed.count(), 1);
}

void TestOrbGlobalMouseWatcher::watchersDeletedDuringADispatchAreSkipped()
{
    auto window = shownWindow(QRect(50, 50, 200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto *first = new OrbGlobalMouseWatcher(window.get());
    auto *second = new OrbGlobalMouseWatcher(window.get());
    auto *third = new OrbGlobalMouseWatcher(window.get());
    int secondPresses = 0;
    connect(first, &OrbGlobalMouseWatcher::mousePressed, [&] { delete second; });
    connect(second, &OrbGlobalMouseWatcher::mousePressed, [&] { ++secondPresses; });
    QSignalSpy thirdPressed(third, &OrbGlobalMouseWatcher::mousePressed);
    // The first one also deletes itself once the second is gone.
    connect(third, &OrbGlobalMouseWatcher::mousePressed, [&] {
        delete first;
        first = nullptr;
    });

    press(window.get(), QPoint(10, 10));
    QCOMPARE(secondPresses, 0);
    QCOMPARE(thirdPressed.count(), 1);
    QCOMPARE(liveWatchers(window.get()), 1);
    press(window.get(), QPoint(10, 10));
    QCOMPARE(thirdPressed.count(), 2);
}

void TestOrbGlobalMouseWatcher::clickOutsideClearsTheFocus_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("keepsFocus");

    QTest::newRow("inside the edit") << "inside" << true;
    QTest::newRow("on a plain widget of its window") << "beside" << false;
    QTest::newRow("in another window") << "other window" << false;
}

void TestOrbGlobalMouseWatcher::clickOutsideClearsTheFocus()
{
    QFETCH(QString, where);
    QFETCH(bool, keepsFocus);

    auto window = shownWindow(QRect(50, 50, 300, 200));
    auto *edit = new QLineEdit(window.get());
    edit->setGeometry(10, 10, 150, 30);
    auto *beside = new QWidget(window.get());
    beside->setGeometry(10, 100, 150, 50);
    new OrbClearFocusOnClickFilter(edit);
    edit->show();
    beside->show();
    // A click on a window that takes no focus leaves the focus where it is but for the filter.
    auto other = shownWindow(QRect(400, 50, 200, 200), Qt::WindowDoesNotAcceptFocus);
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    activate(window.get());
    edit->setFocus();
    QVERIFY(edit->hasFocus());

    // A person's click; once the test's own watcher has it, the edit's has it as well.
    OrbGlobalMouseWatcher presses;
    QSignalSpy pressed(&presses, &OrbGlobalMouseWatcher::mousePressed);
    if (where == QLatin1String("inside"))
        RealInput::click(edit->mapToGlobal(QPoint(140, 25)));
    else if (where == QLatin1String("beside"))
        RealInput::click(beside->mapToGlobal(QPoint(5, 5)));
    else
        RealInput::click(other->mapToGlobal(QPoint(5, 5)));
    QTRY_COMPARE(pressed.count(), 1);
    QCOMPARE(edit->hasFocus(), keepsFocus);
    // The watcher goes with the focus, on the next turn of the event loop.
    QTRY_COMPARE(liveWatchers(edit), keepsFocus ? 1 : 0);
}

void TestOrbGlobalMouseWatcher::focusRegainedInsideThePress()
{
    auto window = shownWindow(QRect(50, 50, 300, 200));
    auto *edit = new QLineEdit(window.get());
    edit->setGeometry(10, 10, 150, 30);
    new OrbClearFocusOnClickFilter(edit);
    edit->show();
    activate(window.get());
    edit->setFocus();
    QVERIFY(edit->hasFocus());

    // A later watcher gives the focus back within the same press; the filter must watch again.
    auto refocus = std::make_unique<OrbGlobalMouseWatcher>();
    connect(refocus.get(), &OrbGlobalMouseWatcher::mousePressed, edit,
            [edit] { edit->setFocus(); });
    press(window.get(), QPoint(200, 150));
    QVERIFY(edit->hasFocus());
    refocus.reset();
    QTRY_COMPARE(liveWatchers(edit), 1);

    press(window.get(), QPoint(200, 150));
    QVERIFY(!edit->hasFocus());
}

void TestOrbGlobalMouseWatcher::thousandFilters()
{
    auto window = shownWindow(QRect(50, 50, 300, 200));
    QList<QLineEdit *> edits;
    for (int i = 0; i < 1000; ++i) {
        auto *edit = new QLineEdit(window.get());
        edit->setGeometry(10, 10, 100, 30);
        edit->show();
        new OrbClearFocusOnClickFilter(edit);
        edits.append(edit);
    }
    activate(window.get());
    for (QLineEdit *edit : qAsConst(edits))
        edit->setFocus();
    QVERIFY(edits.last()->hasFocus());
    QTRY_COMPARE(liveWatchers(window.get()), 1);

    press(window.get(), QPoint(200, 150));
    QVERIFY(!edits.last()->hasFocus());
    QTRY_COMPARE(liveWatchers(window.get()), 0);
}

LUMOGRAPH_TEST_MAIN(TestOrbGlobalMouseWatcher)
#include "tst_orbglobalmousewatcher.moc"
