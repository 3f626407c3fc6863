/*
 * Tests Document: its filter catalogue and thumbnails, project creation and pixel-format
 * conversion, filters, tools, the modified state, temporary files, rotate, flip and resize,
 * collage switching, and rendering. init gives every test a fresh WorkplaceView and a fresh
 * Document that is attached to the LayerWidget singleton and has a render engine on that view.
 * cleanup tears them down in reverse order. Most tests start a project from a generated picture
 * with startProject, drive one Document method, and then compare the root object's Image and
 * Resolution properties, the resized signal and the scene.
 */
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QUndoCommand>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/imagesettings.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "toolpanels/layerwidget.h"

namespace {

// Every pixel differs from its neighbours, so a turned or mirrored picture never matches itself.
QImage gradientPicture(const QSize &size, QImage::Format format = QImage::Format_RGB32)
{
    // Red ramps from 0 to 255 across the width, green ramps down the height, and blue stays at 90.
    // The picture is drawn in ARGB32 and then converted to the requested format. qMax(1, …) keeps
    // a 1-pixel side from dividing by zero: for width 1 the only column gets 0 * 255 / 1 = 0. For
    // width 50, column 49 gets 49 * 255 / 49 = 255.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / qMax(1, size.width() - 1),
                                 y * 255 / qMax(1, size.height() - 1), 90, 255));
    }
    return image.convertToFormat(format);
}

QImage colourfulPicture(const QSize &size)
{
    // The left half is red and the right half is blue. For an odd width the right half gets the
    // extra column, for example 31 and 32 columns for width 63. It is used where grey against
    // colour, or each half after scaling, is checked.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), QColor(220, 40, 30));
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                     QColor(30, 90, 230));
    return image;
}

// Requires a started project, because rootObject() is dereferenced without a check.
QImage rootImageOf(const Document &document)
{
    return qvariant_cast<QImage>(document.rootObject()->value(PropertyKey::Image));
}

// Like rootImageOf, this needs a root object to exist.
QSize resolutionOf(const Document &document)
{
    return document.rootObject()->value(PropertyKey::Resolution).toSize();
}

GraphicsObject *filterNamed(const Document &document, const QString &name)
{
    // Returns the first filter with that exact name, or nullptr when there is none.
    const QList<GraphicsObject *> filters = document.filters();
    for (GraphicsObject *filter : filters) {
        if (filter->name() == name)
            return filter;
    }
    return nullptr;
}

// Starts from default settings and assigns each pointer-to-member and value pair in turn, so a row
// lists only the fields it changes. A later pair for the same field wins.
ImageSettings colourSettings(std::initializer_list<std::pair<float ImageSettings::*, float>> values)
{
    ImageSettings settings;
    for (const auto &value : values)
        settings.*value.first = value.second;
    return settings;
}

// A step that changes nothing, only to make a stack unclean.
void pushDummyStep(QUndoStack *stack)
{
    // The stack takes ownership of the command. The push alone makes the stack unclean.
    stack->push(new QUndoCommand(QStringLiteral("dummy")));
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterCatalogue_data();
    void filterCatalogue();
    void thumbnails_data();
    void thumbnails();
    void thumbnailsWithoutPicture();

    void createProject();
    void createProjectTwiceStartsAfresh();
    void createProjectRefusesWhatItCannotHold();
    void picturesAreConvertedOnTheWayIn_data();
    void picturesAreConvertedOnTheWayIn();

    void blackAndWhiteFilterGreysThePicture();
    void everyFilterKeepsTheSize_data();
    void everyFilterKeepsTheSize();
    void failedFilterKeepsThePicture();
    void applyFilterWithoutPicture();

    void setTool();
    void restorePreviousTool();
    void drawingTypeFollowsTool_data();
    void drawingTypeFollowsTool();

    void isModified_data();
    void isModified();
    void deleteTemporaryFile();

    void rotateImage();
    void flipTwiceRestoresPixels();
    void resizeImage();
    void resizeRefusesEmptyInput_data();
    void resizeRefusesEmptyInput();
    void setNullImageChangesNothing();
    void setItemImage();
    void collageSettingSwitchesPicture();
    void collageKeepsTheFileItWasSavedAs_data();
    void collageKeepsTheFileItWasSavedAs();
    void collageShowsThePhotoFrameOnce();
    void renderToPixmap();
    void renderShowsEnhancementBeforeItIsCommitted();
    void canFlatten();

private:
    void startProject(const QImage &image, const QString &path = QStringLiteral("/pics/a.png"));

    // Recreated by init for every test. cleanup destroys the document first and then the view.
    std::unique_ptr<WorkplaceView> m_view;
    std::unique_ptr<Document> m_document;
};

// Enums::Tool is registered so that QSignalSpy can store the argument of changedTool.
void TestDocument::initTestCase()
{
    registerMetaTypes();
    qRegisterMetaType<Enums::Tool>();
}

// Each test gets its own document attached to the layer widget. The render engine is created on
// the view, which gives the document a scene for its root object.
void TestDocument::init()
{
    m_view = std::make_unique<WorkplaceView>();
    m_document = std::make_unique<Document>();
    LayerWidget::instance()->attachDocument(m_document.get());
    m_document->createRenderEngine(m_view.get());
}

void TestDocument::cleanup()
{
    // The document goes first, while the view its render engine was created on still exists. The
    // layer widget is cleared last, after both are gone.
    m_document.reset();
    m_view.reset();
    LayerWidget::instance()->clear();
}

// Creates a non-temporary project and fails the test when no root object results.
void TestDocument::startProject(const QImage &image, const QString &path)
{
    m_document->createProject(path, image, false);
    QVERIFY(m_document->rootObject());
}

