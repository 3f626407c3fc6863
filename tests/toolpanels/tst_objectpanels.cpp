// The panels that put objects onto the picture or edit them: add image (files, webcam, stickers),
// select and text, with the settings panels they share.
#include <QLabel>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/renderengine.h"
#include "dialogs/camerasystem.h"
#include "dialogs/webcamdialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicstextitem.h"
#include "painting/orbicon.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/documentfixture.h"
#include "support/fakecamerasystem.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "theme/darkstyle.h"
#include "theme/style.h"
#include "toolpanels/additemtool.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/selectitemtool.h"
#include "toolpanels/selectitemwidget.h"
#include "toolpanels/stickerobjectsettings.h"
#include "toolpanels/stickerstackedwidget.h"
#include "toolpanels/textobjectsettings.h"
#include "toolpanels/texttool.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorbutton.h"
#include "widgets/colordialog.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"

namespace {

// The objects in the picture, in the order of the objects list.
QList<GraphicsObject *> addedObjects()
{
    // Reads from the shared LayerWidget, so an object counts as added only if the list made a row
    // for it.
    QList<GraphicsObject *> objects;
    LayerWidget *list = LayerWidget::instance();
    for (int row = 0; row < list->count(); ++row)
        objects << list->rowAt(row)->item()->object();
    return objects;
}

// A shape the shape settings panel shows.
GraphicsItem *shapeItem(const DocumentFixture &fixture, const QString &name)
{
    // Only creates the 10x10 item; callers insert it into the document themselves.
    GraphicsItem *item = fixture.newRectItem(name, QRectF(0, 0, 10, 10));
    item->object()->setValue(PropertyKey::SettingType,
                             QVariant::fromValue(Enums::SettingsType::PolygonSetting));
    return item;
}

int steps(const DocumentFixture &fixture)
{
    // Tests compare this before and after an action to count the undo steps the action pushed.
    return fixture.history()->mainStack()->count();
}

IntSelector *selectorTitled(QWidget *panel, const QString &title)
{
    // Matches on the first QLabel found inside each selector. Returns nullptr if no selector has
    // that title.
    const QList<IntSelector *> selectors = panel->findChildren<IntSelector *>();
    for (IntSelector *selector : selectors) {
        const QList<QLabel *> labels = selector->findChildren<QLabel *>();
        if (!labels.isEmpty() && labels.first()->text() == title)
            return selector;
    }
    return nullptr;
}

ColorSelector *colourEditor(QWidget *panel, const QString &caption)
{
    for (ColorSelector *selector : panel->findChildren<ColorSelector *>()) {
        // Only a direct-child label counts as the caption, so labels nested deeper inside the
        // selector are not matched.
        const auto *label = selector->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (label && label->text() == caption)
            return selector;
    }
    return nullptr;
}

// The editor's colour, its current-colour button's and its dialog's.
QVector<QColor> shownColours(ColorSelector *selector)
{
    // The button with the colour-with-arrow style is taken as the selector's ColorButton. If none
    // is found, the empty vector fails every comparison with three colours.
    for (OrbButton *button : selector->findChildren<OrbButton *>()) {
        if (button->styleType() == Style::WT_Button_ColorWithArrow)
            return {selector->color(), static_cast<ColorButton *>(button)->color(),
                    selector->colorDialog()->color()};
    }
    return {};
}

QStackedWidget *pagesOf(AddItemTool *panel)
{
    // Tests treat page 0 as the source buttons and the sticker browser as page 1.
    return panel->findChild<QStackedWidget *>();
}

QList<OrbButton *> stickerTiles(AddItemTool *panel)
{
    QList<OrbButton *> tiles;
    const QList<OrbButton *> buttons =
            panel->findChild<StickerStackedWidget *>()->findChildren<OrbButton *>();
    // Filtering by the tile style leaves out the browser's navigation and size buttons.
    for (OrbButton *button : buttons) {
        if (button->styleType() == Style::WT_Button_StickerTile)
            tiles << button;
    }
    return tiles;
}

// Answers the webcam dialog once it shows: Apply, then closes it unless the frame closed it.
void answerWebcam(bool apply, bool closeAtOnce)
{
    // The click opens the dialog modally, so the answer is arranged before the click and runs from
    // a timer polling every 10 ms. The timer has no parent and deletes itself once the dialog is
    // found.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto *dialog = qobject_cast<WebcamDialog *>(QApplication::activeModalWidget());
        // An exposed check that fails simply waits for the next tick.
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        poll->stop();
        poll->deleteLater();
        if (apply)
            emit buttonWithText(dialog, QStringLiteral("Apply"))->clicked();
        if (closeAtOnce) {
            dialog->close();
            return;
        }
        // A dialog that got no usable frame stays open until the user closes it.
        QTimer::singleShot(0, dialog, [dialog] {
            QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
        });
    });
    poll->start();
}

