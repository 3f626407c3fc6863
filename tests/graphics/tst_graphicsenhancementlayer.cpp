/*
 * Tests GraphicsEnhancementLayer by placing a generated picture on a root item, attaching the
 * layer, and then driving init, setValue, setSettings, setBaseSettings, autoEnhance, renderImage
 * and restoreOriginal. Each test checks the resulting image, the settingsChanged signal, and
 * whether the application's shared OpenGL context still reports resources prepared for the
 * picture's size. The tests call init before editing. renderImage and restoreOriginal both leave
 * the context unprepared, so editing again after renderImage needs another init. Several cases end
 * with restoreOriginal, so the shared context is not left prepared when the next test starts.
 */
#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <memory>

#include "app/application.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/imagesettings.h"
#include "graphics/openglcontext.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "tools/opencv_tools/opencvtools.h"

// Registers the enum with QMetaType so a QTest data column and QFETCH can carry it.
Q_DECLARE_METATYPE(Enums::ImageEnhancement)

namespace {

// A smooth colour picture with transparency towards the right, in the requested format.
QImage layerSample(const QSize &size, QImage::Format format = QImage::Format_ARGB32)
{
    // Pixels are written in ARGB32 and converted only at the end, so setPixel sees the same layout
    // whatever format is requested, including indexed and greyscale ones.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Alpha falls linearly from 255 in the first column to 155 in the last; for width 16,
            // x = 15 gives 255 - 100 * 15 / 15 = 155. qMax keeps a one-pixel-wide picture from
            // dividing by zero, because its width - 1 is 0.
            const int alpha = 255 - 100 * x / qMax(1, size.width() - 1);
            // Red cycles through 40..189 with x and y, green through 60..179 with y, and blue
            // stays at 170, so every enhancement has gradients to change.
            image.setPixel(x, y, qRgba(40 + (x * 5 + y) % 150, 60 + y % 120, 170, alpha));
        }
    }
    return image.convertToFormat(format);
}

// The arguments follow this order: exposure, contrast, saturation, temperature, tint, highlights,
// shadows. This is not the order of the enum rows below, where highlights and shadow come third
// and fourth.
ImageSettings settingsOf(float exposure, float contrast, float saturation, float temperature,
                         float tint, float highlights, float shadows)
{
    ImageSettings settings;
    settings.exposure = exposure;
    settings.contrast = contrast;
    settings.saturation = saturation;
    settings.temperature = temperature;
    settings.tint = tint;
    settings.highlights = highlights;
    settings.shadows = shadows;
    return settings;
}

// The application's single shared context; tests query its prepared state after layer calls and
// also run blur and applyFilter on it directly.
OpenGLContext *engine()
{
    return Application::instance()->openGLContext();
}

// A root item over a picture and the enhancement layer attached to it.
struct LayerFixture
{
    // The picture is stored as the root object's Image property and the rect is sized to it before
    // setRootItem, so the layer sees both the picture and its bounds when it is attached.
    explicit LayerFixture(const QImage &picture)
        : root(new GraphicsObject(GraphicsObject::Root, QStringLiteral("Root")), nullptr)
    {
        root.object()->setValue(PropertyKey::Image, picture);
        root.setRect(QRectF(QPointF(0, 0), picture.size()));
        layer.setRootItem(&root);
    }

    // Members are destroyed in reverse order, so layer goes before root and never points at a
    // destroyed root inside a fixture.
    GraphicsItem root;
    GraphicsEnhancementLayer layer;
};

// Returns the ImageSettings argument of the latest emission; the caller must first check that the
// spy holds at least one entry.
ImageSettings emitted(const QSignalSpy &spy)
{
    return qvariant_cast<ImageSettings>(spy.last().at(0));
}

} // namespace

class TestGraphicsEnhancementLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layerObject();
    void valueFollowsKind_data();
    void valueFollowsKind();
    void baseAloneDoesNothing();
    void autoEnhanceReportsZero();
    void previewMatchesFinalRender();
    void previewSurvivesOtherPasses();
    void renderAndRestoreFreeResources();
    void oddPictures_data();
    void oddPictures();
    void withoutPicture();
    void geometryFollowsRoot();
};

// A failure here skips every later test, since each one needs a valid OpenGL context.
void TestGraphicsEnhancementLayer::initTestCase()
{
    QVERIFY(engine());
    QVERIFY(engine()->isValid());
}

