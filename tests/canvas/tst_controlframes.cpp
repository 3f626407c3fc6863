/*
 * Tests the resize frame ControlResize, the rotation frame ControlRotate and their handles in a
 * plain QGraphicsScene and QGraphicsView, with no document involved. FrameHandler and TurnHandler
 * take the place of the controls' owners: they record every callback, and FrameHandler also
 * applies each resize rect and clamps moves. init gives every test fresh handlers, a 700 x 500
 * scene and a shown 800 x 600 view. The tests create frames, drive them with synthetic mouse and
 * key events through the view, and compare the recorded callbacks and the resulting geometry with
 * worked values. A last test checks a set of bundled 24 x 24 SVG icons.
 */
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>
#include <cmath>
#include <memory>

#include "canvas/controlresize.h"
#include "canvas/controlrotate.h"
#include "canvas/dotitemhandle.h"
#include "canvas/resizehandler.h"
#include "canvas/rotatehandler.h"
#include "canvas/rotationitemhandle.h"
#include "support/canvastest.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "theme/style.h"

namespace {

// Applies every rect as the real controls do and keeps the frame inside its bounding area.
class FrameHandler : public ResizeHandler
{
public:
    void resizeStarted(const QRectF &rect) override { started << rect; }
    // Writing the rect back through setFrameGeometry is what makes the frame follow a drag;
    // without it the frame would keep its size and the size checks would fail.
    void resizing(const QRectF &rect) override
    {
        reported << rect;
        resizeControl()->setFrameGeometry(rect);
    }
    void resizeFinished(const QRectF &rect) override { finished << rect; }
    void framePressed() override { ++pressed; }
    // Returning the clamped position keeps a frame moved by its inside within its bounding area,
    // which frameIsMovedByItsInside checks.
    QPointF frameMoving(const QPointF &pos) override
    {
        return resizeControl()->clampToBoundingArea(pos);
    }
    void frameReleased() override { ++released; }
    void frameDoubleClicked(QGraphicsSceneMouseEvent *) override { ++doubleClicked; }

    // Public so tests read them directly; init clears them by assigning fresh handlers.
    QList<QRectF> started;
    QList<QRectF> reported;
    QList<QRectF> finished;
    int pressed = 0;
    int released = 0;
    int doubleClicked = 0;
};

// Records the angles reported at the start, during and at the end of a rotation drag.
class TurnHandler : public RotateHandler
{
public:
    void rotationStarted(double angle) override { started << angle; }
    void rotating(double angle) override { turns << angle; }
    void rotationFinished(double angle) override { finished << angle; }

    QList<double> started;
    QList<double> turns;
    QList<double> finished;
};

bool samePoint(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Comparing two opposite corners fixes all four edges.
bool sameRect(const QRectF &a, const QRectF &b, double tolerance = 1e-6)
{
    return samePoint(a.topLeft(), b.topLeft(), tolerance) &&
           samePoint(a.bottomRight(), b.bottomRight(), tolerance);
}

// The opposite side or corner that stays put while a handle is dragged.
constexpr int anchorOf[] = {7, 5, 6, 4, 6, 7, 4, 5};

// Cursors are compared through their pixmaps, converted to images, because cursor objects
// themselves are not compared here.
QImage cursorImage(const QCursor &cursor)
{
    return cursor.pixmap().toImage();
}

} // namespace

// Registers the flags type so that QFETCH can carry modifiers in data rows.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestControlFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void handleDrag_data();
    void handleDrag();
    void dragStaysInBoundingArea_data();
    void dragStaysInBoundingArea();
    void setResizeRect_data();
    void setResizeRect();
    void deadZoneAfterModifierRelease();
    void keyPressClearsDeadZone();
    void handleButtonsAndCursors();
    void smallFrameKeepsGrabbableHandles();
    void handlesKeepTheirSizeAtEveryZoom_data();
    void handlesKeepTheirSizeAtEveryZoom();
    void frameIsMovedByItsInside();
    void modifierAspectLogsChanges();

    void rotationDrag_data();
    void rotationDrag();
    void rotationAddsUp();
    void rotationWithoutMove();
    void disabledZonesLetThePressThrough();
    void rotationZonesAtEveryZoom();

