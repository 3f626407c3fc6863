// The picture as it leaves the editor: saved, copied, printed or flattened under any tool it keeps
// every item, stroke and the pending enhancement; a save writes the picture itself, without a
// render, only when nothing lies over it, and then exactly the pixels a render would give.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainterPath>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/imagefilewriter.h"
#include "app/printroutine.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/flatpicture.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"
#include "support/applicationdocument.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/sidebarhost.h"
#include "support/testenvironment.h"

namespace {

// The three colours differ by far more than the tolerance of 12 that near() allows on each
// channel, so a probe can never mistake one for another. The red is also far from grey: its red
// and green channels differ by 160, so isGrey() fails on it until the saturation is removed.
const QColor pictureRed(200, 40, 40);
const QColor itemBlue(30, 60, 220);
const QColor strokeGreen(20, 200, 40);
// Where the item, the stroke and the bare picture show in a 200 x 150 picture.
const QPoint onItem(50, 40);
// The stroke from addStroke() runs along y = 120 from x = 10 to x = 190 and is 8 wide. It
// therefore covers y 116 to 124, and (150, 120) lies inside it. The frame from setFrame() is 12
// wide, so x = 3 at half height falls inside its left edge.
const QPoint onStroke(150, 120);
const QPoint onPicture(160, 40);
const QPoint onFrame(3, 75);

// RGB32 has no alpha channel, so the default picture and the item are fully opaque.
QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The side bar's panels over the application's document, with the canvas shown, as in the editor.
struct OutputScene
{
    // The view is resized and shown before the project is created, so blurStroke() can map scene
    // positions into a real viewport. Every test checks the output against the 200 x 150 default
    // size.
    explicit OutputScene(const QImage &picture = filled({200, 150}, pictureRed))
        : host(fixture.document())
    {
        fixture.view()->resize(480, 360);
        fixture.view()->show();
        document()->createProject(QDir::temp().filePath(QStringLiteral("picture.png")), picture,
                                  false);
    }

    Document *document() const { return fixture.document(); }
    RenderEngine *scene() const { return document()->renderEngine(); }

    void addItem() const
    {
        // The item is 40 x 30, small enough to leave onPicture bare.
        GraphicsItem *item = document()->addImage(filled({40, 30}, itemBlue),
                                                  Enums::ImageSource::Clipboard, QString());
        item->moveTo(onItem, true);
    }
    void addStroke() const
    {
        // The path is horizontal, so the whole 8-pixel width lies across the onStroke row.
        PenStroke stroke;
        stroke.path.moveTo(10, onStroke.y());
        stroke.path.lineTo(190, onStroke.y());
        stroke.color = strokeGreen;
        stroke.width = 8;
        scene()->penLayer()->addStroke(stroke);
    }
    void setFrame() const
    {
        // The frame only shows once all three properties are set: a 12-pixel width, a yellow
        // outline and the colour frame type.
        GraphicsObject *frame = scene()->frameLayer()->object();
        frame->setValue(PropertyKey::Size, 12);
        frame->setValue(PropertyKey::OutlineColor, QColor(Qt::yellow));
        frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::ColorFrame));
    }
    void desaturate() const
    {
        // A saturation of -1 is expected to drain the red. While the enhancement tool stays active
        // the change is only pending, and the tests probe it with isGrey().
        document()->undoHistory()->pushImageEnhancement(Enums::ImageEnhancement::Saturation, -1.0f);
    }
    // A blur stroke dragged across the top of the picture, kept pending on the blur layer.
    void blurStroke() const
    {
        QWidget *viewport = fixture.view()->viewport();
        // Each position is given in scene coordinates and mapped through the view, so the drag
        // lands on the same part of the picture whatever the zoom. sendEvent delivers the event at
        // once. The release carries no held buttons, because the released button is no longer
        // down.
        const auto send = [&](QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons held) {
            const QPoint pos = fixture.view()->mapFromScene(scenePos);
            QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        // A press, a move and a release make one complete stroke. The stroke runs along y = 10,
        // well above onPicture at y = 40.
        send(QEvent::MouseButtonPress, QPointF(20, 10), Qt::LeftButton);
        send(QEvent::MouseMove, QPointF(180, 10), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPointF(180, 10), Qt::NoButton);
    }

    // Members are built in declaration order. The fixture must come before host, because host's
    // initialiser reads fixture.document().
    ApplicationDocument fixture;
    SideBarHost host;
};

