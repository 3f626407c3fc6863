/*
 * Tests the crop control of the canvas, driven through a ControlFixture scene with its document,
 * undo stack and history. The helpers in the anonymous namespace fetch the crop and item controls
 * from the scene, read a picture item's image property, start crop mode through the item control's
 * crop signal, and compare rectangles and pixels with a tolerance. Each test builds its own
 * fixture and starts cropping on the scene's root item or on an added picture. It then moves the
 * frame by dragging its handles, applies the crop, and checks the resulting image, item geometry
 * and undo steps.
 */
#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <cmath>

#include "app/application.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "graphics/shadow.h"
#include "support/controlfixture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

namespace {

// Looks the control up by its engine id on every call; qobject_cast gives null if the control
// registered under that id is not a ControlCrop.
ControlCrop *cropControl(const ControlFixture &fixture)
{
    return qobject_cast<ControlCrop *>(fixture.scene()->control(RenderEngine::ControlCropId));
}

ControlItem *itemControl(const ControlFixture &fixture)
{
    return qobject_cast<ControlItem *>(fixture.scene()->control(RenderEngine::ControlItemId));
}

// The image is stored as a property of the item's document object, so this reads what a crop or an
// undo wrote back, not what is drawn on screen.
QImage pictureOf(const GraphicsItem *item)
{
    return qvariant_cast<QImage>(item->object()->value(PropertyKey::Image));
}

// The picture item's crop mode, as its crop button starts it.
void startCrop(const ControlFixture &fixture)
{
    emit itemControl(fixture)->crop();
}

// Scene position of one of the crop frame's resize handles; as the drags below show, 4 is the
// top-left corner and 6 the bottom-right corner.
QPointF handlePos(const ControlFixture &fixture, int index)
{
    return cropControl(fixture)->resizeControl()->handle(index)->scenePos();
}

// True when every edge of the two rectangles lies within the tolerance, so rounding on one side
// after a rotation does not fail the comparison.
bool near(const QRectF &a, const QRectF &b, double tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

// Whether the cropped picture is the original's part at about that place: the pointer lands
// on whole view pixels, so each edge may be a pixel off.
bool isPartOf(const QImage &cropped, const QImage &original, const QRect &expected)
{
    // A size more than a pixel off cannot come from the pointer landing on a neighbouring pixel,
    // so it is rejected before any pixel is compared.
    if (std::abs(cropped.width() - expected.width()) > 1 ||
        std::abs(cropped.height() - expected.height()) > 1)
        return false;
    // Tries all nine placements shifted by at most one pixel in x and y; for an expected QRect(30,
    // 20, 270, 180) the copies start anywhere from (29, 19) to (31, 21), each with the cropped
    // picture's own size.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QRect part(expected.topLeft() + QPoint(dx, dy), cropped.size());
            // A difference of one per channel is still accepted as the same picture.
            if (TestPictures::largestDifference(cropped, original.copy(part)) <= 1)
                return true;
        }
    }
    return false;
}

// Renders only the given scene region into an image of the region's size, so image pixel (x, y)
// shows scene point region.topLeft() + (x, y).
QImage renderScene(const ControlFixture &fixture, const QRectF &region)
{
    QImage image(region.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // Starts transparent so that areas the scene leaves unpainted do not carry uninitialised
    // memory into the pixel checks.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fixture.scene()->render(&painter, QRectF(QPointF(0, 0), region.size()), region);
    return image;
}

} // namespace

class TestControlCrop : public QObject
{
    Q_OBJECT

private slots:
    void wholePictureCrop();
    void pictureCrop_data();
    void pictureCrop();
    void zoomedCropTakesFewerPixels_data();
    void zoomedCropTakesFewerPixels();
    void cropAppliedTwice();
    void doubleClickAppliesOnlyForPictures();
    void frameStaysOnThePicture();
    void centreFrame();
    void emptyCropsAreRefused();
    void shadowLeavesTheBoundsWhileCropping();
    void shadeOutsideTheFrame();
};