// Each row gives a filter's position in filters(), its name, its category, and its shader name.
// Filters driven by colour settings have an empty shader name and list their expected
// ImageSettings, while shader filters expect default settings. Row names are the positions counted
// from 1.
void TestDocument::filterCatalogue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("shader");
    QTest::addColumn<ImageSettings>("settings");

    using S = ImageSettings;
    QTest::newRow("1") << 0 << "Saturation" << 4 << QString()
                       << colourSettings({{&S::saturation, 1.0f},
                                          {&S::highlights, 0.1f},
                                          {&S::shadows, -0.1f}});
    QTest::newRow("2") << 1 << "Black and white" << 37 << QString()
                       << colourSettings({{&S::saturation, -1.0f}});
    QTest::newRow("3") << 2 << "Low contrast" << 4 << QString()
                       << colourSettings({{&S::contrast, -1.0f}});
    QTest::newRow("4") << 3 << "Frosty" << 4 << QString()
                       << colourSettings({{&S::temperature, -0.5f}});
    QTest::newRow("5") << 4 << "Hot" << 5 << QString()
                       << colourSettings({{&S::saturation, 0.1f},
                                          {&S::temperature, 0.5f},
                                          {&S::tint, 0.1f}});
    QTest::newRow("6") << 5 << "Rusty" << 9 << QString()
                       << colourSettings({{&S::saturation, 0.1f},
                                          {&S::temperature, 0.1f},
                                          {&S::highlights, -0.1f}});
    QTest::newRow("7") << 6 << "Pixelate" << 16 << "pixelate" << S();
    QTest::newRow("8") << 7 << "Water color" << 17 << "water_color" << S();
    QTest::newRow("9") << 8 << "Old Movies" << 17 << "old_movies" << S();
    QTest::newRow("10") << 9 << "Fish Eye" << 16 << "fish_eye" << S();
}

// There must be exactly ten filters, none with a parent. Shader filters carry ShaderName and no
// ImageSettings, and the others carry it the other way round. Of the colour filters, only Rusty
// has a texture, with Percent 0.3 and TextureSettings of its own.
void TestDocument::filterCatalogue()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, category);
    QFETCH(QString, shader);
    QFETCH(ImageSettings, settings);

    const QList<GraphicsObject *> filters = m_document->filters();
    QCOMPARE(filters.size(), 10);
    const GraphicsObject *filter = filters.at(index);
    QCOMPARE(filter->objectType(), GraphicsObject::Filter);
    QCOMPARE(filter->value(PropertyKey::ObjectType).toInt(), int(GraphicsObject::Filter));
    QCOMPARE(filter->name(), name);
    QCOMPARE(filter->value(PropertyKey::Category).toInt(), category);
    QCOMPARE(filter->parent(), nullptr);

    if (!shader.isEmpty()) {
        QCOMPARE(filter->value(PropertyKey::ShaderName).toString(), shader);
        QVERIFY(!filter->contains(PropertyKey::ImageSettings));
        return;
    }
    QVERIFY(!filter->contains(PropertyKey::ShaderName));
    QCOMPARE(qvariant_cast<ImageSettings>(filter->value(PropertyKey::ImageSettings)), settings);
    const bool textured = name == QLatin1String("Rusty");
    QCOMPARE(filter->contains(PropertyKey::Texture), textured);
    if (textured) {
        QCOMPARE(filter->value(PropertyKey::Percent).toDouble(), 0.3);
        QVERIFY(!qvariant_cast<QImage>(filter->value(PropertyKey::Texture)).isNull());
        QCOMPARE(qvariant_cast<ImageSettings>(filter->value(PropertyKey::TextureSettings)),
                 colourSettings(
                         {{&ImageSettings::exposure, 0.8f}, {&ImageSettings::shadows, 0.8f}}));
    }
}

// scaledSize is the size the picture is scaled to before its middle 260 × 146 is cut out. An
// invalid size skips the pixel comparison for pictures too narrow to compare. Worked example: 1000
// × 1000 scales to 260 × 260 and is cut from y = (260 − 146) / 2 = 57. 2600 × 1460 scales to
// exactly 260 × 146 and is cut from offset 0.
void TestDocument::thumbnails_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("scaledSize");

    // The thumbnail is the middle of the picture scaled to cover 260 x 146.
    QTest::newRow("square") << QSize(1000, 1000) << QSize(260, 260);
    QTest::newRow("exact proportions") << QSize(2600, 1460) << QSize(260, 146);
    QTest::newRow("tall strip") << QSize(1, 10000) << QSize();
    QTest::newRow("one pixel") << QSize(1, 1) << QSize();
}

// initFilters changes the first filter's value once. Every filter then holds the same 260 × 146
// thumbnail, even for the 1 × 1 and 1 × 10000 pictures. Where compared, no channel may differ by
// more than 3 from the reference cut.
void TestDocument::thumbnails()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, scaledSize);

    const QImage picture = gradientPicture(pictureSize);
    startProject(picture);
    QSignalSpy changed(m_document->filters().first(), &DocObject::valueChanged);
    m_document->initFilters();
    QCOMPARE(changed.count(), 1);

    const QList<GraphicsObject *> filters = m_document->filters();
    const QImage thumbnail = qvariant_cast<QImage>(filters.first()->value(PropertyKey::Image));
    QCOMPARE(thumbnail.size(), QSize(260, 146));
    for (const GraphicsObject *filter : filters)
        QCOMPARE(qvariant_cast<QImage>(filter->value(PropertyKey::Image)), thumbnail);

    if (scaledSize.isValid()) {
        const QImage scaled =
                picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage middle =
                scaled.copy((scaled.width() - 260) / 2, (scaled.height() - 146) / 2, 260, 146);
        QVERIFY(TestPictures::largestDifference(thumbnail, middle) <= 3);
    }
}

