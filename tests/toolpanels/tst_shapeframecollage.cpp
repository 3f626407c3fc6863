// The shape, photo frame and collage panels against a document.
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "painting/orbicon.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "toolpanels/collagetool.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/drawtool.h"
#include "toolpanels/framesettings.h"
#include "toolpanels/photoframetool.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "windows/orbdialog.h"

using PanelFactory = std::function<AbstractTool *()>;
// PanelFactory is registered as a metatype so a data row can carry a panel constructor through a
// QTest column; controlsWithoutDocument builds a fresh panel from it for each row.
Q_DECLARE_METATYPE(PanelFactory)

namespace {

// These preview paths double as template keys: the tests compare them with
// currentSetting().preview and the collage layer's settingName(), and buttonWithIcon finds each
// template's tile by them.
const QString collage01 = QStringLiteral(":/collage/preview/collage_01.png");
const QString collage02 = QStringLiteral(":/collage/preview/collage_02.png");
const QString collage03 = QStringLiteral(":/collage/preview/collage_03.png");
const QString collage12 = QStringLiteral(":/collage/preview/collage_12.png");
const QString collage13 = QStringLiteral(":/collage/preview/collage_13.png");
// noCollage is the key of the plain template. The panel returns to it after applyCollage, after
// the user accepts a reset, and when a new picture is loaded.
const QString noCollage = QStringLiteral(":/collage/none_collage.svg");

// Builds the resource path of a shape's tool icon; for example, "star" gives
// ":/svg/drawtools/star.svg". ShapePanel finds a shape's button by this path.
QString shapeIcon(const char *name)
{
    return QStringLiteral(":/svg/drawtools/%1.svg").arg(QLatin1String(name));
}

Enums::DrawingType drawingTypeOf(const QVariant &value)
{
    return enumValueOf<Enums::DrawingType>(value);
}

// Members initialise in declaration order, so the fixture exists before the constructor hands
// fixture.document() to host, and panel is set before host receives it. The document is 120x80,
// which collageCallsBeforeTheLayerExists checks against the render.
struct CollagePanel
{
    CollagePanel()
        : panel(new CollageTool)
        , host(panel, fixture.document())
    {
        host.show();
    }

    // Collage edits go on collageStack while the tool is current. Document edits, such as the step
    // a flattened collage leaves, go on mainStack.
    QUndoStack *collageStack() const { return fixture.history()->collageStack(); }
    QUndoStack *mainStack() const { return fixture.history()->mainStack(); }
    GraphicsCollageLayer *layer() const
    {
        // Null until the collage tool is first selected (see collageLayerCreatedOnce), so callers
        // must select the tool before using it.
        return fixture.document()->renderEngine()->collageLayer();
    }
    // findChild returns the first match, so these helpers assume one size selector and one colour
    // selector in the panel.
    IntSelector *sizeSelector() const { return panel->findChild<IntSelector *>(); }
    ColorSelector *colorSelector() const { return panel->findChild<ColorSelector *>(); }
    OrbButton *button(const QString &key) const { return buttonWithIcon(panel, key); }
    // Chooses the template's tile as a click does and waits for the panel to take it.
    bool choose(const QString &key)
    {
        // Checking the tile drives the button group as a click would, but the panel may take the
        // template later. So choose polls currentSetting().preview for up to 2000 ms and returns
        // false on timeout; callers wrap it in QVERIFY.
        button(key)->setChecked(true);
        return QTest::qWaitFor([this, key] { return panel->currentSetting().preview == key; },
                               2000);
    }
    // A collage step: the frame size changed by the user.
    void addStep(int size) { sizeSelector()->setValue(size); }

    DocumentFixture fixture{QSize(120, 80)};
    CollageTool *panel;
    ToolPanelHost host;
};

// A photo frame panel hosted with a picture of the given size, 120x90 by default.
// newPictureHasNoFrame varies this size to check the frame size the picture gets.
struct FramePanel
{
    explicit FramePanel(const QSize &pictureSize = QSize(120, 90))
        : panel(new PhotoFrameTool)
        , host(panel, fixture.document(), pictureSize)
    {
        host.show();
    }