    void artwork_data();
    void artwork();

private:
    ControlResize *newFrame(const QRectF &rect, double rotation = 0);
    void dragHandle(int index, const QPointF &delta,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void sendKey(QGraphicsItem *item, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);

    // The view is held apart from the scene because QGraphicsView does not own its scene; cleanup
    // destroys the view first.
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    // Handlers are members so they outlive the frames that point to them for the whole test.
    FrameHandler m_handler;
    TurnHandler m_turns;
    // Not owning: once added, the frame belongs to the scene.
    ControlResize *m_frame = nullptr;
};

void TestControlFrames::init()
{
    // Reassigning the handlers clears what the previous test or data row recorded.
    m_handler = FrameHandler();
    m_turns = TurnHandler();
    m_scene = std::make_unique<QGraphicsScene>(0, 0, 700, 500);
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->resize(800, 600);
    m_view->show();
    // Mouse events through the view need a shown, exposed window; the test fails here otherwise.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestControlFrames::cleanup()
{
    // The view goes before the scene it shows, and the scene deletes the items it holds, including
    // the frame, so m_frame is cleared rather than left dangling.
    m_view.reset();
    m_scene.reset();
    m_frame = nullptr;
}

ControlResize *TestControlFrames::newFrame(const QRectF &rect, double rotation)
{
    m_frame = new ControlResize(&m_handler, nullptr);
    m_scene->addItem(m_frame);
    // Enables the handles first so the frame answers drags.
    m_frame->setHandlesEnabled(true);
    // The scene rect becomes the frame's position plus a local rect at (0, 0), which is why
    // handleDrag expects the drag to start from (0, 0, 200, 100); false keeps the rect from being
    // moved inside a bounding area.
    m_frame->setResizeRect(rect, false);
    // Set after the rect, so it turns the frame that is already placed.
    m_frame->setFrameRotation(rotation);
    return m_frame;
}

// Drags from the handle's current scene position, so the delta is in scene units.
void TestControlFrames::dragHandle(int index, const QPointF &delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF from = m_frame->handle(index)->scenePos();
    CanvasTest::dragLeft(m_view.get(), from, from + delta, modifiers);
}

// The modifiers are the state before the key, as the window system reports them; a modifier
// key's own flag is added on press and taken away on release by QKeyEvent::modifiers.
void TestControlFrames::sendKey(QGraphicsItem *item, QEvent::Type type, int key,
                                Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    // Delivered to the given item through the scene, so the handle gets the key whether or not it
    // has focus.
    m_scene->sendEvent(item, &event);
}

void TestControlFrames::handleDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("aspectRatio");
    QTest::addColumn<double>("storedAspect");
    QTest::addColumn<QSizeF>("size");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers both = shift | ctrl;
    // The frame starts at (100, 100, 200, 100).
    QTest::newRow("bottom-right, free")
            << 6 << 0.0 << QPointF(50, 30) << none << 0.0 << 0.0 << QSizeF(250, 130);
    // Turned 90 degrees, the frame's own x axis points down the scene, so moving the right handle
    // 40 down widens it to 240.
    QTest::newRow("right of a frame turned 90 grows downwards")
            << 3 << 90.0 << QPointF(0, 40) << none << 0.0 << 0.0 << QSizeF(240, 100);
    // The top-left handle pushed far past the opposite corner stops at a 2 x 2 frame instead of
    // turning it inside out.
    QTest::newRow("top-left past bottom-right stops at 2 x 2")
            << 4 << 0.0 << QPointF(400, 300) << none << 0.0 << 0.0 << QSizeF(2, 2);
    // Only the part of the move across the top edge counts: the 30 sideways is ignored, and 40 up
    // makes the height 140.
    QTest::newRow("top edge, free")
            << 0 << 0.0 << QPointF(30, -40) << none << 0.0 << 0.0 << QSizeF(200, 140);
    // At 30 degrees only the part of (-40, 0) along the frame's axis, 40 cos 30 ≈ 34.6, widens it.
    QTest::newRow("left edge of a frame turned 30")
            << 2 << 30.0 << QPointF(-40, 0) << none << 0.0 << 0.0
            << QSizeF(200 + 40 * std::cos(M_PI / 6), 100);
    // The shape at press, 200 x 100, is 2 : 1, so widening to 300 makes the height 150.
    QTest::newRow("Shift holds the proportions at press")
            << 6 << 0.0 << QPointF(100, 0) << shift << 0.0 << 0.0 << QSizeF(300, 150);
    QTest::newRow("Ctrl holds a square")
            << 6 << 0.0 << QPointF(100, 0) << ctrl << 0.0 << 0.0 << QSizeF(300, 300);
    // With both modifiers and no stored aspect nothing constrains the drag: 300 x 100.
    QTest::newRow("Shift and Ctrl together are free")
            << 6 << 0.0 << QPointF(100, 0) << both << 0.0 << 0.0 << QSizeF(300, 100);
    // setModifierAspect stores 4 for Shift plus Ctrl; with the height unchanged at 100, the width
    // becomes 400.
    QTest::newRow("a stored aspect for Shift and Ctrl")
            << 6 << 0.0 << QPointF(100, 0) << both << 0.0 << 4.0 << QSizeF(400, 100);
    // An aspect ratio of 1 set on the frame overrides Shift's 2 : 1, giving 300 x 300.
    QTest::newRow("the aspect ratio wins over Shift")
            << 6 << 0.0 << QPointF(100, 0) << shift << 1.0 << 0.0 << QSizeF(300, 300);
    // Shift together with the keypad flag is expected to act as no modifier: 300 x 100.
    QTest::newRow("Shift with the keypad flag is free")
            << 6 << 0.0 << QPointF(100, 0) << (shift | Qt::KeypadModifier) << 0.0 << 0.0
            << QSizeF(300, 100);
    // Infinite and NaN ratios count as no ratio, so (100, 20) gives 300 x 120.
    QTest::newRow("an endless aspect ratio is free")
            << 6 << 0.0 << QPointF(100, 20) << none << qInf() << 0.0 << QSizeF(300, 120);
    QTest::newRow("an undefined aspect ratio is free")
            << 6 << 0.0 << QPointF(100, 20) << none << qQNaN() << 0.0 << QSizeF(300, 120);
    // With aspect 2, moving the bottom edge 50 down to a height of 150 needs a width of 300.
    QTest::newRow("bottom edge with an aspect keeps the right edge")
            << 1 << 0.0 << QPointF(0, 50) << none << 2.0 << 0.0 << QSizeF(300, 150);
    // At -45 degrees, (30, -30) lies along the frame's own x axis with length 30√2 ≈ 42.4, and
    // Ctrl makes the height equal the new width.
    QTest::newRow("top-right corner of a frame turned -45, Ctrl")
            << 5 << -45.0 << QPointF(30, -30) << ctrl << 0.0 << 0.0
            << QSizeF(200 + 30 * std::sqrt(2.0), 200 + 30 * std::sqrt(2.0));
}

void TestControlFrames::handleDrag()
{
    QFETCH(int, handle);
    QFETCH(double, rotation);
    QFETCH(QPointF, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, aspectRatio);
    QFETCH(double, storedAspect);
    QFETCH(QSizeF, size);

    newFrame(QRectF(100, 100, 200, 100), rotation);
    m_frame->setAspectRatio(aspectRatio);
    // A stored aspect is keyed by the modifier flags it applies to, here the row's own modifiers.
    if (storedAspect != 0)
        m_frame->setModifierAspect(int(modifiers), storedAspect);
    const int anchor = anchorOf[handle];
    // Scene position of the opposite handle before the drag; it must not move.
    const QPointF anchorBefore = m_frame->handle(anchor)->scenePos();

    dragHandle(handle, delta, modifiers);

    // Exactly one start, carrying the unmoved frame in local coordinates.
    QCOMPARE(m_handler.started.size(), 1);
    QCOMPARE(m_handler.started.constFirst(), QRectF(0, 0, 200, 100));
    // Two resizing calls are expected for the drag, each applied by FrameHandler.
    QCOMPARE(m_handler.reported.size(), 2);
    // Within a pixel: the pointer lands on whole view pixels.
    QVERIFY2(sameRect(m_frame->frameRect(), QRectF(QPointF(0, 0), size), 1.0),
             qPrintable(QStringLiteral("size %1 x %2")
                                .arg(m_frame->frameRect().width())
                                .arg(m_frame->frameRect().height())));
    // The anchor must hold to 1e-6, although the size only has to be right within a pixel.
    QVERIFY(samePoint(m_frame->handle(anchor)->scenePos(), anchorBefore, 1e-6));
    // The finished call carries the final frame rect, once.
    QCOMPARE(m_handler.finished, QList<QRectF>{m_frame->frameRect()});
    QCOMPARE(m_frame->rectAtPress(), m_frame->frameRect());
}

void TestControlFrames::dragStaysInBoundingArea_data()
{
    QTest::addColumn<double>("aspectRatio");
    QTest::addColumn<QRectF>("geometry");

    // The area is (0, 0, 400, 300) and the frame (100, 100, 200, 100).
    QTest::newRow("free drag stops at the area's edge") << 0.0 << QRectF(100, 100, 300, 200);
    // With aspect 2 the width can reach 300, and 2 : 1 then needs only 150 of the 200 available
    // height.
    QTest::newRow("with an aspect the frame shrinks to fit") << 2.0 << QRectF(100, 100, 300, 150);
}

void TestControlFrames::dragStaysInBoundingArea()
{
    QFETCH(double, aspectRatio);
    QFETCH(QRectF, geometry);

    newFrame(QRectF(100, 100, 200, 100));
    m_frame->setBoundingArea(QRectF(0, 0, 400, 300));
    m_frame->setAspectRatio(aspectRatio);

    // A move of (2000, 2000) goes far past the area in both directions.
    dragHandle(6, QPointF(2000, 2000));

    QVERIFY(sameRect(m_frame->frameGeometry(), geometry, 1e-6));
}

void TestControlFrames::setResizeRect_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("aspectRatio");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("moveInside");
    QTest::addColumn<QRectF>("geometry");

