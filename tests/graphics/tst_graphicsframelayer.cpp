/*
 * Tests GraphicsFrameLayer, which paints a band around the picture held by a GraphicsRootItem.
 * Each case builds a FrameFixture, writes properties such as frame type, preset, size, colour,
 * corner rounding, blur and shadow into the layer's own GraphicsObject, and checks the layer's
 * visibility, bounds, hit shape or the pixels returned by render(). Visibility depends on the kind
 * and also on write order: choosing the empty preset after a kind hides the frame, while choosing
 * a kind after it shows the frame. Attaching a different root hides the frame until a kind is
 * chosen again. A new picture on the same root keeps the frame shown. The remaining cases feed
 * nonsense values and odd picture sizes and only require that painting returns a picture-sized
 * image.
 */
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <functional>
#include <limits>

#include "app/application.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsrootitem.h"
#include "graphics/shadow.h"
#include "support/canvastest.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

namespace {

using Setup = std::function<void(GraphicsObject *frame)>;

// Vertical stripes three pixels wide, alternating between grey 20 and 240. Columns 0..2 are dark,
// 3..5 light, 6..8 dark and 9..11 light, so x = 6 is dark and x = 10 is light; for x = 4 or 100,
// (x / 3) % 2 is 1, so those columns are light.
QImage bands(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        const QRgb colour = (x / 3) % 2 ? qRgb(240, 240, 240) : qRgb(20, 20, 20);
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

// Wraps the enum in a QVariant of its own type. Some data rows store a plain int or text instead,
// to test how the layer reads other variant types.
QVariant frameType(GraphicsLayer::FrameType type)
{
    return QVariant::fromValue(type);
}

QString presetPath(const char *preset)
{
    // Builds a Qt resource path under :/frames/preview. The name frame_99 is used as a preset
    // whose tiles are missing.
    return QStringLiteral(":/frames/preview/%1.png").arg(QLatin1String(preset));
}

// An enabled shadow with the given blur radius and opacity; the other Shadow::Data fields keep
// their defaults.
Shadow::Data shadowOn(int blurRadius = 8, double opacity = 1.0)
{
    Shadow::Data shadow;
    shadow.enabled = true;
    shadow.blurRadius = blurRadius;
    shadow.opacity = opacity;
    return shadow;
}

// A picture on a root item with the frame layer over it.
struct FrameFixture
{
    // The fixture owns its picture, its root and its layer. Members are destroyed in reverse
    // order, so the layer goes before the root it points at.
    explicit FrameFixture(const QImage &image)
        : picture(image)
        , root(CanvasTest::rootObject(image), nullptr)
        , layer(nullptr)
    {
        layer.setRootItem(&root);
    }

    // All frame settings live on the layer's own object; tests write properties there directly.
    GraphicsObject *frame() const { return layer.object(); }

    // The layer painted alone at full size, as the picture's own pixels.
    QImage render()
    {
        // The image is transparent premultiplied ARGB at picture size, so any non-zero alpha comes
        // from the layer. exposedRect is the whole bounding rect so no part of the band is
        // clipped; the one-pixel margin at -1 falls outside the image.
        QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.exposedRect = layer.boundingRect();
        layer.paint(&painter, &option, nullptr);
        return image;
    }

    QImage picture;
    GraphicsRootItem root;
    GraphicsFrameLayer layer;
};

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Reads whole scanlines as QRgb, which matches 32-bit formats such as render()'s premultiplied
// output; in that format, alpha 0 means nothing was painted.
bool allTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

// Summed darkness of a region: higher means darker.
qint64 darkness(const QImage &image, const QRect &region)
{
    qint64 sum = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    }
    return sum;
}

} // namespace

// Registers the std::function alias so setup lambdas can be a QTest data column.
Q_DECLARE_METATYPE(Setup)