    GraphicsObject *frame() const
    {
        // The frame layer's object carries the frame's FrameType, FramePreset, Size and
        // OutlineColor values that the tests read.
        return fixture.document()->renderEngine()->frameLayer()->object();
    }
    OrbExclusiveButtonGroup *types() const
    {
        return panel->findChild<FrameSettings *>()->typeGroup();
    }
    OrbButton *typeButton(GraphicsLayer::FrameType type) const
    {
        // Type buttons hold their GraphicsLayer::FrameType as user data, so they are looked up by
        // that value rather than by icon.
        return types()->buttonByUserData(QVariant::fromValue(type));
    }
    QUndoStack *mainStack() const { return fixture.history()->mainStack(); }

    DocumentFixture fixture;
    PhotoFrameTool *panel;
    ToolPanelHost host;
};

struct ShapePanel
{
    ShapePanel()
        : panel(new DrawTool)
        , host(panel, fixture.document())
    {
        host.show();
    }

    OrbButton *button(const char *name) const { return buttonWithIcon(panel, shapeIcon(name)); }
    Enums::DrawingType settingsType() const
    {
        // Reads the drawing type kept in the shared DrawObjectSettings instance, so a test can
        // tell the panel's stored setting apart from document->drawingType().
        return drawingTypeOf(
                DrawObjectSettings::instance()->values().value(PropertyKey::DrawingType));
    }

    DocumentFixture fixture;
    DrawTool *panel;
    ToolPanelHost host;
};

} // namespace

class TestShapeFrameCollage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void shapeToolStartsWithTheArrow();
    void shapeButtonsOnlyUnderTheShapeTool();
    void selectedShapeChecksItsButtonSilently();

    void newPictureHasNoFrame_data();
    void newPictureHasNoFrame();
    void presetWhileNoFrameSwitchesToPresets();
    void presetTypeWhileNoFrameAddsNoStep();
    void frameColourChangesMerge();

    void frameControlsPerTemplate_data();
    void frameControlsPerTemplate();
    void plainTemplateAsksBeforeDroppingSteps_data();
    void plainTemplateAsksBeforeDroppingSteps();
    void switchingTemplatesDropsStepsWithoutAsking();
    void collageStackWhileCurrentAndKeptOnLeaving();
    void applyCollage_data();
    void applyCollage();
    void newPictureEndsTheCollage();
    void collageLayerCreatedOnce();
    void templateWithoutPreviewGetsNoTile();
    void collageCallsBeforeTheLayerExists();

    void controlsWithoutDocument_data();
    void controlsWithoutDocument();

