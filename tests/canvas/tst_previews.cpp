/*
 * Qt Test suite for the canvas previews that turn and resize a picture item. The helpers build a
 * picture item that sits in no scene, compare rects within a tolerance, find the first pixel that
 * differs from a colour, and paint a preview onto a transparent image. Most tests give a preview
 * an item and an angle or a rect, then check its crop and bounds rects, the straightened image
 * from applyToImage, or the shade it paints. straightenStep and resizeStep instead take the
 * previews from a ControlFixture scene. They check that the history pushes exactly one undo step
 * that changes the root picture.
 */
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUndoStack>
#include <QtTest>
#include <cmath>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "canvas/rotatepreview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "support/canvastest.h"
#include "support/controlfixture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

namespace {

// Compares left, top, width and height each within the tolerance, so right and bottom may each be
// off by up to twice the tolerance.
bool near(const QRectF &a, const QRectF &b, double tolerance = 0.01)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.width() - b.width()) <= tolerance &&
           std::abs(a.height() - b.height()) <= tolerance;
}

// Builds the failure message for a rect, for example "(0, -117, 400 x 534)" for the quarter-turn
// bounds.
QString rectText(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
}

// An item of that size standing for the picture, in no scene.
GraphicsItem *pictureItem(const QSizeF &size, const QImage &picture)
{
    // The object is of Root kind and holds the picture itself, so the preview reads the image from
    // the item's object.
    auto *object = new GraphicsObject(GraphicsObject::Root, QStringLiteral("picture.png"));
    object->setValue(PropertyKey::Image, picture);
    // The resolution starts as the picture's pixel size; hostileAnglesAndResolutions overwrites it
    // afterwards.
    object->setValue(PropertyKey::Resolution, picture.size());
    auto *item = new GraphicsItem(object, nullptr);
    // The item's rect is set on its own, from the origin, so the item and the picture inside it
    // may differ in size.
    item->setRect(QRectF(QPointF(0, 0), size));
    return item;
}

// The same for a white picture of that size.
GraphicsItem *pictureItem(const QSizeF &size, const QSize &picture)
{
    // Premultiplied, as the previews receive pictures elsewhere in these tests.
    QImage image(picture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return pictureItem(size, image);
}

// Where the picture strays from the colour, opacity included, by more than rounding; empty when
// nowhere.
QString strayPixel(const QImage &picture, const QColor &colour)
{
    // Converting to unpremultiplied ARGB32 lets the channels be compared with the colour's own
    // values; in premultiplied form a half-transparent pixel would carry roughly halved colour
    // channels.
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const QColor pixel = QColor::fromRgba(line[x]);
            // Alpha may be off by 1 and each colour channel by 2. The scan goes row by row from
            // the top, and only the first stray pixel is reported.
            if (qAbs(pixel.alpha() - colour.alpha()) > 1 || qAbs(pixel.red() - colour.red()) > 2 ||
                qAbs(pixel.green() - colour.green()) > 2 || qAbs(pixel.blue() - colour.blue()) > 2)
                return QStringLiteral("(%1, %2) is %3")
                        .arg(x)
                        .arg(y)
                        .arg(pixel.name(QColor::HexArgb));
        }
    }
    // An empty picture has no pixels, so it also gives an empty string.
    return QString();
}

// The preview painted over nothing, at one unit a pixel.
QImage shadeOf(QGraphicsItem *preview, const QSize &size)
{
    // The painter has no transform, so the preview's item coordinates land on pixels one for one;
    // anything painted outside the size is clipped.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    // A default style option and no widget are passed, as when nothing about exposure or the view
    // is known.
    preview->paint(&painter, &option, nullptr);
    return image;
}

} // namespace