class TestGraphicsFrameLayer : public QObject
{
    Q_OBJECT

private slots:
    void hiddenWithoutFrame();
    void visibility_data();
    void visibility();
    void newPictureStartsWithoutFrame();
    void geometryFollowsPicture();
    void framesCoverTheEdgeOnly_data();
    void framesCoverTheEdgeOnly();
    void sizeZeroPaintsNothing_data();
    void sizeZeroPaintsNothing();
    void rectangularWallWinsOverMitred();
    void colourFrameRoundsItsInnerCorners();
    void shadowDarkensTheInnerEdgeUntilSwitchedOff();
    void pictureFrameIsTheDarkenedBlurredPicture();
    void pictureFrameFollowsNewPicture();
    void newPictureKeepsTheFrameShown();
    void badValuesPaintSafely_data();
    void badValuesPaintSafely();
    void oversizedBandCoversWholePicture();
    void paintsAtDevicePixelRatios_data();
    void paintsAtDevicePixelRatios();
};

// A layer with no root and no frame is hidden and has empty bounds. The frame type enum must also
// be registered under its qualified name so it can travel in QVariant values.
void TestGraphicsFrameLayer::hiddenWithoutFrame()
{
    GraphicsFrameLayer layer(nullptr);
    QVERIFY(!layer.isVisible());
    QCOMPARE(layer.name(), QStringLiteral("Frame layer"));
    QVERIFY(layer.boundingRect().isEmpty());
    QCOMPARE(QMetaType::type("GraphicsLayer::FrameType"), qMetaTypeId<GraphicsLayer::FrameType>());
}

// Order matters. The empty preset followed by the colour kind shows the frame, while the colour
// kind followed by the empty preset hides it, and the preset kind with the empty preset stays
// hidden. The plain int 3 is read as a kind and shows the frame; text, 7 and -2 do not.
void TestGraphicsFrameLayer::visibility_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("visible");

    // The lambdas capture these by value, so the rows stay usable after this function returns.
    const QLatin1String type = PropertyKey::FrameType;
    const QLatin1String preset = PropertyKey::FramePreset;
    const QString none = QStringLiteral(":/frames/not_frame.svg");
    QTest::newRow("preset frame") << Setup([=](GraphicsObject *f) {
        f->setValue(type, frameType(GraphicsLayer::PresetFrame));
        f->setValue(preset, presetPath("frame_2"));
    }) << true;
    QTest::newRow("colour frame, empty preset chosen before") << Setup([=](GraphicsObject *f) {
        f->setValue(preset, none);
        f->setValue(type, frameType(GraphicsLayer::ColorFrame));
    }) << true;
    QTest::newRow("empty preset chosen after the colour frame") << Setup([=](GraphicsObject *f) {
        f->setValue(preset, presetPath("frame_2"));
        f->setValue(type, frameType(GraphicsLayer::ColorFrame));
        f->setValue(preset, none);
    }) << false;
    QTest::newRow("preset kind with the empty preset") << Setup([=](GraphicsObject *f) {
        f->setValue(preset, none);
        f->setValue(type, frameType(GraphicsLayer::PresetFrame));
    }) << false;
    QTest::newRow("back to no frame") << Setup([=](GraphicsObject *f) {
        f->setValue(type, frameType(GraphicsLayer::ImageFrame));
        f->setValue(type, frameType(GraphicsLayer::NoFrame));
    }) << false;
    QTest::newRow("plain int") << Setup([=](GraphicsObject *f) { f->setValue(type, 3); }) << true;
    QTest::newRow("text") << Setup([=](GraphicsObject *f) {
        f->setValue(type, QStringLiteral("colour"));
    }) << false;
    QTest::newRow("out of range") << Setup([=](GraphicsObject *f) { f->setValue(type, 7); })
                                  << false;
    QTest::newRow("negative") << Setup([=](GraphicsObject *f) { f->setValue(type, -2); }) << false;
}

void TestGraphicsFrameLayer::visibility()
{
    QFETCH(Setup, setup);
    QFETCH(bool, visible);
    // Each row gets a fresh fixture, so its setup starts from a layer with nothing set.
    FrameFixture fixture(CanvasTest::filledImage({60, 40}, Qt::blue));
    setup(fixture.frame());
    QCOMPARE(fixture.layer.isVisible(), visible);
}