// With no project, initFilters leaves every filter without an Image property.
void TestDocument::thumbnailsWithoutPicture()
{
    m_document->initFilters();
    for (const GraphicsObject *filter : m_document->filters())
        QVERIFY(!filter->contains(PropertyKey::Image));
}

// The root's name is the file name up to its first dot, so "holiday.final.jpg" gives "holiday".
// The true argument makes the project temporary. projectCreated carries the path and the picture
// size.
void TestDocument::createProject()
{
    QSignalSpy created(m_document.get(), &Document::projectCreated);
    const QImage picture = gradientPicture({40, 30});
    m_document->createProject(QStringLiteral("/pics/holiday.final.jpg"), picture, true);

    const GraphicsObject *root = m_document->rootObject();
    QVERIFY(root);
    QCOMPARE(root->objectType(), GraphicsObject::Root);
    QCOMPARE(root->name(), QStringLiteral("holiday"));
    QCOMPARE(qvariant_cast<Enums::SettingsType>(root->value(PropertyKey::SettingType)),
             Enums::SettingsType::NonSetting);
    QCOMPARE(root->value(PropertyKey::SourcePath).toString(),
             QStringLiteral("/pics/holiday.final.jpg"));
    QCOMPARE(rootImageOf(*m_document), picture);
    QCOMPARE(resolutionOf(*m_document), QSize(40, 30));
    QVERIFY(m_document->isTemporaryFile());
    QCOMPARE(m_document->filePath(), QStringLiteral("/pics/holiday.final.jpg"));

    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(0).toString(), QStringLiteral("/pics/holiday.final.jpg"));
    QCOMPARE(created.first().at(1).toSize(), QSize(40, 30));

    // The scene shows the picture and the path follows a rename.
    QCOMPARE(m_document->renderEngine()->rootItem()->object(), root);
    m_document->setFilePath(QStringLiteral("/pics/renamed.png"));
    QCOMPARE(root->value(PropertyKey::SourcePath).toString(), QStringLiteral("/pics/renamed.png"));
}

// A second createProject empties both undo stacks and the layer widget's list. It replaces the
// scene's root item with one showing the new root object and its 30 × 10 resolution.
void TestDocument::createProjectTwiceStartsAfresh()
{
    startProject(gradientPicture({20, 20}));
    UndoHistory *history = m_document->undoHistory();
    pushDummyStep(history->mainStack());
    pushDummyStep(history->collageStack());
    GraphicsRectItem listed(new GraphicsObject(GraphicsObject::Item), nullptr);
    LayerWidget::instance()->addItem(&listed);

    startProject(gradientPicture({30, 10}), QStringLiteral("/pics/b.png"));
    QCOMPARE(history->mainStack()->count(), 0);
    QCOMPARE(history->collageStack()->count(), 0);
    QCOMPARE(LayerWidget::instance()->count(), 0);
    QCOMPARE(resolutionOf(*m_document), QSize(30, 10));
    QCOMPARE(m_document->renderEngine()->rootItem()->object(), m_document->rootObject());
}

// A null picture logs a critical message and creates no root. The log is scoped so that the second
// capture starts empty.
void TestDocument::createProjectRefusesWhatItCannotHold()
{
    {
        MessageCapture log;
        m_document->createProject(QStringLiteral("/pics/null.png"), QImage(), false);
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("NULL image")));
    }
    QVERIFY(!m_document->rootObject());

    // Without a scene the root object would have no owner.
    Document sceneless;
    // This document never had createRenderEngine called, so it has no scene.
    MessageCapture log;
    sceneless.createProject(QStringLiteral("/pics/a.png"), gradientPicture({4, 4}), false);
    QVERIFY(!sceneless.rootObject());
    QVERIFY(log.contains(QtWarningMsg, QStringLiteral("without a scene")));
}

// Rows cover extreme sizes, alpha, grey, indexed and 16-bit formats, and two files from the test
// data. alpha is the expected alpha of the stored picture. For the indexed file it follows
// whatever the file itself has.
void TestDocument::picturesAreConvertedOnTheWayIn_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("alpha");

    QImage indexed = gradientPicture({64, 48}).convertToFormat(QImage::Format_Indexed8);
    QImage translucent(32, 32, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 128));

    QTest::newRow("1x1") << gradientPicture({1, 1}) << false;
    QTest::newRow("1x10000") << gradientPicture({1, 10000}) << false;
    QTest::newRow("alpha") << translucent << true;
    QTest::newRow("8-bit grey") << gradientPicture({50, 40}, QImage::Format_Grayscale8) << false;
    QTest::newRow("indexed") << indexed << false;
    QTest::newRow("16-bit") << gradientPicture({50, 40}, QImage::Format_RGBX64) << false;
    QTest::newRow("16-bit with alpha")
            << translucent.convertToFormat(QImage::Format_RGBA64) << true;
    QTest::newRow("grey file") << QImage(TestEnvironment::dataPath("grey8.png")) << false;
    QTest::newRow("indexed file")
            << QImage(TestEnvironment::dataPath("indexed.png"))
            << QImage(TestEnvironment::dataPath("indexed.png")).hasAlphaChannel();
}