void TestControlCrop::wholePictureCrop()
{
    ControlFixture fixture;
    ControlCrop *crop = cropControl(fixture);
    // Renders the whole document before cropping; the expected result is later cut out of this
    // image.
    const QImage before = fixture.document()->renderToPixmap(QRectF()).toImage();
    // Crops the root item directly instead of through startCrop; the frame then starts over the
    // whole 800 x 600 document and, unlike the picture case, no toolbar is shown.
    crop->setItem(fixture.scene()->rootItem());
    crop->show();
    QCOMPARE(crop->cropRect(), QRectF(0, 0, 800, 600));
    QVERIFY(!crop->isToolbarVisible());
    QSignalSpy changed(crop, &ControlCrop::changedRect);

    // Dragging the top-left handle by (100, 50) keeps the bottom-right at (800, 600), so the frame
    // becomes (100, 50, 700, 550).
    fixture.drag(handlePos(fixture, 4), handlePos(fixture, 4) + QPointF(100, 50));

    // Two changedRect emissions are expected for the drag, and the last one carries the final
    // frame.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.constLast().constFirst().toRectF(), QRectF(100, 50, 700, 550));
    QCOMPARE(crop->cropRect(), QRectF(100, 50, 700, 550));
    const int steps = fixture.stack()->count();
    // pushCrop records the root crop as exactly one undo step.
    fixture.history()->pushCrop();
    QCOMPARE(fixture.stack()->count(), steps + 1);
    const QImage cropped = pictureOf(fixture.scene()->rootItem());
    QCOMPARE(cropped.size(), QSize(700, 550));
    // No rotation or scaling is involved, so the crop must match pixel for pixel; the reference is
    // converted to the cropped image's format so that only the pixels are compared.
    QCOMPARE(cropped, before.copy(100, 50, 700, 550).convertToFormat(cropped.format()));
    // The frame covers the whole new picture again.
    QCOMPARE(crop->cropRect(), QRectF(0, 0, 700, 550));

    // Undoing the single step brings back the full 800 x 600 picture.
    fixture.stack()->undo();
    QCOMPARE(pictureOf(fixture.scene()->rootItem()).size(), QSize(800, 600));
}

void TestControlCrop::pictureCrop_data()
{
    // Each row shows the 300 x 200 picture turned by rotation degrees and scaled by scale, so the
    // same pixel result must come out of differently transformed frames.
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("scale");
    QTest::newRow("upright, one unit a pixel") << 0.0 << 1.0;
    QTest::newRow("turned 30") << 30.0 << 1.0;
    QTest::newRow("turned 30, shown twice as large") << 30.0 << 2.0;
    QTest::newRow("turned -90, shown half as large") << -90.0 << 0.5;
}

