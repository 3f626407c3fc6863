// What all the option panels share (captions, translation contexts, object names, survival
// without a document) and the panels that only present options: background change,
// retouching, smart eraser, hand and area selection.
#include <QFileDialog>
#include <QImageReader>
#include <QStackedWidget>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/metatypes.h"
#include "app/ui.h"
#include "canvas/controlareaselection.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "painting/orbicon.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/documentfixture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "theme/darkstyle.h"
#include "toolpanels/additemtool.h"
#include "toolpanels/backgroundpage1.h"
#include "toolpanels/backgroundpage2.h"
#include "toolpanels/backgroundtool.h"
#include "toolpanels/cropimagetool.h"
#include "toolpanels/drawpentool.h"
#include "toolpanels/filtertool.h"
#include "toolpanels/handtool.h"
#include "toolpanels/imageenhancementtool.h"
#include "toolpanels/resizeimagetool.h"
#include "toolpanels/retouchtool.h"
#include "toolpanels/rotatefliptool.h"
#include "toolpanels/selectionareatool.h"
#include "toolpanels/selectitemtool.h"
#include "toolpanels/smarterasertool.h"
#include "toolpanels/texttool.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/previewwidget.h"

using PanelFactory = std::function<AbstractTool *()>;
// Lets a QTest data column carry a panel factory, so each row builds a fresh panel inside its test
// function instead of sharing one instance across rows.
Q_DECLARE_METATYPE(PanelFactory)

namespace {

// Marks every text with its context, so a caption shows which context it was looked up in.
class ContextTranslator : public QTranslator
{
public:
    // Ignores the disambiguation and plural count and returns "context|source". For example,
    // "Crop" looked up in "MainWindow_Tool_Crop" becomes "MainWindow_Tool_Crop|Crop", so every
    // retranslated text shows which context it came from.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("%1|%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
    // A plain QTranslator with nothing loaded reports itself empty; this one claims content so it
    // is treated as a translator that has messages.
    bool isEmpty() const override { return false; }
};

} // namespace

// Each private slot is run by the test main; a slot ending in _data supplies the rows that its
// same-named test reads with QFETCH.
class TestOptionPanels : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the metatypes and the dark style are in place for all
    // the panels built later.
    void initTestCase();

    void captionsAndContexts_data();
    void captionsAndContexts();
    void optionPanelsLeaveTheDocumentAlone_data();
    void optionPanelsLeaveTheDocumentAlone();
    void smartEraserModes();
    void backgroundSteps();
    void backgroundUpload_data();
    void backgroundUpload();
    void pictureDialogsOfferEveryReadableFormat_data();
    void pictureDialogsOfferEveryReadableFormat();
    void selectionAreaForwardsToTheControl();
    void selectionAreaBeforeAnyPicture();
    void screenshots_data();
    void screenshots();

private:
    // Registered with the style manager by address, so it is kept as a member that lives for the
    // whole run rather than as a local in initTestCase.
    DarkStyle m_style;
};

void TestOptionPanels::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    // A failing QVERIFY in initTestCase aborts the whole suite, because no panel would be drawn in
    // the expected style.
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestOptionPanels::captionsAndContexts_data()
{
    QTest::addColumn<PanelFactory>("create");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");

    // The row tag doubles as the expected objectName. The caption column holds "context|text" as
    // it should read after retranslation, or an empty string for panels with no title. The type is
    // stored as int to compare with panel->type().
    auto row = [](const char *name, PanelFactory create, Enums::Tool type, const char *caption) {
        QTest::newRow(name) << create << QString::fromLatin1(name) << int(type)
                            << QString::fromLatin1(caption);
    };
    // An empty caption means the title stays empty both before and after translation, and the
    // button context check below is skipped.
    row(
            "HandTool", [] { return new HandTool; }, Enums::Tool::Hand, "");
    row(
            "SelectionAreaTool", [] { return new SelectionAreaTool; }, Enums::Tool::SelectionArea,
            "MainWindow_Tool_SelectArea|Selection Area");
    row(
            "ImageEnhancementTool", [] { return new ImageEnhancementTool; },
            Enums::Tool::ImageEnhancement, "MainWindow_Tool_ImageEnhancement|Image Enhancement");
    row(
            "SmartEraserTool", [] { return new SmartEraserTool; }, Enums::Tool::SmartEraser,
            "MainWindow_Tool_SmartEraser|Smart Eraser");
    row(
            "BackgroundTool", [] { return new BackgroundTool; }, Enums::Tool::BackgroundChange,
            "MainWindow_Tool_BackgroundChange|Background Change");
    row(
            "RetouchTool", [] { return new RetouchTool; }, Enums::Tool::Retouching,
            "MainWindow_Tool_Retouch|Retouching");
    row(
            "FilterTool", [] { return new FilterTool; }, Enums::Tool::Filters,
            "MainWindow_Tool_Filter|Filters");
    row(
            "CropImageTool", [] { return new CropImageTool; }, Enums::Tool::Crop,
            "MainWindow_Tool_Crop|Crop");
    row(
            "RotateFlipTool", [] { return new RotateFlipTool; }, Enums::Tool::Flip,
            "MainWindow_Tool_RotateFlip|Rotate and Flip");
    row(
            "ResizeImageTool", [] { return new ResizeImageTool; }, Enums::Tool::Resize,
            "MainWindow_Tool_Resize|Resize");
    row(
            "DrawPenTool", [] { return new DrawPenTool; }, Enums::Tool::Pen,
            "MainWindow_Tool_Draw|Draw Tool");
    row(
            "AddItemTool", [] { return new AddItemTool; }, Enums::Tool::AddImage, "");
    row(
            "SelectItemTool", [] { return new SelectItemTool; }, Enums::Tool::Select, "");
    row(
            "TextTool", [] { return new TextTool; }, Enums::Tool::Text,
            "MainWindow_Tool_Text|Add Text");
}

