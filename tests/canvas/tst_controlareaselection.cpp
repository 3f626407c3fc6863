/*
 * Tests the canvas area-selection control by driving it through the fixture's simulated pointer
 * drags, or by calling beginSelection, extendSelection and finishSelection directly. Each test
 * then checks the resulting selection path, resize frame, toolbar visibility, picture pixels,
 * clipboard contents and undo stack. Each test builds its own ControlFixture, which provides a
 * scene, a document whose root object holds the picture, and an undo stack. The control is fetched
 * from that scene by its id. Data-driven tests pair a _data function, which declares columns and
 * rows, with a test function that fetches the columns by the same names.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "app/application.h"
#include "canvas/controlareaselection.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "core/mimeformats.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "support/controlfixture.h"
#include "support/testenvironment.h"

namespace {

using Type = Enums::SelectionType;

// Looks the control up by the RenderEngine id and casts it with qobject_cast, so the result is
// null if the object under that id is not a ControlAreaSelection.
ControlAreaSelection *areaControl(const ControlFixture &fixture)
{
    return qobject_cast<ControlAreaSelection *>(
            fixture.scene()->control(RenderEngine::ControlAreaSelectionId));
}

QImage rootPicture(const ControlFixture &fixture)
{
    // Reads the root object's Image property; qvariant_cast yields a null QImage when the property
    // holds no image, which is the state withoutPicture sets up.
    return qvariant_cast<QImage>(fixture.document()->rootObject()->value(PropertyKey::Image));
}

// A gesture straight on the control, as the select-area tool makes it.
void outline(ControlAreaSelection *area, const QVector<QPointF> &points)
{
    // The list must hold at least one point for constFirst. Later points only extend, so a
    // two-point list gives a rectangle or ellipse from corner to corner.
    area->beginSelection(points.constFirst());
    for (int index = 1; index < points.size(); ++index)
        area->extendSelection(points.at(index), Qt::NoModifier);
    area->finishSelection();
}

// Lets a failing QVERIFY2 report the actual bounds, e.g. a path bounded by (100, 100, 200, 150)
// prints "(100, 100, 200 x 150)".
QString rectText(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
}

} // namespace

// Registers the modifier flags with the meta-type system so a QTest data column can hold them.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestControlAreaSelection : public QObject
{
    Q_OBJECT

private slots:
    void dragOnTheCanvas_data();
    void dragOnTheCanvas();
    void clickLeavesNoSelection();
    void freeOutlinesStayOnThePicture_data();
    void freeOutlinesStayOnThePicture();
    void longLasso();
    void polygonCornerByCorner();
    void removeFillsTheHole_data();
    void removeFillsTheHole();
    void copyTakesTheSelectionWithItsEdge();
    void cutIsCopyThenRemove();
    void withoutPicture();
    void invertSelection();
    void typeChangeAndHidingClear();
    void handlesResizeAndInsideMoves();
};

void TestControlAreaSelection::dragOnTheCanvas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRectF>("bounds");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // From (100, 100) on an 800 x 600 picture.
    QTest::newRow("rectangle") << int(Type::RectangleSelection) << QPointF(300, 250) << none
                               << QRectF(100, 100, 200, 150);
    QTest::newRow("ellipse") << int(Type::EllipseSelection) << QPointF(300, 250) << none
                             << QRectF(100, 100, 200, 150);
    // Dragging to (300, 180) spans 200 x 80, yet a square of 200 x 200 is expected, so Ctrl makes
    // the larger side win.
    QTest::newRow("Ctrl makes a square")
            << int(Type::RectangleSelection) << QPointF(300, 180)
            << Qt::KeyboardModifiers(Qt::ControlModifier) << QRectF(100, 100, 200, 200);
    // The far corner is clipped to the picture: 800 - 100 = 700 wide and 600 - 100 = 500 high.
    QTest::newRow("beyond the picture's edge")
            << int(Type::RectangleSelection) << QPointF(2000, 2000) << none
            << QRectF(100, 100, 700, 500);
    // Dragging back from (100, 100) to (20, 30) must still give a normalised rectangle with a
    // positive size of 80 x 70.
    QTest::newRow("up and left") << int(Type::EllipseSelection) << QPointF(20, 30) << none
                                 << QRectF(20, 30, 80, 70);
}

void TestControlAreaSelection::dragOnTheCanvas()
{
    QFETCH(int, type);
    QFETCH(QPointF, to);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRectF, bounds);
    ControlFixture fixture;
    // The tool is set so that the fixture's pointer events reach this control; the tests that call
    // the control's methods directly skip this step.
    fixture.document()->setTool(Enums::Tool::SelectionArea);
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(type);

    fixture.drag(QPointF(100, 100), to, modifiers);

    QVERIFY(area->isVisible());
    QVERIFY(area->isToolbarVisible());
    QVERIFY(!area->isDrawing());
    const QRectF path = area->selectionPath().boundingRect();
    // Edges are compared within 0.01 instead of exactly, since the bounds come from a
    // floating-point path.
    QVERIFY2(qAbs(path.left() - bounds.left()) < 0.01 && qAbs(path.top() - bounds.top()) < 0.01 &&
                     qAbs(path.width() - bounds.width()) < 0.01 &&
                     qAbs(path.height() - bounds.height()) < 0.01,
             qPrintable(rectText(path)));
    // Rectangles and ellipses get a frame to resize and move them.
    QVERIFY(area->resizeControl()->isVisible());
    QCOMPARE(area->resizeControl()->frameGeometry(), bounds);
    // All eight resize handles must sit inside the control's scene shape.
    for (int index = 0; index < 8; ++index) {
        const QPointF handle = area->resizeControl()->handle(index)->scenePos();
        QVERIFY(area->sceneShape().contains(handle));
    }
}

void TestControlAreaSelection::clickLeavesNoSelection()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    area->beginSelection(QPointF(200, 200));
    // A move of 1 by 0.5 pixels still counts as extending, but finishSelection then refuses the
    // gesture and no toolbar appears.
    QVERIFY(area->extendSelection(QPointF(201, 200.5), Qt::NoModifier));
    QVERIFY(!area->finishSelection());
    QVERIFY(!area->isToolbarVisible());
}

void TestControlAreaSelection::freeOutlinesStayOnThePicture_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QRectF>("bounds");

    // Points span x 600..900 and y 300..700, and clipping to the 800 x 600 picture leaves (600,
    // 300, 200 x 300).
    QTest::newRow("lasso partly outside")
            << int(Type::LassoSelection)
            << QVector<QPointF>{{700, 300}, {900, 300}, {900, 700}, {600, 700}, {600, 400}}
            << QRectF(600, 300, 200, 300);
    // The magnet type is expected to outline like a lasso here; x from -20 to 100 is clipped at 0,
    // giving (0, 50, 100 x 150).
    QTest::newRow("magnet as lasso")
            << int(Type::MagnetSelection)
            << QVector<QPointF>{{50, 50}, {-20, 50}, {-20, 200}, {100, 200}}
            << QRectF(0, 50, 100, 150);
    // The repeated corner and the closing point equal to the first must not change the 100 x 100
    // bounds.
    QTest::newRow("polygon with repeated points")
            << int(Type::PolygonalSelection)
            << QVector<QPointF>{{100, 100}, {200, 100}, {200, 100}, {200, 200}, {100, 100}}
            << QRectF(100, 100, 100, 100);
    // A null rect marks this row; the check below then accepts any path whose bounds have zero
    // area.
    QTest::newRow("wholly outside the picture")
            << int(Type::LassoSelection) << QVector<QPointF>{{-100, -100}, {-50, -80}, {-60, -20}}
            << QRectF();
}

void TestControlAreaSelection::freeOutlinesStayOnThePicture()
{
    QFETCH(int, type);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QRectF, bounds);
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(type);

    if (type == int(Type::PolygonalSelection)) {
        // The edge follows the pointer to each corner, which a release there fixes.
        area->beginSelection(points.constFirst());
        for (int index = 1; index < points.size(); ++index) {
            area->extendSelection(points.at(index), Qt::NoModifier);
            // Each extend to a corner is followed by a begin at that same point, the same sequence
            // polygonCornerByCorner uses.
            area->beginSelection(points.at(index));
        }
        area->finishSelection();
    } else {
        outline(area, points);
    }

    const QRectF path = area->selectionPath().boundingRect();
    QVERIFY2(path == bounds || (bounds.isNull() && path.width() * path.height() == 0),
             qPrintable(rectText(path)));
    // Free outlines cannot be resized.
    QVERIFY(!area->resizeControl()->isVisible());
}

void TestControlAreaSelection::longLasso()
{
    ControlFixture fixture(QSize(2000, 2000));
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(int(Type::LassoSelection));
    QVector<QPointF> points;
    for (int index = 0; index < 10000; ++index) {
        const double angle = index * 2 * M_PI / 10000;
        // Radius swings between 400 and 800 around (1000, 1000) in a 37-lobed star, so every point
        // lies within 200..1800.
        const double radius = 600 + 200 * std::sin(angle * 37);
        points << QPointF(1000 + radius * std::cos(angle), 1000 + radius * std::sin(angle));
    }

    outline(area, points);

    QVERIFY(area->isToolbarVisible());
    const QRectF path = area->selectionPath().boundingRect();
    // The 190..1810 box leaves 10 pixels of slack around the outline's extreme points.
    QVERIFY(QRectF(190, 190, 1620, 1620).contains(path));
    QVERIFY(area->selectionPath().contains(QPointF(1000, 1000)));
    QVERIFY(area->sceneShape().contains(QPointF(1000, 1000)));
}

void TestControlAreaSelection::polygonCornerByCorner()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(int(Type::PolygonalSelection));

    area->beginSelection(QPointF(100, 100));
    area->extendSelection(QPointF(300, 100), Qt::NoModifier);
    area->beginSelection(QPointF(300, 100));
    area->extendSelection(QPointF(250, 300), Qt::NoModifier);
    // The last edge follows the pointer, from the fixed corner.
    area->extendSelection(QPointF(300, 300), Qt::NoModifier);
    QPainterPath path = area->selectionPath();
    // The three elements are the two fixed corners (100, 100) and (300, 100) plus the moving end.
    // The move to (300, 300) replaced the point at (250, 300) instead of adding one.
    QCOMPARE(path.elementCount(), 3);
    QCOMPARE(QPointF(path.elementAt(2)), QPointF(300, 300));
    QVERIFY(area->isDrawing());

    QVERIFY(area->finishSelection());
    QVERIFY(!area->isDrawing());
    path = area->selectionPath();
    // The closed triangle (100, 100), (300, 100), (300, 300) lies where y < x, so (280, 150) is
    // inside and (120, 250) is outside.
    QVERIFY(path.contains(QPointF(280, 150)));
    QVERIFY(!path.contains(QPointF(120, 250)));
}

void TestControlAreaSelection::removeFillsTheHole_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QRectF>("selection");
    // The drag overshoots to (303, 253) and comes back, so only the last point, (300, 250), sets
    // the 200 x 150 bounds.
    const QVector<QPointF> rectangle{{100, 100}, {303, 253}, {300, 250}};
    QTest::newRow("transparent hole") << QColor(Qt::transparent) << int(Type::RectangleSelection)
                                      << rectangle << QRectF(100, 100, 200, 150);
    QTest::newRow("filled with red") << QColor(Qt::red) << int(Type::RectangleSelection)
                                     << rectangle << QRectF(100, 100, 200, 150);
    // A rectangle needs 2 pixels; an outline can take a single one.
    QTest::newRow("one pixel") << QColor(Qt::red) << int(Type::LassoSelection)
                               << QVector<QPointF>{{100, 100}, {101, 100}, {101, 101}, {100, 101}}
                               << QRectF(100, 100, 1, 1);
}

void TestControlAreaSelection::removeFillsTheHole()
{
    QFETCH(QColor, fill);
    QFETCH(int, type);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QRectF, selection);
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(type);
    area->setFillColor(fill);
    outline(area, points);
    QCOMPARE(area->selectionPath().boundingRect(), selection);
    const QImage before = rootPicture(fixture);
    const int steps = fixture.stack()->count();

    area->removeSelection();

    // Removing a selection adds exactly one undo step.
    QCOMPARE(fixture.stack()->count(), steps + 1);
    const QImage after = rootPicture(fixture);
    QCOMPARE(after.size(), before.size());
    const QPoint inside = selection.topLeft().toPoint();
    // The hole's top-left pixel takes the fill colour. A far pixel and one two pixels left of the
    // hole keep their old colour.
    QCOMPARE(after.pixelColor(inside).rgba(), fill.rgba());
    QCOMPARE(after.pixelColor(50, 50).rgba(), before.pixelColor(50, 50).rgba());
    QCOMPARE(after.pixelColor(inside + QPoint(-2, 0)).rgba(),
             before.pixelColor(inside + QPoint(-2, 0)).rgba());
    // The selection is spent.
    QVERIFY(area->selectionPath().isEmpty());
    QVERIFY(!area->isVisible());
    QVERIFY(!area->isToolbarVisible());

    // Undo must restore the picture exactly.
    fixture.stack()->undo();
    QCOMPARE(rootPicture(fixture), before);
}

void TestControlAreaSelection::copyTakesTheSelectionWithItsEdge()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    area->setSelectionType(int(Type::EllipseSelection));
    outline(area, {QPointF(100, 100), QPointF(200, 180)});
    const QImage picture = rootPicture(fixture);
    QGuiApplication::clipboard()->clear();
    const int steps = fixture.stack()->count();

    area->copySelection();

    // Copying leaves the undo stack untouched.
    QCOMPARE(fixture.stack()->count(), steps);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(hasMimeFormat(data, MimeCutOutImage));
    const QImage copied = cutOutImageFromMimeData(data).toImage();
    // The ellipse's bounds grown by the 1.5-pixel band: (98.5, 98.5, 103 x 83) as whole pixels.
    QCOMPARE(copied.size(), QSize(103, 83));
    // Through this origin, copied pixel (51, 41) maps back to picture pixel (150, 140).
    const QPoint origin(99, 99);
    QCOMPARE(copied.pixelColor(QPoint(150, 140) - origin).rgba(),
             picture.pixelColor(150, 140).rgba());
    // Corners of the bounds lie outside the ellipse and its band.
    QCOMPARE(copied.pixelColor(1, 1).alpha(), 0);
    // The picture stays unchanged and the selection survives a copy.
    QCOMPARE(rootPicture(fixture), picture);
    QVERIFY(!area->selectionPath().isEmpty());
}

void TestControlAreaSelection::cutIsCopyThenRemove()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    outline(area, {QPointF(100, 100), QPointF(140, 130)});
    const QImage picture = rootPicture(fixture);
    QGuiApplication::clipboard()->clear();
    const int steps = fixture.stack()->count();

    area->copySelection();
    area->removeSelection();

    // Copy then remove makes one undo step in total, since copying adds none.
    QCOMPARE(fixture.stack()->count(), steps + 1);
    const QImage copied =
            cutOutImageFromMimeData(QGuiApplication::clipboard()->mimeData()).toImage();
    // Copied pixel (20, 20) is picture pixel (119, 119). With no fill colour set, the hole there
    // is expected to be transparent.
    QCOMPARE(copied.pixelColor(20, 20).rgba(), picture.pixelColor(119, 119).rgba());
    QCOMPARE(rootPicture(fixture).pixelColor(119, 119).alpha(), 0);
}

void TestControlAreaSelection::withoutPicture()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    outline(area, {QPointF(100, 100), QPointF(140, 130)});
    // The picture is emptied after the selection exists, so both copy and remove run with nothing
    // to cut.
    fixture.document()->rootObject()->setValue(PropertyKey::Image, QImage());
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const int steps = fixture.stack()->count();

    area->copySelection();
    area->removeSelection();

    // The clipboard keeps its earlier text and no undo step is pushed, so both operations do
    // nothing without a picture.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(fixture.stack()->count(), steps);
}

void TestControlAreaSelection::invertSelection()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    outline(area, {QPointF(100, 100), QPointF(300, 200)});

    area->invertSelection();

    const QPainterPath path = area->selectionPath();
    // After inversion the former rectangle is outside the path, while points across the rest of
    // the picture are inside, and the frame grows to the whole 800 x 600 picture.
    QVERIFY(!path.contains(QPointF(200, 150)));
    QVERIFY(path.contains(QPointF(50, 50)));
    QVERIFY(path.contains(QPointF(700, 500)));
    QCOMPARE(area->resizeControl()->frameGeometry(), QRectF(0, 0, 800, 600));
}

void TestControlAreaSelection::typeChangeAndHidingClear()
{
    ControlFixture fixture;
    ControlAreaSelection *area = areaControl(fixture);
    outline(area, {QPointF(100, 100), QPointF(300, 200)});
    QVERIFY(!area->selectionPath().isEmpty());

    // Changing the type discards the current selection and hides the control.
    area->setSelectionType(int(Type::LassoSelection));
    QVERIFY(area->selectionPath().isEmpty());
    QVERIFY(!area->isVisible());

    area->setSelectionType(int(Type::RectangleSelection));
    outline(area, {QPointF(100, 100), QPointF(300, 200)});
    QVERIFY(area->isToolbarVisible());
    // Hiding clears the path, the toolbar and any drawing in progress.
    area->hide();
    QVERIFY(area->selectionPath().isEmpty());
    QVERIFY(!area->isToolbarVisible());
    QVERIFY(!area->isDrawing());
}

void TestControlAreaSelection::handlesResizeAndInsideMoves()
{
    ControlFixture fixture;
    fixture.document()->setTool(Enums::Tool::SelectionArea);
    ControlAreaSelection *area = areaControl(fixture);
    outline(area, {QPointF(100, 100), QPointF(300, 200)});
    // Handle 6 is expected to be the bottom-right corner: dragging it by (50, 40) grows (100, 100,
    // 200 x 100) to 250 x 140.
    const QPointF corner = area->resizeControl()->handle(6)->scenePos();

    fixture.drag(corner, corner + QPointF(50, 40));
    QCOMPARE(area->selectionPath().boundingRect(), QRectF(100, 100, 250, 140));

    // Moved by its inside, it stays on the picture.
    fixture.drag(QPointF(200, 150), QPointF(2000, 150));
    // The 1800-unit move is stopped when the right edge meets 800, so left = 800 - 250 = 550, and
    // the frame follows the path.
    QCOMPARE(area->selectionPath().boundingRect(), QRectF(550, 100, 250, 140));
    QCOMPARE(area->resizeControl()->frameGeometry(), QRectF(550, 100, 250, 140));
    QVERIFY(area->isToolbarVisible());
}

LUMOGRAPH_TEST_MAIN_APP(TestControlAreaSelection, Application)
#include "tst_controlareaselection.moc"