void TestControlCrop::pictureCrop()
{
    QFETCH(double, rotation);
    QFETCH(double, scale);
    ControlFixture fixture;
    const QSize pictureSize(300, 200);
    // The item is placed at (300, 250) with the picture size multiplied by scale, e.g. 600 x 400
    // units for scale 2.
    GraphicsItem *item = fixture.addPicture(
            pictureSize, QRectF(QPointF(300, 250), QSizeF(pictureSize) * scale), rotation);
    const QImage original = pictureOf(item);
    ControlCrop *crop = cropControl(fixture);
    // applyCrop is expected to end crop mode by emitting cancel once.
    QSignalSpy cancelled(crop, &ControlCrop::cancel);

    startCrop(fixture);
    QVERIFY(crop->isVisible());
    QVERIFY(!itemControl(fixture)->isVisible());
    QVERIFY(crop->isToolbarVisible());
    // The resize frame takes on the item's rotation, so the handle drags are measured along the
    // picture's axes.
    QCOMPARE(crop->resizeControl()->rotation(), rotation);
    QVERIFY(near(crop->cropRect(), item->transformedRect(), 1e-9));

    // 30 x 20 pixels off the top-left, along the picture's own axes.
    const QPointF inward = QTransform().rotate(rotation).map(QPointF(30, 20) * scale);
    // With rotation 30 and scale 2 the drag is (60, 40) turned by 30 degrees, which is 30 x 20
    // picture pixels in the picture's own frame whatever its on-screen transform.
    fixture.drag(handlePos(fixture, 4), handlePos(fixture, 4) + inward);
    const int steps = fixture.stack()->count();
    crop->applyCrop();

    QCOMPARE(fixture.stack()->count(), steps + 1);
    // The undo step's text names the kind of object that was cropped.
    QCOMPARE(fixture.stack()->text(steps), QStringLiteral("Crop Image object"));
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!crop->isVisible());
    QVERIFY(itemControl(fixture)->isVisible());
    const QImage cropped = pictureOf(item);
    // The 300 x 200 picture minus 30 x 20 off its top-left leaves 270 x 180 pixels starting at
    // (30, 20); on failure the message prints the actual size.
    QVERIFY2(isPartOf(cropped, original, QRect(30, 20, 270, 180)),
             qPrintable(QStringLiteral("%1 x %2").arg(cropped.width()).arg(cropped.height())));
    // The item now covers the frame.
    QVERIFY(near(QRectF(item->pos(), item->size()),
                 QRectF(crop->resizeControl()->pos(), crop->resizeControl()->frameRect().size()),
                 1e-6));
    // The size in units is 270 x 180 times scale, within two pixels' worth of units because the
    // drag lands on whole view pixels.
    QVERIFY(near(QRectF(QPointF(), item->size()), QRectF(QPointF(), QSizeF(270, 180) * scale),
                 2 * scale));

    // One undo must restore both the original image and the original item size.
    fixture.stack()->undo();
    QCOMPARE(pictureOf(item), original);
    QCOMPARE(item->size(), QSizeF(pictureSize) * scale);
}

void TestControlCrop::zoomedCropTakesFewerPixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("pixels");
    // The whole frame over a 300 x 200 picture shown at 300 x 200 units.
    QTest::newRow("slider at 0") << 0 << QRect(0, 0, 300, 200);
    // At zoom 50 the factor is 1.5, so the frame covers 300 / 1.5 = 200 by 200 / 1.5 ≈ 133 pixels,
    // starting (450 - 300) / 2 / 1.5 = 50 and (300 - 200) / 2 / 1.5 ≈ 33 pixels in.
    QTest::newRow("zoom 50") << 50 << QRect(50, 33, 200, 133);
    // At 99 the factor is 1.99, giving about 150.75 x 100.5 pixels from about (74.6, 49.7), which
    // isPartOf accepts as (75, 50, 151, 101) within a pixel.
    QTest::newRow("slider at 99") << 99 << QRect(75, 50, 151, 101);
}

void TestControlCrop::zoomedCropTakesFewerPixels()
{
    QFETCH(int, zoom);
    QFETCH(QRect, pixels);
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    const QImage original = pictureOf(item);
    startCrop(fixture);
    ControlCrop *crop = cropControl(fixture);

    // The zoom enlarges the image behind the frame by 1 + zoom / 100 about its centre, while the
    // frame stays 300 x 200 units, so fewer picture pixels fall inside it.
    crop->setZoom(zoom);

    const double factor = 1 + zoom / 100.0;
    QCOMPARE(crop->imageRect().size(), QSizeF(300, 200) * factor);
    QCOMPARE(crop->imageRect().center(), QRectF(300, 250, 300, 200).center());
    // The area the frame may move in grows with the enlarged image, e.g. to 450 x 300 at zoom 50.
    QCOMPARE(crop->resizeControl()->boundingArea().size(), QSizeF(300, 200) * factor);
    // The frame is not dragged, so the crop takes exactly the pixels under the untouched 300 x 200
    // frame.
    crop->applyCrop();
    const QImage cropped = pictureOf(item);
    QVERIFY2(isPartOf(cropped, original, pixels),
             qPrintable(QStringLiteral("%1 x %2").arg(cropped.width()).arg(cropped.height())));
}