void TestOptionPanels::captionsAndContexts()
{
    QFETCH(PanelFactory, create);
    QFETCH(QString, objectName);
    QFETCH(int, type);
    QFETCH(QString, caption);

    // No host takes this panel, so the unique_ptr owns it and deletes it at the end of each row.
    std::unique_ptr<AbstractTool> panel(create());
    QCOMPARE(panel->objectName(), objectName);
    QCOMPARE(panel->type(), type);
    QVERIFY(panel->isHidden());
    // Before any translator runs, the title must be the text part only. For example, section 1 of
    // "MainWindow_Tool_Crop|Crop" is "Crop"; for an empty caption it is also empty.
    QCOMPARE(panel->title(), caption.section(QLatin1Char('|'), 1));

    // The translator is installed only around retranslate() and removed before it leaves scope,
    // because QCoreApplication keeps a pointer to it. The panel's texts keep their "context|"
    // prefix until the next retranslate.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    panel->retranslate();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(panel->title(), caption);
    // Every visible text of the panel comes from the panel's own context (or none).
    const QString context = caption.section(QLatin1Char('|'), 0, 0);
    const QList<OrbButton *> buttons = panel->findChildren<OrbButton *>();
    for (const OrbButton *button : buttons) {
        // Only button texts that went through the translator carry a '|'. Those must begin with
        // the panel's own context, or the check is skipped when the panel has no context.
        if (button->text().contains(QLatin1Char('|')) && !context.isEmpty())
            QVERIFY2(button->text().startsWith(context + QLatin1Char('|')),
                     qPrintable(button->text()));
    }

    // Every operation before any document and after taking the document away.
    panel->onSelectedTool();
    // Selecting and unselecting both before and after setDocument(nullptr) must not crash. The
    // document must still read back as null afterwards.
    panel->onUnselectedTool();
    panel->setDocument(nullptr);
    panel->onSelectedTool();
    panel->onUnselectedTool();
    QCOMPARE(panel->document(), nullptr);
}

void TestOptionPanels::optionPanelsLeaveTheDocumentAlone_data()
{
    QTest::addColumn<PanelFactory>("create");
    // Only panels that present options are listed, since pressing every control on the other
    // panels is expected to edit the picture.
    QTest::newRow("background") << PanelFactory([] { return new BackgroundTool; });
    QTest::newRow("retouch") << PanelFactory([] { return new RetouchTool; });
    QTest::newRow("smart eraser") << PanelFactory([] { return new SmartEraserTool; });
    QTest::newRow("hand") << PanelFactory([] { return new HandTool; });
}