private:
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestShapeFrameCollage::initTestCase()
{
    // One setup serves every test in the run; cleanupTestCase releases it after the last one.
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestShapeFrameCollage::cleanupTestCase()
{
    m_setup.reset();
}

// Picking the star changes both the document and the stored setting. Leaving and re-entering the
// tool puts both back on the arrow and unchecks the star; the uncheck and the setting are polled
// because they may arrive later.
void TestShapeFrameCollage::shapeToolStartsWithTheArrow()
{
    ShapePanel shapes;
    Document *document = shapes.fixture.document();
    shapes.host.selectTool();
    shapes.button("star")->setChecked(true);
    // Polled, because the document follows the click only once the button group has reported it.
    QTRY_COMPARE(document->drawingType(), Enums::DrawingType::StarDrawing);
    QCOMPARE(shapes.settingsType(), Enums::DrawingType::StarDrawing);

    shapes.host.unselectTool();
    shapes.host.selectTool();
    QVERIFY(shapes.button("arrow")->isChecked());
    QCOMPARE(document->drawingType(), Enums::DrawingType::ArrowDrawing);
    QTRY_VERIFY(!shapes.button("star")->isChecked());
    QTRY_COMPARE(shapes.settingsType(), Enums::DrawingType::ArrowDrawing);
}

// While the shape tool is not current, a shape button still toggles its group, but neither the
// document's drawing type nor the stored setting may follow it.
void TestShapeFrameCollage::shapeButtonsOnlyUnderTheShapeTool()
{
    ShapePanel shapes;
    Document *document = shapes.fixture.document();
    shapes.host.selectTool();
    QTRY_COMPARE(shapes.settingsType(), Enums::DrawingType::ArrowDrawing);
    shapes.host.unselectTool();
    const Enums::DrawingType drawing = document->drawingType();

    auto *group = shapes.panel->findChild<OrbExclusiveButtonGroup *>();
    QSignalSpy toggled(group, &OrbExclusiveButtonGroup::toggled);
    shapes.button("ellipse")->setChecked(true);
    // Waiting for toggled makes sure the panel had its chance to react before the comparisons
    // below.
    QVERIFY(toggled.wait(1000));
    QCOMPARE(document->drawingType(), drawing);
    QCOMPARE(shapes.settingsType(), Enums::DrawingType::ArrowDrawing);
}

// Selecting an existing star shows its shape on the buttons without emitting toggled and without
// changing the type used for the next drawing.
void TestShapeFrameCollage::selectedShapeChecksItsButtonSilently()
{
    ShapePanel shapes;
    Document *document = shapes.fixture.document();
    auto *group = shapes.panel->findChild<OrbExclusiveButtonGroup *>();
    QSignalSpy toggled(group, &OrbExclusiveButtonGroup::toggled);
    // The arrow's check on entry reports a turn later.
    shapes.host.selectTool();
    // The entry's single toggle is counted and then cleared, so only the selection below is
    // measured.
    QTRY_COMPARE(toggled.count(), 1);
    toggled.clear();
    // The type is set to star so addDrawing makes a star, then set back to arrow, so the test can
    // show that selecting the star does not switch it.
    document->setDrawingType(Enums::DrawingType::StarDrawing);
    GraphicsItem *star = document->addDrawing();
    QVERIFY(star);
    star->setRectFromPoints(QPointF(10, 10), QPointF(40, 40), Qt::NoModifier);
    star->setState(GraphicsItem::Created);
    document->setDrawingType(Enums::DrawingType::ArrowDrawing);

    star->setSelected(true);
    QCOMPARE(document->currentObject(), star->object());
    QVERIFY(shapes.button("star")->isChecked());
    QVERIFY(!shapes.button("arrow")->isChecked());
    // A zero wait runs pending events, so a queued toggled would be counted before the check.
    QTest::qWait(0);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(document->drawingType(), Enums::DrawingType::ArrowDrawing);
}

// Expected default frame size per picture: 1920x1080 gives 72, 640x480 gives 32 and the 300x2000
// portrait gives 20. The degenerate 1x1 and 1x10000 pictures give 0.
void TestShapeFrameCollage::newPictureHasNoFrame_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 72.0;
    QTest::newRow("640x480") << QSize(640, 480) << 32.0;
    QTest::newRow("portrait") << QSize(300, 2000) << 20.0;
    QTest::newRow("1x1") << QSize(1, 1) << 0.0;
    QTest::newRow("1x10000") << QSize(1, 10000) << 0.0;
}

void TestShapeFrameCollage::newPictureHasNoFrame()
{
    QFETCH(QSize, picture);
    QFETCH(double, size);
    FramePanel frames(picture);
    GraphicsObject *frame = frames.frame();
    // Type 0 is the no-frame state; later in this file the preset type reads as 1 and the colour
    // type as 2.
    QCOMPARE(frame->value(PropertyKey::FrameType).toInt(), 0);
    QCOMPARE(frame->value(PropertyKey::FramePreset).toString(), notFramePath());
    QCOMPARE(frame->value(PropertyKey::Size).toDouble(), size);
    // In the no-frame state none of the type buttons is current.
    QVERIFY(!frames.types()->currentButton());
    QCOMPARE(frames.mainStack()->count(), 0);

    // Only the zero-size rows go on to check that a colour frame still renders.
    if (size > 0)
        return;
    // A colour frame of size 0 still draws.
    frames.typeButton(GraphicsLayer::ColorFrame)->setChecked(true);
    QTRY_COMPARE(frame->value(PropertyKey::FrameType).toInt(), 2);
    QVERIFY(!frames.fixture.render().isNull());
}