// A panel over a small document beside the select panel, which carries the edits of the
// settings panels it shows, as on the editor page.
template <typename Panel>
struct BesideSelect
{
    // The select panel gets the document directly, while the panel under test goes into a
    // ToolPanelHost that shows it and selects its tool.
    BesideSelect()
        : panel(new Panel)
    {
        select.setDocument(fixture.document());
        host = std::make_unique<ToolPanelHost>(panel, fixture.document());
        host->show();
        host->selectTool();
    }

    // Declared first, so the fixture exists before the constructor body uses it and is destroyed
    // last, after host and select.
    DocumentFixture fixture{QSize(80, 60)};
    SelectItemTool select;
    Panel *panel;
    std::unique_ptr<ToolPanelHost> host;
};

} // namespace

class TestObjectPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void imageFromFile_data();
    void imageFromFile();
    void webcamFrames_data();
    void webcamFrames();
    void webcamButtonFollowsTheCameras();
    void stickerBrowser();
    void stickerChoices_data();
    void stickerChoices();
    void showingReturnsToTheSourcePage();
    void addImageSettingsFollowImagesAndStickers();
    void addImageEditsReachTheObjectThroughTheSelectPanel();
    void selectCaption();
    void selectZOrderMovesRows();
    void textPanelShowsTexts();
    void coloursFollowUndoAndRedo_data();
    void coloursFollowUndoAndRedo();
    void controlsWithoutDocument_data();
    void controlsWithoutDocument();
    void screenshots_data();
    void screenshots();

private:
    DarkStyle m_style;
    FakeCameraSystem m_cameras;
};

void TestObjectPanels::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
    // The fake camera system is installed for the whole run; cleanupTestCase removes it so no code
    // keeps a pointer to this member afterwards.
    CameraSystem::setInstance(&m_cameras);
}

void TestObjectPanels::cleanupTestCase()
{
    CameraSystem::setInstance(nullptr);
}

void TestObjectPanels::init()
{
    // Each test starts with two cameras and one red frame, and with empty records of created
    // cameras and calls.
    m_cameras.cameras = {{QStringLiteral("/dev/video0"), QStringLiteral("Front")},
                         {QStringLiteral("/dev/video2"), QStringLiteral("Back")}};
    m_cameras.frames = {fakeCameraFrame(Qt::red)};
    m_cameras.created.clear();
    m_cameras.journal.clear();
}

void TestObjectPanels::imageFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("reported");

    // added means one new object and one undo step; reported means an error message box is
    // expected. An empty path stands for a cancelled file dialog, and the empty, truncated and
    // oversized files must each be refused with a message.
    QTest::newRow("picture") << TestEnvironment::dataPath(QStringLiteral("sample.png")) << true
                             << false;
    QTest::newRow("cancelled") << QString() << false << false;
    QTest::newRow("empty file") << TestEnvironment::dataPath(QStringLiteral("empty.png")) << false
                                << true;
    QTest::newRow("truncated") << TestEnvironment::dataPath(QStringLiteral("truncated.png"))
                               << false << true;
    QTest::newRow("huge declared size")
            << TestEnvironment::dataPath(QStringLiteral("huge-declared-size.png")) << false << true;
}

