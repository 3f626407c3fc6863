// The blur panel over a real document and the side bar: the flatten question, the layer's values,
// the brush cursor and the stored settings.
#include <QPointer>
#include <QScreen>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/properties.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicsrectitem.h"
#include "orbsettings.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/strokeinput.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/blurtool.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/sidebar.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "windows/orbdialog.h"

namespace {

// A panel of another tool that records how often the side bar enters and leaves it.
class ProbeTool : public AbstractTool
{
public:
    explicit ProbeTool(Enums::Tool type)
        : AbstractTool(type)
    {}

    void retranslate() override {}
    QString title() const override { return QString(); }
    // Each entry and leave is counted, and tests compare the counts with how often the side bar
    // switched to and away from this tool.
    void onSelectedTool() override { ++selected; }
    void onUnselectedTool() override { ++unselected; }

    int selected = 0;
    int unselected = 0;
};

// The side bar with the blur panel between two others, following the tool of the application's
// document: the blur layer records its strokes in that one.
struct BlurSideBar
{
    // Attaches a fresh application document to the layer list, gives it a render engine on the
    // view and a 64x48 picture, and hands that document to all three panels before they join the
    // bar. The connection makes every later Document::setTool choose the matching panel. Starting
    // on Hand enters the hand panel once, which tests count as hand->selected == 1.
    BlurSideBar()
        : view(std::make_unique<WorkplaceView>())
        , blur(new BlurTool)
        , hand(new ProbeTool(Enums::Tool::Hand))
        , pen(new ProbeTool(Enums::Tool::Pen))
    {
        LayerWidget::instance()->attachDocument(Application::instance()->createDocument());
        document()->createRenderEngine(view.get());
        loadPicture(document(), QSize(64, 48));
        for (AbstractTool *tool : QList<AbstractTool *>{blur, hand, pen}) {
            tool->setDocument(document());
            bar.addTool(tool);
        }
        // With bar as the context object, the connection ends when the side bar is destroyed.
        QObject::connect(document(), &Document::changedTool, &bar,
                         [this](Enums::Tool tool) { bar.setTool(int(tool)); });
        document()->setTool(Enums::Tool::Hand);
    }
    // The next document replaces this one while the view still stands.
    ~BlurSideBar() { Application::instance()->createDocument(); }

    Document *document() const { return Application::instance()->document(); }
    QUndoStack *stack() const { return document()->undoHistory()->mainStack(); }
    // An empty QRectF is passed; tests only compare these images with one another.
    QImage render() const { return document()->renderToPixmap(QRectF()).toImage(); }
    GraphicsObject *layerObject() const
    {
        return document()->renderEngine()->blurLayer()->object();
    }
    bool blurAllowed() const { return layerObject()->value(PropertyKey::BlurAllowed).toBool(); }
    // Qt sets WA_SetCursor once a widget has a cursor of its own, so this tells whether the blur
    // tool's brush cursor is on the viewport.
    bool toolCursor() const { return view->viewport()->testAttribute(Qt::WA_SetCursor); }
    // Adds a red 20x10 rectangle through the undo history, which gives a flatten question
    // something to ask about.
    void addObject() const
    {
        auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rect"));
        object->setValue(PropertyKey::DrawingType,
                         QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
        object->setValue(PropertyKey::FillColor, QColor(Qt::red));
        auto *item = new GraphicsRectItem(object, nullptr);
        item->setRect(QRectF(4, 4, 20, 10));
        document()->undoHistory()->pushAddItem(item);
    }

    // Declared before bar, so it is destroyed after it, because members are destroyed in reverse
    // order.
    std::unique_ptr<WorkplaceView> view;
    SideBar bar;
    BlurTool *blur;
    ProbeTool *hand;
    ProbeTool *pen;
};

// Tests rely on index 0 being the brush size and index 1 the strength, as the layer values they
// compare against show.
QList<IntSelector *> selectorsOf(AbstractTool *panel)
{
    return panel->findChildren<IntSelector *>();
}

} // namespace

class TestBlurPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void brushSizeMaximum_data();
    void brushSizeMaximum();
    void unknownLastScreenUsesThePrimary();

    void storedSettings_data();
    void storedSettings();
    void settingsSurviveARestart();
    void selectorsReachTheLayer();

    void flattenQuestion_data();
    void flattenQuestion();
    void closedQuestionReturnsToThePreviousPanel();
    void strokeThenLeaveIsOneUndoStep();
    void quickSwitchesAndReselecting();
    void withoutDocument();