void TestOptionPanels::optionPanelsLeaveTheDocumentAlone()
{
    QFETCH(PanelFactory, create);

    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(create(), fixture.document(), QSize(80, 60));
    host.show();
    // The render and the undo count are taken before any interaction, so the comparisons at the
    // end prove that nothing reached the document.
    const QImage before = fixture.render();
    const int steps = fixture.history()->mainStack()->count();
    host.selectTool();
    // Selecting twice in a row exercises a repeated selection without an unselect in between.
    host.selectTool();

    // Every control, pressed or moved. "Upload image" is left out: it asks for a file.
    const QList<OrbButton *> buttons = host.panel()->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        // Matched by the icon's resource name rather than by the text, so the skip does not depend
        // on how the button caption is translated.
        if (button->icon() &&
            button->icon()->name() == QLatin1String(":/svg/maintools/add_image.svg"))
            continue;
        // Toggling first and then emitting clicked drives both the toggled and the clicked
        // handlers. Emitting directly does not depend on the button being reachable by the mouse.
        if (button->isCheckable())
            button->setChecked(!button->isChecked());
        emit button->clicked();
    }
    const QList<IntSelector *> selectors = host.panel()->findChildren<IntSelector *>();
    for (IntSelector *selector : selectors)
        selector->setValue(selector->value() + 3);
    // A zero wait processes pending events, so queued reactions to the changes happen before the
    // checks.
    QTest::qWait(0);
    host.unselectTool();

    QCOMPARE(fixture.history()->mainStack()->count(), steps);
    QCOMPARE(fixture.render(), before);
    QVERIFY(!fixture.document()->currentObject());
}

void TestOptionPanels::smartEraserModes()
{
    auto *panelObject = new SmartEraserTool;
    ToolPanelHost host(panelObject);
    auto &panel = *panelObject;
    host.show();
    const QList<IntSelector *> selectors = panel.findChildren<IntSelector *>();
    // The checks below rely on findChildren order: the first selector belongs to the smart eraser
    // mode, and the second and third belong to the stamp.
    QCOMPARE(selectors.size(), 3);
    auto shown = [&selectors] {
        QList<bool> visible;
        for (IntSelector *selector : selectors)
            visible << selector->isVisible();
        return visible;
    };
    QCOMPARE(shown(), (QList<bool>{true, false, false}));
    OrbButton *stamp = buttonWithText(&panel, QStringLiteral("Stamp"));
    OrbButton *eraser = buttonWithText(&panel, QStringLiteral("Smart eraser"));
    stamp->setChecked(true);
    // QTRY_COMPARE polls until the visibility matches or the default timeout passes, since the
    // mode switch may not be applied in the same call.
    QTRY_COMPARE(shown(), (QList<bool>{false, true, true}));
    eraser->setChecked(true);
    QTRY_COMPARE(shown(), (QList<bool>{true, false, false}));
    // The third selector starts at 0. Setting 150 reads back 100, so its range tops out at 100.
    QCOMPARE(selectors.at(2)->value(), 0);
    selectors.at(2)->setValue(150);
    QCOMPARE(selectors.at(2)->value(), 100);
}

void TestOptionPanels::backgroundSteps()
{
    auto *panelObject = new BackgroundTool;
    ToolPanelHost host(panelObject);
    auto &panel = *panelObject;
    host.show();
    // findChild returns the first match; the panel is expected to hold one step stack and one
    // counter label.
    auto *steps = panel.findChild<QStackedWidget *>();
    auto *counter = panel.findChild<OrbIconLabel *>();
    OrbButton *back = buttonWithIcon(&panel, QStringLiteral(":/svg/setTHeight.svg"));
    QVERIFY(back->isHidden());
    // Counter "1" with the secondary "/2" means step one of two; the back button stays hidden on
    // the first step.
    QCOMPARE(counter->text(), QStringLiteral("1"));
    QCOMPARE(counter->secondaryText(), QStringLiteral("/2"));
    QVERIFY(qobject_cast<BackgroundPage1 *>(steps->currentWidget()));

    emit buttonWithText(&panel, QStringLiteral("Continue"))->clicked();
    QVERIFY(qobject_cast<BackgroundPage2 *>(steps->currentWidget()));
    QCOMPARE(counter->text(), QStringLiteral("2"));
    QVERIFY(back->isVisible());

    // Going back must restore page one, the counter and the hidden back button, which undoes every
    // change that Continue made.
    emit back->clicked();
    QVERIFY(qobject_cast<BackgroundPage1 *>(steps->currentWidget()));
    QCOMPARE(counter->text(), QStringLiteral("1"));
    QVERIFY(back->isHidden());
}