void TestObjectPanels::imageFromFile()
{
    QFETCH(QString, file);
    QFETCH(bool, added);
    QFETCH(bool, reported);

    DocumentFixture fixture(QSize(80, 60));
    ToolPanelHost host(new AddItemTool, fixture.document());
    host.show();
    host.selectTool();
    const int before = steps(fixture);

    bool errorShown = false;
    if (reported) {
        // The message box is answered only in rows that expect one, and answering it sets the flag
        // that is checked below.
        answerWhenShown(QStringLiteral("OrbMessageBox"), 0,
                        [&errorShown](OrbDialog *) { errorShown = true; });
    }
    // The file dialog's answer is arranged before the click that opens it.
    answerFileDialog(file);
    emit buttonWithText(host.panel(), QStringLiteral("Image"))->clicked();

    QCOMPARE(errorShown, reported);
    QCOMPARE(steps(fixture), before + (added ? 1 : 0));
    const QList<GraphicsObject *> objects = addedObjects();
    QCOMPARE(objects.size(), added ? 1 : 0);
    if (!added)
        return;
    GraphicsObject *object = objects.first();
    // An image from a file keeps its path, is marked as coming from a path and has its pixels
    // loaded.
    QCOMPARE(object->value(PropertyKey::SourcePath).toString(), file);
    QCOMPARE(enumValueOf<Enums::ImageSource>(object->value(PropertyKey::ImageSource)),
             Enums::ImageSource::Path);
    QVERIFY(!object->value(PropertyKey::Image).value<QImage>().isNull());
}

void TestObjectPanels::webcamFrames_data()
{
    // Frames are delivered in list order. With two frames, only the first (green) becomes an
    // object. A null frame adds nothing, and the dialog stays open until the delayed close.
    // Closing without Apply, or right after Apply before a frame arrives, also adds nothing.
    QTest::addColumn<QList<QImage>>("delivered");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("closeAtOnce");
    QTest::addColumn<QImage>("added");

    const QImage red = fakeCameraFrame(Qt::red);
    const QImage green = fakeCameraFrame(Qt::green);
    QTest::newRow("one frame") << QList<QImage>{red} << true << false << red;
    QTest::newRow("two frames, added once") << QList<QImage>{green, red} << true << false << green;
    QTest::newRow("null frame") << QList<QImage>{QImage()} << true << false << QImage();
    QTest::newRow("closed without Apply") << QList<QImage>{red} << false << true << QImage();
    QTest::newRow("frame after closing") << QList<QImage>{red} << true << true << QImage();
}

void TestObjectPanels::webcamFrames()
{
    QFETCH(QList<QImage>, delivered);
    QFETCH(bool, apply);
    QFETCH(bool, closeAtOnce);
    QFETCH(QImage, added);

    // Set before the host exists, so the dialog's camera gets these frames.
    m_cameras.frames = delivered;
    DocumentFixture fixture(QSize(80, 60));
    ToolPanelHost host(new AddItemTool, fixture.document());
    host.show();
    host.selectTool();
    const int before = steps(fixture);

    answerWebcam(apply, closeAtOnce);
    emit buttonWithText(host.panel(), QStringLiteral("Webcam"))->clicked();
    // Whatever the camera still had to deliver has had its turn.
    QTest::qWait(0);

    // No dialog may still be open, whichever way it ended.
    QVERIFY(!QApplication::activeModalWidget());
    const QList<GraphicsObject *> objects = addedObjects();
    QCOMPARE(objects.size(), added.isNull() ? 0 : 1);
    QCOMPARE(steps(fixture), before + objects.size());
    if (added.isNull())
        return;
    GraphicsObject *object = objects.first();
    QCOMPARE(object->value(PropertyKey::Image).value<QImage>(), added);
    QCOMPARE(enumValueOf<Enums::ImageSource>(object->value(PropertyKey::ImageSource)),
             Enums::ImageSource::WebCam);
    QVERIFY(object->value(PropertyKey::SourcePath).toString().isEmpty());
    // A webcam image has no source path and is named "Web Image 1".
    QCOMPARE(object->name(), QStringLiteral("Web Image 1"));
}

void TestObjectPanels::webcamButtonFollowsTheCameras()
{
    m_cameras.cameras.clear();
    // The host has no document; only the button's enabled state is checked.
    ToolPanelHost host(new AddItemTool);
    host.show();
    OrbButton *webcam = buttonWithText(host.panel(), QStringLiteral("Webcam"));
    host.selectTool();
    // The cameras are read when the tool is selected, so the button changes only on the next
    // selectTool, in both directions.
    QVERIFY(!webcam->isEnabled());

    // A camera plugged in counts from the next selection of the tool.
    m_cameras.cameras = {{QStringLiteral("/dev/video0"), QStringLiteral("Front")}};
    QVERIFY(!webcam->isEnabled());
    host.selectTool();
    QVERIFY(webcam->isEnabled());
    m_cameras.cameras.clear();
    host.selectTool();
    QVERIFY(!webcam->isEnabled());
}