// The stored picture is ARGB32 when the input has alpha and RGB32 otherwise. It keeps the size and
// stays within 1 per channel of the input, leaving room for rounding from 16-bit or indexed data.
// The filter, rotate, flip, thumbnail and render steps must all cope with it, and after the 90°
// turn the resolution and the render are transposed.
void TestDocument::picturesAreConvertedOnTheWayIn()
{
    QFETCH(QImage, picture);
    QFETCH(bool, alpha);
    QVERIFY(!picture.isNull());

    startProject(picture);
    const QImage stored = rootImageOf(*m_document);
    QCOMPARE(stored.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QCOMPARE(stored.size(), picture.size());
    QVERIFY(TestPictures::largestDifference(stored, picture) <= 1);

    // Every operation copes with the stored form.
    QVERIFY(m_document->applyFilter(filterNamed(*m_document, QStringLiteral("Black and white"))));
    QCOMPARE(rootImageOf(*m_document).size(), picture.size());
    m_document->rotateImage(90);
    QCOMPARE(resolutionOf(*m_document), picture.size().transposed());
    m_document->flipImage(true, false);
    m_document->initFilters();
    const QPixmap flat = m_document->renderToPixmap(QRectF());
    QCOMPARE(flat.size(), picture.size().transposed());
}

// Samples one pixel from each half of the red and blue picture, at (5, 5) on the left and (50, 20)
// on the right. Each sample must have its three channels within 3 of each other.
void TestDocument::blackAndWhiteFilterGreysThePicture()
{
    startProject(colourfulPicture({64, 32}));
    const QRectF sceneRect = m_document->renderEngine()->sceneRect();
    QSignalSpy resized(m_document.get(), &Document::resized);

    QVERIFY(m_document->applyFilter(filterNamed(*m_document, QStringLiteral("Black and white"))));
    const QImage result = rootImageOf(*m_document);
    QCOMPARE(result.size(), QSize(64, 32));
    for (const QPoint &point : {QPoint(5, 5), QPoint(50, 20)}) {
        const QRgb pixel = result.pixel(point);
        QVERIFY2(qAbs(qRed(pixel) - qGreen(pixel)) <= 3 && qAbs(qGreen(pixel) - qBlue(pixel)) <= 3,
                 qPrintable(QColor(pixel).name()));
    }
    // The filter changes the pixels only: size, resolution and scene stay.
    QCOMPARE(resolutionOf(*m_document), QSize(64, 32));
    QCOMPARE(m_document->renderEngine()->sceneRect(), sceneRect);
    QCOMPARE(resized.count(), 0);
}

void TestDocument::everyFilterKeepsTheSize_data()
{
    QTest::addColumn<int>("index");
    // Row names run from 1 to 10 for indexes 0 to 9.
    for (int i = 0; i < 10; ++i)
        QTest::newRow(QByteArray::number(i + 1).constData()) << i;
}

// Every filter must keep the 120 × 80 size and must change at least one pixel of the gradient.
void TestDocument::everyFilterKeepsTheSize()
{
    QFETCH(int, index);
    const QImage picture = gradientPicture({120, 80});
    startProject(picture);
    QVERIFY(m_document->applyFilter(m_document->filters().at(index)));
    const QImage result = rootImageOf(*m_document);
    QCOMPARE(result.size(), picture.size());
    QVERIFY(result != picture);
}

void TestDocument::failedFilterKeepsThePicture()
{
    const QImage picture = gradientPicture({32, 32});
    startProject(picture);
    // A filter that is not in filters(), pointing at a shader program that does not exist.
    GraphicsObject broken(GraphicsObject::Filter, QStringLiteral("Broken"));
    broken.setValue(PropertyKey::ShaderName, QStringLiteral("no_such_program"));
    QSignalSpy changed(m_document->rootObject(), &DocObject::valueChanged);

    MessageCapture log;
    // Both the broken filter and nullptr return false. The picture stays as it was and the root
    // object signals no change.
    QVERIFY(!m_document->applyFilter(&broken));
    QVERIFY(!m_document->applyFilter(nullptr));
    QVERIFY2(log.contains(QtWarningMsg, QStringLiteral("picture is kept")), qPrintable(log.all()));
    QCOMPARE(rootImageOf(*m_document), picture);
    QCOMPARE(changed.count(), 0);
}

// With no project, applyFilter returns false and creates no root object.
void TestDocument::applyFilterWithoutPicture()
{
    QVERIFY(!m_document->applyFilter(m_document->filters().first()));
    QVERIFY(!m_document->rootObject());
}

// Setting None emits nothing, so a new document already starts on None. Draw emits changedTool
// once and reaches the render engine, which emits selectedTool once.
void TestDocument::setTool()
{
    QSignalSpy changed(m_document.get(), &Document::changedTool);
    QSignalSpy sceneTool(m_document->renderEngine(), &RenderEngine::selectedTool);

    m_document->setTool(Enums::Tool::None);
    QCOMPARE(changed.count(), 0);

    m_document->setTool(Enums::Tool::Draw);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<Enums::Tool>(), Enums::Tool::Draw);
    QCOMPARE(m_document->renderEngine()->tool(), Enums::Tool::Draw);
    QCOMPARE(sceneTool.count(), 1);
    // From None the previous tool is the new one, so going back stays put.
    m_document->restorePreviousTool();
    QCOMPARE(m_document->tool(), Enums::Tool::Draw);
    QCOMPARE(changed.count(), 1);
}

// Select then Crop leaves Select as the previous tool. Each restore swaps current and previous, so
// two restores go Select and then Crop again, with one signal each.
void TestDocument::restorePreviousTool()
{
    m_document->setTool(Enums::Tool::Select);
    m_document->setTool(Enums::Tool::Crop);
    QSignalSpy changed(m_document.get(), &Document::changedTool);

    m_document->restorePreviousTool();
    QCOMPARE(m_document->tool(), Enums::Tool::Select);
    m_document->restorePreviousTool();
    QCOMPARE(m_document->tool(), Enums::Tool::Crop);
    QCOMPARE(changed.count(), 2);
}