    const QRectF area(0, 0, 400, 300);
    const QRectF before(10, 10, 50, 40);
    // moveInside shifts a rect that sticks out 50 to the left back to x = 0 and keeps its 100 x
    // 100 size.
    QTest::newRow("partly left, moved inside")
            << area << 0.0 << QRectF(-50, 50, 100, 100) << true << QRectF(0, 50, 100, 100);
    // Without moveInside the part beyond the area is cut off, leaving a width of 50.
    QTest::newRow("partly left, cut off")
            << area << 0.0 << QRectF(-50, 50, 100, 100) << false << QRectF(0, 50, 50, 100);
    QTest::newRow("partly below, cut off")
            << area << 0.0 << QRectF(10, 250, 100, 100) << false << QRectF(10, 250, 100, 50);
    // A rect larger than the area is cut down to the area itself.
    QTest::newRow("larger than the area")
            << area << 0.0 << QRectF(0, 0, 900, 900) << false << QRectF(0, 0, 400, 300);
    // An empty bounding area sets no limit; a width of 0 becomes the minimum 0.1.
    QTest::newRow("width 0 gives 0.1")
            << QRectF() << 0.0 << QRectF(5, 6, 0, 20) << false << QRectF(5, 6, 0.1, 20);
    QTest::newRow("negative size gives 0.1")
            << QRectF() << 0.0 << QRectF(5, 6, -30, -20) << false << QRectF(5, 6, 0.1, 0.1);
    // The largest 2 : 1 rect inside 100 x 100 is 100 x 50, kept at the same top-left.
    QTest::newRow("aspect 2 keeps the largest fitting rect")
            << QRectF() << 2.0 << QRectF(5, 6, 100, 100) << false << QRectF(5, 6, 100, 50);
    // Rects with NaN or infinite values are ignored, and the frame keeps the (10, 10, 50, 40) it
    // got from newFrame, whatever moveInside says.
    QTest::newRow("not a number is ignored")
            << area << 0.0 << QRectF(qQNaN(), 0, 10, 10) << false << before;
    QTest::newRow("endless width is ignored")
            << QRectF() << 0.0 << QRectF(0, 0, qInf(), 10) << true << before;
    QTest::newRow("endless place is ignored")
            << area << 0.0 << QRectF(-qInf(), 0, 10, 10) << true << before;
}