void TestObjectPanels::stickerBrowser()
{
    auto *panel = new AddItemTool;
    ToolPanelHost host(panel);
    host.show();
    auto *browser = panel->findChild<StickerStackedWidget *>();
    auto *header = browser->findChild<OrbIconLabel *>();
    // The header's secondary text carries the count, which must match the 57 tiles found.
    QCOMPARE(header->text(), QStringLiteral("Select sticker"));
    QCOMPARE(header->secondaryText(), QStringLiteral(" (57)"));

    const QList<OrbButton *> tiles = stickerTiles(panel);
    QCOMPARE(tiles.size(), 57);
    QStringList paths;
    for (OrbButton *tile : tiles)
        paths << tile->icon()->name();
    // Each tile's icon name is its resource path; five of them are checked by name.
    for (const char *name : {"fire.svg", "heart.svg", "check.svg", "smile1.svg", "smile16.svg"})
        QVERIFY2(paths.contains(QStringLiteral(":/svg/stickers/") + QLatin1String(name)), name);

    // The view size: small, then large again; the style's size until the first change.
    emit buttonWithText(panel, QStringLiteral("Stickers"))->clicked();
    QCOMPARE(pagesOf(panel)->currentWidget(), browser);
    OrbButton *small = buttonWithIcon(browser, QStringLiteral(":/svg/icons-small.svg"));
    OrbButton *large = buttonWithIcon(browser, QStringLiteral(":/svg/icons-large.svg"));
    QVERIFY(large->isChecked());
    small->setChecked(true);
    // Tile sizes change through layout, so QTRY waits: 52x52 for the small view and 122x122 for
    // the large one.
    QTRY_COMPARE(tiles.first()->size(), QSize(52, 52));
    QCOMPARE(tiles.last()->size(), QSize(52, 52));
    large->setChecked(true);
    QTRY_COMPARE(tiles.first()->size(), QSize(122, 122));
}

void TestObjectPanels::stickerChoices_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("added");

    // An empty entry means pressing the back button instead of a tile. Choosing the same sticker
    // twice adds two objects.
    QTest::newRow("one") << QStringList{QStringLiteral(":/svg/stickers/fire.svg")} << 1;
    QTest::newRow("the same one twice") << QStringList{QStringLiteral(":/svg/stickers/smile3.svg"),
                                                       QStringLiteral(":/svg/stickers/smile3.svg")}
                                        << 2;
    QTest::newRow("back") << QStringList{QString()} << 0;
}

void TestObjectPanels::stickerChoices()
{
    QFETCH(QStringList, chosen);
    QFETCH(int, added);

    DocumentFixture fixture(QSize(80, 60));
    auto *panel = new AddItemTool;
    ToolPanelHost host(panel, fixture.document());
    host.show();
    host.selectTool();
    const int before = steps(fixture);
    auto *browser = panel->findChild<StickerStackedWidget *>();
    for (const QString &sticker : chosen) {
        // The browser is reopened for each choice. Both a tile and back must return the panel to
        // page 0.
        emit buttonWithText(panel, QStringLiteral("Stickers"))->clicked();
        QCOMPARE(pagesOf(panel)->currentWidget(), browser);
        if (sticker.isEmpty())
            emit buttonWithIcon(browser, QStringLiteral(":/svg/back.svg"))->clicked();
        else
            buttonWithIcon(browser, sticker)->setChecked(true);
        QTRY_COMPARE(pagesOf(panel)->currentIndex(), 0);
    }
    QCOMPARE(steps(fixture), before + added);
    const QList<GraphicsObject *> objects = addedObjects();
    QCOMPARE(objects.size(), added);
    for (GraphicsObject *object : objects)
        QCOMPARE(object->value(PropertyKey::SourcePath).toString(), chosen.first());
}