void TestGraphicsEnhancementLayer::layerObject()
{
    GraphicsEnhancementLayer layer;
    QCOMPARE(layer.object()->objectType(), GraphicsObject::Layer);
    QCOMPARE(layer.name(), QStringLiteral("Enhancement layer"));
    QCOMPARE(qvariant_cast<Enums::DrawingType>(layer.object()->value(PropertyKey::DrawingType)),
             Enums::DrawingType::NonDrawing);
}

// Each named kind must set exactly one field of the applied settings to 0.25. The numbers 7 and -1
// name no kind and must leave the settings at their defaults.
void TestGraphicsEnhancementLayer::valueFollowsKind_data()
{
    QTest::addColumn<Enums::ImageEnhancement>("kind");
    QTest::addColumn<ImageSettings>("expected");

    const float v = 0.25f;
    QTest::newRow("exposure") << Enums::ImageEnhancement::Exposure
                              << settingsOf(v, 0, 0, 0, 0, 0, 0);
    QTest::newRow("contrast") << Enums::ImageEnhancement::Contrast
                              << settingsOf(0, v, 0, 0, 0, 0, 0);
    QTest::newRow("highlights") << Enums::ImageEnhancement::Highlights
                                << settingsOf(0, 0, 0, 0, 0, v, 0);
    QTest::newRow("shadow") << Enums::ImageEnhancement::Shadow << settingsOf(0, 0, 0, 0, 0, 0, v);
    QTest::newRow("saturation") << Enums::ImageEnhancement::Saturation
                                << settingsOf(0, 0, v, 0, 0, 0, 0);
    QTest::newRow("temperature") << Enums::ImageEnhancement::Temperature
                                 << settingsOf(0, 0, 0, v, 0, 0, 0);
    QTest::newRow("tint") << Enums::ImageEnhancement::Tint << settingsOf(0, 0, 0, 0, v, 0, 0);
    QTest::newRow("7") << static_cast<Enums::ImageEnhancement>(7) << ImageSettings();
    QTest::newRow("-1") << static_cast<Enums::ImageEnhancement>(-1) << ImageSettings();
}

void TestGraphicsEnhancementLayer::valueFollowsKind()
{
    QFETCH(Enums::ImageEnhancement, kind);
    QFETCH(ImageSettings, expected);

    LayerFixture fixture(layerSample(QSize(16, 8)));
    fixture.layer.init();
    QSignalSpy spy(&fixture.layer, &GraphicsEnhancementLayer::settingsChanged);

    fixture.layer.setValue(kind, 0.25f);
    QCOMPARE(fixture.layer.appliedSettings(), expected);
    // For the rows that name no kind, the expected settings equal the defaults, so value() must
    // read 0; for every other row it must read 0.25.
    QCOMPARE(fixture.layer.value(kind), expected == ImageSettings() ? 0.0f : 0.25f);
    // A number that names no kind still re-renders and reports.
    QCOMPARE(spy.count(), 1);
    QVERIFY(!fixture.layer.image().isNull());
    fixture.layer.restoreOriginal();
}

// Setting the base alone must neither emit nor repaint. The base only shows up in the settings
// that later reports carry.
void TestGraphicsEnhancementLayer::baseAloneDoesNothing()
{
    const QImage picture = layerSample(QSize(16, 8));
    LayerFixture fixture(picture);
    fixture.layer.init();
    QSignalSpy spy(&fixture.layer, &GraphicsEnhancementLayer::settingsChanged);

    const ImageSettings base = settingsOf(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f);
    fixture.layer.setBaseSettings(base);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(fixture.layer.image(), picture);
    QCOMPARE(fixture.layer.baseSettings(), base);

    // Reports add the base to the applied values, field by field.
    fixture.layer.setValue(Enums::ImageEnhancement::Contrast, 0.5f);
    QCOMPARE(spy.count(), 1);
    // Contrast is base 0.2 plus applied 0.5, giving 0.7. Every other field is the base value
    // alone, because its applied value is still zero.
    QCOMPARE(emitted(spy), settingsOf(0.1f, 0.7f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f));
    fixture.layer.restoreOriginal();
}

void TestGraphicsEnhancementLayer::autoEnhanceReportsZero()
{
    const QImage picture = layerSample(QSize(40, 30), QImage::Format_RGB32);
    LayerFixture fixture(picture);
    fixture.layer.init();
    fixture.layer.setBaseSettings(settingsOf(0.1f, 0.2f, 0, 0, 0, 0, 0));
    fixture.layer.setValue(Enums::ImageEnhancement::Saturation, 0.4f);
    // The spy is created after the base and saturation edits, so it counts only what autoEnhance
    // emits.
    QSignalSpy spy(&fixture.layer, &GraphicsEnhancementLayer::settingsChanged);

    fixture.layer.autoEnhance();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(emitted(spy), ImageSettings());
    QCOMPARE(fixture.layer.appliedSettings(), ImageSettings());
    // From the unedited picture, not from the saturated preview.
    QCOMPARE(fixture.layer.image(), autoEnhanceImage(picture));
    fixture.layer.restoreOriginal();
}