void TestControlFrames::setResizeRect()
{
    QFETCH(QRectF, area);
    QFETCH(double, aspectRatio);
    QFETCH(QRectF, rect);
    QFETCH(bool, moveInside);
    QFETCH(QRectF, geometry);

    newFrame(QRectF(10, 10, 50, 40));
    m_frame->setBoundingArea(area);
    m_frame->setAspectRatio(aspectRatio);

    m_frame->setResizeRect(rect, moveInside);

    QVERIFY(sameRect(m_frame->frameGeometry(), geometry, 1e-9));
    QCOMPARE(m_frame->rectAtPress(), m_frame->frameRect());
    // The bounding rect must stay finite even after such input.
    QVERIFY(std::isfinite(m_frame->boundingRect().width()));
}

void TestControlFrames::deadZoneAfterModifierRelease()
{
    newFrame(QRectF(100, 100, 200, 100));
    DotItemHandle *corner = m_frame->handle(6);
    const QPointF start = corner->scenePos();
    // Presses on the bottom-right handle; the button stays down until the release at the end.
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonPress, start, Qt::LeftButton,
                          Qt::LeftButton);
    // Key events go straight to the handle while the button is down, with the state before the key
    // as described for sendKey.
    sendKey(corner, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, start + QPointF(60, 10), Qt::NoButton,
                          Qt::LeftButton, Qt::ShiftModifier);
    // Shift held: the proportions at press, 2 : 1.
    QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 260, 130));
    // Shift was held until now, so it is part of the state reported with its release.
    sendKey(corner, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);

    const QPointF held = start + QPointF(60, 10);
    // The test expects each of these four moves, including the one to (4, 20), to leave the frame
    // as Shift left it.
    for (const QPointF &step : {QPointF(3, 3), QPointF(9, 0), QPointF(0, -9), QPointF(4, 20)}) {
        CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, held + step, Qt::NoButton,
                              Qt::LeftButton);
        QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 260, 130));
    }
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, held + QPointF(6, 6), Qt::NoButton,
                          Qt::LeftButton);
    // The move to held + (6, 6) is followed from the press: 200 + 66 by 100 + 16, i.e. 266 x 116.
    QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 266, 116));
    // Free again: every further move follows the pointer.
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, held + QPointF(7, 6), Qt::NoButton,
                          Qt::LeftButton);
    QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 267, 116));
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonRelease, held + QPointF(7, 6),
                          Qt::LeftButton, Qt::NoButton);
}