void TestObjectPanels::showingReturnsToTheSourcePage()
{
    auto *panel = new AddItemTool;
    ToolPanelHost host(panel);
    host.show();
    QCOMPARE(pagesOf(panel)->currentIndex(), 0);
    emit buttonWithText(panel, QStringLiteral("Stickers"))->clicked();
    QCOMPARE(pagesOf(panel)->currentIndex(), 1);
    // Hiding and showing the panel takes it from the browser (page 1) back to page 0.
    panel->hide();
    panel->show();
    QCOMPARE(pagesOf(panel)->currentIndex(), 0);
}

void TestObjectPanels::addImageSettingsFollowImagesAndStickers()
{
    DocumentFixture fixture(QSize(80, 60));
    Document *document = fixture.document();
    auto *panel = new AddItemTool;
    ToolPanelHost host(panel, document);
    host.show();
    host.selectTool();

    // Under the add-image tool, an added image shows ImageObjectSettings inside this panel, and an
    // added sticker swaps it for StickerObjectSettings.
    GraphicsItem *image =
            document->addImage(fakeCameraFrame(Qt::blue), Enums::ImageSource::Clipboard, QString());
    QVERIFY(ImageObjectSettings::instance()->isVisible());
    QVERIFY(panel->isAncestorOf(ImageObjectSettings::instance()));
    QVERIFY(document->addSticker(QStringLiteral(":/svg/stickers/star.svg")));
    QVERIFY(StickerObjectSettings::instance()->isVisible());
    QVERIFY(panel->isAncestorOf(StickerObjectSettings::instance()));
    QVERIFY(!ImageObjectSettings::instance()->isVisible());

    // Under another tool the selection leaves the panel as it is.
    document->setTool(Enums::Tool::Select);
    image->setSelected(true);
    QCOMPARE(document->currentObject(), image->object());
    QVERIFY(StickerObjectSettings::instance()->isVisible());
    QVERIFY(!ImageObjectSettings::instance()->isVisible());

    // A shape, selected under the select tool, shows no settings here: the scene offers only
    // images and stickers for selection under this tool, so the document reports it directly.
    GraphicsItem *shape = shapeItem(fixture, QStringLiteral("Rectangle 1"));
    document->insertItem(shape);
    QCOMPARE(document->currentObject(), shape->object());
    document->setTool(Enums::Tool::AddImage);
    emit document->selectedGraphicsObject();
    QVERIFY(!StickerObjectSettings::instance()->isVisible());
    QVERIFY(!ImageObjectSettings::instance()->isVisible());
    QVERIFY(!DrawObjectSettings::instance()->isVisible());
}

void TestObjectPanels::addImageEditsReachTheObjectThroughTheSelectPanel()
{
    BesideSelect<AddItemTool> side;
    DocumentFixture &fixture = side.fixture;
    Document *document = fixture.document();

    GraphicsItem *image =
            document->addImage(fakeCameraFrame(Qt::blue), Enums::ImageSource::Clipboard, QString());
    const int before = steps(fixture);
    IntSelector *opacity =
            selectorTitled(ImageObjectSettings::instance(), QStringLiteral("Opacity image"));
    QVERIFY(opacity);
    // Two edits in a row merge into one undo step, and undoing it restores the starting opacity of
    // 100.
    opacity->setValue(40);
    opacity->setValue(30);
    QCOMPARE(image->object()->value(PropertyKey::Opacity), QVariant(30));
    // One merging step, applied once.
    QCOMPARE(steps(fixture), before + 1);
    fixture.history()->mainStack()->undo();
    QCOMPARE(image->object()->value(PropertyKey::Opacity), QVariant(100));
}

