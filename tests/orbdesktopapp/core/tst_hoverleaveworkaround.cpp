// The hover workaround: Enter and Leave as the pointer crosses widgets, a Leave taken back while
// the cursor is still over the widget, hidden, deleted and title-bar cases.
#include "hoverleaveworkaround.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "orbapplication.h"
#include "orbui.h"
#include "platform/orbenterleave.h"
#include "support/hovercounter.h"
#include "support/testenvironment.h"

namespace {

// A window with a child in its top-left quarter.
struct HoverFixture
{
    HoverFixture()
        : child(new HoverCounter(&window))
    {
        window.setGeometry(100, 100, 200, 200);
        child->setGeometry(0, 0, 100, 100);
        window.show();
    }

    // To the centre of the child, or of the window's bottom-right quarter.
    void moveTo(QWidget *widget, QEvent::Type type = QEvent::MouseMove)
    {
        const QPointF local = widget == &window ? QPointF(150, 150) : QPointF(50, 50);
        QMouseEvent move(type, local, local, window.mapToGlobal(local.toPoint()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &move);
    }

    HoverCounter window;
    QPointer<HoverCounter> child;
};

HoverLeaveWorkaround *workaround()
{
    return OrbUi::instance()->hoverLeaveWorkaround();
}
} // namespace

class TestHoverLeaveWorkaround : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void parentAndChild();
    void leaveWhileStillOver_data();
    void leaveWhileStillOver();
    void hiddenWhileTracked();
    void nonClientMove();
};

void TestHoverLeaveWorkaround::initTestCase()
{
    // The application feeds the workaround once the hub exists.
    QVERIFY(OrbUi::instance());
}

void TestHoverLeaveWorkaround::init()
{
    // The real pointer stays off the test windows unless a test puts it there.
    const QPoint away(10, 10);
    QCursor::setPos(away);
    QTRY_COMPARE(QCursor::pos(), away);
}

void TestHoverLeaveWorkaround::parentAndChild()
{
    HoverFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.moveTo(&f.window);
    QCOMPARE(workaround()->currentWidget(), &f.window);
    QVERIFY(workaround()->isTracking());
    QCOMPARE(workaround()->lastGlobalPos(), f.window.mapToGlobal(QPoint(150, 150)));
    QVERIFY(f.window.testAttribute(Qt::WA_UnderMouse));

    const int parentLeaves = f.window.leaves;
    f.moveTo(f.child);
    QCOMPARE(workaround()->currentWidget(), f.child.data());
    QCOMPARE(f.child->enters, 1);
    QVERIFY(f.child->testAttribute(Qt::WA_UnderMouse));
    QVERIFY(f.window.testAttribute(Qt::WA_UnderMouse));
    QCOMPARE(f.window.leaves, parentLeaves);

    f.moveTo(&f.window);
    QCOMPARE(f.child->leaves, 1);
    QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
    QVERIFY(f.window.testAttribute(Qt::WA_UnderMouse));
    QCOMPARE(workaround()->currentWidget(), &f.window);
}

void TestHoverLeaveWorkaround::leaveWhileStillOver_data()
{
    QTest::addColumn<QString>("between");
    QTest::newRow("nothing") << "";
    QTest::newRow("hidden") << "hide";
    QTest::newRow("deleted") << "delete";
}

void TestHoverLeaveWorkaround::leaveWhileStillOver()
{
    QFETCH(QString, between);
    HoverFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QPoint inside = f.child->mapToGlobal(QPoint(50, 50));
    QCursor::setPos(inside);
    QTRY_COMPARE(QCursor::pos(), inside);
    f.moveTo(f.child);
    QTRY_VERIFY(f.child->enters > 0);
    QCOMPARE(workaround()->currentWidget(), f.child.data());

    // What a frameless window's native frame handling may do: a Leave with the cursor inside.
    OrbPlatform::dispatchEnterLeave(nullptr, f.child, inside);
    QCOMPARE(f.child->leaves, 1);
    QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
    const int enters = f.child->enters;
    if (between == QLatin1String("hide"))
        f.child->hide();
    else if (between == QLatin1String("delete"))
        delete f.child;

    // The recheck runs as soon as the event loop turns, before this later zero timer.
    bool turned = false;
    QTimer::singleShot(0, this, [&] { turned = true; });
    QTRY_VERIFY(turned);
    if (between.isEmpty()) {
        QVERIFY(f.child->testAttribute(Qt::WA_UnderMouse));
        QVERIFY(f.child->enters > enters);
        QCOMPARE(workaround()->currentWidget(), f.child.data());
    } else if (f.child) {
        QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
        QCOMPARE(f.child->enters, enters);
        QVERIFY(workaround()->currentWidget() != f.child);
    }
}

void TestHoverLeaveWorkaround::hiddenWhileTracked()
{
    HoverFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.moveTo(f.child);
    QCOMPARE(workaround()->currentWidget(), f.child.data());
    f.child->hide();
    QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
    QVERIFY(!workaround()->currentWidget());
    // No longer filtered: a Leave now starts no recheck that could mark it again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.child, &leave);
    QCoreApplication::processEvents();
    QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
}

void TestHoverLeaveWorkaround::nonClientMove()
{
    HoverFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.moveTo(f.child);
    QVERIFY(f.child->testAttribute(Qt::WA_UnderMouse));
    const int leaves = f.child->leaves;
    // xcb hardly ever sends these; a native title bar would.
    f.moveTo(f.child, QEvent::NonClientAreaMouseMove);
    QCOMPARE(f.child->leaves, leaves + 1);
    QVERIFY(!f.child->testAttribute(Qt::WA_UnderMouse));
    QVERIFY(!workaround()->currentWidget());
}

LUMOGRAPH_TEST_MAIN_APP(TestHoverLeaveWorkaround, OrbApplication)
#include "tst_hoverleaveworkaround.moc"