    void screenshots();

    void cleanupTestCase();

private:
    // Made in initTestCase and dropped in cleanupTestCase; its settings() are the stored settings
    // that init clears.
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestBlurPanel::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestBlurPanel::init()
{
    // Every test starts with no stored blur settings, so the first-run size 25 and strength 100
    // apply unless a test stores others.
    m_setup->settings()->remove(QStringLiteral("BlurSettings"));
}

void TestBlurPanel::cleanupTestCase()
{
    m_setup.reset();
}

void TestBlurPanel::brushSizeMaximum_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("maximum");
    // The expected values follow width * 200 / 1920, rounded. 2560 gives 266.7, so 267. 1366 gives
    // 142.3, so 142. The portrait width of 1080 gives 112.5, so 113. An invalid size falls back to
    // 200.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 200;
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 267;
    QTest::newRow("1366x768") << QSize(1366, 768) << 142;
    QTest::newRow("portrait takes the narrow side") << QSize(1080, 1920) << 113;
    QTest::newRow("no screen") << QSize() << 200;
}

void TestBlurPanel::brushSizeMaximum()
{
    QFETCH(QSize, screen);
    QFETCH(int, maximum);
    QCOMPARE(BlurTool::brushSizeMaximum(screen), maximum);
}

void TestBlurPanel::unknownLastScreenUsesThePrimary()
{
    OrbSettings *settings = Application::instance()->settings();
    QVERIFY(settings);
    // Screen 5 is taken to be absent, so the panel warns and sizes its brush by the primary
    // screen. The key is removed right after construction so no later test sees it.
    settings->setValue(QStringLiteral("lastScreen"), 5);
    MessageCapture messages;
    BlurTool panel;
    settings->remove(QStringLiteral("lastScreen"));
    QVERIFY(messages.contains(QtWarningMsg,
                              QStringLiteral("Use default screen. Old screen number is 5")));
    IntSelector *size = selectorsOf(&panel).at(0);
    // A value far beyond any maximum is clamped, so it reads back as the maximum itself.
    size->setValue(100000);
    const QSize primary = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(size->value(), BlurTool::brushSizeMaximum(primary));
}

void TestBlurPanel::storedSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("strength");

    // Worked out from the same primary screen the panel uses when no other screen is stored.
    const int maximum =
            BlurTool::brushSizeMaximum(QGuiApplication::primaryScreen()->geometry().size());
    QTest::newRow("first run") << QVariant() << 25 << 100;
    QTest::newRow("stored") << QVariant::fromValue(Properties{{PropertyKey::Size, 40},
                                                              {PropertyKey::Strength, 30}})
                            << 40 << 30;
    // A stored value that is no Properties map is ignored as a whole, giving both defaults.
    QTest::newRow("no properties") << QVariant(QStringLiteral("junk")) << 25 << 100;
    // Out-of-range sizes are clamped, -5 to 1 and 100000 to the screen's maximum, while the absent
    // strength keeps 100.
    QTest::newRow("size -5") << QVariant::fromValue(Properties{{PropertyKey::Size, -5}}) << 1
                             << 100;
    QTest::newRow("size 100000") << QVariant::fromValue(Properties{{PropertyKey::Size, 100000}})
                                 << maximum << 100;
    // Values that are not numbers fall back to the defaults, not to 0.
    QTest::newRow("not numbers") << QVariant::fromValue(Properties{
                                            {PropertyKey::Size, QStringLiteral("abc")},
                                            {PropertyKey::Strength, QStringLiteral("abc")}})
                                 << 25 << 100;
}

void TestBlurPanel::storedSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(int, size);
    QFETCH(int, strength);

    // A row with an invalid QVariant stores nothing, as on a first run.
    if (stored.isValid())
        m_setup->settings()->setValue(QStringLiteral("BlurSettings"), stored);
    {
        // This inner scope destroys the host and the fixture before the settings are read back
        // below.
        DocumentFixture fixture(QSize(8, 8));
        ToolPanelHost host(new BlurTool, fixture.document(), QSize(60, 40));
        const QList<IntSelector *> selectors = selectorsOf(host.panel());
        QCOMPARE(selectors.at(0)->value(), size);
        QCOMPARE(selectors.at(1)->value(), strength);
        // The layer object of the document must hold the same values the selectors show.
        GraphicsObject *layer = fixture.document()->renderEngine()->blurLayer()->object();
        QCOMPARE(layer->value(PropertyKey::Size).toInt(), size);
        QCOMPARE(layer->value(PropertyKey::Strength).toInt(), strength);
    }
    // What is written back is what the panel used, never the unusable stored value.
    const Properties written = m_setup->settings()->blurSettings();
    QCOMPARE(written.value(PropertyKey::Size), QVariant(size));
    QCOMPARE(written.value(PropertyKey::Strength), QVariant(strength));
}