// Qt Test runs the private slots in order; each slot with the _data suffix supplies the rows for
// the slot of the same name.
class TestPreviews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rotatedBounds_data();
    void rotatedBounds();
    void rotationRects_data();
    void rotationRects();
    void mirrorAnglesGiveTheSameRects();
    void hostileAnglesAndResolutions_data();
    void hostileAnglesAndResolutions();
    void followsItsItem();
    void straightenStep();
    void straightenedPictureKeepsItsOpacity_data();
    void straightenedPictureKeepsItsOpacity();
    void straightenedPictureKeepsItsTransparentCentre_data();
    void straightenedPictureKeepsItsTransparentCentre();
    void previewShowsWhatIsApplied_data();
    void previewShowsWhatIsApplied();
    void resizePreviewShade();
    void resizeStep();
};

// The fixture is a local and is destroyed on return, so only what its construction leaves in the
// application carries over to later tests.
void TestPreviews::initTestCase()
{
    // The shade is the canvas colour of the theme in force.
    ControlFixture fixture(QSize(10, 10));
}

void TestPreviews::rotatedBounds_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QSizeF>("bounds");
    // A 400 x 300 rect turned 45 degrees spans 400 cos 45 + 300 sin 45 = 700 / sqrt(2), about
    // 494.97, in both directions.
    const double diagonal = 700 / std::sqrt(2.0);
    QTest::newRow("0") << 0.0 << QSizeF(400, 300);
    QTest::newRow("90") << 90.0 << QSizeF(300, 400);
    QTest::newRow("180") << 180.0 << QSizeF(400, 300);
    QTest::newRow("45") << 45.0 << QSizeF(diagonal, diagonal);
    QTest::newRow("-45") << -45.0 << QSizeF(diagonal, diagonal);
    // Negative zero must behave like zero.
    QTest::newRow("-0") << -0.0 << QSizeF(400, 300);
    QTest::newRow("270") << 270.0 << QSizeF(300, 400);
    // 1e9 degrees are 280 degrees and more than two million turns.
    const double c = std::cos(80 * M_PI / 180);
    const double s = std::sin(80 * M_PI / 180);
    // At 280 degrees |cos| = cos 80 and |sin| = sin 80, so the width is 400 cos 80 + 300 sin 80
    // and the height is 400 sin 80 + 300 cos 80.
    QTest::newRow("1e9") << 1e9 << QSizeF(400 * c + 300 * s, 400 * s + 300 * c);
}

void TestPreviews::rotatedBounds()
{
    QFETCH(double, angle);
    QFETCH(QSizeF, bounds);
    // The result is a rect at the origin that holds the 400 x 300 size turned by the angle.
    const QRectF rect = RotatePreview::rotatedBounds(QSize(400, 300), angle);
    QVERIFY2(near(rect, QRectF(QPointF(0, 0), bounds), 1e-6), qPrintable(rectText(rect)));
}

void TestPreviews::rotationRects_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QRectF>("bounds");
    // At no angle, crop and bounds are the item's own rect.
    QTest::newRow("0") << 0.0 << QRectF(0, 0, 400, 300) << QRectF(0, 0, 400, 300);
    // Rotated bounds 300 x 400; of the item's proportions 533.33 x 400.
    QTest::newRow("90") << 90.0 << QRectF(-66.667, -50, 533.333, 400) << QRectF(0, -117, 400, 534);
}

void TestPreviews::rotationRects()
{
    QFETCH(double, angle);
    QFETCH(QRectF, crop);
    QFETCH(QRectF, bounds);
    GraphicsItem *item = pictureItem(QSizeF(400, 300), QSize(400, 300));
    // The preview is built on its own, with no parent and in no scene, and is given its item
    // directly.
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);

    preview.setAngle(angle);

    QVERIFY2(near(preview.cropRect(), crop), qPrintable(rectText(preview.cropRect())));
    QVERIFY2(near(preview.boundsRect(), bounds, 0.5), qPrintable(rectText(preview.boundsRect())));
    // The painted area is the bounds rect grown by one unit on every side.
    QCOMPARE(preview.boundingRect(), preview.boundsRect().adjusted(-1, -1, 1, 1));
    const QImage straightened = preview.applyToImage();
    // Whatever the angle, the straightened picture keeps the item's size.
    QCOMPARE(straightened.size(), QSize(400, 300));
    if (angle == 0) {
        // Nothing is shaded and the picture stays as it is.
        QCOMPARE(straightened, qvariant_cast<QImage>(item->object()->value(PropertyKey::Image)));
        const QImage shown = shadeOf(&preview, QSize(400, 300));
        QCOMPARE(shown.pixelColor(200, 150), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::white));
    }
    delete item;
}