void TestControlFrames::keyPressClearsDeadZone()
{
    newFrame(QRectF(100, 100, 200, 100));
    DotItemHandle *corner = m_frame->handle(6);
    const QPointF start = corner->scenePos();
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonPress, start, Qt::LeftButton,
                          Qt::LeftButton);
    sendKey(corner, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    // With Ctrl held, the move of (20, 0) makes the frame square.
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, start + QPointF(20, 0), Qt::NoButton,
                          Qt::LeftButton, Qt::ControlModifier);
    sendKey(corner, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    // Pressing another key after the Ctrl release clears the dead zone.
    sendKey(corner, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);

    CanvasTest::sendMouse(m_view.get(), QEvent::MouseMove, start + QPointF(22, 1), Qt::NoButton,
                          Qt::LeftButton);

    // The next move is followed at once: 200 + 22 by 100 + 1.
    QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 222, 101));
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonRelease, start + QPointF(22, 1),
                          Qt::LeftButton, Qt::NoButton);
}

void TestControlFrames::handleButtonsAndCursors()
{
    // The handle is built on a plain rect item with no frame, so only its own event handling is
    // under test.
    auto *owner = new QGraphicsRectItem(0, 0, 10, 10);
    m_scene->addItem(owner);
    auto *handle = new DotItemHandle(owner, nullptr);
    handle->setPos(200, 200);
    handle->setIndex(8);
    QSignalSpy pressed(handle, &DotItemHandle::pressEvent);
    QSignalSpy released(handle, &DotItemHandle::releaseEvent);

    // A right-button click emits neither press nor release.
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonPress, QPointF(200, 200),
                          Qt::RightButton, Qt::RightButton);
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonRelease, QPointF(200, 200),
                          Qt::RightButton, Qt::NoButton);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(released.count(), 0);

    // Disabled: it reports, but shows no cursor of its own.
    CanvasTest::dragLeft(m_view.get(), QPointF(200, 200), QPointF(210, 200));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QVERIFY(!handle->hasCursor());

    // Once enabled, the handle shows Style::cursor(2) while idle, switches to Style::cursor(1) on
    // a press and back again on the release.
    handle->setHandleEnabled(true);
    const QImage openHand = cursorImage(Style::cursor(2));
    QCOMPARE(cursorImage(handle->cursor()), openHand);
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonPress, QPointF(200, 200), Qt::LeftButton,
                          Qt::LeftButton);
    QCOMPARE(cursorImage(handle->cursor()), cursorImage(Style::cursor(1)));
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonRelease, QPointF(200, 200),
                          Qt::LeftButton, Qt::NoButton);
    QCOMPARE(cursorImage(handle->cursor()), openHand);
}