void TestGraphicsFrameLayer::newPictureStartsWithoutFrame()
{
    FrameFixture fixture(CanvasTest::filledImage({60, 40}, Qt::blue));
    fixture.frame()->setValue(PropertyKey::Size, 10);
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ColorFrame));
    QVERIFY(fixture.layer.isVisible());

    GraphicsRootItem next(CanvasTest::rootObject(CanvasTest::filledImage({80, 50}, Qt::red)),
                          nullptr);
    fixture.layer.setRootItem(&next);
    QVERIFY(!fixture.layer.isVisible());
    // The bounds follow the new root: an 80x50 picture gives (-1, -1, 82, 52), one pixel of margin
    // on each side. Passing null afterwards keeps the last root's bounds.
    QCOMPARE(fixture.layer.boundingRect(), QRectF(-1, -1, 82, 52));
    // The other settings stay: choosing the kind again shows the frame of the same size.
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ImageFrame));
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ColorFrame));
    QVERIFY(fixture.layer.isVisible());
    fixture.layer.setRootItem(nullptr);
    QCOMPARE(fixture.layer.boundingRect(), QRectF(-1, -1, 82, 52));
}

void TestGraphicsFrameLayer::geometryFollowsPicture()
{
    FrameFixture fixture(CanvasTest::filledImage({60, 40}, Qt::blue));
    // No kind or size is set here, yet the bounds are still the root rect grown by one pixel on
    // each side: 60x40 gives (-1, -1, 62, 42), and 90x30 gives (-1, -1, 92, 32).
    QCOMPARE(fixture.layer.boundingRect(), QRectF(-1, -1, 62, 42));
    fixture.root.setRect(QRectF(0, 0, 90, 30));
    QCOMPARE(fixture.layer.boundingRect(), QRectF(-1, -1, 92, 32));

    // Only a thin ring along the edge takes the mouse.
    const QPainterPath shape = fixture.layer.shape();
    // Points on the margin, (-1, 15) on the left and (45, 31) on the bottom, hit the shape; the
    // centre (45, 15) and the point (3, 15), four pixels in, do not.
    QVERIFY(shape.contains(QPointF(-1, 15)));
    QVERIFY(shape.contains(QPointF(45, 31)));
    QVERIFY(!shape.contains(QPointF(45, 15)));
    QVERIFY(!shape.contains(QPointF(3, 15)));
}

void TestGraphicsFrameLayer::framesCoverTheEdgeOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("preset");

    // The kind is carried as a plain int so every row shares one column type; the colour and
    // picture kinds get an empty preset.
    QTest::newRow("colour") << int(GraphicsLayer::ColorFrame) << QString();
    QTest::newRow("picture") << int(GraphicsLayer::ImageFrame) << QString();
    for (const char *preset : {"frame_2", "frame_3", "frame_5", "frame_6", "frame_8"})
        QTest::newRow(preset) << int(GraphicsLayer::PresetFrame) << presetPath(preset);
}

void TestGraphicsFrameLayer::framesCoverTheEdgeOnly()
{
    QFETCH(int, type);
    QFETCH(QString, preset);
    // With a 200x120 picture and size 24, (4, 60) lies in the left band, (100, 60) in the centre
    // and (100, 117) in the bottom band. The frame type is written last, after preset, size and
    // colour.
    FrameFixture fixture(bands({200, 120}));
    fixture.frame()->setValue(PropertyKey::FramePreset, preset);
    fixture.frame()->setValue(PropertyKey::Size, 24);
    fixture.frame()->setValue(PropertyKey::OutlineColor, QColor(Qt::red));
    fixture.frame()->setValue(PropertyKey::FrameType, type);
    QVERIFY(fixture.layer.isVisible());
    const QImage frame = fixture.render();

    // The middle of the left band is covered; the middle of the picture is not.
    QCOMPARE(alphaAt(frame, 4, 60), 255);
    QCOMPARE(alphaAt(frame, 100, 60), 0);
    // Every kind lays its band along the bottom edge too.
    QCOMPARE(alphaAt(frame, 100, 117), 255);
    // Only the colour frame paints a flat colour, so only it is checked for opaque red.
    if (type == GraphicsLayer::ColorFrame)
        QCOMPARE(frame.pixel(4, 60), qRgb(255, 0, 0));
}