void TestPreviews::mirrorAnglesGiveTheSameRects()
{
    GraphicsItem *item = pictureItem(QSizeF(400, 300), QSize(400, 300));
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);
    // The angles include one past a quarter turn, so both quadrant cases are covered.
    for (const double angle : {10.0, 33.0, 75.0, 140.0}) {
        preview.setAngle(angle);
        const QRectF crop = preview.cropRect();
        const QRectF bounds = preview.boundsRect();
        // Each angle is paired with a half turn more, its mirror, and a full turn less; all of
        // these must give the same crop and bounds as the angle itself.
        for (const double other : {angle + 180, -angle, angle - 360}) {
            preview.setAngle(other);
            QVERIFY2(near(preview.cropRect(), crop, 1e-6),
                     qPrintable(QString::number(other) + rectText(preview.cropRect())));
            QVERIFY(near(preview.boundsRect(), bounds, 1e-6));
        }
    }
    delete item;
}

// Each row gives one bad input: a NaN angle, a huge angle, negative zero, a missing or zero
// resolution, or an empty or degenerate item size.
void TestPreviews::hostileAnglesAndResolutions_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QVariant>("resolution");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::newRow("not a number") << qQNaN() << QVariant(QSize(400, 300)) << QSizeF(400, 300);
    QTest::newRow("1e9") << 1e9 << QVariant(QSize(400, 300)) << QSizeF(400, 300);
    QTest::newRow("-0") << -0.0 << QVariant(QSize(400, 300)) << QSizeF(400, 300);
    QTest::newRow("no resolution") << 30.0 << QVariant() << QSizeF(400, 300);
    QTest::newRow("resolution 0 x 0") << 30.0 << QVariant(QSize(0, 0)) << QSizeF(400, 300);
    QTest::newRow("item 0 x 0") << 30.0 << QVariant(QSize(400, 300)) << QSizeF(0, 0);
    QTest::newRow("item 1 x 1") << 30.0 << QVariant(QSize(400, 300)) << QSizeF(1, 1);
    QTest::newRow("item without height") << 30.0 << QVariant(QSize(400, 300)) << QSizeF(50, 0);
}

void TestPreviews::hostileAnglesAndResolutions()
{
    QFETCH(double, angle);
    QFETCH(QVariant, resolution);
    QFETCH(QSizeF, itemSize);
    GraphicsItem *item = pictureItem(itemSize, QSize(400, 300));
    item->object()->setValue(PropertyKey::Resolution, resolution);
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);
    // An ordinary angle is set first, so the bad value replaces a real one instead of the default.
    preview.setAngle(12);

    preview.setAngle(angle);

    // Even a NaN angle must leave a finite angle behind.
    QVERIFY(std::isfinite(preview.angle()));
    for (const QRectF &rect : {preview.cropRect(), preview.boundsRect(), preview.boundingRect()}) {
        QVERIFY2(std::isfinite(rect.x()) && std::isfinite(rect.y()) &&
                         std::isfinite(rect.width()) && std::isfinite(rect.height()),
                 qPrintable(rectText(rect)));
    }
    const QImage straightened = preview.applyToImage();
    // QSizeF(50, 0).toSize() is empty, so that row and the 0 x 0 row expect a null image; the 1 x
    // 1 row expects a 1 x 1 image.
    if (itemSize.toSize().isEmpty())
        QVERIFY(straightened.isNull());
    else
        QCOMPARE(straightened.size(), itemSize.toSize());
    // The painted image is discarded; the row only needs painting to complete.
    shadeOf(&preview, QSize(64, 64));
    delete item;
}