void TestShapeFrameCollage::presetWhileNoFrameSwitchesToPresets()
{
    FramePanel frames;
    GraphicsObject *frame = frames.frame();
    OrbButton *tile = nullptr;
    // Keeps the last button whose icon is a frame preview. Which preset it is does not matter,
    // only that it is a preset tile.
    for (OrbButton *button : frames.panel->findChildren<OrbButton *>()) {
        if (button->icon() && button->icon()->name().startsWith(QLatin1String(":/frames/preview/")))
            tile = button;
    }
    QVERIFY(tile);
    const QString preset = tile->icon()->name();
    tile->setChecked(true);
    // Picking a preset with no frame records two steps. Undoing both restores type 0 and the
    // no-frame path, so the pair reverts as a whole.
    QTRY_COMPARE(frames.mainStack()->count(), 2);
    QCOMPARE(frame->value(PropertyKey::FrameType).toInt(), 1);
    QCOMPARE(frame->value(PropertyKey::FramePreset).toString(), preset);

    frames.mainStack()->undo();
    frames.mainStack()->undo();
    QCOMPARE(frame->value(PropertyKey::FrameType).toInt(), 0);
    QCOMPARE(frame->value(PropertyKey::FramePreset).toString(), notFramePath());
}

// Checking the preset type alone emits changedValue, but no step is recorded and the frame stays
// at type 0.
void TestShapeFrameCollage::presetTypeWhileNoFrameAddsNoStep()
{
    FramePanel frames;
    auto *settings = frames.panel->findChild<FrameSettings *>();
    QSignalSpy edits(settings, &AbstractSettings::changedValue);
    frames.typeButton(GraphicsLayer::PresetFrame)->setChecked(true);
    // Waiting on changedValue shows the panel processed the click before the step count is read.
    QVERIFY(edits.wait(1000));
    QCOMPARE(frames.mainStack()->count(), 0);
    QCOMPARE(frames.frame()->value(PropertyKey::FrameType).toInt(), 0);
}

// Choosing the colour type adds one step. The red and green picks after it merge into a single
// second step, so one undo goes straight back to black, past red.
void TestShapeFrameCollage::frameColourChangesMerge()
{
    FramePanel frames;
    frames.typeButton(GraphicsLayer::ColorFrame)->setChecked(true);
    QTRY_COMPARE(frames.mainStack()->count(), 1);
    auto *colors = frames.panel->findChild<ColorSelector *>();
    colors->selectColor(Qt::red);
    colors->selectColor(Qt::green);
    QCOMPARE(frames.mainStack()->count(), 2);
    QCOMPARE(frames.frame()->value(PropertyKey::OutlineColor).value<QColor>(), QColor(Qt::green));
    frames.mainStack()->undo();
    QCOMPARE(frames.frame()->value(PropertyKey::OutlineColor).value<QColor>(), QColor(Qt::black));
}

// Only collage_01 enables the size and colour selectors; collage_12 and collage_13 leave them
// disabled. Both selectors are disabled before the tool is selected and again once the plain
// template is chosen.
void TestShapeFrameCollage::frameControlsPerTemplate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("collage_01") << collage01 << true;
    QTest::newRow("collage_12") << collage12 << false;
    QTest::newRow("collage_13") << collage13 << false;
}