// Both a failed save and an unreadable file come back as a null image, so a single isNull check
// catches either one. The quality of 85 matches the value the reference writer uses further down.
QImage savedAs(const QString &path, const char *format)
{
    if (!Application::instance()->saveFile(path, format, 85))
        return QImage();
    return QImageReader(path).read();
}

// QImage equality also compares formats. Images read back from files are therefore brought to
// ARGB32 first, so only their pixels decide the comparison.
QImage straight(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A file that cannot be opened reads as an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A pixel counts as grey when green and blue each lie within 12 of red. For example, (120, 110,
// 115) passes, while pictureRed fails by 160.
bool isGrey(QRgb pixel)
{
    return qAbs(qRed(pixel) - qGreen(pixel)) <= 12 && qAbs(qRed(pixel) - qBlue(pixel)) <= 12;
}

// Each colour channel may be off by up to 12, and alpha is not compared.
bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 12 && qAbs(qGreen(pixel) - colour.green()) <= 12 &&
           qAbs(qBlue(pixel) - colour.blue()) <= 12;
}

// These are the four ways the picture leaves the editor, and the output() method handles each of
// them.
enum class Output { Save, Copy, Print, Flatten };

using SceneSetUp = std::function<void(OutputScene &)>;

} // namespace

// Both types are used as test-data columns, and QFETCH needs them registered as metatypes.
Q_DECLARE_METATYPE(Output)
Q_DECLARE_METATYPE(SceneSetUp)

class TestFlatOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyOutputKeepsWhatLiesOverThePicture_data();
    void everyOutputKeepsWhatLiesOverThePicture();
    void saveRendersOnlyWhatLiesOverThePicture_data();
    void saveRendersOnlyWhatLiesOverThePicture();
    void barePictureIsWrittenAsTheRenderWould_data();
    void barePictureIsWrittenAsTheRenderWould();

private:
    // The picture as the output path gives it.
    QImage output(Output path) const;

    // Created once for the whole test case; every row writes its files under its file paths.
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestFlatOutput::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestFlatOutput::cleanupTestCase()
{
    m_setup.reset();
}

// The size of the root object's image is read before the switch, and only the Print case uses it
// to shape its page.
QImage TestFlatOutput::output(Output path) const
{
    Document *document = Application::instance()->document();
    const QSize size =
            qvariant_cast<QImage>(document->rootObject()->value(PropertyKey::Image)).size();
    switch (path) {
    case Output::Save:
        return savedAs(m_setup->filePath(QStringLiteral("out.png")), "png");
    case Output::Copy:
        // Clearing the clipboard first means a copy that does nothing gives a null image, rather
        // than the image left over from an earlier row.
        QGuiApplication::clipboard()->clear();
        Application::instance()->copyToClipboard();
        return QGuiApplication::clipboard()->image();
    case Output::Print: {
        // A page of the picture's shape takes it pixel for pixel.
        QImage page(size, QImage::Format_ARGB32);
        page.fill(Qt::white);
        PrintRoutine::ofCurrentDocument().paint(&page);
        return page;
    }
    case Output::Flatten:
        // Flattening bakes everything into the root object's image, so the result is read back
        // from there.
        Application::instance()->flatten();
        return qvariant_cast<QImage>(document->rootObject()->value(PropertyKey::Image));
    }
    // Reached only for a value outside the four enumerators.
    return QImage();
}

void TestFlatOutput::everyOutputKeepsWhatLiesOverThePicture_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<Output>("path");

    // Every tool is paired with every output, giving 4 x 4 = 16 rows named like "blur pending,
    // copy".
    const std::pair<Enums::Tool, const char *> tools[] = {
            {Enums::Tool::Select, "select"},
            {Enums::Tool::ImageEnhancement, "enhancement pending"},
            {Enums::Tool::Blur, "blur pending"},
            {Enums::Tool::Pen, "pen"}};
    const std::pair<Output, const char *> paths[] = {{Output::Save, "save"},
                                                     {Output::Copy, "copy"},
                                                     {Output::Print, "print"},
                                                     {Output::Flatten, "flatten"}};
    for (const auto &tool : tools) {
        for (const auto &path : paths) {
            QTest::addRow("%s, %s", tool.second, path.second) << tool.first << path.first;
        }
    }
}