void TestGraphicsFrameLayer::sizeZeroPaintsNothing_data()
{
    // Reuses every edge-coverage row and adds one for a preset whose tiles are missing.
    framesCoverTheEdgeOnly_data();
    QTest::newRow("preset with missing files")
            << int(GraphicsLayer::PresetFrame) << presetPath("frame_99");
}

void TestGraphicsFrameLayer::sizeZeroPaintsNothing()
{
    QFETCH(int, type);
    QFETCH(QString, preset);
    FrameFixture fixture(bands({80, 60}));
    fixture.frame()->setValue(PropertyKey::FramePreset, preset);
    fixture.frame()->setValue(PropertyKey::FrameType, type);
    // Before any size is written, no kind paints anything.
    QVERIFY(allTransparent(fixture.render()));
    fixture.frame()->setValue(PropertyKey::Size, 12);
    // A preset whose tiles are missing lays no bands even with a size.
    QCOMPARE(allTransparent(fixture.render()), preset.contains(QLatin1String("frame_99")));
    // Going back to size 0 must clear the band again.
    fixture.frame()->setValue(PropertyKey::Size, 0);
    QVERIFY(allTransparent(fixture.render()));
}

void TestGraphicsFrameLayer::rectangularWallWinsOverMitred()
{
    // These presets come from :/frames rather than the preview folder; each render builds a fresh
    // 160x120 fixture with size 30.
    const auto render = [](const char *preset) {
        FrameFixture fixture(CanvasTest::filledImage({160, 120}, Qt::gray));
        fixture.frame()->setValue(PropertyKey::Size, 30);
        fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::PresetFrame));
        fixture.frame()->setValue(PropertyKey::FramePreset,
                                  QStringLiteral(":/frames/%1.png").arg(QLatin1String(preset)));
        return fixture.render();
    };
    const QImage rectangular = render("frame_8");
    // A preset with both walls lays the rectangular one, exactly as a preset with only that.
    QCOMPARE(render("test_both"), rectangular);
    // The same tile as mitred strips: the band middles agree, the corner squares do not.
    const QImage mitred = render("test_mitred");
    // (60, 0, 40, 28) is the middle of the top band, and (0, 0, 30, 30) is the top-left corner
    // square.
    QCOMPARE(mitred.copy(60, 0, 40, 28), rectangular.copy(60, 0, 40, 28));
    QVERIFY(mitred.copy(0, 0, 30, 30) != rectangular.copy(0, 0, 30, 30));
}

void TestGraphicsFrameLayer::colourFrameRoundsItsInnerCorners()
{
    FrameFixture fixture(CanvasTest::filledImage({200, 200}, Qt::gray));
    fixture.frame()->setValue(PropertyKey::Size, 20);
    fixture.frame()->setValue(PropertyKey::OutlineColor, QColor(Qt::green));
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ColorFrame));
    // The colour frame is inset by half its size: a square inner corner at (10, 10).
    QCOMPARE(alphaAt(fixture.render(), 14, 14), 0);
    // 90 / 3 = 30, a radius of 30 % of half the shorter side: 30 pixels.
    fixture.frame()->setValue(PropertyKey::RoundedCorners, 90);
    const QImage rounded = fixture.render();
    // Once the inner corner is rounded, (14, 14) is covered; (40, 40) inside the picture and (100,
    // 14) along the top edge stay empty.
    QCOMPARE(alphaAt(rounded, 14, 14), 255);
    QCOMPARE(alphaAt(rounded, 40, 40), 0);
    QCOMPARE(alphaAt(rounded, 100, 14), 0);
}