void TestObjectPanels::selectCaption()
{
    DocumentFixture fixture(QSize(80, 60));
    Document *document = fixture.document();
    auto *panel = new SelectItemTool;
    ToolPanelHost host(panel, document);
    host.show();
    auto *caption = panel->findChild<OrbLabel *>();
    // The panel has no title and shows its caption instead: "Select Objects" with nothing
    // selected, "<name> settings" for a selected shape along with DrawObjectSettings.
    QCOMPARE(panel->title(), QString());
    QCOMPARE(caption->text(), QStringLiteral("Select Objects"));

    host.selectTool();
    GraphicsItem *star = shapeItem(fixture, QStringLiteral("Star 2"));
    document->insertItem(star);
    QCOMPARE(caption->text(), QStringLiteral("Star 2 settings"));
    QVERIFY(DrawObjectSettings::instance()->isVisible());
    star->setSelected(false);
    QCOMPARE(document->currentObject(), nullptr);
    QCOMPARE(caption->text(), QStringLiteral("Select Objects"));
    QVERIFY(!DrawObjectSettings::instance()->isVisible());

    // Under another tool: unchanged until the next selection under the select tool.
    document->setTool(Enums::Tool::Hand);
    star->setSelected(true);
    QCOMPARE(caption->text(), QStringLiteral("Select Objects"));
    document->setTool(Enums::Tool::Select);
    QCOMPARE(caption->text(), QStringLiteral("Select Objects"));
    star->setSelected(false);
    star->setSelected(true);
    QCOMPARE(caption->text(), QStringLiteral("Star 2 settings"));
}

void TestObjectPanels::selectZOrderMovesRows()
{
    DocumentFixture fixture(QSize(80, 60));
    Document *document = fixture.document();
    auto *panel = new SelectItemTool;
    ToolPanelHost host(panel, document);
    host.show();
    host.selectTool();
    GraphicsItem *lower = shapeItem(fixture, QStringLiteral("Lower"));
    GraphicsItem *upper = shapeItem(fixture, QStringLiteral("Upper"));
    document->insertItem(lower);
    document->insertItem(upper);
    // The buttons act on lower, the item selected last: to front swaps the two rows, and to back
    // swaps them back.
    lower->setSelected(true);
    LayerWidget *list = LayerWidget::instance();
    const int lowerRow = list->indexOf(lower);
    const int upperRow = list->indexOf(upper);

    emit buttonWithIcon(DrawObjectSettings::instance(), QStringLiteral(":/svg/tofront.svg"))
            ->clicked();
    QCOMPARE(list->indexOf(lower), upperRow);
    QCOMPARE(list->indexOf(upper), lowerRow);
    emit buttonWithIcon(DrawObjectSettings::instance(), QStringLiteral(":/svg/toback.svg"))
            ->clicked();
    QCOMPARE(list->indexOf(lower), lowerRow);
    QCOMPARE(list->indexOf(upper), upperRow);
}

void TestObjectPanels::textPanelShowsTexts()
{
    BesideSelect<TextTool> side;
    DocumentFixture &fixture = side.fixture;
    Document *document = fixture.document();
    TextTool *panel = side.panel;
    // Under the text tool, TextObjectSettings lives inside this panel and is visible.
    QCOMPARE(panel->title(), QStringLiteral("Add Text"));
    QVERIFY(panel->isAncestorOf(TextObjectSettings::instance()));
    QVERIFY(TextObjectSettings::instance()->isVisible());
    IntSelector *opacity =
            selectorTitled(TextObjectSettings::instance(), QStringLiteral("Opacity text"));

    // The text being written shows its values, also those it did not take from the panel.
    GraphicsTextItem *text = document->addText(QPointF(10, 10));
    QCOMPARE(document->currentObject(), text->object());
    // The opacity is set directly on the object, and emitting selectedGraphicsObject refreshes the
    // editor to 35.
    text->object()->setValue(PropertyKey::Opacity, 35);
    emit document->selectedGraphicsObject();
    QCOMPARE(opacity->value(), 35);
    // Under another tool the panel stays as it is.
    document->setTool(Enums::Tool::Hand);
    text->object()->setValue(PropertyKey::Opacity, 45);
    emit document->selectedGraphicsObject();
    QCOMPARE(opacity->value(), 35);

    // A text still being written takes an edit directly, without a step.
    document->setTool(Enums::Tool::Text);
    // The text counts as new, which is why the edit is applied without an undo step.
    QVERIFY(text->object()->isNewObject());
    const int before = steps(fixture);
    opacity->setValue(55);
    QCOMPARE(text->object()->value(PropertyKey::Opacity), QVariant(55));
    QCOMPARE(steps(fixture), before);
}