void TestControlCrop::cropAppliedTwice()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    const QImage original = pictureOf(item);
    startCrop(fixture);
    ControlCrop *crop = cropControl(fixture);
    // Dragging the bottom-right handle back by (100, 50) leaves a 200 x 150 frame at the picture's
    // top-left.
    fixture.drag(handlePos(fixture, 6), handlePos(fixture, 6) - QPointF(100, 50));
    const int steps = fixture.stack()->count();

    crop->applyCrop();
    // A second applyCrop right after the first must leave the already cropped 200 x 150 picture
    // unchanged.
    crop->applyCrop();

    const QImage cropped = pictureOf(item);
    QCOMPARE(cropped.size(), QSize(200, 150));
    QCOMPARE(cropped, original.copy(0, 0, 200, 150));
    // At least one step is expected; undoing back to the recorded index removes whatever the two
    // calls pushed.
    QVERIFY(fixture.stack()->count() >= steps + 1);
    while (fixture.stack()->index() > steps)
        fixture.stack()->undo();
    QCOMPARE(pictureOf(item), original);
}

void TestControlCrop::doubleClickAppliesOnlyForPictures()
{
    ControlFixture fixture;
    ControlCrop *crop = cropControl(fixture);
    // The root item, not a picture item, is being cropped here.
    crop->setItem(fixture.scene()->rootItem());
    crop->show();
    int steps = fixture.stack()->count();

    // A double click on the scene while the root item is being cropped must add no undo step.
    emit fixture.scene()->doubleClicked();
    QCOMPARE(fixture.stack()->count(), steps);

    // Hiding ends the root crop so that startCrop then crops the newly added picture.
    crop->hide();
    fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    startCrop(fixture);
    steps = fixture.stack()->count();
    // For a picture, the same double click applies the crop, adding one step and leaving crop
    // mode.
    emit fixture.scene()->doubleClicked();
    QCOMPARE(fixture.stack()->count(), steps + 1);
    QVERIFY(!crop->isVisible());
}

void TestControlCrop::frameStaysOnThePicture()
{
    ControlFixture fixture;
    fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    startCrop(fixture);
    ControlCrop *crop = cropControl(fixture);
    // Shrinks the frame to (300, 250, 150, 100), the top-left quarter of the picture at (300, 250,
    // 300, 200).
    fixture.drag(handlePos(fixture, 6), handlePos(fixture, 6) - QPointF(150, 100));
    QCOMPARE(crop->cropRect(), QRectF(300, 250, 150, 100));

    // Far out by its inside, and a handle far beyond the picture.
    fixture.drag(QPointF(375, 300), QPointF(2000, 2000));
    // The press at (375, 300) is the frame's centre, so the drag moves the frame; it stops where
    // its bottom-right meets the picture's corner (600, 450), which leaves its top-left at (450,
    // 350).
    QCOMPARE(crop->cropRect(), QRectF(450, 350, 150, 100));
    // Pulling the top-left handle to (-500, -500) grows the frame only up to the picture's
    // top-left, so it covers the whole picture again.
    fixture.drag(handlePos(fixture, 4), QPointF(-500, -500));
    QCOMPARE(crop->cropRect(), QRectF(300, 250, 300, 200));
}

void TestControlCrop::centreFrame()
{
    ControlFixture fixture;
    fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    startCrop(fixture);
    ControlCrop *crop = cropControl(fixture);
    // The drag leaves a 100 x 100 frame at the picture's top-left, (300, 250, 100, 100).
    fixture.drag(handlePos(fixture, 6), handlePos(fixture, 6) - QPointF(200, 100));

    crop->centreFrame();

    // The size is kept and the centre moves onto the picture's centre (450, 350), giving (400,
    // 300, 100, 100).
    QCOMPARE(crop->cropRect(), QRectF(400, 300, 100, 100));
}