void TestPreviews::followsItsItem()
{
    GraphicsItem *first = pictureItem(QSizeF(400, 300), QSize(400, 300));
    GraphicsItem *second = pictureItem(QSizeF(200, 200), QSize(200, 200));
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(first);

    // The preview takes its angle from the transform in the item's object, and the tolerance
    // allows for the rounding in recovering it.
    first->object()->setValue(PropertyKey::MatrixTransformation,
                              QVariant::fromValue(QTransform().rotate(30)));
    QVERIFY(std::abs(preview.angle() - 30) < 1e-9);
    // A value that is no transform counts as none.
    first->object()->setValue(PropertyKey::MatrixTransformation, QStringLiteral("garbage"));
    QCOMPARE(preview.angle(), 0.0);
    first->object()->setValue(PropertyKey::MatrixTransformation,
                              QVariant::fromValue(QTransform().rotate(30)));

    // A larger 800 x 600 picture replaces the first; the crop must follow the new picture's size
    // even though the item's rect stays 400 x 300.
    QImage larger(QSize(800, 600), QImage::Format_ARGB32_Premultiplied);
    larger.fill(Qt::black);
    first->object()->setValue(PropertyKey::Image, larger);
    // Of the item's proportions, 4 : 3, as high as the turned picture.
    const double height = RotatePreview::rotatedBounds(QSize(800, 600), 30).height();
    // Only the crop's size is compared; its origin is moved to zero first.
    QVERIFY(near(QRectF(QPointF(), preview.cropRect().size()), QRectF(0, 0, height * 4 / 3, height),
                 1e-9));

    // After the switch, changes to the first item's transform and rect must no longer reach the
    // preview.
    preview.setItem(second);
    const QRectF crop = preview.cropRect();
    first->object()->setValue(PropertyKey::MatrixTransformation,
                              QVariant::fromValue(QTransform().rotate(60)));
    first->setRect(QRectF(0, 0, 100, 100));
    // The angle stays 30, although first now holds 60.
    QCOMPARE(preview.angle(), 30.0);
    QCOMPARE(preview.cropRect(), crop);
    delete first;
    delete second;
}

void TestPreviews::straightenStep()
{
    ControlFixture fixture(QSize(400, 300));
    RenderEngine *scene = fixture.scene();
    // The scene's preview is already bound to the root item.
    auto *preview = qobject_cast<RotatePreview *>(scene->control(RenderEngine::RotatePreviewId));
    QCOMPARE(preview->item(), scene->rootItem());
    const QImage before =
            qvariant_cast<QImage>(fixture.document()->rootObject()->value(PropertyKey::Image));
    preview->setAngle(10);
    // The expected picture is computed before the push, because the push replaces the root's
    // picture.
    const QImage expected = preview->applyToImage();
    const int steps = fixture.stack()->count();

    fixture.history()->pushStraighten();

    QCOMPARE(fixture.stack()->count(), steps + 1);
    const QImage after =
            qvariant_cast<QImage>(fixture.document()->rootObject()->value(PropertyKey::Image));
    QCOMPARE(after.size(), QSize(400, 300));
    // The stored picture may have a different format, so the expected image is converted before
    // the comparison.
    QCOMPARE(after, expected.convertToFormat(after.format()));
    // Undo must restore the original picture exactly.
    fixture.stack()->undo();
    QCOMPARE(qvariant_cast<QImage>(fixture.document()->rootObject()->value(PropertyKey::Image)),
             before);
}