void TestControlFrames::smallFrameKeepsGrabbableHandles()
{
    newFrame(QRectF(100, 100, 20, 200));
    // Narrower than three handles: the top and bottom handles are not drawn.
    QCOMPARE(m_frame->handle(0)->brush().color(), QColor(Qt::transparent));
    // The side handles keep their white fill.
    QCOMPARE(m_frame->handle(2)->brush().color(), QColor(Qt::white));
    // The transparent handle stays visible, so it still receives the pointer.
    QVERIFY(m_frame->handle(0)->isVisible());

    // Handle 1, on the bottom edge, is also one of the undrawn handles; dragging it 30 down still
    // makes the height 230.
    dragHandle(1, QPointF(0, 30));

    QCOMPARE(m_frame->frameRect(), QRectF(0, 0, 20, 230));
}

void TestControlFrames::handlesKeepTheirSizeAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("0.05") << 0.05;
    QTest::newRow("1") << 1.0;
    QTest::newRow("10") << 10.0;
}

void TestControlFrames::handlesKeepTheirSizeAtEveryZoom()
{
    QFETCH(double, zoom);
    newFrame(QRectF(100, 100, 40, 30));
    // centerOn keeps the frame in view, and updateHandles lets the handles adapt to the new scale.
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    m_view->centerOn(m_frame);
    m_frame->updateHandles();

    const DotItemHandle *corner = m_frame->handle(6);
    const QRectF shown =
            corner->deviceTransform(m_view->viewportTransform()).mapRect(corner->rect());
    // The corner is drawn 13 x 13 view pixels at every zoom, so its size in scene units is 13 /
    // zoom.
    QCOMPARE(shown.width(), 13.0);
    QCOMPARE(shown.height(), 13.0);
    // The frame can be grabbed 15 view pixels beyond the handles' centres.
    const QPointF outside = corner->pos() + QPointF(14, 14) / zoom;
    // 14 view pixels out, turned into scene units by dividing by zoom, lies in the shape; 16 view
    // pixels out does not.
    QVERIFY(m_frame->shape().contains(outside));
    QVERIFY(!m_frame->shape().contains(corner->pos() + QPointF(16, 16) / zoom));
    // The bounding rect must enclose the shape, so no grabbable part lies outside it.
    QVERIFY(m_frame->boundingRect().contains(m_frame->shape().boundingRect()));
}

void TestControlFrames::frameIsMovedByItsInside()
{
    newFrame(QRectF(100, 100, 200, 100));
    m_frame->setBoundingArea(QRectF(0, 0, 400, 300));

    // Pressing at the frame's centre (200, 150) and moving by (200, 250) would put its top-left at
    // (300, 350); FrameHandler clamps it to (200, 200), where the 200 x 100 frame meets the area's
    // right and bottom edges.
    CanvasTest::dragLeft(m_view.get(), QPointF(200, 150), QPointF(400, 400));

    QCOMPARE(m_handler.pressed, 1);
    QCOMPARE(m_handler.released, 1);
    QCOMPARE(m_frame->frameGeometry(), QRectF(200, 200, 200, 100));

    // A mirroring transform: the frame is still grabbed over what it shows.
    m_frame->setTransform(QTransform::fromScale(-1, 1));
    const QPointF inside = m_frame->mapToScene(m_frame->frameRect().center());
    QVERIFY(m_scene->items(inside).contains(m_frame));
    // Mirrored about its position (200, 200), the frame covers scene x 0 to 200, so 200 to the
    // right of its centre is where the unmirrored frame would be, and that point must not hit it.
    QVERIFY(!m_scene->items(inside + QPointF(200, 0)).contains(m_frame));
}