void TestGraphicsFrameLayer::shadowDarkensTheInnerEdgeUntilSwitchedOff()
{
    FrameFixture fixture(CanvasTest::filledImage({720, 480}, Qt::gray));
    fixture.frame()->setValue(PropertyKey::Size, 60);
    fixture.frame()->setValue(PropertyKey::OutlineColor, QColor(Qt::white));
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ColorFrame));
    const QImage plain = fixture.render();
    // Right of the inner edge, where the shadow falls.
    const QRect band(691, 100, 8, 280);

    fixture.frame()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadowOn()));
    const QImage shadowed = fixture.render();
    QVERIFY(darkness(shadowed, band) > darkness(plain, band) + 1000);
    // The shadow falls right and down only: the left band stays white.
    QCOMPARE(darkness(shadowed, QRect(5, 100, 20, 280)), darkness(plain, QRect(5, 100, 20, 280)));

    Shadow::Data off = shadowOn();
    off.enabled = false;
    fixture.frame()->setValue(PropertyKey::Shadow, QVariant::fromValue(off));
    // A disabled shadow must give exactly the unshadowed render.
    QCOMPARE(fixture.render(), plain);
    // A value that is no shadow counts as the default, which is off.
    fixture.frame()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadowOn()));
    fixture.frame()->setValue(PropertyKey::Shadow, QStringLiteral("shadow"));
    QCOMPARE(fixture.render(), plain);
}

void TestGraphicsFrameLayer::pictureFrameIsTheDarkenedBlurredPicture()
{
    // In bands, x = 6 is a dark stripe and x = 10 a light one, and size 40 puts both inside the
    // left band.
    FrameFixture fixture(bands({240, 160}));
    fixture.frame()->setValue(PropertyKey::Size, 40);
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ImageFrame));
    fixture.frame()->setValue(PropertyKey::Blur, 0);
    const QImage sharp = fixture.render();
    // Half-black over the picture's own stripes.
    const QRgb darkStripe = sharp.pixel(6, 80);
    const QRgb lightStripe = sharp.pixel(10, 80);
    // Half-black over light grey 240 comes to about 120, hence the 100..140 window; over dark grey
    // 20 it stays below 30.
    QVERIFY(qGray(lightStripe) > 100 && qGray(lightStripe) < 140);
    QVERIFY(qGray(darkStripe) < 30);

    fixture.frame()->setValue(PropertyKey::Blur, 100);
    const QImage blurred = fixture.render();
    // The stripes melt into one grey.
    QVERIFY(qAbs(qGray(blurred.pixel(6, 80)) - qGray(blurred.pixel(10, 80))) < 30);
    // The centre of the 240x160 picture lies outside the 40-pixel band and stays empty.
    QCOMPARE(alphaAt(blurred, 120, 80), 0);
}

void TestGraphicsFrameLayer::pictureFrameFollowsNewPicture()
{
    FrameFixture fixture(CanvasTest::filledImage({120, 80}, QColor(200, 200, 200)));
    fixture.frame()->setValue(PropertyKey::Size, 20);
    fixture.frame()->setValue(PropertyKey::Blur, 10);
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ImageFrame));
    // A uniform grey of 200, half-darkened, gives about 100 in the band, allowed within 12.
    QVERIFY(qAbs(qGray(fixture.render().pixel(4, 40)) - 100) < 12);

    // Replaces the picture on the same root rather than attaching a new root, so the frame stays
    // shown and must redraw from the blue picture.
    fixture.root.object()->setValue(PropertyKey::Image,
                                    CanvasTest::filledImage({120, 80}, QColor(0, 0, 200)));
    const QRgb band = fixture.render().pixel(4, 40);
    // On failure, prints the band pixel as hex.
    QVERIFY2(qBlue(band) > 70 && qRed(band) < 20, qPrintable(QString::number(band, 16)));
}