void TestPreviews::straightenedPictureKeepsItsOpacity_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("angle");
    // The format travels as an int and is cast back to QImage::Format in the test.
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("colour");
    const struct
    {
        const char *name;
        QImage::Format format;
    } formats[] = {{"RGB32", QImage::Format_RGB32},
                   {"ARGB32", QImage::Format_ARGB32},
                   {"premultiplied", QImage::Format_ARGB32_Premultiplied}};
    // An opaque picture, as a photo opens, in the formats the document holds.
    const QColor opaque(200, 120, 40);
    // Four sizes times six angles times three formats give 72 opaque rows. The odd and tiny sizes,
    // such as 1 x 9 and 5 x 3, test rounding at the edges.
    for (const QSize &size : {QSize(641, 427), QSize(333, 1001), QSize(1, 9), QSize(5, 3)}) {
        for (const double angle : {0.5, 1.0, 18.0, 45.0, -18.0, -7.3}) {
            for (const auto &format : formats) {
                // Rows are named like "641x427 RGB32 18".
                QTest::addRow("%dx%d %s %g", size.width(), size.height(), format.name, angle)
                        << size << angle << int(format.format) << opaque;
            }
        }
    }
    // Half transparent throughout: it stays so up to its corners.
    const QColor half(200, 120, 40, 128);
    for (const double angle : {1.0, 18.0, -7.3}) {
        QTest::addRow("641x427 half transparent %g", angle)
                << QSize(641, 427) << angle << int(QImage::Format_ARGB32) << half;
    }
}

// Every pixel of the straightened picture comes from the picture, none from around its edge.
void TestPreviews::straightenedPictureKeepsItsOpacity()
{
    QFETCH(QSize, size);
    QFETCH(double, angle);
    QFETCH(int, format);
    QFETCH(QColor, colour);
    // An RGB32 picture is opaque whatever the colour's alpha, so only the ARGB rows can carry the
    // half-transparent colour.
    QImage picture(size, QImage::Format(format));
    picture.fill(colour);
    GraphicsItem *item = pictureItem(size, picture);
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);
    preview.setAngle(angle);

    const QImage straightened = preview.applyToImage();

    QCOMPARE(straightened.size(), size);
    // Any pixel blended with transparency from outside the picture would show up as a lower alpha
    // here.
    const QString stray = strayPixel(straightened, colour);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
    // The canvas leaves out the checkerboard under a picture without an alpha channel.
    if (!picture.hasAlphaChannel())
        QVERIFY(!straightened.hasAlphaChannel());
    delete item;
}

void TestPreviews::straightenedPictureKeepsItsTransparentCentre_data()
{
    QTest::addColumn<double>("angle");
    QTest::newRow("1") << 1.0;
    QTest::newRow("-7.3") << -7.3;
    QTest::newRow("18") << 18.0;
}

void TestPreviews::straightenedPictureKeepsItsTransparentCentre()
{
    QFETCH(double, angle);
    const QSize size(641, 427);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double radius = 60;
    // Painting the ellipse in Clear mode sets the disc to fully transparent, whatever the brush
    // colour.
    QImage picture = TestPictures::edgedScene(size);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, radius, radius);
    }
    GraphicsItem *item = pictureItem(size, picture);
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);
    preview.setAngle(angle);

    // The result is converted to one known format, so qAlpha reads the same way for any format
    // that applyToImage returns.
    const QImage straightened =
            preview.applyToImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QCOMPARE(straightened.size(), size);
    // The hole grows as much as the picture is enlarged; its rim may be blended.
    const double hole = radius * preview.cropRect().width() / size.width();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The distance is measured from the pixel's centre, hence the half pixel.
            const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const int alpha = qAlpha(straightened.pixel(x, y));
            // Within 2 units of the rim any alpha is accepted. Inside it, alpha must be 0, and
            // outside it, 255.
            if ((distance < hole - 2 && alpha != 0) || (distance > hole + 2 && alpha != 255))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) has alpha %3").arg(x).arg(y).arg(alpha)));
        }
    }
    delete item;
}

