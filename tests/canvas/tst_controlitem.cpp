/*
 * Tests the selection controls on the canvas: the item control, with its resize frame and rotation
 * zones, and the arrow control, with its two end handles. Each test builds a ControlFixture, adds
 * a picture, rectangle, text or arrow, and drives presses, moves and releases through the fixture.
 * It then checks the item's geometry, its signals and the undo stack's count. The helpers in the
 * anonymous namespace fetch the controls from the fixture's scene by id and turn handle and zone
 * indices into scene points. Drags that change an item are expected to add exactly one undo step,
 * and undo is expected to put both the item and its frames back.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <cmath>

#include "app/application.h"
#include "canvas/controlarrow.h"
#include "canvas/controlitem.h"
#include "canvas/controlresize.h"
#include "canvas/controlrotate.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "canvas/rotationitemhandle.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicstextitem.h"
#include "support/canvastest.h"
#include "support/controlfixture.h"
#include "support/testenvironment.h"

namespace {

// Each axis is compared on its own, so the tolerance is a square box rather than a distance, and a
// difference equal to the tolerance still passes.
bool near(const QPointF &a, const QPointF &b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Used only to build QVERIFY2 failure messages that show the point actually reached.
QString pointText(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

ControlItem *itemControl(const ControlFixture &fixture)
{
    // qobject_cast yields null if the control registered under this id is not a ControlItem.
    return qobject_cast<ControlItem *>(fixture.scene()->control(RenderEngine::ControlItemId));
}

ControlArrow *arrowControl(const ControlFixture &fixture)
{
    // Unlike itemControl, this cast does no type check.
    return static_cast<ControlArrow *>(fixture.scene()->control(RenderEngine::ControlArrowId));
}

QPointF handlePos(const ControlFixture &fixture, int index)
{
    // The tests use handle 6 as the corner whose drag leaves the item's local origin fixed in the
    // scene.
    return itemControl(fixture)->resizeControl()->handle(index)->scenePos();
}

// A point inside a rotation zone: diagonally outside the corner, turned with the item. The
// resize frame takes the first 15 pixels around its handles.
QPointF zonePoint(const ControlFixture &fixture, int index, double pixels)
{
    const RotationItemHandle *zone = itemControl(fixture)->rotateControl()->zone(index);
    const QPointF corner = zone->scenePos();
    const double zoom = fixture.view()->transform().m11();
    // Index 0 points up-left (-1, -1), 1 up-right (1, -1), 2 down-left (-1, 1) and 3 down-right
    // (1, 1).
    const QPointF outward(index % 2 ? 1 : -1, index < 2 ? -1 : 1);
    // Dividing by the zoom turns screen pixels into scene units, so 22 pixels at zoom 2 is 11
    // scene units along each axis. The zone's rotation then turns that offset so it stays diagonal
    // to a turned item.
    return corner + QTransform().rotate(zone->rotation()).map(outward * pixels / zoom);
}

GraphicsArrowItem *addArrow(ControlFixture &fixture, const QPointF &start, const QPointF &end)
{
    // The drawing type must be set first, because addDrawing creates whatever kind is current. The
    // cast to GraphicsArrowItem yields null otherwise.
    fixture.document()->setDrawingType(Enums::DrawingType::ArrowDrawing);
    auto *arrow = qobject_cast<GraphicsArrowItem *>(fixture.document()->addDrawing());
    arrow->setRectFromPoints(start, end, Qt::NoModifier);
    // The Created state and the selection that follows are what hand the arrow to the arrow
    // control.
    arrow->setState(GraphicsItem::Created);
    fixture.select(arrow);
    return arrow;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot runs once per
// row added there.
class TestControlItem : public QObject
{
    Q_OBJECT

private slots:
    void cornerDragIsOneStep_data();
    void cornerDragIsOneStep();
    void frameDragMovesTheItem_data();
    void frameDragMovesTheItem();
    void rotationTurnsAboutTheCentre();
    void gesturesWithoutChangeRecordNothing();
    void pictureProportionsFollowThePicture();
    void degenerateItems_data();
    void degenerateItems();
    void toolMaskGovernsTheFrames();
    void textFramesRestWhileEditing();
    void otherItemIsLetGo();
    void itemDeletedDuringDrag();
    void cropButtonPlace_data();
    void cropButtonPlace();
    void sceneShapeCoversFrameAndZones();

    void arrowEndDrag();
    void arrowControlTakesOnlyArrows();
    void arrowWithoutResizeShowsNoCursor();
    void arrowClickRecordsUnchangedPoints();
    void arrowDeletedDuringDrag();
};

void TestControlItem::cornerDragIsOneStep_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRectF>("rect");

    // Each row gives the rotation in degrees, whether the item is flipped horizontally, the view
    // zoom and the scene rect passed to addPicture.
    const QRectF rect(200, 150, 300, 200);
    QTest::newRow("upright") << 0.0 << false << 1.0 << rect;
    QTest::newRow("turned 30") << 30.0 << false << 1.0 << rect;
    QTest::newRow("turned 90") << 90.0 << false << 1.0 << rect;
    QTest::newRow("turned 180") << 180.0 << false << 1.0 << QRectF(500, 400, 300, 200);
    QTest::newRow("turned -45") << -45.0 << false << 1.0 << rect;
    QTest::newRow("mirrored") << 0.0 << true << 1.0 << QRectF(500, 150, 300, 200);
    QTest::newRow("zoom 0.05") << 30.0 << false << 0.05 << QRectF(100, 100, 600, 400);
    QTest::newRow("zoom 10") << 30.0 << false << 10.0 << QRectF(390, 290, 20, 15);
}

void TestControlItem::cornerDragIsOneStep()
{
    QFETCH(double, rotation);
    QFETCH(bool, mirrored);
    QFETCH(double, zoom);
    QFETCH(QRectF, rect);

    ControlFixture fixture;
    fixture.setZoom(zoom);
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), rect, rotation);
    if (mirrored) {
        // The flip mirrors the item about its local x axis, so a scene drag to the right shrinks
        // the item's local width. The inverted transform below accounts for this.
        item->setTransform(QTransform::fromScale(-1, 1));
        item->setRect(rect.translated(1, 0));
    }
    QCOMPARE(itemControl(fixture)->item(), item);
    const int steps = fixture.stack()->count();
    const QRectF rectBefore = item->rect();
    const QPointF anchor = item->mapToScene(QPointF(0, 0));
    // The drag is 40 x 25 screen pixels at every zoom. At zoom 10 that is 4 x 2.5 scene units.
    const QPointF delta = QPointF(40, 25) / zoom;

    const QPointF corner = handlePos(fixture, 6);
    fixture.drag(corner, corner + delta);

    // The whole drag, with all its moves, must become a single undo step.
    QCOMPARE(fixture.stack()->count(), steps + 1);
    // The tolerance is 1.5 screen pixels expressed in scene units.
    const double pixel = 1.5 / zoom;
    QVERIFY2(near(item->mapToScene(QPointF(0, 0)), anchor, pixel),
             qPrintable(pointText(item->mapToScene(QPointF(0, 0)))));
    // The scene delta is turned back by the item's rotation to lie along the item's axes. The
    // inverse transform then undoes any mirroring. Upright at zoom 1, this gives 300 x 200 plus
    // (40, 25), so 340 x 225.
    const QPointF turned = QTransform().rotate(-rotation).map(delta);
    const QPointF grown = item->transform().inverted().map(turned);
    const QSizeF expected = rectBefore.size() + QSizeF(grown.x(), grown.y());
    QVERIFY2(near(QPointF(item->size().width(), item->size().height()),
                  QPointF(expected.width(), expected.height()), 2 * pixel),
             qPrintable(QStringLiteral("%1 x %2")
                                .arg(item->size().width())
                                .arg(item->size().height())));
    QCOMPARE(item->rotation(), rotation);
    // The frame sits on the item again.
    QVERIFY(near(itemControl(fixture)->resizeControl()->pos(), item->pos(), 1e-6));

    const QRectF rectAfter = item->rect();
    // After undo the rect is exact, and the frame's top-left follows it back to the old corner.
    fixture.stack()->undo();
    QCOMPARE(item->rect(), rectBefore);
    QVERIFY(near(itemControl(fixture)->resizeControl()->frameGeometry().topLeft(),
                 rectBefore.topLeft(), 1e-6));
    fixture.stack()->redo();
    QCOMPARE(item->rect(), rectAfter);
}

void TestControlItem::frameDragMovesTheItem_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("zoom");
    QTest::newRow("upright") << 0.0 << 1.0;
    QTest::newRow("turned 30, zoom 2") << 30.0 << 2.0;
}

void TestControlItem::frameDragMovesTheItem()
{
    QFETCH(double, rotation);
    QFETCH(double, zoom);
    ControlFixture fixture;
    fixture.setZoom(zoom);
    GraphicsItem *item = fixture.addRectangle(QRectF(300, 200, 160, 100), rotation);
    const int steps = fixture.stack()->count();
    const QPointF before = item->pos();
    // (80, 50) is the centre of the 160 x 100 item in its own coordinates, so the press lands on
    // the body and not on a handle.
    const QPointF inside = item->mapToScene(QPointF(80, 50));

    fixture.drag(inside, inside + QPointF(60, 40) / zoom);

    QCOMPARE(fixture.stack()->count(), steps + 1);
    // A body drag moves the item by the full scene delta, within one screen pixel, and leaves its
    // size and rotation alone.
    QVERIFY2(near(item->pos(), before + QPointF(60, 40) / zoom, 1.0 / zoom),
             qPrintable(pointText(item->pos())));
    QCOMPARE(item->rotation(), rotation);
    fixture.stack()->undo();
    QVERIFY(near(item->pos(), before, 1e-9));
    // After undo, the rotation frame's position must follow the restored item position.
    QVERIFY(near(itemControl(fixture)->rotateControl()->pos(), before, 1e-9));
}

void TestControlItem::rotationTurnsAboutTheCentre()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addRectangle(QRectF(300, 200, 200, 100));
    const int steps = fixture.stack()->count();
    const QRectF rectBefore = item->rect();
    const QPointF centre = item->sceneBoundingRect().center();
    // The point is 22 pixels outside corner 1, past the 15-pixel band that belongs to the resize
    // frame, so the press starts a rotation.
    const QPointF from = zonePoint(fixture, 1, 22);
    // The end point is the start point turned 90 degrees about the item's centre, so the pointer
    // sweeps a quarter turn around it.
    const QPointF to = QTransform()
                               .translate(centre.x(), centre.y())
                               .rotate(90)
                               .translate(-centre.x(), -centre.y())
                               .map(from);

    fixture.drag(from, to);

    QCOMPARE(fixture.stack()->count(), steps + 1);
    // One degree of slack allows for rounding or snapping in the rotation.
    QVERIFY2(std::abs(item->rotation() - 90) < 1, qPrintable(QString::number(item->rotation())));
    QVERIFY2(near(item->sceneBoundingRect().center(), centre, 1e-6),
             qPrintable(pointText(item->sceneBoundingRect().center())));
    // Both frames turned with it.
    QCOMPARE(itemControl(fixture)->resizeControl()->rotation(), item->rotation());
    QCOMPARE(itemControl(fixture)->rotateControl()->rotation(), item->rotation());

    fixture.stack()->undo();
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->rect(), rectBefore);
}

void TestControlItem::gesturesWithoutChangeRecordNothing()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addRectangle(QRectF(300, 200, 200, 100), 20);
    const int steps = fixture.stack()->count();
    QSignalSpy moved(item, &GraphicsItem::moved);
    QSignalSpy resized(item, &GraphicsItem::resized);
    QSignalSpy rotated(item, &GraphicsItem::rotated);

    // The three gestures are a press and release, without a move, on corner handle 6, on the body
    // centre and inside rotation zone 2.
    for (const QPointF &at :
         {handlePos(fixture, 6), item->mapToScene(QPointF(100, 50)), zonePoint(fixture, 2, 22)}) {
        fixture.press(at);
        fixture.release(at);
    }

    // None of the gestures may emit a geometry signal or push an undo step.
    QCOMPARE(moved.count() + resized.count() + rotated.count(), 0);
    QCOMPARE(fixture.stack()->count(), steps);
}

void TestControlItem::pictureProportionsFollowThePicture()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(100, 100, 300, 200));

    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        const QPointF corner = handlePos(fixture, 6);
        // The drag is purely horizontal, yet with either Shift or Control held the size must keep
        // the picture's 300 x 200 ratio of 1.5.
        fixture.drag(corner, corner + QPointF(90, 0), modifier);
        QVERIFY2(std::abs(item->size().width() / item->size().height() - 1.5) < 0.01,
                 qPrintable(QString::number(item->size().width() / item->size().height())));
        // Undo returns the item to 300 x 200, so each modifier starts from the same size.
        fixture.stack()->undo();
    }

    // A new picture brings its own proportions.
    item->object()->setValue(PropertyKey::Image,
                             QImage(QSize(100, 100), QImage::Format_ARGB32_Premultiplied));
    const QPointF corner = handlePos(fixture, 6);
    // With the 100 x 100 image set, the locked ratio becomes 1, so width and height must end
    // within one unit of each other.
    fixture.drag(corner, corner + QPointF(90, 0), Qt::ShiftModifier);
    QVERIFY2(std::abs(item->size().width() - item->size().height()) < 1,
             qPrintable(QStringLiteral("%1 x %2")
                                .arg(item->size().width())
                                .arg(item->size().height())));
}

void TestControlItem::degenerateItems_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("nullPicture");
    QTest::newRow("0 x 0") << QRectF(300, 300, 0, 0) << false;
    QTest::newRow("1 x 1") << QRectF(300, 300, 1, 1) << false;
    QTest::newRow("no height") << QRectF(300, 300, 120, 0) << false;
    QTest::newRow("null picture") << QRectF(300, 300, 120, 80) << true;
}

void TestControlItem::degenerateItems()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, nullPicture);
    ControlFixture fixture;
    // The picture is always 50 x 50, but the item rect varies. A zero height makes the ratio
    // infinite, and the null-picture row has no ratio at all.
    GraphicsItem *item = fixture.addPicture(QSize(50, 50), rect);
    if (nullPicture)
        item->object()->setValue(PropertyKey::Image, QImage());

    // Shift locks a picture's proportions; without a height, or without a picture, they are
    // endless or undefined and the drag is free.
    const QPointF corner = handlePos(fixture, 6);
    fixture.drag(corner, corner + QPointF(40, 30), Qt::ShiftModifier);

    const QSizeF size = item->size();
    QVERIFY(std::isfinite(size.width()) && std::isfinite(size.height()));
    // The result must stay finite and within 2 to 1000 on each side. The upper bound catches
    // runaway growth from what is only a 40 x 30 drag.
    QVERIFY(size.width() >= 2 && size.height() >= 2);
    QVERIFY(size.width() < 1000 && size.height() < 1000);
    const QRectF frame = itemControl(fixture)->resizeControl()->frameGeometry();
    QVERIFY(std::isfinite(frame.width()) && std::isfinite(frame.height()));
    // The control's combined scene shape must also stay finite after the degenerate drag.
    QVERIFY(std::isfinite(itemControl(fixture)->sceneShape().boundingRect().width()));
}

void TestControlItem::toolMaskGovernsTheFrames()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addRectangle(QRectF(300, 200, 200, 100));
    ControlItem *control = itemControl(fixture);
    QVERIFY(control->resizeControl()->handle(6)->isVisible());

    // The Hand tool allows nothing on an item.
    fixture.scene()->setTool(Enums::Tool::Hand);
    // The item is handed to the control again while the Hand tool is active. From then on the
    // handles are expected hidden and the resize frame's shape empty.
    control->setItem(item);

    QVERIFY(!control->resizeControl()->handle(6)->isVisible());
    QVERIFY(control->resizeControl()->shape().isEmpty());
    const int steps = fixture.stack()->count();
    const double angle = item->rotation();
    // A drag that would rotate under other tools must leave the angle and the undo stack
    // unchanged.
    fixture.drag(zonePoint(fixture, 1, 22), zonePoint(fixture, 1, 22) + QPointF(0, 80));
    QCOMPARE(item->rotation(), angle);
    QCOMPARE(fixture.stack()->count(), steps);
}

void TestControlItem::textFramesRestWhileEditing()
{
    ControlFixture fixture;
    GraphicsTextItem *text = fixture.document()->addText(QPointF(300, 300));
    text->setText(QStringLiteral("Frames"));
    text->setEditing(false);
    text->setRect(QRectF(300, 300, 200, 60));
    text->setState(GraphicsItem::Created);
    ControlItem *control = itemControl(fixture);
    QCOMPARE(control->item(), text);
    QVERIFY(control->resizeControl()->handlesEnabled());

    // rect() is offset by pos(), so subtracting pos gives the rect's centre in item coordinates
    // before mapping it to the scene.
    const QPointF inside = text->mapToScene(text->rect().center() - text->pos());
    fixture.press(inside);
    fixture.release(inside);
    // A click followed by a double-click on the text enters editing, and the extra release
    // completes the sequence.
    CanvasTest::sendMouse(fixture.view(), QEvent::MouseButtonDblClick, inside, Qt::LeftButton,
                          Qt::LeftButton);
    fixture.release(inside);

    QVERIFY(text->isEditing());
    // While text is being edited, the resize handles are disabled and the rotation zones drop
    // their cursor. Leaving editing restores both.
    QVERIFY(!control->resizeControl()->handlesEnabled());
    QVERIFY(!control->rotateControl()->zone(0)->hasCursor());

    text->setEditing(false);
    QVERIFY(control->resizeControl()->handlesEnabled());
    QVERIFY(control->rotateControl()->zone(0)->hasCursor());
}

void TestControlItem::otherItemIsLetGo()
{
    ControlFixture fixture;
    GraphicsItem *first = fixture.addRectangle(QRectF(100, 100, 100, 100));
    GraphicsItem *second = fixture.addRectangle(QRectF(400, 300, 100, 100));
    // The item added last holds the control.
    QCOMPARE(itemControl(fixture)->item(), second);

    first->setRect(QRectF(50, 50, 120, 120));

    // Changing the other item's rect must not move the frame off the controlled item.
    QCOMPARE(itemControl(fixture)->resizeControl()->frameGeometry(), second->rect());
}

void TestControlItem::itemDeletedDuringDrag()
{
    ControlFixture fixture;
    // QPointer becomes null when the item is deleted, which the check below relies on.
    QPointer<GraphicsItem> item = fixture.addRectangle(QRectF(300, 200, 200, 100));
    const QPointF corner = handlePos(fixture, 6);

    fixture.press(corner);
    fixture.move(corner + QPointF(20, 20));
    fixture.document()->removeItem(item);
    delete item.data();
    QVERIFY(item.isNull());
    // The count is taken after removal, so only the end of the broken drag is measured.
    const int steps = fixture.stack()->count();
    fixture.move(corner + QPointF(40, 40));
    fixture.release(corner + QPointF(40, 40));

    // Finishing the drag on a deleted item must clear the control and record nothing.
    QCOMPARE(itemControl(fixture)->item(), nullptr);
    QCOMPARE(fixture.stack()->count(), steps);
}

void TestControlItem::cropButtonPlace_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPoint>("expected");
    // The view is 1000 x 800 at zoom 1 on the 800 x 600 picture centred in it; the button is
    // 40 x 30.
    QTest::newRow("above the top-left corner") << QRectF(300, 300, 100, 100) << QPoint(-1, -1);
    // Far off the top-left of the view, the button is clamped 8 pixels from the view's edges.
    QTest::newRow("near the view's top-left") << QRectF(-200, -200, 100, 100) << QPoint(8, 8);
    // Off the bottom-right, the clamp gives 1000 - 40 - 8 = 952 and 800 - 30 - 8 = 762.
    QTest::newRow("near the view's bottom-right")
            << QRectF(2000, 2000, 10, 10) << QPoint(1000 - 40 - 8, 800 - 30 - 8);
}

void TestControlItem::cropButtonPlace()
{
    QFETCH(QRectF, rect);
    QFETCH(QPoint, expected);
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(100, 100), rect);
    const QSize button(40, 30);

    const QPoint place = itemControl(fixture)->cropButtonPosition(button);

    // (-1, -1) marks the row whose expected place depends on where the view maps the item's
    // corner.
    if (expected == QPoint(-1, -1)) {
        // Its right edge at the corner, 19 pixels above it.
        const QPoint corner = fixture.view()->mapFromScene(item->sceneBoundingRect().topLeft());
        // With a 40 x 30 button, the left edge is corner.x - 39, so the last pixel column lies on
        // the corner. The top is corner.y - 49, which puts the bottom row at corner.y - 20.
        expected = corner - QPoint(button.width() - 1, button.height() + 19);
    }
    QCOMPARE(place, expected);
}

void TestControlItem::sceneShapeCoversFrameAndZones()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addRectangle(QRectF(300, 200, 200, 100), 30);
    const QPainterPath shape = itemControl(fixture)->sceneShape();

    // The shape must take in the body, a resize handle and every rotation zone at 22 pixels out.
    QVERIFY(shape.contains(item->mapToScene(QPointF(100, 50))));
    QVERIFY(shape.contains(handlePos(fixture, 6)));
    for (int zone = 0; zone < 4; ++zone)
        QVERIFY(shape.contains(zonePoint(fixture, zone, 22)));
    // At 60 pixels beyond corner 0, the point must lie outside every part of the shape.
    QVERIFY(!shape.contains(zonePoint(fixture, 0, 60)));
}

void TestControlItem::arrowEndDrag()
{
    ControlFixture fixture;
    GraphicsArrowItem *arrow = addArrow(fixture, QPointF(200, 300), QPointF(400, 200));
    ControlArrow *control = arrowControl(fixture);
    QCOMPARE(control->item(), arrow);
    QVERIFY(control->isVisible());
    // An arrow goes to the arrow control only, and the item control holds nothing.
    QCOMPARE(itemControl(fixture)->item(), nullptr);
    const QPointF start = control->startHandle()->scenePos();
    const QPointF end = control->endHandle()->scenePos();
    QVERIFY2(near(start, QPointF(200, 300), 1e-3), qPrintable(pointText(start)));
    QVERIFY2(near(end, QPointF(400, 200), 1e-3), qPrintable(pointText(end)));
    const int steps = fixture.stack()->count();
    QSignalSpy rectChanged(arrow, &GraphicsItem::changedRect);

    fixture.drag(end, QPointF(450, 350));

    // Moving an end point must not emit changedRect, yet it still records one undo step and leaves
    // the start handle where it was.
    QCOMPARE(rectChanged.count(), 0);
    QCOMPARE(fixture.stack()->count(), steps + 1);
    QVERIFY(near(control->startHandle()->scenePos(), start, 1e-6));
    QVERIFY(near(control->endHandle()->scenePos(), QPointF(450, 350), 1e-6));
    QVERIFY(near(arrow->endPoint(), QPointF(450, 350), 1e-6));

    // Undo puts the handles back on the restored arrow.
    fixture.stack()->undo();
    QVERIFY2(near(control->endHandle()->scenePos(), end, 1e-3),
             qPrintable(pointText(control->endHandle()->scenePos())));
    QVERIFY(near(control->startHandle()->scenePos(), start, 1e-3));
}

void TestControlItem::arrowControlTakesOnlyArrows()
{
    ControlFixture fixture;
    GraphicsArrowItem *arrow = addArrow(fixture, QPointF(200, 300), QPointF(400, 200));
    GraphicsItem *rectangle = fixture.addRectangle(QRectF(100, 100, 50, 50));
    ControlArrow *control = arrowControl(fixture);

    // A non-arrow item is refused, which clears the control and hides it.
    control->setItem(rectangle);

    QCOMPARE(control->item(), nullptr);
    QVERIFY(!control->isVisible());
    const QPointF end = control->endHandle()->scenePos();
    // Once let go, the arrow's changes no longer move the handles.
    arrow->setRectFromPoints(QPointF(10, 10), QPointF(50, 10), Qt::NoModifier);
    QCOMPARE(control->endHandle()->scenePos(), end);
}

void TestControlItem::arrowWithoutResizeShowsNoCursor()
{
    ControlFixture fixture;
    GraphicsArrowItem *arrow = addArrow(fixture, QPointF(200, 300), QPointF(400, 300));
    ControlArrow *control = arrowControl(fixture);
    QVERIFY(control->endHandle()->hasCursor());

    fixture.scene()->setTool(Enums::Tool::Hand);
    control->setItem(arrow);

    QVERIFY(control->isVisible());
    // Under the Hand tool the end handle shows no cursor, yet dragging it still moves the end
    // point and records a step.
    QVERIFY(!control->endHandle()->hasCursor());
    const int steps = fixture.stack()->count();
    const QPointF end = control->endHandle()->scenePos();
    fixture.drag(end, end + QPointF(0, 60));
    QCOMPARE(fixture.stack()->count(), steps + 1);
    QVERIFY(near(arrow->endPoint(), end + QPointF(0, 60), 1e-6));
}

void TestControlItem::arrowClickRecordsUnchangedPoints()
{
    ControlFixture fixture;
    GraphicsArrowItem *arrow = addArrow(fixture, QPointF(200, 300), QPointF(400, 250));
    // A zero-length arrow survives too.
    GraphicsArrowItem *point = addArrow(fixture, QPointF(500, 400), QPointF(500, 400));
    ControlArrow *control = arrowControl(fixture);
    QCOMPARE(control->item(), point);
    QVERIFY(std::isfinite(control->endHandle()->scenePos().x()));
    // Selecting the first arrow moves the arrow control back to it.
    fixture.select(arrow);
    const int steps = fixture.stack()->count();
    const QRectF rect = arrow->rect();
    const QPointF start = control->startHandle()->scenePos();

    fixture.press(start);
    fixture.release(start);

    // A click on a handle without a move still records one step, and neither that step nor its
    // undo shifts the arrow's rect.
    QCOMPARE(fixture.stack()->count(), steps + 1);
    QVERIFY(near(arrow->rect().topLeft(), rect.topLeft(), 1e-6));
    fixture.stack()->undo();
    QVERIFY(near(arrow->rect().topLeft(), rect.topLeft(), 1e-6));
}

void TestControlItem::arrowDeletedDuringDrag()
{
    ControlFixture fixture;
    QPointer<GraphicsArrowItem> arrow = addArrow(fixture, QPointF(200, 300), QPointF(400, 300));
    ControlArrow *control = arrowControl(fixture);
    const QPointF end = control->endHandle()->scenePos();

    fixture.press(end);
    fixture.move(end + QPointF(10, 10));
    fixture.document()->removeItem(arrow);
    delete arrow.data();
    // The count is taken after removal, so only the rest of the drag is measured.
    const int steps = fixture.stack()->count();
    fixture.move(end + QPointF(30, 30));
    fixture.release(end + QPointF(30, 30));

    QCOMPARE(control->item(), nullptr);
    QCOMPARE(fixture.stack()->count(), steps);
}

LUMOGRAPH_TEST_MAIN_APP(TestControlItem, Application)
#include "tst_controlitem.moc"