// Preview and final render must match exactly. Running the same settings through a Filter object
// and applyFilter must come within a largest difference of 1.
void TestGraphicsEnhancementLayer::previewMatchesFinalRender()
{
    const QImage picture = layerSample(QSize(64, 48));
    LayerFixture fixture(picture);
    fixture.layer.init();

    const ImageSettings settings = settingsOf(0.2f, 0.3f, -0.2f, 0.4f, 0.1f, 0.2f, -0.1f);
    fixture.layer.setSettings(settings);
    const QImage preview = fixture.layer.image();
    QCOMPARE(preview.size(), picture.size());
    // The settings do change the picture.
    QVERIFY(TestPictures::largestDifference(preview, picture) > 10);

    const QImage final = fixture.layer.renderImage();
    QCOMPARE(TestPictures::largestDifference(final, preview), 0);

    // The same settings as a colour filter go the engine's other way and agree.
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Same"));
    filter.setValue(PropertyKey::ImageSettings, QVariant::fromValue(settings));
    QVERIFY(TestPictures::largestDifference(engine()->applyFilter(picture, &filter), final) <= 1);
}

// Re-applying the identical contrast value after each blur must give pixel-identical output,
// whatever state the blur left the shared context in.
void TestGraphicsEnhancementLayer::previewSurvivesOtherPasses()
{
    const QImage picture = layerSample(QSize(64, 48));
    LayerFixture fixture(picture);
    fixture.layer.init();
    fixture.layer.setValue(Enums::ImageEnhancement::Contrast, 0.6f);
    const QImage expected = fixture.layer.image();
    QVERIFY(!expected.isNull());

    // A pass of the same size and one of another size both free the shared resources.
    QVERIFY(!engine()->blur(layerSample(QSize(64, 48)).mirrored(), 40).isNull());
    fixture.layer.setValue(Enums::ImageEnhancement::Contrast, 0.6f);
    QCOMPARE(TestPictures::largestDifference(fixture.layer.image(), expected), 0);

    QVERIFY(!engine()->blur(layerSample(QSize(10, 10)), 40).isNull());
    fixture.layer.setValue(Enums::ImageEnhancement::Contrast, 0.6f);
    QCOMPARE(TestPictures::largestDifference(fixture.layer.image(), expected), 0);
    fixture.layer.restoreOriginal();
}

void TestGraphicsEnhancementLayer::renderAndRestoreFreeResources()
{
    const QImage picture = layerSample(QSize(20, 10));
    LayerFixture fixture(picture);
    {
        // The capture exists only for the duration of init; the test expects init to log this info
        // message when it starts.
        MessageCapture capture;
        fixture.layer.init();
        QVERIFY(capture.contains(QtInfoMsg, "Entering 'GraphicsEnhancementLayer init'"));
    }
    // The prepared state is tracked per picture size. It survives setValue but not renderImage.
    QVERIFY(engine()->isPrepared(picture.size()));

    fixture.layer.setValue(Enums::ImageEnhancement::Tint, 0.3f);
    QVERIFY(engine()->isPrepared(picture.size()));
    fixture.layer.renderImage();
    QVERIFY(!engine()->isPrepared(picture.size()));

    // renderImage has left the context unprepared, so init runs again before the next edit.
    fixture.layer.init();
    fixture.layer.setValue(Enums::ImageEnhancement::Tint, 0.3f);
    QVERIFY(fixture.layer.image() != picture);
    fixture.layer.restoreOriginal();
    // restoreOriginal brings back the unedited picture and, like renderImage, leaves nothing
    // prepared for that size.
    QCOMPARE(fixture.layer.image(), picture);
    QVERIFY(!engine()->isPrepared(picture.size()));
}