void TestOptionPanels::backgroundUpload_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loaded");
    // Whether the refusal is told in a box.
    QTest::addColumn<bool>("told");

    QTest::newRow("picture") << TestEnvironment::dataPath(QStringLiteral("sample.png")) << true
                             << false;
    QTest::newRow("cancelled") << QString() << false << false;
    QTest::newRow("empty file") << TestEnvironment::dataPath(QStringLiteral("empty.png")) << false
                                << true;
    QTest::newRow("truncated") << TestEnvironment::dataPath(QStringLiteral("truncated.png"))
                               << false << true;
    // Each broken file (empty, truncated or declaring a huge size) must be refused with exactly
    // one message box and no preview.
    QTest::newRow("huge declared size")
            << TestEnvironment::dataPath(QStringLiteral("huge-declared-size.png")) << false << true;
}

void TestOptionPanels::backgroundUpload()
{
    QFETCH(QString, file);
    QFETCH(bool, loaded);
    QFETCH(bool, told);

    auto *panelObject = new BackgroundTool;
    ToolPanelHost host(panelObject);
    auto &panel = *panelObject;
    host.show();
    // The upload controls live on the second page, so the panel has to step past page one first.
    emit buttonWithText(&panel, QStringLiteral("Continue"))->clicked();
    auto *preview = panel.findChild<PreviewWidget *>();
    OrbButton *upload = buttonWithText(&panel, QStringLiteral("Upload image"));
    OrbButton *remove = buttonWithText(&panel, QStringLiteral("Delete"));
    QVERIFY(preview->isHidden());
    QVERIFY(remove->isHidden());

    // Set up before the click, because a message box raised during the synchronous click has to be
    // caught. answers.shown counts the boxes that were seen.
    const WindowAnswers answers(QStringLiteral("OrbMessageBox"), {1});
    // The answer is arranged before the click, because the file dialog opens inside the clicked
    // handler and would otherwise wait for a user.
    answerFileDialog(file);
    emit upload->clicked();
    QCOMPARE(answers.shown, told ? 1 : 0);
    QCOMPARE(preview->isVisible(), loaded);
    QCOMPARE(remove->isVisible(), loaded);
    // A loaded picture turns the upload caption into "Reload"; a refusal or a cancel leaves it
    // unchanged.
    QCOMPARE(upload->text(), loaded ? QStringLiteral("Reload") : QStringLiteral("Upload image"));
    QCOMPARE(preview->image().isNull(), !loaded);
    if (!loaded)
        return;

    // Delete must return the panel to its empty state. A second upload of the same file then has
    // to load again and show "Reload".
    emit remove->clicked();
    QVERIFY(preview->isHidden());
    QVERIFY(remove->isHidden());
    QVERIFY(preview->image().isNull());
    QCOMPARE(upload->text(), QStringLiteral("Upload image"));
    answerFileDialog(file);
    emit upload->clicked();
    QCOMPARE(upload->text(), QStringLiteral("Reload"));
}

void TestOptionPanels::pictureDialogsOfferEveryReadableFormat_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("add image") << false;
    QTest::newRow("background") << true;
}

void TestOptionPanels::pictureDialogsOfferEveryReadableFormat()
{
    QFETCH(bool, background);
    // Both casts are needed so the conditional operator has one common pointer type.
    AbstractTool *panel = background ? static_cast<AbstractTool *>(new BackgroundTool)
                                     : static_cast<AbstractTool *>(new AddItemTool);
    ToolPanelHost host(panel);
    host.show();
    if (background)
        emit buttonWithText(panel, QStringLiteral("Continue"))->clicked();
    OrbButton *choose = buttonWithText(panel, background ? QStringLiteral("Upload image")
                                                         : QStringLiteral("Image"));
    QVERIFY(choose);

    QStringList filters;
    // The dialog is modal and opens inside the click, so the timer fires within the dialog's own
    // event loop every 10 ms. It reads the filters and rejects the dialog so the click returns. If
    // no dialog appears, filters stays empty and the size check fails.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    poll.start(10);
    emit choose->clicked();

    // The open dialog's one filter, with every format the reader knows (GIF, WebP, TIFF ...).
    QCOMPARE(filters.size(), 1);
    // simplified() collapses line breaks and runs of spaces, so only the filter's content is
    // compared.
    QCOMPARE(filters.at(0).simplified(), Ui::openImageFilter().simplified());
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    // A precondition on the test machine: without the GIF and WebP image plugins, the loop below
    // would prove less.
    QVERIFY(formats.contains("webp") && formats.contains("gif"));
    for (const QByteArray &format : formats)
        QVERIFY2(filters.at(0).contains("*." + format + ' '), format.constData());
}