void TestControlFrames::modifierAspectLogsChanges()
{
    newFrame(QRectF(0, 0, 10, 10));
    MessageCapture messages;
    m_frame->setModifierAspect(Qt::ShiftModifier, 1.5);
    // Setting the same value a second time logs nothing, so three calls give only two messages.
    m_frame->setModifierAspect(Qt::ShiftModifier, 1.5);
    m_frame->setModifierAspect(Qt::ShiftModifier, 0);
    QCOMPARE(messages.all().count(QStringLiteral("changing behavior when using a modifier.")), 2);
    // handle() returns null for indices outside 0 to 7.
    QCOMPARE(m_frame->handle(8), nullptr);
    QCOMPARE(m_frame->handle(-1), nullptr);
}

void TestControlFrames::rotationDrag_data()
{
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("angle");

    // The frame is (100, 100, 200, 100) around (200, 150); the press lies in the top-right
    // zone at (310, 90), 110 right of and 60 above the centre.
    QTest::newRow("a quarter turn clockwise") << 0.0 << QPointF(260, 260) << 90.0;
    // (140, 40) is the press vector turned a quarter anticlockwise, so 15 becomes 15 - 90 = -75.
    QTest::newRow("a quarter turn anticlockwise") << 15.0 << QPointF(140, 40) << -75.0;
    // At the centre there is no direction, and the start angle is reported unchanged.
    QTest::newRow("onto the centre") << 20.0 << QPointF(200, 150) << 20.0;
    // (90, 210) is exactly opposite the press through the centre, and here too the test expects 20
    // unchanged.
    QTest::newRow("opposite the press") << 20.0 << QPointF(90, 210) << 20.0;
}

void TestControlFrames::rotationDrag()
{
    QFETCH(double, startAngle);
    QFETCH(QPointF, to);
    QFETCH(double, angle);

    auto *frame = new ControlRotate(&m_turns, nullptr);
    m_scene->addItem(frame);
    frame->setFrameRect(QRectF(100, 100, 200, 100));
    frame->setHandlesEnabled(true);
    // The frame's own turn is not what the zone reports from; only the angle counts.
    frame->setFrameRotation(0);
    frame->setFrameRotation(startAngle);
    // The item itself stays unturned and zone 1 is set upright, so the fixed press at (310, 90)
    // lies in the same zone in every row.
    frame->setRotation(0);
    frame->updateHandles();
    frame->zone(1)->setRotation(0);

    CanvasTest::dragLeft(m_view.get(), QPointF(310, 90), to);

    // The start reports the angle set by setFrameRotation.
    QCOMPARE(m_turns.started, QList<double>{startAngle});
    QCOMPARE(m_turns.turns.size(), 2);
    QVERIFY2(std::abs(m_turns.turns.constLast() - angle) < 1e-3,
             qPrintable(QString::number(m_turns.turns.constLast())));
    QCOMPARE(m_turns.finished.size(), 1);
    // The finished angle equals the last angle reported while rotating.
    QCOMPARE(m_turns.finished.constFirst(), m_turns.turns.constLast());
}

void TestControlFrames::rotationAddsUp()
{
    auto *frame = new ControlRotate(&m_turns, nullptr);
    m_scene->addItem(frame);
    frame->setFrameRect(QRectF(100, 100, 200, 100));
    frame->setHandlesEnabled(true);
    // 100 degrees clockwise about (200, 150) from (310, 90).
    const QPointF from(310, 90);
    // Turns about the frame's centre, so the end of the drag lies on the circle through the press
    // point.
    const QTransform turn = QTransform().translate(200, 150).rotate(100).translate(-200, -150);

    CanvasTest::dragLeft(m_view.get(), from, turn.map(from));
    // The second, identical drag starts from the 100 degrees left by the first and must end near
    // 200, so the angle adds up rather than starting again from 0.
    CanvasTest::dragLeft(m_view.get(), from, turn.map(from));

    // Within half a degree: the pointer lands on whole view pixels.
    QVERIFY(std::abs(m_turns.finished.value(0) - 100) < 0.5);
    QVERIFY2(std::abs(m_turns.finished.value(1) - 200) < 0.5,
             qPrintable(QString::number(m_turns.finished.value(1))));
}