void TestObjectPanels::coloursFollowUndoAndRedo_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("key");

    // A text's colour is stored as its FillColor. Keys are passed as bytes because the data table
    // needs a column type.
    QTest::newRow("selected shape, outline") << Enums::Tool::Select << "Outline color"
                                             << QByteArray(PropertyKey::OutlineColor.data());
    QTest::newRow("selected shape, fill")
            << Enums::Tool::Select << "Fill color" << QByteArray(PropertyKey::FillColor.data());
    QTest::newRow("text, colour") << Enums::Tool::Text << "Text color"
                                  << QByteArray(PropertyKey::FillColor.data());
    QTest::newRow("text, outline")
            << Enums::Tool::Text << "Outline" << QByteArray(PropertyKey::OutlineColor.data());
    QTest::newRow("added picture, outline") << Enums::Tool::AddImage << "Outline color"
                                            << QByteArray(PropertyKey::OutlineColor.data());
}

// The colour button and its dialog show the object's colour after an undo and a redo, and
// Escape in the dialog then takes no step, as nothing was tried in it.
void TestObjectPanels::coloursFollowUndoAndRedo()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(QString, caption);
    QFETCH(QByteArray, key);
    // A view into key, which stays alive for the whole test.
    const QLatin1String property(key.constData(), key.size());

    DocumentFixture fixture(QSize(80, 60));
    Document *document = fixture.document();
    AbstractTool *panel = nullptr;
    if (tool == Enums::Tool::Select)
        panel = new SelectItemTool;
    else if (tool == Enums::Tool::Text)
        panel = new TextTool;
    else
        panel = new AddItemTool;
    ToolPanelHost host(panel, document);
    host.show();
    host.selectTool();
    // Each tool gets a matching object, which becomes the document's current object.
    if (tool == Enums::Tool::Select)
        document->insertItem(shapeItem(fixture, QStringLiteral("Box")));
    else if (tool == Enums::Tool::Text)
        document->addText(QPointF(10, 10));
    else
        document->addImage(fakeCameraFrame(Qt::blue), Enums::ImageSource::Clipboard, QString());
    GraphicsObject *object = document->currentObject();
    QVERIFY(object);
    const QColor before(Qt::white);
    const QColor after(Qt::red);
    // White is set directly and then announced, so all three shown colours start at white.
    object->setValue(property, before);
    emit document->selectedGraphicsObject();
    ColorSelector *selector = colourEditor(panel, caption);
    QVERIFY(selector);
    QCOMPARE(shownColours(selector), QVector<QColor>(3, before));
    UndoHistory *history = fixture.history();

    history->pushPropertyChange(object, property, after);
    QCOMPARE(shownColours(selector), QVector<QColor>(3, after));
    history->mainStack()->undo();
    QCOMPARE(shownColours(selector), QVector<QColor>(3, before));
    const int count = steps(fixture);
    ColorDialog *dialog = selector->colorDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Escape must not push a step; a new step would also discard the redo that the next line
    // checks for.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(steps(fixture), count);
    QVERIFY(history->mainStack()->canRedo());
    history->mainStack()->redo();
    QCOMPARE(shownColours(selector), QVector<QColor>(3, after));
}

void TestObjectPanels::controlsWithoutDocument_data()
{
    // A panel that never had a document, and one given a document and then nullptr, must behave
    // alike.
    QTest::addColumn<bool>("detached");
    QTest::newRow("never attached") << false;
    QTest::newRow("detached") << true;
}

