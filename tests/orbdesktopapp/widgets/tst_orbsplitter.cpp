/*
 * Tests OrbSplitter and its OrbSplitterHandle: which buttons drag, the hover look during a drag, a
 * handle of zero width, and painting. Fixture builds a 300 x 300 splitter with two coloured panes
 * of 150 each and styles handle(1), the one between them. send() delivers mouse events straight to
 * that handle from positions given in splitter coordinates, mapped to handle and global points.
 * first() reads the first pane's size, which the drag tests compare before and after each move.
 */
#include "widgets/orbsplitter.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QtTest>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbpainting.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbsplitterhandle.h"

namespace {

// Two panes split by a handle 8 wide with a look of its own.
class Fixture
{
public:
    explicit Fixture(Qt::Orientation orientation, int handleWidth = 8, int padding = 4)
        : splitter(-1, orientation)
    {
        splitter.resize(300, 300);
        splitter.setHandleWidth(handleWidth);
        // Two panes with distinct fill colours, so painting can tell a pane pixel from a handle
        // pixel.
        for (const QColor &color : {QColor(220, 230, 240), QColor(240, 225, 215)}) {
            auto *pane = new QWidget;
            pane->setAutoFillBackground(true);
            QPalette p = pane->palette();
            p.setColor(QPalette::Window, color);
            pane->setPalette(p);
            splitter.addWidget(pane);
        }
        splitter.setSizes({150, 150});
        // Handle 1 sits before the second pane; handle 0 sits before the first and stays hidden,
        // as zeroWidthAndChildren checks.
        handle = static_cast<OrbSplitterHandle *>(splitter.handle(1));
        // The handle takes no room of its own: its decoration lies over the panes.
        if (orientation == Qt::Horizontal)
            handle->setPadding(OrbMargins(padding, 0, padding, 0));
        else
            handle->setPadding(OrbMargins(0, padding, 0, padding));
        handle->setBackgroundColors(OrbStateColors(QColor(120, 130, 140), QColor(0, 0, 0, 60),
                                                   QColor(0, 0, 0, 120), QColor()));
        splitter.show();
        exposed = QTest::qWaitForWindowExposed(&splitter);
    }

    // Sends a mouse event at a point of the splitter, as the platform would.
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event's local position is in handle coordinates, while the global position comes
        // from the splitter point.
        const QPoint local = handle->mapFrom(&splitter, pos);
        QMouseEvent event(type, local, splitter.mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    }
    int first() const { return splitter.sizes().first(); }

    OrbSplitter splitter;
    OrbSplitterHandle *handle;
    bool exposed = false;
};

} // namespace

class TestOrbSplitter : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void hoverDuringDrag();
    void zeroWidthAndChildren();
    void painting();
};

void TestOrbSplitter::drag_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("moves");
    QTest::newRow("horizontal, left")
            << int(Qt::Horizontal) << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("vertical, left")
            << int(Qt::Vertical) << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << int(Qt::Horizontal) << int(Qt::RightButton)
                                  << int(Qt::RightButton) << false;
    // A left press while the right button is also held starts no drag.
    QTest::newRow("left with right held") << int(Qt::Horizontal) << int(Qt::LeftButton)
                                          << int(Qt::LeftButton | Qt::RightButton) << false;
}

void TestOrbSplitter::drag()
{
    QFETCH(int, orientation);
    QFETCH(int, button);
    QFETCH(int, held);
    QFETCH(bool, moves);
    Fixture fixture{Qt::Orientation(orientation)};
    QVERIFY(fixture.exposed);
    QCOMPARE(fixture.splitter.objectName(), QStringLiteral("OrbSplitter"));
    QVERIFY(fixture.handle);
    const bool horizontal = orientation == Qt::Horizontal;
    const int start = fixture.first();
    const QPoint along = horizontal ? QPoint(1, 0) : QPoint(0, 1);
    // Pressed 3 px into the handle, moved 40 px on: the handle keeps that grip.
    const QPoint press = fixture.handle->geometry().topLeft() + along * 3 + QPoint(2, 2);
    // Moving without a press moves nothing.
    fixture.send(QEvent::MouseMove, press + along * 40, Qt::NoButton, Qt::NoButton);
    QCOMPARE(fixture.first(), start);
    fixture.send(QEvent::MouseButtonPress, press, Qt::MouseButton(button), Qt::MouseButtons(held));
    QCOMPARE(fixture.handle->isPressed(), moves);
    fixture.send(QEvent::MouseMove, press + along * 40, Qt::NoButton, Qt::MouseButtons(held));
    // A 40 pixel move grows the first pane by exactly 40, because the handle keeps the grip
    // offset.
    QCOMPARE(fixture.first(), moves ? start + 40 : start);
    fixture.send(QEvent::MouseButtonRelease, press + along * 40, Qt::MouseButton(button),
                 Qt::NoButton);
    QVERIFY(!fixture.handle->isPressed());
    // After the release, a further move changes nothing.
    fixture.send(QEvent::MouseMove, press + along * 80, Qt::NoButton, Qt::NoButton);
    QCOMPARE(fixture.first(), moves ? start + 40 : start);
}