void TestShapeFrameCollage::frameControlsPerTemplate()
{
    QFETCH(QString, key);
    QFETCH(bool, enabled);
    CollagePanel collage;
    QVERIFY(!collage.sizeSelector()->isEnabled());
    QVERIFY(!collage.colorSelector()->isEnabled());
    collage.host.selectTool();
    QVERIFY(collage.choose(key));
    QCOMPARE(collage.sizeSelector()->isEnabled(), enabled);
    QCOMPARE(collage.colorSelector()->isEnabled(), enabled);
    QCOMPARE(collage.layer()->settingName(), key);
    QVERIFY(collage.choose(noCollage));
    QVERIFY(!collage.sizeSelector()->isEnabled());
    QVERIFY(!collage.colorSelector()->isEnabled());
}

// The answer is the value fed to the question the panel asks. Per the row names, 1 declines and 0
// is a closed dialog; only 2 leads to the reset.
void TestShapeFrameCollage::plainTemplateAsksBeforeDroppingSteps_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("no") << 1 << false;
    QTest::newRow("closed") << 0 << false;
    QTest::newRow("yes") << 2 << true;
}

void TestShapeFrameCollage::plainTemplateAsksBeforeDroppingSteps()
{
    QFETCH(int, answer);
    QFETCH(bool, reset);
    CollagePanel collage;
    collage.host.selectTool();
    QVERIFY(collage.choose(collage01));
    // One size change gives exactly one collage step, and the layer's frame size follows it to 12.
    collage.addStep(12);
    QCOMPARE(collage.collageStack()->count(), 1);
    QCOMPARE(collage.layer()->frameSize(), 12);

    // Answers the question with the given value; asked() tells how often it was raised.
    ModalAnswer question(answer);
    // Choosing the plain template while the collage stack holds a step raises the question.
    collage.button(noCollage)->setChecked(true);
    QTRY_COMPARE(question.asked(), 1);
    // When declined, the panel re-checks collage_01 and keeps size 12. When accepted, the stack is
    // emptied and the size falls back to 2, the same default collageLayerCreatedOnce sees.
    QTRY_COMPARE(collage.button(collage01)->isChecked(), !reset);
    QCOMPARE(collage.button(noCollage)->isChecked(), reset);
    QCOMPARE(collage.panel->currentSetting().preview, reset ? noCollage : collage01);
    QCOMPARE(collage.collageStack()->canUndo(), !reset);
    QCOMPARE(collage.layer()->settingName(), reset ? noCollage : collage01);
    QCOMPARE(collage.layer()->frameSize(), reset ? 2 : 12);
    QCOMPARE(collage.sizeSelector()->value(), reset ? 2 : 12);
}

// Moving between two real templates empties the collage stack without raising the question, even
// though a step was made on collage_01.
void TestShapeFrameCollage::switchingTemplatesDropsStepsWithoutAsking()
{
    CollagePanel collage;
    collage.host.selectTool();
    QVERIFY(collage.choose(collage01));
    collage.addStep(9);
    ModalAnswer question(1);
    QVERIFY(collage.choose(collage02));
    QCOMPARE(collage.collageStack()->count(), 0);
    QCOMPARE(question.asked(), 0);
    QCOMPARE(collage.layer()->settingName(), collage02);
}

// Selecting the tool makes the collage stack the undo group's active stack, and leaving hands it
// back to the main stack. On return, undoing through the group reverts the size step from 7 back
// to 2.
void TestShapeFrameCollage::collageStackWhileCurrentAndKeptOnLeaving()
{
    CollagePanel collage;
    UndoHistory *history = collage.fixture.history();
    collage.host.selectTool();
    QCOMPARE(history->undoGroup()->activeStack(), collage.collageStack());
    QVERIFY(collage.choose(collage01));
    collage.addStep(7);
    collage.host.unselectTool();
    QCOMPARE(history->undoGroup()->activeStack(), collage.mainStack());
    // Leaving keeps the collage and its steps for the next visit.
    QCOMPARE(collage.panel->currentSetting().preview, collage01);
    QCOMPARE(collage.collageStack()->count(), 1);
    collage.host.selectTool();
    QCOMPARE(collage.layer()->settingName(), collage01);
    history->undoGroup()->undo();
    QCOMPARE(collage.layer()->frameSize(), 2);
}