void TestObjectPanels::controlsWithoutDocument()
{
    QFETCH(bool, detached);

    DocumentFixture fixture(QSize(80, 60));
    auto *addItem = new AddItemTool;
    ToolPanelHost host(addItem);
    SelectItemTool select;
    TextTool text;
    for (AbstractTool *panel :
         {static_cast<AbstractTool *>(addItem), static_cast<AbstractTool *>(&select),
          static_cast<AbstractTool *>(&text)}) {
        if (detached) {
            panel->setDocument(fixture.document());
            panel->setDocument(nullptr);
        }
        // Both cases must end with no document, and retranslating and selecting or unselecting the
        // tool must still work.
        QCOMPARE(panel->document(), nullptr);
        panel->retranslate();
        panel->onSelectedTool();
        panel->onUnselectedTool();
    }
    host.show();
    host.selectTool();
    const int before = steps(fixture);

    // Image, webcam and sticker are each tried. None may reach the fixture's document, so the step
    // count stays unchanged and the list shows only the shape.
    answerFileDialog(TestEnvironment::dataPath(QStringLiteral("sample.png")));
    emit buttonWithText(addItem, QStringLiteral("Image"))->clicked();
    answerWebcam(true, false);
    emit buttonWithText(addItem, QStringLiteral("Webcam"))->clicked();
    emit buttonWithText(addItem, QStringLiteral("Stickers"))->clicked();
    buttonWithIcon(addItem, QStringLiteral(":/svg/stickers/fire.svg"))->setChecked(true);
    QTRY_COMPARE(pagesOf(addItem)->currentIndex(), 0);
    // A selection in the detached document reaches none of the panels, nor does an edit.
    GraphicsItem *shape = shapeItem(fixture, QStringLiteral("Shape"));
    fixture.document()->insertItem(shape);
    QCOMPARE(fixture.document()->currentObject(), shape->object());
    QCOMPARE(select.findChild<OrbLabel *>()->text(), QStringLiteral("Select Objects"));
    // An edit in the text settings must not reach the shape, which keeps its starting opacity of
    // 100.
    selectorTitled(TextObjectSettings::instance(), QStringLiteral("Opacity text"))->setValue(20);
    QCOMPARE(shape->object()->value(PropertyKey::Opacity), QVariant(100));

    QCOMPARE(steps(fixture), before);
    QCOMPARE(addedObjects(), QList<GraphicsObject *>{shape->object()});
}

void TestObjectPanels::screenshots_data()
{
    QTest::addColumn<QString>("name");
    // Each name picks its setup: "-stickers" opens the browser, "-small" switches to small tiles,
    // "-image" adds an image, "-shape" inserts a shape.
    QTest::newRow("AddItemTool") << QStringLiteral("AddItemTool");
    QTest::newRow("AddItemTool-stickers") << QStringLiteral("AddItemTool-stickers");
    QTest::newRow("AddItemTool-stickers-small") << QStringLiteral("AddItemTool-stickers-small");
    QTest::newRow("AddItemTool-image") << QStringLiteral("AddItemTool-image");
    QTest::newRow("SelectItemTool") << QStringLiteral("SelectItemTool");
    QTest::newRow("SelectItemTool-shape") << QStringLiteral("SelectItemTool-shape");
    QTest::newRow("TextTool") << QStringLiteral("TextTool");
}

void TestObjectPanels::screenshots()
{
    QFETCH(QString, name);

    DocumentFixture fixture(QSize(640, 480));
    Document *document = fixture.document();
    AbstractTool *panel = nullptr;
    if (name.startsWith(QLatin1String("AddItemTool")))
        panel = new AddItemTool;
    else if (name.startsWith(QLatin1String("SelectItemTool")))
        panel = new SelectItemTool;
    else
        panel = new TextTool;
    ToolPanelHost host(panel, document);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.selectTool();
    if (name.contains(QLatin1String("-stickers")))
        emit buttonWithText(panel, QStringLiteral("Stickers"))->clicked();
    if (name.endsWith(QLatin1String("-small"))) {
        buttonWithIcon(panel, QStringLiteral(":/svg/icons-small.svg"))->setChecked(true);
        // Only names starting with "AddItemTool" end in "-small", so the cast holds. The shot
        // waits for the tiles to reach 52 pixels.
        QTRY_COMPARE(stickerTiles(static_cast<AddItemTool *>(panel)).first()->width(), 52);
    }
    if (name.endsWith(QLatin1String("-image")))
        document->addImage(fakeCameraFrame(Qt::blue), Enums::ImageSource::Clipboard, QString());
    if (name.endsWith(QLatin1String("-shape"))) {
        document->insertItem(shapeItem(fixture, QStringLiteral("Rectangle 1")));
    }
    // Queued layout and painting get 50 ms before the panel is grabbed.
    QTest::qWait(50);
    saveScreenshot(host.shot(), QStringLiteral("panel-") + name);
}

LUMOGRAPH_TEST_MAIN_APP(TestObjectPanels, Application)

#include "tst_objectpanels.moc"