// Covers edge sizes (a single pixel and a 1x10000 strip), formats whose pixel layout differs from
// ARGB32, and two pictures loaded from the test data directory.
void TestGraphicsEnhancementLayer::oddPictures_data()
{
    QTest::addColumn<QImage>("picture");

    QTest::newRow("1x1") << layerSample(QSize(1, 1));
    QTest::newRow("1x10000") << layerSample(QSize(1, 10000));
    QTest::newRow("alpha") << layerSample(QSize(33, 17));
    QTest::newRow("premultiplied")
            << layerSample(QSize(33, 17), QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("grey8") << layerSample(QSize(33, 17), QImage::Format_Grayscale8);
    QTest::newRow("indexed") << layerSample(QSize(33, 17), QImage::Format_Indexed8);
    QTest::newRow("grey16") << layerSample(QSize(33, 17), QImage::Format_Grayscale16);
    QTest::newRow("rgba64") << layerSample(QSize(33, 17), QImage::Format_RGBA64);
    // If the data file is missing, this gives a null image, which the QVERIFY at the start of
    // oddPictures rejects.
    QTest::newRow("fixture indexed") << QImage(TestEnvironment::dataPath("indexed.png"));
    QTest::newRow("fixture grey") << QImage(TestEnvironment::dataPath("grey8.png"));
}

void TestGraphicsEnhancementLayer::oddPictures()
{
    QFETCH(QImage, picture);
    QVERIFY(!picture.isNull());

    LayerFixture fixture(picture);
    fixture.layer.init();
    fixture.layer.setValue(Enums::ImageEnhancement::Exposure, 0.3f);
    const QImage preview = fixture.layer.image();
    QCOMPARE(preview.size(), picture.size());

    const QImage final = fixture.layer.renderImage();
    QCOMPARE(final.size(), picture.size());
    QCOMPARE(TestPictures::largestDifference(final, preview), 0);
    // Brighter, and the alpha channel as it came in.
    const QRgb before = picture.pixel(0, 0);
    const QRgb after = final.pixel(0, 0);
    QVERIFY(qGray(after) > qGray(before));
    QCOMPARE(qAlpha(after), qAlpha(before));

    // autoEnhance output depends on the picture, so only its size is checked.
    fixture.layer.autoEnhance();
    QCOMPARE(fixture.layer.image().size(), picture.size());
}

void TestGraphicsEnhancementLayer::withoutPicture()
{
    // Without a root item there is no picture: every render is a logged null image.
    GraphicsEnhancementLayer layer;
    layer.loadRootImage();
    // Declares one expected occurrence of this warning; if it is never emitted, the test fails.
    QTest::ignoreMessage(QtWarningMsg, "fbo is Null");
    layer.setValue(Enums::ImageEnhancement::Contrast, 0.5f);
    QVERIFY(layer.image().isNull());
    layer.autoEnhance();
    QVERIFY(layer.image().isNull());
    layer.restoreOriginal();
    QVERIFY(layer.image().isNull());
}

void TestGraphicsEnhancementLayer::geometryFollowsRoot()
{
    const QImage picture = layerSample(QSize(30, 20), QImage::Format_RGB32);
    // Kept in a unique_ptr so the root can be destroyed part-way through, to see how the layer
    // reacts to a deleted root.
    auto fixture = std::make_unique<LayerFixture>(picture);
    QCOMPARE(fixture->layer.boundingRect(), fixture->root.boundingRect());

    // The picture is loaded without init, so paint draws it unedited.
    fixture->layer.loadRootImage();
    QImage canvas(40, 30, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        QStyleOptionGraphicsItem option;
        fixture->layer.paint(&painter, &option, nullptr);
    }
    // The canvas is 40x30 and the picture 30x20, so (35, 25) lies outside the layer and must stay
    // transparent.
    QCOMPARE(canvas.pixel(5, 5), picture.pixel(5, 5));
    QCOMPARE(qAlpha(canvas.pixel(35, 25)), 0);

    // The scene learns of the new bounds when the root grows.
    QGraphicsScene scene;
    // removeItem below hands the item back before the scene is destroyed; a QGraphicsScene deletes
    // the items it still holds, and this layer belongs to the fixture.
    scene.addItem(&fixture->layer);
    QCOMPARE(scene.sceneRect(), fixture->root.boundingRect());
    fixture->root.setRect(QRectF(0, 0, 300, 200));
    // Lets pending updates reach the scene before its rect is read again.
    QCoreApplication::processEvents();
    QCOMPARE(scene.sceneRect(), fixture->root.boundingRect());
    scene.removeItem(&fixture->layer);

    // A null root is ignored; a deleted one leaves the layer without geometry.
    GraphicsEnhancementLayer other;
    // Passing a null root is ignored, so the bounds stay those of the first root. Deleting that
    // root afterwards must empty the bounds.
    other.setRootItem(&fixture->root);
    other.setRootItem(nullptr);
    QCOMPARE(other.boundingRect(), fixture->root.boundingRect());
    fixture.reset();
    QCOMPARE(other.boundingRect(), QRectF());
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsEnhancementLayer, Application)

#include "tst_graphicsenhancementlayer.moc"