void TestDocument::drawingTypeFollowsTool_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<Enums::DrawingType>("drawingType");

    QTest::newRow("add image") << Enums::Tool::AddImage << Enums::DrawingType::ImageDrawing;
    QTest::newRow("text") << Enums::Tool::Text << Enums::DrawingType::TextDrawing;
    QTest::newRow("draw") << Enums::Tool::Draw << Enums::DrawingType::NonDrawing;
    QTest::newRow("pen") << Enums::Tool::Pen << Enums::DrawingType::NonDrawing;
}

void TestDocument::drawingTypeFollowsTool()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(Enums::DrawingType, drawingType);

    // StarDrawing is set first so each row shows setTool replacing it. AddImage and Text pick
    // their own drawing types, while Draw and Pen clear it to NonDrawing.
    m_document->setDrawingType(Enums::DrawingType::StarDrawing);
    QCOMPARE(m_document->drawingType(), Enums::DrawingType::StarDrawing);
    m_document->setTool(tool);
    QCOMPARE(m_document->drawingType(), drawingType);
}

// Columns: the tool, the temporary flag at creation, a step on the main stack, a step on the
// collage stack, a non-default collage template, and the expected result. In Select, only a
// temporary picture or a main-stack step counts. In the collage editor a chosen template counts
// too, while the default template with nothing else does not.
void TestDocument::isModified_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<bool>("mainEdited");
    QTest::addColumn<bool>("collageEdited");
    QTest::addColumn<bool>("collageTemplate");
    QTest::addColumn<bool>("modified");

    const auto select = Enums::Tool::Select;
    const auto collage = Enums::Tool::CollageMaker;
    QTest::newRow("fresh") << select << false << false << false << false << false;
    QTest::newRow("pasted picture") << select << true << false << false << false << true;
    QTest::newRow("edited") << select << false << true << false << false << true;
    QTest::newRow("collage, plain picture") << collage << false << false << false << false << false;
    QTest::newRow("collage, template chosen") << collage << false << false << false << true << true;
    QTest::newRow("collage, cells edited") << collage << false << false << true << true << true;
    // The picture's own edits and an unsaved pasted picture still count in the collage editor.
    QTest::newRow("collage, picture edited") << collage << false << true << false << false << true;
    QTest::newRow("collage, pasted picture") << collage << true << false << false << false << true;
}

void TestDocument::isModified()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(bool, temporary);
    QFETCH(bool, mainEdited);
    QFETCH(bool, collageEdited);
    QFETCH(bool, collageTemplate);
    QFETCH(bool, modified);

    m_document->createProject(QStringLiteral("/pics/a.png"), gradientPicture({40, 40}), temporary);
    UndoHistory *history = m_document->undoHistory();
    if (mainEdited)
        pushDummyStep(history->mainStack());
    m_document->setTool(tool);
    // Mirrors how the collage tool is set up: the collage stack is made active and a collage layer
    // is installed. Only rows with collageTemplate get a setting with a preview and a size.
    if (tool == Enums::Tool::CollageMaker) {
        history->undoGroup()->setActiveStack(history->collageStack());
        auto *layer = new GraphicsCollageLayer(nullptr);
        m_document->setCollageLayer(layer);
        Collage::Setting setting = defaultCollageTemplate();
        if (collageTemplate) {
            setting.preview = QStringLiteral(":/collage/preview/collage_06.png");
            setting.size = QSize(4096, 3072);
        }
        layer->setSetting(setting);
        // Rows that edit the collage also choose a template, so a collage-stack step never appears
        // without one.
        if (collageEdited)
            pushDummyStep(history->collageStack());
    }
    QCOMPARE(m_document->isModified(), modified);
}

void TestDocument::deleteTemporaryFile()
{
    // A real file in the home folder, since deleteTemporaryFile removes a file on disk.
    const QString path = QDir(QDir::homePath()).filePath(QStringLiteral("pasted.png"));
    QVERIFY(gradientPicture({4, 4}).save(path));

    // Not temporary: the file is the user's and stays.
    m_document->createProject(path, gradientPicture({4, 4}), false);
    // The project is not temporary, so the file stays.
    m_document->deleteTemporaryFile();
    QVERIFY(QFile::exists(path));

    m_document->setTemporaryFile(true);
    // Marking the picture temporary alone makes the document count as modified.
    QVERIFY(m_document->isModified());
    {
        MessageCapture log;
        // Deleting removes the file, logs an info message and clears the flag. With the flag
        // cleared, the document is no longer modified.
        m_document->deleteTemporaryFile();
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Delete temp file:")));
    }
    QVERIFY(!QFile::exists(path));
    QVERIFY(!m_document->isTemporaryFile());
    QVERIFY(!m_document->isModified());

    // A file already gone only clears the flag.
    m_document->setTemporaryFile(true);
    // The file is already gone, so the call only clears the flag.
    m_document->deleteTemporaryFile();
    QVERIFY(!m_document->isTemporaryFile());
}

// Turning 400 × 300 by 90 gives 300 × 400 and one resized signal whose flag is false. The scene
// rect is the picture with 2 px on each side: (−2, −2, 300 + 4, 400 + 4). Pixel (0, 0) moving to
// (299, 0) shows a clockwise turn.
void TestDocument::rotateImage()
{
    const QImage picture = gradientPicture({400, 300});
    startProject(picture);
    QSignalSpy resized(m_document.get(), &Document::resized);

    m_document->rotateImage(90);
    QCOMPARE(resolutionOf(*m_document), QSize(300, 400));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first().at(0).toSize(), QSize(300, 400));
    QCOMPARE(resized.first().at(1).toBool(), false);
    QCOMPARE(m_document->renderEngine()->sceneRect(), QRectF(-2, -2, 304, 404));
    // The top-left corner of the picture is now its top-right corner.
    QCOMPARE(rootImageOf(*m_document).pixel(299, 0), picture.pixel(0, 0));
}