void TestControlCrop::emptyCropsAreRefused()
{
    ControlFixture fixture;
    ControlCrop *crop = cropControl(fixture);
    crop->setItem(fixture.scene()->rootItem());
    // A 0 x 0 rect set directly, with no drag, leaves pushCrop nothing to crop.
    crop->setCropRect(QRectF(10, 10, 0, 0));
    const int steps = fixture.stack()->count();
    // Collects Qt messages from here on so the warning can be checked.
    MessageCapture messages;

    fixture.history()->pushCrop();

    QCOMPARE(fixture.stack()->count(), steps);
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Crop not recorded")));

    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    const QRectF rect = item->rect();
    startCrop(fixture);
    const int itemSteps = fixture.stack()->count();
    // A 0.3 x 0.3 unit rect is refused for a picture item too: no step is added, and both the item
    // rect and the 300 x 200 image stay as they were.
    fixture.history()->pushCropImageItem(item, crop->resizeControl(), QRectF(10, 10, 0.3, 0.3));
    QCOMPARE(fixture.stack()->count(), itemSteps);
    QCOMPARE(item->rect(), rect);
    QCOMPARE(pictureOf(item).size(), QSize(300, 200));

    // A picture shown at no size has no scale to its pixels.
    QSignalSpy cancelled(crop, &ControlCrop::cancel);
    // Zoom -100 gives the factor 1 - 100 / 100 = 0, so the image rect has no size.
    crop->setZoom(-100);
    QCOMPARE(crop->imageRect().size(), QSizeF(0, 0));
    // applyCrop then does nothing: no step, no cancel, and the crop control stays shown.
    crop->applyCrop();
    QCOMPARE(fixture.stack()->count(), itemSteps);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(crop->isVisible());
}

void TestControlCrop::shadowLeavesTheBoundsWhileCropping()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    Shadow::Data shadow;
    shadow.enabled = true;
    item->object()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    // With a shadow enabled, the item's bounding rect reaches beyond the 300 x 200 picture.
    const QRectF withShadow = item->boundingRect();
    QVERIFY(withShadow.width() > 300);

    startCrop(fixture);
    // While cropping, the bounding rect is just the picture and the shadow no longer enlarges it.
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 300, 200));
    // The bounding area lies on the picture, not on the picture with its shadow.
    QCOMPARE(cropControl(fixture)->resizeControl()->boundingArea(), QRectF(300, 250, 300, 200));

    cropControl(fixture)->hide();
    // Hiding the crop control brings the shadow's bounds back.
    QCOMPARE(item->boundingRect(), withShadow);
}

void TestControlCrop::shadeOutsideTheFrame()
{
    ControlFixture fixture;
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(300, 250, 300, 200));
    // Reference render of the picture area before cropping starts.
    const QImage shown = renderScene(fixture, QRectF(300, 250, 300, 200));
    startCrop(fixture);
    // Moves the top-left handle by (100, 80), so the frame covers scene (400, 330) to (600, 450).
    fixture.drag(handlePos(fixture, 4), handlePos(fixture, 4) + QPointF(100, 80));

    const QImage cropping = renderScene(fixture, QRectF(300, 250, 300, 200));

    // Inside the frame the picture shows as it is; outside it is darkened by the dark
    // canvas colour.
    const QColor inside = cropping.pixelColor(250, 150);
    // Image pixel (250, 150) is scene point (550, 400), inside the frame, so its red channel may
    // differ from the plain render only by rounding.
    const QColor picture = shown.pixelColor(250, 150);
    QVERIFY(std::abs(inside.red() - picture.red()) <= 2);
    // Image pixel (50, 40) is scene point (350, 290), outside the frame, where both red and green
    // must drop by more than 30.
    const QColor outside = cropping.pixelColor(50, 40);
    const QColor plain = shown.pixelColor(50, 40);
    QVERIFY2(outside.red() < plain.red() - 30 && outside.green() < plain.green() - 30,
             qPrintable(outside.name() + QLatin1Char(' ') + plain.name()));
    Q_UNUSED(item)
}

LUMOGRAPH_TEST_MAIN_APP(TestControlCrop, Application)
#include "tst_controlcrop.moc"