void TestPreviews::previewShowsWhatIsApplied_data()
{
    QTest::addColumn<double>("angle");
    QTest::newRow("1") << 1.0;
    QTest::newRow("-7.3") << -7.3;
    QTest::newRow("18") << 18.0;
    QTest::newRow("45") << 45.0;
}

// At one unit a pixel the preview shows the pixels Apply gives, to the corners of the picture.
void TestPreviews::previewShowsWhatIsApplied()
{
    QFETCH(double, angle);
    const QSize size(641, 427);
    GraphicsItem *item = pictureItem(size, TestPictures::edgedScene(size));
    RotatePreview preview(RenderEngine::RotatePreviewId, nullptr);
    preview.setItem(item);
    preview.setAngle(angle);

    // This is painted with no transform, so it lines up pixel for pixel with the applied image of
    // the same size.
    const QImage shown = shadeOf(&preview, size);
    const QImage applied = preview.applyToImage();

    // Both sample the same picture through the same transform; only rounding parts them.
    const int largest = TestPictures::largestDifference(shown, applied);
    // A difference of at most 2 per channel is allowed.
    QVERIFY2(largest <= 2, qPrintable(QString::number(largest)));
    delete item;
}

void TestPreviews::resizePreviewShade()
{
    GraphicsItem *item = pictureItem(QSizeF(200, 100), QSize(200, 100));
    ResizePreview preview(RenderEngine::ResizePreviewId, nullptr);
    preview.setItem(item);
    // Given an item, the resize preview starts with the item's whole rect.
    QCOMPARE(preview.rect(), QRectF(0, 0, 200, 100));
    QCOMPARE(preview.boundingRect(), item->boundingRect());

    // The whole item kept: nothing is shaded.
    QImage shade = shadeOf(&preview, QSize(200, 100));
    QCOMPARE(shade.pixelColor(100, 50).alpha(), 0);

    // Only the left 120 of 200 units are kept, so x = 60 stays clear and x = 160 is shaded.
    preview.setRect(QRect(0, 0, 120, 100));
    shade = shadeOf(&preview, QSize(200, 100));
    QCOMPARE(shade.pixelColor(60, 50).alpha(), 0);
    QVERIFY(shade.pixelColor(160, 50).alpha() > 60);

    // An empty rect keeps nothing, so even x = 60 is shaded.
    preview.setRect(QRectF());
    shade = shadeOf(&preview, QSize(200, 100));
    QVERIFY(shade.pixelColor(60, 50).alpha() > 60);

    // A null item keeps the one it has.
    preview.setItem(nullptr);
    QCOMPARE(preview.item(), item);
    // The test expects the preview to notice that its item was destroyed: its bounding rect turns
    // empty rather than reading the deleted item.
    delete item;
    QCOMPARE(preview.boundingRect(), QRectF());
}

void TestPreviews::resizeStep()
{
    ControlFixture fixture(QSize(400, 300));
    auto *preview =
            qobject_cast<ResizePreview *>(fixture.scene()->control(RenderEngine::ResizePreviewId));
    // The scene's resize preview starts on the root item with the whole 400 x 300 picture.
    QCOMPARE(preview->item(), fixture.scene()->rootItem());
    QCOMPARE(preview->rect(), QRectF(0, 0, 400, 300));
    const int steps = fixture.stack()->count();

    // The resize to 200 x 150 is pushed with an empty rect as its second argument.
    fixture.history()->pushResize(QSize(200, 150), QRect());

    QCOMPARE(fixture.stack()->count(), steps + 1);
    QCOMPARE(qvariant_cast<QImage>(fixture.document()->rootObject()->value(PropertyKey::Image))
                     .size(),
             QSize(200, 150));
    // The scene gives the preview the resized picture's whole rect.
    QCOMPARE(preview->rect(), QRectF(0, 0, 200, 150));
}

LUMOGRAPH_TEST_MAIN_APP(TestPreviews, Application)
#include "tst_previews.moc"