void TestOptionPanels::selectionAreaForwardsToTheControl()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new SelectionAreaTool, fixture.document(), QSize(80, 60));
    host.show();
    // The panel is selected so it is attached to the document's selection control before its
    // buttons are used.
    host.selectTool();
    auto *control = qobject_cast<ControlAreaSelection *>(
            fixture.document()->renderEngine()->control(RenderEngine::ControlAreaSelectionId));
    const QStringList icons = {QStringLiteral(":/svg/selectiontools/box.svg"),
                               QStringLiteral(":/svg/selectiontools/ellipse.svg"),
                               QStringLiteral(":/svg/selectiontools/lasso.svg"),
                               QStringLiteral(":/svg/selectiontools/straight_lasso.svg")};
    // Parallel to the icon list: box 0, ellipse 1, lasso 3, straight lasso 4. Iterating from the
    // end checks 4, 3, 1, 0 in that order.
    const QList<int> types = {0, 1, 3, 4};
    // The magnetic selection (2) has no button; the last shape first, to see each change.
    for (int i = icons.size() - 1; i >= 0; --i) {
        buttonWithIcon(host.panel(), icons.at(i))->setChecked(true);
        QTRY_COMPARE(control->selectionType(), types.at(i));
    }

    auto *colors = host.panel()->findChild<ColorSelector *>();
    colors->selectColor(Qt::white);
    // The colour reaches the control without waiting, unlike the shape type, which is polled.
    QCOMPARE(control->fillColor(), QColor(Qt::white));
    const int steps = fixture.history()->mainStack()->count();
    emit buttonWithText(host.panel(), QStringLiteral("Inverse selection"))->clicked();
    // Inverse selection must not add a step to the undo history.
    QCOMPARE(fixture.history()->mainStack()->count(), steps);
}

void TestOptionPanels::selectionAreaBeforeAnyPicture()
{
    DocumentFixture fixture(QSize(8, 8));
    // Attached after the fixture's picture: the panel has seen no picture arrive.
    auto *panelObject = new SelectionAreaTool;
    ToolPanelHost host(panelObject, fixture.document());
    auto &panel = *panelObject;
    host.show();
    auto *control = qobject_cast<ControlAreaSelection *>(
            fixture.document()->renderEngine()->control(RenderEngine::ControlAreaSelectionId));
    // The fill colour is captured first, so the test can show that nothing the panel does reaches
    // the control.
    const QColor fill = control->fillColor();
    emit buttonWithText(&panel, QStringLiteral("Inverse selection"))->clicked();
    panel.findChild<ColorSelector *>()->selectColor(Qt::black);
    buttonWithIcon(&panel, QStringLiteral(":/svg/selectiontools/ellipse.svg"))->setChecked(true);
    QTest::qWait(0);
    // Even after the ellipse is checked and a zero wait, the type stays 0 and the fill keeps its
    // old value, because the panel does not drive the control before a picture has arrived.
    QCOMPARE(control->selectionType(), 0);
    QCOMPARE(control->fillColor(), fill);
}

void TestOptionPanels::screenshots_data()
{
    // Reuses the caption rows, so every panel in that table gets one screenshot named after its
    // objectName.
    captionsAndContexts_data();
}

void TestOptionPanels::screenshots()
{
    QFETCH(PanelFactory, create);
    QFETCH(QString, objectName);

    // The filter tiles render through the application's document, so the shots use that one.
    WorkplaceView view;
    Document *document = Application::instance()->createDocument();
    // The render engine is created against a view, so the view is built first and outlives the
    // block that uses it.
    document->createRenderEngine(&view);
    {
        // The host and panel live in this inner block, so they are gone before the document is
        // replaced below.
        AbstractTool *panel = create();
        ToolPanelHost host(panel, document, QSize(640, 480));
        if (auto *filters = qobject_cast<FilterTool *>(panel)) {
            const QList<GraphicsObject *> all = document->filters();
            // mid(0, 3) takes at most three filters, so a document with fewer filters still works.
            for (GraphicsObject *filter : all.mid(0, 3))
                filters->addFilter(filter);
        }
        host.show();
        // The wait for exposure and the 50 ms pause let the panel paint before the shot is
        // grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.selectTool();
        QTest::qWait(50);
        saveScreenshot(host.shot(), QStringLiteral("panel-") + objectName);
        host.unselectTool();
    }
    // The next document replaces this one while the view still stands.
    Application::instance()->createDocument();
}

LUMOGRAPH_TEST_MAIN_APP(TestOptionPanels, Application)

#include "tst_optionpanels.moc"