// A horizontal flip moves (0, 0) to (49, 0), and flipping again restores every pixel. A vertical
// flip moves (0, 0) to (0, 29). Every flip emits resized with a false flag, so there are three in
// all.
void TestDocument::flipTwiceRestoresPixels()
{
    const QImage picture = gradientPicture({50, 30});
    startProject(picture);
    QSignalSpy resized(m_document.get(), &Document::resized);

    m_document->flipImage(true, false);
    QCOMPARE(rootImageOf(*m_document).pixel(49, 0), picture.pixel(0, 0));
    m_document->flipImage(true, false);
    QCOMPARE(rootImageOf(*m_document), picture);
    m_document->flipImage(false, true);
    QCOMPARE(rootImageOf(*m_document).pixel(0, 29), picture.pixel(0, 0));
    QCOMPARE(resized.count(), 3);
    QCOMPARE(resized.last().at(1).toBool(), false);
}

void TestDocument::resizeImage()
{
    startProject(colourfulPicture({400, 200}));
    QSignalSpy resized(m_document.get(), &Document::resized);

    // Halves the whole 400 × 200 picture to 200 × 100. The single resized signal carries the new
    // size and a true flag.
    m_document->resizeImage({200, 100}, QRect(0, 0, 400, 200), true);
    QCOMPARE(resolutionOf(*m_document), QSize(200, 100));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first().at(0).toSize(), QSize(200, 100));
    QCOMPARE(resized.first().at(1).toBool(), true);
    const QImage result = rootImageOf(*m_document);
    QCOMPARE(result.size(), QSize(200, 100));
    // The samples at x = 20 and x = 180 lie far from the colour seam at x = 100, so smoothing
    // leaves their colours exact.
    QCOMPARE(QColor(result.pixel(20, 50)), QColor(220, 40, 30));
    QCOMPARE(QColor(result.pixel(180, 50)), QColor(30, 90, 230));
}

// Each row breaks one input: a target side of zero, a negative size, an empty source rect, or a
// source wholly outside the 40 × 20 picture.
void TestDocument::resizeRefusesEmptyInput_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("source");

    QTest::newRow("zero width") << QSize(0, 100) << QRect(0, 0, 40, 20);
    QTest::newRow("zero height") << QSize(100, 0) << QRect(0, 0, 40, 20);
    QTest::newRow("negative size") << QSize(-5, 10) << QRect(0, 0, 40, 20);
    QTest::newRow("empty source") << QSize(100, 50) << QRect(10, 10, 0, 0);
    QTest::newRow("source outside") << QSize(100, 50) << QRect(500, 500, 10, 10);
}

// Every refused resize logs a warning, keeps the picture and emits no resized signal.
void TestDocument::resizeRefusesEmptyInput()
{
    QFETCH(QSize, size);
    QFETCH(QRect, source);

    const QImage picture = gradientPicture({40, 20});
    startProject(picture);
    QSignalSpy resized(m_document.get(), &Document::resized);
    MessageCapture log;
    m_document->resizeImage(size, source, true);
    QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Resize refused")));
    QCOMPARE(rootImageOf(*m_document), picture);
    QCOMPARE(resized.count(), 0);
}

// A null picture logs a critical message and leaves the picture, the resolution and the resized
// signal untouched.
void TestDocument::setNullImageChangesNothing()
{
    const QImage picture = gradientPicture({40, 20});
    startProject(picture);
    QSignalSpy resized(m_document.get(), &Document::resized);
    MessageCapture log;
    m_document->setImage(QImage(), true);
    QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("Error set NULL image")));
    QCOMPARE(rootImageOf(*m_document), picture);
    QCOMPARE(resolutionOf(*m_document), QSize(40, 20));
    QCOMPARE(resized.count(), 0);
}

void TestDocument::setItemImage()
{
    startProject(gradientPicture({40, 20}));
    QSignalSpy resized(m_document.get(), &Document::resized);

    // Setting the image of the root item replaces the document's picture. The resolution becomes
    // 10 × 30, and resized fires once with a true flag.
    m_document->setItemImage(m_document->renderEngine()->rootItem(), gradientPicture({10, 30}));
    QCOMPARE(resolutionOf(*m_document), QSize(10, 30));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first().at(1).toBool(), true);

    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    GraphicsItem item(object, nullptr);
    const QImage cropped = gradientPicture({5, 5});
    // Any other item only gets a new Image value on its object. The document's size and the
    // resized signal stay as they were.
    m_document->setItemImage(&item, cropped);
    QCOMPARE(qvariant_cast<QImage>(object->value(PropertyKey::Image)), cropped);
    QCOMPARE(resized.count(), 1);

    // A null item is ignored, and the resolution stays 10 × 30.
    m_document->setItemImage(nullptr, cropped);
    QCOMPARE(resolutionOf(*m_document), QSize(10, 30));
}