void TestBlurPanel::settingsSurviveARestart()
{
    {
        // The selectors change while Blur is the tool. Leaving the scope tears down the side bar
        // and its document, and a new BlurTool must then read 7 and 45 back from the settings.
        BlurSideBar side;
        side.document()->setTool(Enums::Tool::Blur);
        const QList<IntSelector *> selectors = selectorsOf(side.blur);
        selectors.at(0)->setValue(7);
        selectors.at(1)->setValue(45);
    }
    // Whether blur is allowed is this run's state, not a setting.
    QVERIFY(!m_setup->settings()->blurSettings().contains(PropertyKey::BlurAllowed));
    BlurTool panel;
    const QList<IntSelector *> selectors = selectorsOf(&panel);
    QCOMPARE(selectors.at(0)->value(), 7);
    QCOMPARE(selectors.at(1)->value(), 45);
}

void TestBlurPanel::selectorsReachTheLayer()
{
    BlurSideBar side;
    side.document()->setTool(Enums::Tool::Blur);
    // Counted after entering Blur, which asks nothing because the document has no objects, so only
    // the selector changes are measured.
    const int steps = side.stack()->count();
    const QList<IntSelector *> selectors = selectorsOf(side.blur);
    selectors.at(0)->setValue(12);
    selectors.at(1)->setValue(60);
    QCOMPARE(side.layerObject()->value(PropertyKey::Size).toInt(), 12);
    QCOMPARE(side.layerObject()->value(PropertyKey::Strength).toInt(), 60);
    // The brush settings are no picture edits.
    QCOMPARE(side.stack()->count(), steps);
}

void TestBlurPanel::flattenQuestion_data()
{
    QTest::addColumn<bool>("withObject");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("objectsLeft");
    QTest::addColumn<int>("newSteps");

    // answer is what ModalAnswer replies to the question and asked is how often it appeared.
    // Answer 1 keeps the objects and allows blur, 2 flattens them in one new undo step, and 0
    // closes the question, so the tool falls back to Hand with blur not allowed.
    const int blur = int(Enums::Tool::Blur);
    QTest::newRow("no objects: no question") << false << 0 << 0 << blur << true << false << 0;
    QTest::newRow("background only") << true << 1 << 1 << blur << true << true << 0;
    QTest::newRow("flatten") << true << 2 << 1 << blur << true << false << 1;
    QTest::newRow("closed") << true << 0 << 1 << int(Enums::Tool::Hand) << false << true << 0;
}

void TestBlurPanel::flattenQuestion()
{
    QFETCH(bool, withObject);
    QFETCH(int, answer);
    QFETCH(int, asked);
    QFETCH(int, tool);
    QFETCH(bool, allowed);
    QFETCH(bool, objectsLeft);
    QFETCH(int, newSteps);

    BlurSideBar side;
    if (withObject)
        side.addObject();
    // Counted after addObject, so newSteps covers only what entering Blur adds.
    const int steps = side.stack()->count();
    // Installed before setTool, because entering Blur is what raises the question.
    ModalAnswer question(answer);
    side.document()->setTool(Enums::Tool::Blur);

    QCOMPARE(question.asked(), asked);
    QCOMPARE(int(side.document()->tool()), tool);
    QCOMPARE(side.bar.currentToolType(), tool);
    QCOMPARE(side.blurAllowed(), allowed);
    QCOMPARE(side.toolCursor(), allowed);
    QCOMPARE(side.document()->canFlatten(), objectsLeft);
    QCOMPARE(side.stack()->count(), steps + newSteps);
}