// Applying with the plain template leaves the main stack empty. Applying collage_03 after a size
// step leaves one main-stack step. Both rows end on the plain template with an empty collage
// stack.
void TestShapeFrameCollage::applyCollage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("flattenSteps");
    QTest::newRow("no collage") << noCollage << 0;
    QTest::newRow("collage_03") << collage03 << 1;
}

void TestShapeFrameCollage::applyCollage()
{
    QFETCH(QString, key);
    QFETCH(int, flattenSteps);
    CollagePanel collage;
    collage.host.selectTool();
    QVERIFY(collage.choose(key));
    if (flattenSteps)
        collage.addStep(5);
    ModalAnswer question(1);
    // Runs to completion before returning, so the checks below need no waiting, and the question
    // is never raised.
    collage.panel->applyCollage();
    // Done on return: the guards read the template right after.
    QCOMPARE(collage.panel->currentSetting().preview, noCollage);
    QCOMPARE(collage.mainStack()->count(), flattenSteps);
    QCOMPARE(collage.collageStack()->count(), 0);
    QVERIFY(collage.button(noCollage)->isChecked());
    QCOMPARE(question.asked(), 0);
}

// Loading a picture mid-collage switches to the Select tool, resets to the plain template, empties
// the collage stack and returns undo to the main stack. It also hides the collage layer, shows the
// root item, and renders at the new picture's 50x40.
void TestShapeFrameCollage::newPictureEndsTheCollage()
{
    CollagePanel collage;
    Document *document = collage.fixture.document();
    collage.host.selectTool();
    QVERIFY(collage.choose(collage01));
    collage.addStep(6);
    loadPicture(document, QSize(50, 40));
    QCOMPARE(document->tool(), Enums::Tool::Select);
    QCOMPARE(collage.panel->currentSetting().preview, noCollage);
    QCOMPARE(collage.collageStack()->count(), 0);
    QCOMPARE(collage.fixture.history()->undoGroup()->activeStack(), collage.mainStack());
    QVERIFY(document->renderEngine()->rootItem()->isVisible());
    QVERIFY(!collage.layer()->isVisible());
    QCOMPARE(collage.fixture.render().size(), QSize(50, 40));
}

// The layer is null before the first selection and is created by it. Later selections, including
// two in a row, reuse the same layer, and the size selector still shows the default 2.
void TestShapeFrameCollage::collageLayerCreatedOnce()
{
    CollagePanel collage;
    QVERIFY(!collage.layer());
    collage.host.selectTool();
    GraphicsCollageLayer *layer = collage.layer();
    QVERIFY(layer);
    collage.host.unselectTool();
    collage.host.selectTool();
    collage.host.selectTool();
    QCOMPARE(collage.layer(), layer);
    QCOMPARE(collage.sizeSelector()->value(), 2);
}

void TestShapeFrameCollage::templateWithoutPreviewGetsNoTile()
{
    // The second of three templates is given a preview path that does not exist, so exactly one
    // tile should be skipped.
    QList<Collage::Setting> templates = collageTemplates().mid(0, 3);
    templates[1].preview = QStringLiteral(":/collage/preview/missing.png");
    MessageCapture messages;
    // Built directly, without host or parent; the constructor logs a warning for the missing
    // preview and makes no tile for it, leaving two buttons.
    CollageTool panel(templates, nullptr);
    QVERIFY(messages.contains(QtWarningMsg,
                              QStringLiteral("not such file: :/collage/preview/missing.png")));
    auto *group = panel.findChild<OrbExclusiveButtonGroup *>();
    QCOMPARE(group->buttons().size(), 2);
    QVERIFY(!buttonWithIcon(&panel, templates.at(1).preview));
    // The group's current choice is the plain template.
    QCOMPARE(group->currentUserData().toString(), noCollage);
}