void TestOrbSplitter::hoverDuringDrag()
{
    Fixture fixture(Qt::Horizontal);
    QVERIFY(fixture.exposed);
    OrbWidgetStateAnimator *animator = fixture.handle->stateAnimator();
    // Enter at (2, 2), coming from outside at (-1, -1).
    QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(-1, -1));
    QApplication::sendEvent(fixture.handle, &enter);
    QVERIFY(fixture.handle->isHovered());
    // The hover look animates up to full strength.
    QTRY_COMPARE(animator->hoveredProgress(), 1.0);
    const QPoint press = fixture.handle->geometry().topLeft() + QPoint(2, 2);
    fixture.send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(2, 2));
    QApplication::sendEvent(fixture.handle, &leave);
    // Left while dragging: still looks hovered, until the release.
    QVERIFY(!fixture.handle->isHovered());
    QTest::qWait(50);
    // The hover state is off, yet after 50 ms the look has not begun to fade.
    QCOMPARE(animator->hoveredProgress(), 1.0);
    // The release, 60 pixels away, lets both the hover and the pressed looks fade back to 0.
    fixture.send(QEvent::MouseButtonRelease, press + QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
    QTRY_COMPARE(animator->hoveredProgress(), 0.0);
    QTRY_COMPARE(animator->pressedProgress(), 0.0);
}

void TestOrbSplitter::zeroWidthAndChildren()
{
    // Vertical, with a handle 0 wide and no padding.
    Fixture fixture(Qt::Vertical, 0, 0);
    QVERIFY(fixture.exposed);
    QCOMPARE(fixture.handle->sizeHint(), QSize(0, 0));
    QTRY_COMPARE(fixture.handle->height(), 0);
    // With no room taken by the handle, the two panes share the full 300.
    QCOMPARE(fixture.splitter.sizes().first() + fixture.splitter.sizes().last(), 300);
    // Nothing of the handle under the pointer at the seam.
    QWidget *hit = fixture.splitter.childAt(QPoint(150, fixture.first()));
    QVERIFY(hit != fixture.handle);

    // No child, then one: no handle to see.
    OrbSplitter empty(-1, Qt::Horizontal);
    empty.resize(100, 100);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    // With a single child the splitter has one handle, before that child, and it stays hidden.
    empty.addWidget(new QWidget);
    QVERIFY(!empty.handle(0)->isVisible());
}

void TestOrbSplitter::painting()
{
    Fixture fixture(Qt::Horizontal);
    QVERIFY(fixture.exposed);
    const QImage image = fixture.splitter.grab().toImage();
    saveScreenshot(image, QStringLiteral("splitter"));
    // Logical points are scaled by the image's ratio to reach device pixels.
    const double dpr = image.devicePixelRatio();
    const QPoint mid = fixture.handle->geometry().center();
    // The handle's centre shows its normal background colour, and (20, 20) shows the first pane's
    // colour.
    QCOMPARE(image.pixelColor(mid * dpr), QColor(120, 130, 140));
    QCOMPARE(image.pixelColor(QPoint(20, 20) * dpr), QColor(220, 230, 240));

    // The debug overlays draw over the handle.
    OrbPainting::setDbgPaintOrbFrame(true);
    const QImage debug = fixture.splitter.grab().toImage();
    OrbPainting::setDbgPaintOrbFrame(false);
    QVERIFY(debug != image);
}

LUMOGRAPH_TEST_MAIN(TestOrbSplitter)
#include "tst_orbsplitter.moc"