void TestGraphicsFrameLayer::newPictureKeepsTheFrameShown()
{
    // A frame kind chosen after the empty preset shows; a new picture (a filter, say) must
    // not hide it again, whatever order the settings are looked at in.
    FrameFixture fixture(CanvasTest::filledImage({120, 80}, Qt::gray));
    // The empty preset is chosen first, and each kind afterwards; that order keeps the frame
    // shown.
    fixture.frame()->setValue(PropertyKey::FramePreset, QStringLiteral(":/frames/not_frame.svg"));
    fixture.frame()->setValue(PropertyKey::Size, 20);
    for (const auto type : {GraphicsLayer::ColorFrame, GraphicsLayer::ImageFrame}) {
        fixture.frame()->setValue(PropertyKey::FrameType, frameType(type));
        for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)}) {
            fixture.root.object()->setValue(PropertyKey::Image,
                                            CanvasTest::filledImage({120, 80}, colour));
            QVERIFY(fixture.layer.isVisible());
        }
    }
}

void TestGraphicsFrameLayer::badValuesPaintSafely_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QVariant>("value");

    // INT_MAX is used for size, corners, blur and shadow radius to test arithmetic at the top of
    // the int range.
    const int huge = std::numeric_limits<int>::max();
    const QSize normal(90, 60);
    QTest::newRow("negative size") << normal << QByteArray("Size") << QVariant(-30);
    // 50 is more than half of the 60-pixel height, so the bands from opposite edges would overlap.
    QTest::newRow("size beyond half") << normal << QByteArray("Size") << QVariant(50);
    QTest::newRow("largest size") << normal << QByteArray("Size") << QVariant(huge);
    QTest::newRow("size as text") << normal << QByteArray("Size") << QVariant("wide");
    QTest::newRow("huge corners") << normal << QByteArray("RoundedCorners") << QVariant(huge);
    QTest::newRow("negative corners") << normal << QByteArray("RoundedCorners") << QVariant(-90);
    QTest::newRow("colour as number") << normal << QByteArray("OutlineColor") << QVariant(5);
    QTest::newRow("colour as nonsense")
            << normal << QByteArray("OutlineColor") << QVariant("no colour");
    QTest::newRow("negative blur") << normal << QByteArray("Blur") << QVariant(-50);
    QTest::newRow("huge blur") << normal << QByteArray("Blur") << QVariant(huge);
    QTest::newRow("shadow as number") << normal << QByteArray("Shadow") << QVariant(7);
    Shadow::Data wild = shadowOn(huge, 5.0);
    QTest::newRow("shadow out of range")
            << normal << QByteArray("Shadow") << QVariant::fromValue(wild);
    QTest::newRow("missing preset files")
            << normal << QByteArray("FramePreset") << QVariant(presetPath("frame_99"));
    QTest::newRow("preset outside the frames")
            << normal << QByteArray("FramePreset") << QVariant("../../etc/passwd");
    QTest::newRow("1 x 1") << QSize(1, 1) << QByteArray("Size") << QVariant(10);
    QTest::newRow("1 x 10000") << QSize(1, 10000) << QByteArray("Size") << QVariant(10);
    QTest::newRow("6000 x 4000") << QSize(6000, 4000) << QByteArray("Size") << QVariant(300);
}