void TestControlFrames::rotationWithoutMove()
{
    auto *frame = new ControlRotate(&m_turns, nullptr);
    m_scene->addItem(frame);
    frame->setFrameRect(QRectF(100, 100, 200, 100));
    frame->setFrameRotation(12);
    frame->setHandlesEnabled(true);
    // The zone lies diagonally outside the bottom-right corner and turns with the frame.
    const QPointF inZone =
            frame->mapToScene(QPointF(200, 100)) + QTransform().rotate(12).map(QPointF(15, 15));

    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonPress, inZone, Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(m_view.get(), QEvent::MouseButtonRelease, inZone, Qt::LeftButton,
                          Qt::NoButton);

    QCOMPARE(m_turns.started, QList<double>{12});
    // A press and release with no move reports start and finish at the same 12 degrees and makes
    // no rotating call.
    QVERIFY(m_turns.turns.isEmpty());
    QCOMPARE(m_turns.finished, QList<double>{12});
}

void TestControlFrames::disabledZonesLetThePressThrough()
{
    auto *below = new QGraphicsRectItem(250, 50, 100, 100);
    below->setFlag(QGraphicsItem::ItemIsSelectable);
    m_scene->addItem(below);
    auto *frame = new ControlRotate(&m_turns, nullptr);
    // The frame lies above the rect item, so the rect only gets the press if the frame's zone lets
    // it through.
    frame->setZValue(1);
    m_scene->addItem(frame);
    // setHandlesEnabled is never called here, so the zones stay disabled.
    frame->setFrameRect(QRectF(100, 100, 200, 100));
    QSignalSpy zonePressed(frame->zone(1), &RotationItemHandle::pressEvent);

    CanvasTest::dragLeft(m_view.get(), QPointF(310, 90), QPointF(260, 260));

    QCOMPARE(zonePressed.count(), 0);
    QVERIFY(m_turns.started.isEmpty());
    QVERIFY(m_turns.turns.isEmpty());
    // The press reached the item below and selected it.
    QVERIFY(below->isSelected());
}

void TestControlFrames::rotationZonesAtEveryZoom()
{
    auto *frame = new ControlRotate(&m_turns, nullptr);
    m_scene->addItem(frame);
    frame->setFrameRect(QRectF(100, 100, 40, 30));
    frame->setHandlesEnabled(true);
    for (const double zoom : {0.05, 1.0, 10.0}) {
        m_view->setTransform(QTransform::fromScale(zoom, zoom));
        const RotationItemHandle *zone = frame->zone(0);
        const QRectF shown =
                zone->deviceTransform(m_view->viewportTransform()).mapRect(zone->rect());
        // Each zone is 30 view pixels square at every zoom.
        QCOMPARE(shown.size(), QSizeF(30, 30));
        // The frame's shape is the four zones, each 30 view pixels across, outside its corners.
        const QRectF zoneShape = frame->shape().boundingRect();
        // The shape spans the 40-unit frame plus a 30-pixel zone on each side, 60 / zoom in scene
        // units.
        QVERIFY(std::abs(zoneShape.width() - (40 + 60 / zoom)) < 1e-6);
        // Just inside the top-left zone, 29 view pixels out from the corner.
        QVERIFY(frame->shape().contains(QPointF(-29, -29) / zoom));
        // The frame's centre (20, 15) is not part of the shape, so the rotation frame does not
        // take presses inside itself.
        QVERIFY(!frame->shape().contains(QPointF(20, 15)));
    }
}

void TestControlFrames::artwork_data()
{
    QTest::addColumn<QString>("path");
    // One row for each icon resource under :/svg.
    for (const char *name : {"crop", "center", "cancel", "apply", "remove", "cut", "copy"})
        QTest::newRow(name) << QStringLiteral(":/svg/%1.svg").arg(QLatin1String(name));
}

void TestControlFrames::artwork()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    // Fails if the resource is missing or is not valid SVG.
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(24, 24));
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Counts the pixels that are more than half opaque.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 128;
    }
    // A mark, not a blot.
    QVERIFY2(drawn > 20 && drawn < 24 * 24 / 2, qPrintable(QString::number(drawn)));
}

LUMOGRAPH_TEST_MAIN(TestControlFrames)
#include "tst_controlframes.moc"