// Before the tool was ever selected, applyCollage and resetCollage find no layer, and
// applyTemplate only records the choice. The next applyCollage returns to the plain template, and
// still no layer is created.
void TestShapeFrameCollage::collageCallsBeforeTheLayerExists()
{
    CollagePanel collage;
    collage.panel->applyCollage();
    collage.panel->resetCollage();
    collage.panel->applyTemplate(collage01);
    QCOMPARE(collage.panel->currentSetting().preview, collage01);
    collage.panel->applyCollage();
    QCOMPARE(collage.panel->currentSetting().preview, noCollage);
    QVERIFY(!collage.layer());
    // The picture was never shown as a collage: flattening it changes nothing visible.
    QCOMPARE(collage.fixture.render().size(), QSize(120, 80));
}

// Each of the three panels gets two rows: one never given a document, and one given the fixture's
// document and then detached with setDocument(nullptr).
void TestShapeFrameCollage::controlsWithoutDocument_data()
{
    QTest::addColumn<PanelFactory>("create");
    QTest::addColumn<bool>("detached");
    // Each row holds a lambda that converts to PanelFactory, so every row builds its own panel and
    // no state carries between rows.
    const std::pair<const char *, PanelFactory> panels[] = {{"shape",
                                                             [] {
                                                                 return new DrawTool;
                                                             }},
                                                            {"photo frame",
                                                             [] {
                                                                 return new PhotoFrameTool;
                                                             }},
                                                            {"collage", [] {
                                                                 return new CollageTool;
                                                             }}};
    for (const auto &[name, create] : panels) {
        QTest::newRow(QByteArray(name) + " before any document") << create << false;
        QTest::newRow(QByteArray(name) + " after a null document") << create << true;
    }
}

// Every button, selector and entry point of the panel, used where there is no document to act
// on, or after the document was taken away.
void TestShapeFrameCollage::controlsWithoutDocument()
{
    QFETCH(PanelFactory, create);
    QFETCH(bool, detached);
    DocumentFixture fixture;
    AbstractTool *panel = create();
    // The host gets a document only in detached rows, and the panel then drops it in the next
    // step.
    ToolPanelHost host(panel, detached ? fixture.document() : nullptr);
    if (detached)
        panel->setDocument(nullptr);
    host.show();
    // The reference image: after every control is used, the document must render exactly like
    // this.
    const QImage before = fixture.render();
    // Steps made on the collage ask before the plain template drops them.
    ModalAnswer question(2);
    // The tool is entered directly rather than through host.selectTool.
    panel->onSelectedTool();
    // Checks every enabled checkable button, such as shape buttons, frame types, presets and
    // collage tiles.
    for (OrbButton *button : panel->findChildren<OrbButton *>()) {
        if (button->isCheckable() && button->isEnabled())
            button->setChecked(true);
    }
    // Adding one to each value guarantees a change, whatever the starting value.
    for (IntSelector *selector : panel->findChildren<IntSelector *>())
        selector->setValue(selector->value() + 1);
    for (ColorSelector *selector : panel->findChildren<ColorSelector *>())
        selector->selectColor(Qt::red);
    // Lets queued reactions to these signals run before the direct calls below.
    QTest::qWait(20);
    // Only the collage panel has these entry points, and they run in the order used in
    // collageCallsBeforeTheLayerExists.
    if (auto *collage = qobject_cast<CollageTool *>(panel)) {
        collage->applyTemplate(collage01);
        collage->applyCollage();
        collage->resetCollage();
    }
    panel->onUnselectedTool();
    // Retranslation must still give a title with no document.
    panel->retranslate();
    QVERIFY(!panel->title().isEmpty());
    if (detached) {
        // Taking the document away leaves the panel on the one it had; what it changed there is
        // undoable.
        while (fixture.history()->mainStack()->canUndo())
            fixture.history()->mainStack()->undo();
    }
    // The render must match the reference pixel for pixel, so any change the panel left behind
    // fails the test.
    QCOMPARE(fixture.render(), before);
}

LUMOGRAPH_TEST_MAIN_APP(TestShapeFrameCollage, Application)

#include "tst_shapeframecollage.moc"