// A template with a preview and a size switches the document to the collage. The resolution
// becomes the template's 4096 × 3072, the root item hides and the layer shows. The default
// template switches back to the 400 × 300 picture. showRootImage does the same while a template is
// still chosen, again with a true resized flag.
void TestDocument::collageSettingSwitchesPicture()
{
    startProject(gradientPicture({400, 300}));
    m_document->setTool(Enums::Tool::CollageMaker);
    auto *layer = new GraphicsCollageLayer(nullptr);
    m_document->setCollageLayer(layer);
    QCOMPARE(m_document->renderEngine()->collageLayer(), layer);
    QSignalSpy resized(m_document.get(), &Document::resized);
    GraphicsItem *root = m_document->renderEngine()->rootItem();

    Collage::Setting chosen = defaultCollageTemplate();
    chosen.preview = QStringLiteral(":/collage/preview/collage_06.png");
    chosen.size = QSize(4096, 3072);
    layer->setSetting(chosen);
    QCOMPARE(resolutionOf(*m_document), QSize(4096, 3072));
    QVERIFY(!root->isVisible());
    QVERIFY(layer->isVisible());
    // The size a save writes: the canvas with the outer half of the 2 px frame around it.
    QCOMPARE(resized.last().at(0).toSize(), QSize(4098, 3074));
    QCOMPARE(resized.last().at(1).toBool(), true);

    layer->setSetting(defaultCollageTemplate());
    QCOMPARE(resolutionOf(*m_document), QSize(400, 300));
    QVERIFY(root->isVisible());
    QVERIFY(!layer->isVisible());
    QCOMPARE(resized.last().at(0).toSize(), QSize(400, 300));

    layer->setSetting(chosen);
    m_document->showRootImage();
    QVERIFY(root->isVisible());
    QVERIFY(!layer->isVisible());
    QCOMPARE(resolutionOf(*m_document), QSize(400, 300));
    QCOMPARE(resized.last().at(1).toBool(), true);
}

// The collage's first cell shows the framed picture; the frame does not go around the collage too.
void TestDocument::collageKeepsTheFileItWasSavedAs_data()
{
    // Steps, run in order: "collage" shows the collage, "plain" chooses no layout, "picture"
    // shows the picture under the collage as a change of tool does, "flatten" applies the
    // collage as the collage tool does, "undo" and "redo" the picture's steps, "save NAME"
    // saves under that name, "open NAME" opens another picture.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("temporary");

    // Showing a collage and saving it as c.png is the start of most rows. edited is the file the
    // document edits after the steps. temporary is true only for rows that start from the
    // temporary "new" picture. Traced for "flattening undone": the collage gives c.png, flattening
    // keeps c.png, and undo goes back to a.png.
    const QStringList saved = {"collage", "save c.png"};
    QTest::newRow("never saved") << QStringList{"collage", "plain"} << "a.png" << false;
    QTest::newRow("shown") << saved << "c.png" << false;
    QTest::newRow("no layout") << saved + QStringList{"plain"} << "a.png" << false;
    QTest::newRow("laid out anew") << saved + QStringList{"plain", "collage"} << "a.png" << false;
    QTest::newRow("picture shown") << saved + QStringList{"picture"} << "a.png" << false;
    QTest::newRow("back to the collage")
            << saved + QStringList{"picture", "collage"} << "c.png" << false;
    QTest::newRow("picture saved apart")
            << saved + QStringList{"picture", "save b.png", "collage", "picture"} << "b.png"
            << false;
    QTest::newRow("flattened") << saved + QStringList{"flatten"} << "c.png" << false;
    QTest::newRow("flattening undone")
            << saved + QStringList{"flatten", "undo"} << "a.png" << false;
    QTest::newRow("flattening redone")
            << saved + QStringList{"flatten", "undo", "redo"} << "c.png" << false;
    QTest::newRow("saved apart after the undo")
            << saved + QStringList{"flatten", "undo", "save b.png", "redo", "undo"} << "b.png"
            << false;
    QTest::newRow("new picture") << QStringList{"new", "collage", "save c.png", "plain"} << "n.png"
                                 << true;
    QTest::newRow("new picture, flattening undone")
            << QStringList{"new", "collage", "save c.png", "flatten", "undo"} << "n.png" << true;
    QTest::newRow("another picture opened")
            << saved + QStringList{"open d.png", "collage", "plain"} << "d.png" << false;
}