void TestFlatOutput::everyOutputKeepsWhatLiesOverThePicture()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(Output, path);
    OutputScene picture;
    picture.addItem();
    picture.addStroke();
    picture.setFrame();
    // Blur asks whether to flatten the items first; it blurs the background only.
    ModalAnswer backgroundOnly(1);
    picture.document()->setTool(tool);
    // Confirms the switch took effect, so each row really exercises the tool it names.
    QCOMPARE(picture.document()->tool(), tool);
    if (tool == Enums::Tool::ImageEnhancement)
        picture.desaturate();
    if (tool == Enums::Tool::Blur) {
        QCOMPARE(backgroundOnly.asked(), 1);
        picture.blurStroke();
        // A visible blur layer shows the stroke is still pending rather than applied.
        QVERIFY(picture.scene()->blurLayer()->isVisible());
    }

    const QImage result = output(path);

    // Items, stroke and frame must not change the output's size.
    QCOMPARE(result.size(), QSize(200, 150));
    QVERIFY2(near(result.pixel(onItem), itemBlue), "the item is lost");
    QVERIFY2(near(result.pixel(onStroke), strokeGreen), "the stroke is lost");
    QVERIFY2(near(result.pixel(onFrame), Qt::yellow), "the frame is lost");
    const QRgb bare = result.pixel(onPicture);
    // Only the enhancement rows expect grey at the bare spot. Every other row, blur included, must
    // keep the red there.
    if (tool == Enums::Tool::ImageEnhancement)
        QVERIFY2(isGrey(bare), "the enhancement is lost");
    else
        QVERIFY(near(bare, pictureRed));
}

void TestFlatOutput::saveRendersOnlyWhatLiesOverThePicture_data()
{
    QTest::addColumn<SceneSetUp>("setUp");
    QTest::addColumn<bool>("covered");

    // Filtering, turning, mirroring and resizing change the picture itself, so nothing lies over
    // it and covered stays false. Items, strokes, frames, translucency, a collage and a pending
    // enhancement are all expected to count as covered.
    QTest::newRow("the picture alone") << SceneSetUp([](OutputScene &) {}) << false;
    QTest::newRow("filtered") << SceneSetUp([](OutputScene &scene) {
        Document *document = scene.document();
        const QList<GraphicsObject *> filters = document->filters();
        for (GraphicsObject *filter : filters) {
            if (filter->name() == QLatin1String("Black and white"))
                document->undoHistory()->pushAddFilter(filter);
        }
    }) << false;
    QTest::newRow("turned and mirrored") << SceneSetUp([](OutputScene &scene) {
        scene.document()->undoHistory()->pushRotate(1);
        scene.document()->undoHistory()->pushFlip(true, false);
    }) << false;
    QTest::newRow("resized") << SceneSetUp([](OutputScene &scene) {
        scene.document()->undoHistory()->pushResize(QSize(120, 80), QRect(0, 0, 200, 150));
    }) << false;
    QTest::newRow("an item") << SceneSetUp([](OutputScene &scene) { scene.addItem(); }) << true;
    QTest::newRow("a hidden item") << SceneSetUp([](OutputScene &scene) {
        scene.addItem();
        // Every child of the root item is hidden except the pen and blur layers, which covers the
        // added item.
        const QList<QGraphicsItem *> items = scene.scene()->rootItem()->childItems();
        for (QGraphicsItem *item : items) {
            if (item != scene.scene()->penLayer() && item != scene.scene()->blurLayer())
                item->hide();
        }
    }) << false;
    QTest::newRow("a pen stroke") << SceneSetUp([](OutputScene &scene) { scene.addStroke(); })
                                  << true;
    QTest::newRow("a pen stroke taken back") << SceneSetUp([](OutputScene &scene) {
        scene.addStroke();
        // With its only stroke removed, the pen layer holds nothing and the picture counts as bare
        // again.
        scene.scene()->penLayer()->removeLastStroke();
    }) << false;
    QTest::newRow("a frame") << SceneSetUp([](OutputScene &scene) { scene.setFrame(); }) << true;
    // As the enhancement tool leaves it: shown, with no frame chosen.
    QTest::newRow("the frame layer without a frame")
            << SceneSetUp([](OutputScene &scene) { scene.scene()->frameLayer()->show(); }) << false;
    QTest::newRow("a translucent picture") << SceneSetUp([](OutputScene &scene) {
        // An opacity of 50 is expected to count as covered.
        scene.document()->rootObject()->setValue(PropertyKey::Opacity, 50);
    }) << true;
    QTest::newRow("a collage") << SceneSetUp([](OutputScene &scene) {
        scene.document()->setTool(Enums::Tool::CollageMaker);
        // The collage is given a size of 400 x 300 and a preview taken from the application's
        // resources.
        Collage::Setting chosen = defaultCollageTemplate();
        chosen.preview = QStringLiteral(":/collage/preview/collage_06.png");
        chosen.size = QSize(400, 300);
        scene.scene()->collageLayer()->setSetting(chosen);
    }) << true;
    QTest::newRow("a pending enhancement") << SceneSetUp([](OutputScene &scene) {
        scene.document()->setTool(Enums::Tool::ImageEnhancement);
        scene.desaturate();
    }) << true;
}