void TestBlurPanel::closedQuestionReturnsToThePreviousPanel()
{
    BlurSideBar side;
    side.addObject();
    QCOMPARE(side.hand->selected, 1);
    ModalAnswer question(0);
    MessageCapture messages;
    side.document()->setTool(Enums::Tool::Blur);
    QCOMPARE(question.asked(), 1);
    // Switching towards Blur left the hand panel once, and closing the question entered it a
    // second time.
    QCOMPARE(side.hand->selected, 2);
    QCOMPARE(side.hand->unselected, 1);
    // Counted now, so the next switch can be shown to leave the blur panel no further time.
    const int blurLeft = messages.all().count(QStringLiteral("onUnselectedTool Blur"));

    // The next switch leaves the hand panel, which is current again, not the blur panel.
    side.document()->setTool(Enums::Tool::Pen);
    QCOMPARE(side.hand->unselected, 2);
    QCOMPARE(side.pen->selected, 1);
    QCOMPARE(messages.all().count(QStringLiteral("onUnselectedTool Blur")), blurLeft);
    QVERIFY(!side.blurAllowed());
    QVERIFY(!side.toolCursor());
}

void TestBlurPanel::strokeThenLeaveIsOneUndoStep()
{
    BlurSideBar side;
    Document *document = side.document();
    const QImage before = side.render();
    const int steps = side.stack()->count();
    document->setTool(Enums::Tool::Blur);
    QVERIFY(side.blurAllowed());
    QVERIFY(side.toolCursor());

    GraphicsBlurLayer *layer = document->renderEngine()->blurLayer();
    const QRectF picture = document->renderEngine()->rootItem()->sceneBoundingRect();
    // The points sit 2 px inside opposite corners and pass through the centre, so the whole stroke
    // lies on the picture.
    StrokeInput::stroke(layer, {picture.topLeft() + QPointF(2, 2), picture.center(),
                                picture.bottomRight() - QPointF(2, 2)});
    // Leaving the tool must turn the stroke into exactly one undo step, whose undo restores the
    // exact pixels.
    document->setTool(Enums::Tool::Hand);
    QVERIFY(!side.blurAllowed());
    QVERIFY(!side.toolCursor());
    QVERIFY(side.render() != before);
    QCOMPARE(side.stack()->count(), steps + 1);

    side.stack()->undo();
    QCOMPARE(side.render(), before);
}

void TestBlurPanel::quickSwitchesAndReselecting()
{
    BlurSideBar side;
    const int steps = side.stack()->count();
    for (int i = 0; i < 50; ++i) {
        side.document()->setTool(Enums::Tool::Blur);
        side.document()->setTool(Enums::Tool::Hand);
    }
    QVERIFY(!side.blurAllowed());
    QVERIFY(!side.toolCursor());
    // The side bar leaves and enters a panel selected again while current.
    side.document()->setTool(Enums::Tool::Blur);
    // Selecting the tool the side bar already shows must keep blur allowed and the cursor set.
    side.bar.setTool(int(Enums::Tool::Blur));
    QVERIFY(side.blurAllowed());
    QVERIFY(side.toolCursor());
    QCOMPARE(side.stack()->count(), steps);
    // selected is 1 from the constructor plus 50 returns to Hand. unselected is 50 switches to
    // Blur in the loop plus the last one, also 51.
    QCOMPARE(side.hand->selected, 51);
    QCOMPARE(side.hand->unselected, 51);
}

void TestBlurPanel::withoutDocument()
{
    // Entering, changing and leaving with no document must go through. A size of 30 set before a
    // document arrives reaches that document's layer.
    BlurTool panel;
    panel.onSelectedTool();
    selectorsOf(&panel).at(0)->setValue(30);
    panel.onUnselectedTool();
    DocumentFixture fixture(QSize(8, 8));
    panel.setDocument(fixture.document());
    // Once the panel lets go, later changes stay out of this document: the strength 20 below
    // leaves its layer at the default 100.
    panel.setDocument(nullptr);
    selectorsOf(&panel).at(1)->setValue(20);
    panel.onSelectedTool();
    panel.onUnselectedTool();
    // The last document keeps what it had when the panel let go of it.
    GraphicsObject *layer = fixture.document()->renderEngine()->blurLayer()->object();
    QCOMPARE(layer->value(PropertyKey::Size).toInt(), 30);
    QCOMPARE(layer->value(PropertyKey::Strength).toInt(), 100);
}

void TestBlurPanel::screenshots()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new BlurTool, fixture.document(), QSize(60, 40));
    host.resize(320, 360);
    host.show();
    // Waits for exposure so the screenshot holds painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.panel()->title(), QStringLiteral("Blur"));
    saveScreenshot(host.shot(), QStringLiteral("panel-BlurTool"));
}

// Application is named as the application type because the helpers above reach it through
// Application::instance().
LUMOGRAPH_TEST_MAIN_APP(TestBlurPanel, Application)

#include "tst_blurpanel.moc"