// The document edits the file of what the canvas shows: a collage saved under a name of its own
// keeps that name while shown, and the picture its own file (none for a new picture).
void TestDocument::collageKeepsTheFileItWasSavedAs()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, edited);
    QFETCH(bool, temporary);

    const QString folder = QStringLiteral("/pics/");
    startProject(gradientPicture({40, 30}), folder + QStringLiteral("a.png"));
    m_document->setTool(Enums::Tool::CollageMaker);
    UndoHistory *history = m_document->undoHistory();
    auto *layer = new GraphicsCollageLayer(nullptr);
    m_document->setCollageLayer(layer);
    QSignalSpy announced(m_document.get(), &Document::filePathChanged);
    Collage::Setting chosen = defaultCollageTemplate();
    chosen.preview = QStringLiteral(":/collage/preview/collage_01.png");
    // A small four-cell layout of 60 × 60, enough to switch the document to a collage.
    chosen.count = 4;
    chosen.size = QSize(60, 60);
    for (const QString &step : qAsConst(steps)) {
        // Takes the text after the first space, for example "c.png" from "save c.png". It is empty
        // for steps without a name.
        const QString name = step.section(QLatin1Char(' '), 1);
        if (step == QLatin1String("collage")) {
            layer->setSetting(chosen);
        } else if (step == QLatin1String("plain")) {
            layer->setSetting(defaultCollageTemplate());
        } else if (step == QLatin1String("picture")) {
            m_document->showRootImage();
        } else if (step == QLatin1String("flatten")) {
            // The flatten step goes onto the main stack, and then the layout is cleared as the
            // collage tool does.
            history->pushFlatten();
            layer->setSetting(defaultCollageTemplate());
        } else if (step == QLatin1String("undo")) {
            history->mainStack()->undo();
        } else if (step == QLatin1String("redo")) {
            history->mainStack()->redo();
        } else if (step == QLatin1String("new")) {
            m_document->createProject(folder + QStringLiteral("n.png"), gradientPicture({40, 30}),
                                      true);
        } else if (step.startsWith(QLatin1String("save "))) {
            // What a save under another name does once the file is written.
            m_document->setFilePath(folder + name);
        } else if (step.startsWith(QLatin1String("open "))) {
            m_document->createProject(folder + name, gradientPicture({40, 30}), false);
        } else {
            // An unknown step fails the row and shows the step's text.
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(m_document->filePath(), folder + edited);
    QCOMPARE(m_document->isTemporaryFile(), temporary);
    // The window hears of every change that no save or open announced.
    if (!announced.isEmpty())
        QCOMPARE(announced.last().at(0).toString(), folder + edited);
}

void TestDocument::collageShowsThePhotoFrameOnce()
{
    startProject(gradientPicture({400, 300}));
    GraphicsFrameLayer *frame = m_document->renderEngine()->frameLayer();
    const QColor green(0, 255, 0);
    // A 40 px green colour frame on the picture, visible before the collage is shown.
    frame->object()->setValue(PropertyKey::Size, 40);
    frame->object()->setValue(PropertyKey::OutlineColor, green);
    frame->object()->setValue(PropertyKey::FrameType,
                              QVariant::fromValue(GraphicsLayer::ColorFrame));
    QVERIFY(frame->isVisible());
    m_document->setTool(Enums::Tool::CollageMaker);
    auto *layer = new GraphicsCollageLayer(nullptr);
    m_document->setCollageLayer(layer);
    Collage::Setting chosen = defaultCollageTemplate();
    chosen.preview = QStringLiteral(":/collage/preview/collage_06.png");
    chosen.size = QSize(4096, 3072);

    layer->setSetting(chosen);

    // While the collage is shown, the frame layer is hidden. The sampled points near the top, left
    // and right edges of the at least 4096 px wide render must not be frame green.
    QVERIFY(!frame->isVisible());
    const QImage collage = m_document->renderToPixmap(QRectF()).toImage();
    QVERIFY(collage.width() >= 4096);
    for (const QPoint &edge : {QPoint(2048, 10), QPoint(10, 1536), QPoint(4085, 1536)})
        QVERIFY2(QColor(collage.pixel(edge)) != green, qPrintable(QString::number(edge.x())));

    // Back on the picture, or leaving the collage, the frame shows again.
    layer->setSetting(defaultCollageTemplate());
    QVERIFY(frame->isVisible());
    layer->setSetting(chosen);
    m_document->showRootImage();
    QVERIFY(frame->isVisible());
    m_document->setTool(Enums::Tool::Select);
    // After leaving the collage tool, x = 10 lies in the 40 px green band at the left edge of the
    // render.
    QCOMPARE(QColor(m_document->renderToPixmap(QRectF()).toImage().pixel(10, 150)), green);
}

void TestDocument::renderToPixmap()
{
    const QImage picture = gradientPicture({64, 48});
    startProject(picture);
    const QRectF sceneRect = m_document->renderEngine()->sceneRect();

    // An empty rect renders the whole picture at its own 64 × 48 size, without the scene's 2 px
    // margin. The scene rect is the same afterwards.
    const QImage whole = m_document->renderToPixmap(QRectF()).toImage();
    QCOMPARE(whole.size(), QSize(64, 48));
    QVERIFY(TestPictures::largestDifference(whole, picture) <= 2);
    QCOMPARE(m_document->renderEngine()->sceneRect(), sceneRect);

    // A rect renders only that area of the picture, matched against the same cut of the source
    // within 2 per channel.
    const QImage part = m_document->renderToPixmap(QRectF(10, 8, 20, 16)).toImage();
    QCOMPARE(part.size(), QSize(20, 16));
    QVERIFY(TestPictures::largestDifference(part, picture.copy(10, 8, 20, 16)) <= 2);

    QCOMPARE(m_document->grabRootPixmap().size(), QSize(64, 48));
}

void TestDocument::renderShowsEnhancementBeforeItIsCommitted()
{
    const QImage picture = colourfulPicture({64, 48});
    startProject(picture);
    GraphicsEnhancementLayer *layer = m_document->renderEngine()->enhancementLayer();
    // The layer's saturation is set to −1 before the enhancement tool is chosen.
    layer->init();
    layer->setValue(Enums::ImageEnhancement::Saturation, -1.0f);
    m_document->setTool(Enums::Tool::ImageEnhancement);

    // Drawn in the picture's place, so in the scene's pixel format.
    const QImage flat = m_document->renderToPixmap(QRectF()).toImage();
    QCOMPARE(flat.convertToFormat(QImage::Format_RGB32),
             layer->image().convertToFormat(QImage::Format_RGB32));
    // On the red and blue picture, red and blue within 3 of each other at (5, 5) show that the
    // desaturated image was drawn.
    const QRgb pixel = flat.pixel(5, 5);
    QVERIFY(qAbs(qRed(pixel) - qBlue(pixel)) <= 3);
    // The picture itself is not yet changed.
    QCOMPARE(rootImageOf(*m_document), picture);
}

void TestDocument::canFlatten()
{
    startProject(gradientPicture({64, 48}));
    // A picture on its own cannot be flattened, but once the layer widget lists one item it can.
    QVERIFY(!m_document->canFlatten());
    GraphicsRectItem listed(new GraphicsObject(GraphicsObject::Item), nullptr);
    LayerWidget::instance()->addItem(&listed);
    QVERIFY(m_document->canFlatten());
    // The item lives on the stack, so it is removed before the test ends and destroys it.
    LayerWidget::instance()->removeItem(&listed);
}

LUMOGRAPH_TEST_MAIN_APP(TestDocument, Application)
#include "tst_document.moc"