// A render and the picture itself give the same file wherever nothing lies over the picture, so
// the cheaper one is chosen; elsewhere the file is the render.
void TestFlatOutput::saveRendersOnlyWhatLiesOverThePicture()
{
    QFETCH(SceneSetUp, setUp);
    QFETCH(bool, covered);
    OutputScene picture;
    setUp(picture);

    // Checking isCovered first pins each row to one save branch. Either way, the saved file must
    // match the render pixel for pixel.
    QCOMPARE(FlatPicture::isCovered(*picture.scene()), covered);
    const QImage saved = savedAs(m_setup->filePath(QStringLiteral("out.png")), "png");
    QVERIFY(!saved.isNull());
    QCOMPARE(straight(saved), straight(picture.document()->renderToPixmap(QRectF()).toImage()));
}

void TestFlatOutput::barePictureIsWrittenAsTheRenderWould_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QByteArray>("format");

    // Every pixel differs, so any shift or colour change shows up. For example, (10, 30) is (10,
    // 30, 44) in the opaque image, since 300 & 0xff is 44. In the translucent image the same pixel
    // has blue 245 and alpha 70.
    QImage opaque(200, 150, QImage::Format_RGB32);
    QImage translucent(200, 150, QImage::Format_ARGB32);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            opaque.setPixel(x, y, qRgb(x, y, (x * y) & 0xff));
            translucent.setPixel(x, y, qRgba(x, y, 255 - x, (x + 2 * y) & 0xff));
        }
    }
    // What a camera's file brings along, and what the writers would store of it.
    QImage described = opaque;
    // 11811 dots per metre is about 300 dots per inch.
    described.setDotsPerMeterX(11811);
    described.setDotsPerMeterY(11811);
    described.setText(QStringLiteral("Description"), QStringLiteral("holiday"));
    described.setDevicePixelRatio(2);

    // Three sources in three formats give nine rows. A greyscale JPEG and a 64-bit PNG add two
    // more formats that are not 32-bit.
    for (const char *format : {"jpeg", "png", "bmp"}) {
        QTest::addRow("opaque, %s", format) << opaque << QByteArray(format);
        QTest::addRow("translucent, %s", format) << translucent << QByteArray(format);
        QTest::addRow("resolution, text and pixel ratio, %s", format)
                << described << QByteArray(format);
    }
    QTest::newRow("grey, jpeg") << opaque.convertToFormat(QImage::Format_Grayscale8)
                                << QByteArray("jpeg");
    QTest::newRow("16 bits, png") << translucent.convertToFormat(QImage::Format_RGBA64)
                                  << QByteArray("png");
}

// Byte for byte what the writer made of the rendered picture, for every writer that keeps pixels
// as they are given; a PNG of an opaque picture may leave out the alpha channel.
void TestFlatOutput::barePictureIsWrittenAsTheRenderWould()
{
    QFETCH(QImage, source);
    QFETCH(QByteArray, format);
    OutputScene picture(source);
    // With nothing over the picture, the save below takes the bare-picture branch.
    QVERIFY(!FlatPicture::isCovered(*picture.scene()));
    const QString rendered = m_setup->filePath(QStringLiteral("rendered.") + format);
    // The reference file is written from the render, with the same quality of 85 that savedAs
    // uses.
    QVERIFY(writeImageFile(rendered, picture.document()->renderToPixmap(QRectF()).toImage(), format,
                           85));

    const QString ours = m_setup->filePath(QStringLiteral("ours.") + format);
    const QImage saved = savedAs(ours, format.constData());

    QVERIFY(!saved.isNull());
    QCOMPARE(straight(saved), straight(QImage(rendered)));
    // For example, the opaque and "resolution, text and pixel ratio" PNG rows compare pixels only.
    // The translucent and 16-bit PNG rows, and every JPEG and BMP row, also compare bytes.
    if (format != "png" || source.hasAlphaChannel())
        QCOMPARE(contents(ours), contents(rendered));
}

LUMOGRAPH_TEST_MAIN_APP(TestFlatOutput, Application)
#include "tst_flatoutput.moc"