void TestGraphicsFrameLayer::badValuesPaintSafely()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QByteArray, key);
    QFETCH(QVariant, value);
    // A view over key's bytes; key lives until the end of the function, so the view stays valid.
    // The test uses these byte strings as property keys.
    const QLatin1String property(key.constData(), key.size());
    FrameFixture fixture(CanvasTest::filledImage(pictureSize, Qt::darkCyan));
    GraphicsObject *frame = fixture.frame();
    // Size, blur and an enabled shadow are set first, so the bad value is read alongside working
    // settings; if the key names one of them, it overrides it.
    frame->setValue(PropertyKey::Size, 8);
    frame->setValue(PropertyKey::Blur, 20);
    frame->setValue(PropertyKey::Shadow, QVariant::fromValue(shadowOn()));
    frame->setValue(property, value);
    const QVector<QPair<int, QString>> kinds = {
            {GraphicsLayer::ColorFrame, QString()},
            {GraphicsLayer::ImageFrame, QString()},
            {GraphicsLayer::PresetFrame, presetPath("frame_2")},
            {GraphicsLayer::PresetFrame, presetPath("frame_6")},
            {GraphicsLayer::PresetFrame, presetPath("frame_8")}};
    for (const auto &kind : kinds) {
        // When the row under test is the preset itself, the preset kinds keep the bad preset
        // instead of getting a real one.
        if (!kind.second.isEmpty() && property != PropertyKey::FramePreset)
            frame->setValue(PropertyKey::FramePreset, kind.second);
        frame->setValue(PropertyKey::FrameType, kind.first);
        const QImage painted = fixture.render();
        // Only the size is checked: the point is that painting completes with every kind.
        QCOMPARE(painted.size(), pictureSize);
    }
}

void TestGraphicsFrameLayer::oversizedBandCoversWholePicture()
{
    FrameFixture fixture(CanvasTest::filledImage({90, 60}, Qt::gray));
    fixture.frame()->setValue(PropertyKey::OutlineColor, QColor(Qt::yellow));
    fixture.frame()->setValue(PropertyKey::FrameType, frameType(GraphicsLayer::ColorFrame));
    // One million is far larger than the 90x60 picture; the band must cover both the centre and a
    // corner.
    fixture.frame()->setValue(PropertyKey::Size, 1000000);
    const QImage painted = fixture.render();
    QCOMPARE(painted.pixel(45, 30), QColor(Qt::yellow).rgb());
    QCOMPARE(painted.pixel(2, 2), QColor(Qt::yellow).rgb());
}

void TestGraphicsFrameLayer::paintsAtDevicePixelRatios_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("preset");
    for (const double ratio : {1.5, 2.0}) {
        for (const char *preset : {"", "frame_2", "frame_6"}) {
            // Gives row names like "1.5 colour" or "2 frame_2"; %g prints 2.0 as 2. An empty
            // preset means the colour kind.
            QTest::addRow("%g %s", ratio, *preset ? preset : "colour")
                    << ratio << (*preset ? presetPath(preset) : QString());
        }
    }
}

void TestGraphicsFrameLayer::paintsAtDevicePixelRatios()
{
    QFETCH(double, ratio);
    QFETCH(QString, preset);
    FrameFixture fixture(bands({200, 120}));
    fixture.frame()->setValue(PropertyKey::Size, 24);
    fixture.frame()->setValue(PropertyKey::OutlineColor, QColor(Qt::red));
    fixture.frame()->setValue(PropertyKey::FramePreset, preset);
    fixture.frame()->setValue(
            PropertyKey::FrameType,
            frameType(preset.isEmpty() ? GraphicsLayer::ColorFrame : GraphicsLayer::PresetFrame));
    // At ratio 1.5 the image is 300x180 device pixels. With the device pixel ratio set, the layer
    // paints in the picture's own 200x120 coordinates. Unlike render(), this leaves exposedRect at
    // its default.
    QImage image((QSizeF(200, 120) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    fixture.layer.paint(&painter, &option, nullptr);
    painter.end();
    // Maps a logical point to its device pixel: at ratio 1.5, (4, 60) becomes (6, 90). (196, 60)
    // lies in the right band.
    const auto at = [&](double x, double y) {
        return image.pixelColor(QPointF(x * ratio, y * ratio).toPoint());
    };
    QCOMPARE(at(4, 60).alpha(), 255);
    QCOMPARE(at(100, 60).alpha(), 0);
    QCOMPARE(at(196, 60).alpha(), 255);
    if (preset.isEmpty())
        QCOMPARE(at(4, 60), QColor(Qt::red));
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsFrameLayer, Application)
#include "tst_graphicsframelayer.moc"
