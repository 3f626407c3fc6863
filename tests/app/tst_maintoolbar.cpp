/*
 * Tests the main toolbar against the application's real document, its undo history and its render
 * engine. `init` builds a new picture and puts a `MainToolBar` in a plain window. It gives the
 * toolbar one `ProbeTool` panel per row of `toolRows`, binds the document's undo group and
 * retranslates, and only then looks up the Copy, Save and Save collage buttons by their plain
 * texts. `cleanup` deletes the tip, the window with its toolbar and the panels, then creates a
 * fresh document. The tests drive the toolbar through `onHotkeyPressed`, clicks, `setTool` and
 * resizes, and watch its signals with `QSignalSpy`. Dialogs are answered or closed by helpers that
 * wait for a window with a given object name.
 */
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "animators/orbwidgetstateanimator.h"
#include "app/application.h"
#include "app/maintoolbar.h"
#include "canvas/workplaceview.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/openglcontext.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "support/userinput.h"
#include "theme/style.h"
#include "toolpanels/abstracttool.h"
#include "widgets/orblabel.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbtabindicator.h"
#include "widgets/shrinkablebutton.h"
#include "widgets/widgettip.h"
#include "windows/orbpopupmenu.h"

namespace {

// A minimal tool panel with no texts and an empty title. `setPanels` creates one per row so that
// each tool button has a panel behind it, which `toolWithoutPanelIsNotChosen` shows the toolbar
// needs before it chooses a tool.
class ProbeTool : public AbstractTool
{
public:
    using AbstractTool::AbstractTool;
    void retranslate() override {}
    QString title() const override { return QString(); }
};

// The tools with a button, in toolbar order, with the hotkey and the tip each button carries.
struct ToolRow
{
    Enums::Tool tool;
    // Compared with the button's "Shortcut" property as an int.
    HotKey::Id hotkey;
    // Must equal the button's tooltip exactly, and doubles as the failure message in
    // `toolRowCarriesTipsAndKeys`.
    const char *tip;
};

// The order matters, because `toolRowCarriesTipsAndKeys` checks that each button lies to the right
// of the one before. Flip's button answers to `KI_Rotate`.
const ToolRow toolRows[] = {
        {Enums::Tool::Select, HotKey::KI_Select, "Select Objects"},
        {Enums::Tool::Hand, HotKey::KI_Hand, "Hand"},
        {Enums::Tool::SelectionArea, HotKey::KI_Selection_Area, "Selection Area"},
        {Enums::Tool::Pen, HotKey::KI_Pen_Tool, "Draw Tool"},
        {Enums::Tool::Draw, HotKey::KI_Draw_Tool, "Add Shape"},
        {Enums::Tool::Text, HotKey::KI_Text, "Add Text"},
        {Enums::Tool::Blur, HotKey::KI_Blur, "Blur"},
        {Enums::Tool::AddImage, HotKey::KI_Add_Image, "Add Image"},
        {Enums::Tool::Filters, HotKey::KI_Filters, "Filters"},
        {Enums::Tool::ImageEnhancement, HotKey::KI_Image_Enhancement, "Image Enhancement"},
        {Enums::Tool::PhotoFrame, HotKey::KI_Photo_Frame, "Photo Frame"},
        {Enums::Tool::CollageMaker, HotKey::KI_Collage_Maker, "Collage Maker"},
        {Enums::Tool::Flip, HotKey::KI_Rotate, "Rotate and Flip"},
        {Enums::Tool::Resize, HotKey::KI_Resize, "Resize"},
        {Enums::Tool::Crop, HotKey::KI_Crop, "Crop"},
};

// A language whose words for the right-hand buttons are long, so the toolbar must shrink them.
class LongWordsTranslator : public QTranslator
{
public:
    // Answers only in the toolbar's context and only for the three right-hand texts, adding a
    // fixed suffix to each. Returning a null `QString` for anything else leaves Qt to use the next
    // translator or keep the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "MainWindow_MainToolbar") != 0)
            return QString();
        const QString text = QLatin1String(source);
        if (text == QLatin1String("Copy") || text == QLatin1String("Save") ||
            text == QLatin1String("Save collage"))
            return text + QStringLiteral(" to the chosen destination");
        return QString();
    }
    // Reports content even though nothing is loaded into this translator.
    bool isEmpty() const override { return false; }
};

// Closes the window of that object name whenever it shows, for as long as it lives.
class UnansweredWindow
{
public:
    // Polls every 10 ms on its own timer. The lambda captures `this`, so the object must stay
    // where it was built while it lives. Destroying it destroys the timer and ends the polling.
    explicit UnansweredWindow(const QString &objectName)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this, objectName] {
            if (QWidget *window = shownWindow(objectName)) {
                seen = true;
                window->close();
            }
        });
        m_poll.start(10);
    }

    // Set on the first window found and closed, and never reset. The tests read it to learn
    // whether a question was shown at all.
    bool seen = false;

private:
    QTimer m_poll;
};

} // namespace

// Each slot is a Qt Test function, and each `_data` slot supplies rows to the slot of the same
// name. `init` and `cleanup` run around every function, so each test starts with an unedited
// picture, a new toolbar and fresh settings.
class TestMainToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolRowCarriesTipsAndKeys();
    void effectToolsNeedTheEngine();
    void toolHotkeys_data();
    void toolHotkeys();
    void undoHotkeys_data();
    void undoHotkeys();
    void keysOfTheUsersTable_data();
    void keysOfTheUsersTable();
    void undoButtonsFollowTheGroup();
    void rebindingLeavesTheOldGroup();
    void resetAllAsksFirst_data();
    void resetAllAsksFirst();
    void saveButtonFollowsUnsavedChanges();
    void saveButtonAsks_data();
    void saveButtonAsks();
    void collageModeSwapsTheSaveButtons();
    void toolFromTheDocumentShowsItsButtons_data();
    void toolFromTheDocumentShowsItsButtons();
    void menuOpensWithTheDocumentsState();
    void toolWithoutPanelIsNotChosen();
    void tipsOfTheToolButtons();
    void buttonsShrinkInTurnAndSettle();
    void screenshots();

private:
    Document *document() const { return Application::instance()->document(); }
    QUndoStack *mainStack() const { return document()->undoHistory()->mainStack(); }
    // Null for tools that have no button, which `toolRowCarriesTipsAndKeys` expects for the smart
    // eraser, retouching and background change.
    OrbButton *tool(Enums::Tool type) const { return m_toolbar->buttonByTool(type); }
    // Takes the first popup-menu button found among the toolbar's descendants, so it relies on the
    // toolbar holding one.
    OrbPopupMenu *menu() const { return m_toolbar->findChild<OrbPopupMenuButton *>()->popupMenu(); }
    // The Copy, Save or Save collage button of the toolbar itself, found by its text while the
    // texts are the plain ones; the file menu has items of the same names.
    ShrinkableButton *rightButton(const QString &text) const;
    // Finds a button by its exact tooltip and returns the first match, or null when none matches.
    OrbButton *actionButton(const char *tip) const;
    // The tool-tip event the pointer resting on the widget sends.
    void showTip(QWidget *widget) const;
    // The texts the tip shows, the tooltip first.
    QStringList tipTexts() const;
    void newPicture(bool temporary);
    void edit(int steps);
    void setPanels(QList<Enums::Tool> missing = {});
    void showInWindow(int width);
    int shrunkCount() const;
    // The toolbar as the editor shows it, over the main window's fill.
    QImage shot() const;
    // A click where a person clicks: the buttons act only when released while lit. Returns once
    // a plain button has reported the click, so what it runs has run.
    static void click(OrbButton *button);

    // Created anew in every `init` and dropped last in `cleanup`. Its settings are the ones the
    // hotkey and save tests change.
    std::unique_ptr<DialogTestSetup> m_setup;
    // Created once for the whole run; every new document builds its render engine on this view.
    std::unique_ptr<WorkplaceView> m_view;
    // Owns the toolbar through its layout, so resetting it deletes the toolbar as well.
    std::unique_ptr<QWidget> m_window;
    // Not owned here; valid from `init` until `cleanup` resets the window.
    MainToolBar *m_toolbar = nullptr;
    // Owned here and deleted in `setPanels` and `cleanup`; in `cleanup` the window and toolbar go
    // first.
    QList<AbstractTool *> m_panels;
    // Found once in `init` while the texts are plain, so later translations that change the button
    // texts do not affect these pointers.
    ShrinkableButton *m_copy = nullptr;
    ShrinkableButton *m_save = nullptr;
    ShrinkableButton *m_saveCollage = nullptr;
};

// The view outlives every document, because each test's picture attaches its render engine to it.
void TestMainToolBar::initTestCase()
{
    m_view = std::make_unique<WorkplaceView>();
}

// The document exists before the toolbar binds its undo group, and `retranslate` runs before the
// buttons are looked up by text. If any of the three is missing, the test fails here.
void TestMainToolBar::init()
{
    m_setup = std::make_unique<DialogTestSetup>();
    newPicture(false);
    m_window = std::make_unique<QWidget>();
    // No margins, so the toolbar's width equals the window's width, which `showInWindow` and the
    // shrink test compare.
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new MainToolBar;
    layout->addWidget(m_toolbar);
    layout->addStretch();
    setPanels();
    m_toolbar->setUndoGroup(document()->undoHistory()->undoGroup());
    m_toolbar->retranslate();
    m_copy = rightButton(QStringLiteral("Copy"));
    m_save = rightButton(QStringLiteral("Save"));
    m_saveCollage = rightButton(QStringLiteral("Save collage"));
    QVERIFY(m_copy && m_save && m_saveCollage);
}

// Replacing the document in `cleanup` keeps undo steps and the chosen tool from carrying into the
// next test. The settings setup is released only after that replacement.
void TestMainToolBar::cleanup()
{
    delete WidgetTip::currentTip();
    m_window.reset();
    qDeleteAll(m_panels);
    m_panels.clear();
    Application::instance()->createDocument();
    m_setup.reset();
}

// Matches either the text or the tooltip.
ShrinkableButton *TestMainToolBar::rightButton(const QString &text) const
{
    const QList<OrbButton *> buttons = m_toolbar->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        // Items of the file menu are also children of the toolbar but sit in another window, so
        // comparing `window()` keeps them out. The cast assumes that any match on the toolbar's
        // own window is a `ShrinkableButton`.
        if (button->window() == m_toolbar->window() &&
            (button->text() == text || button->toolTip() == text))
            return static_cast<ShrinkableButton *>(button);
    }
    return nullptr;
}

OrbButton *TestMainToolBar::actionButton(const char *tip) const
{
    const QList<OrbButton *> buttons = m_toolbar->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->toolTip() == QLatin1String(tip))
            return button;
    }
    return nullptr;
}

// The spy exists before the click, so a click reported at once is still counted.
void TestMainToolBar::click(OrbButton *button)
{
    QSignalSpy clicked(button, &OrbButton::clicked);
    QVERIFY(clickLikeUser(button));
    // Checkable buttons, such as the tool buttons, are not waited on here; their tests wait for
    // `toolToggled` instead.
    if (!button->isCheckable())
        QTRY_COMPARE(clicked.count(), 1);
}

// Sends the event straight to the widget instead of moving the pointer. It uses a point 4 pixels
// in from the top-left corner together with the matching screen position. Whatever tip the widget
// opens is then read by `tipTexts`.
void TestMainToolBar::showTip(QWidget *widget) const
{
    const QPoint inside(4, 4);
    QHelpEvent help(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &help);
}

// Empty when there is no tip or it is hidden. Otherwise it holds the non-empty texts of the
// visible labels in `findChildren` order, which the tests expect to be the tooltip followed by the
// key.
QStringList TestMainToolBar::tipTexts() const
{
    QStringList texts;
    WidgetTip *tip = WidgetTip::currentTip();
    if (!tip || !tip->isVisible())
        return texts;
    const QList<OrbLabel *> labels = tip->findChildren<OrbLabel *>();
    for (const OrbLabel *label : labels) {
        if (label->isVisibleTo(tip) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// Replaces the application's document with a 60 by 40 picture at a fixed path. A temporary picture
// has no file of its own, which the save tests rely on. The toolbar stays bound to the old undo
// group until `setUndoGroup` is called again, so tests that call this outside `init` rebind
// straight after.
void TestMainToolBar::newPicture(bool temporary)
{
    Document *created = Application::instance()->createDocument();
    created->createRenderEngine(m_view.get());
    created->createProject(QStringLiteral("/tmp/toolbar.png"), panelTestPicture(QSize(60, 40)),
                           temporary);
    // As the editor page attaches a picture: the tool in use stays.
    created->setTool(Enums::Tool::Select);
}

// Each step pushes one flip onto the main stack. From an unedited picture, `edit(2)` leaves the
// index at 2, so one undo gives 1 and a redo gives 2 again.
void TestMainToolBar::edit(int steps)
{
    for (int step = 0; step < steps; ++step)
        document()->undoHistory()->pushFlip(true, false);
}

// Rebuilds the map keyed by the tool's int value and leaves out the tools in `missing`. For
// example, `setPanels({Crop})` gives 14 of the 15 rows a panel. The old panels are deleted before
// the new map reaches the toolbar.
void TestMainToolBar::setPanels(QList<Enums::Tool> missing)
{
    qDeleteAll(m_panels);
    m_panels.clear();
    QMap<int, AbstractTool *> panels;
    for (const ToolRow &row : toolRows) {
        if (missing.contains(row.tool))
            continue;
        auto *panel = new ProbeTool(row.tool);
        m_panels.append(panel);
        panels.insert(int(row.tool), panel);
    }
    m_toolbar->setToolPanels(panels);
}

// Waits until the layout has applied the width. The toolbar never goes below its minimum width, so
// asking for less waits for the minimum instead: asking for 100 with a 700-pixel minimum waits for
// 700.
void TestMainToolBar::showInWindow(int width)
{
    m_window->resize(width, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_COMPARE(m_toolbar->width(), qMax(width, m_toolbar->minimumWidth()));
}

// Counts buttons that are both shown inside the toolbar and shrunk. Outside collage mode the
// hidden Save collage button never counts, so the result runs from 0 to 2.
int TestMainToolBar::shrunkCount() const
{
    int count = 0;
    for (const ShrinkableButton *button : {m_copy, m_save, m_saveCollage})
        count += button->isVisibleTo(m_toolbar) && button->isShrunk() ? 1 : 0;
    return count;
}

// Sizes the image in device pixels; at a ratio of 2, a 1600 by 48 toolbar gives a 3200 by 96
// image.
QImage TestMainToolBar::shot() const
{
    const qreal ratio = m_toolbar->devicePixelRatioF();
    QImage image(m_toolbar->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(currentStyle()->color(Style::CL_Window_Fill));
    // Only children are drawn, with no window background, so the main window's fill shows wherever
    // the toolbar itself paints nothing.
    m_toolbar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// At 1600 pixels all buttons are shown. Checks each row's tip, shortcut id and left-to-right
// place, and that tools without a row have no button. Also checks the start state: Select is
// checked, the effect tools are usable while an engine exists, Save is off for an unedited
// picture, and Copy shows instead of Save collage.
void TestMainToolBar::toolRowCarriesTipsAndKeys()
{
    showInWindow(1600);
    int previousX = -1;
    for (const ToolRow &row : toolRows) {
        OrbButton *button = tool(row.tool);
        QVERIFY2(button, row.tip);
        QCOMPARE(button->toolTip(), QLatin1String(row.tip));
        QCOMPARE(button->property("Shortcut").toInt(), int(row.hotkey));
        QVERIFY2(button->x() > previousX, row.tip);
        previousX = button->x();
    }
    for (Enums::Tool none :
         {Enums::Tool::SmartEraser, Enums::Tool::Retouching, Enums::Tool::BackgroundChange})
        QVERIFY(!tool(none));
    QVERIFY(tool(Enums::Tool::Select)->isChecked());
    QVERIFY(tool(Enums::Tool::Filters)->isEnabled());
    QVERIFY(tool(Enums::Tool::ImageEnhancement)->isEnabled());
    QVERIFY(!m_save->isEnabled());
    QVERIFY(m_copy->isVisible());
    QVERIFY(!m_saveCollage->isVisible());
}

// The toolbar is built while the context fails to set up, and the working context is restored at
// once so later tests keep it. The assertions then expect the toolbar to keep the state it saw
// when it was built. `createOpenGLContext` is expected to return true in both cases.
void TestMainToolBar::effectToolsNeedTheEngine()
{
    OpenGLContext::setSetupFailureForTesting(true);
    QVERIFY(Application::instance()->createOpenGLContext());
    MainToolBar withoutEngine;
    OpenGLContext::setSetupFailureForTesting(false);
    QVERIFY(Application::instance()->createOpenGLContext());

    QVERIFY(!withoutEngine.buttonByTool(Enums::Tool::Filters)->isEnabled());
    QVERIFY(!withoutEngine.buttonByTool(Enums::Tool::ImageEnhancement)->isEnabled());
    QVERIFY(withoutEngine.buttonByTool(Enums::Tool::Blur)->isEnabled());
    // The key of a disabled tool goes on to the menu, which does not know it.
    QVERIFY(!withoutEngine.onHotkeyPressed(HotKey::KI_Filters));
}

// A chosen tool of None means the key must be refused and no tool may change; 0 and 4000 are ids
// that no command uses.
void TestMainToolBar::toolHotkeys_data()
{
    QTest::addColumn<Enums::Tool>("current");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<Enums::Tool>("chosen");

    QTest::newRow("pen key") << Enums::Tool::Select << int(HotKey::KI_Pen_Tool) << true
                             << Enums::Tool::Pen;
    QTest::newRow("crop key") << Enums::Tool::Pen << int(HotKey::KI_Crop) << true
                              << Enums::Tool::Crop;
    // Passed on to the menu, then to the footer; nothing happens here.
    QTest::newRow("key of the tool in use")
            << Enums::Tool::Pen << int(HotKey::KI_Pen_Tool) << false << Enums::Tool::None;
    QTest::newRow("tool without a button")
            << Enums::Tool::Select << int(HotKey::KI_Smart_Eraser) << false << Enums::Tool::None;
    QTest::newRow("delete is the footer's")
            << Enums::Tool::Select << int(HotKey::KI_Delete) << false << Enums::Tool::None;
    QTest::newRow("no hotkey") << Enums::Tool::Select << 0 << false << Enums::Tool::None;
    QTest::newRow("out of range") << Enums::Tool::Select << 4000 << false << Enums::Tool::None;
}

// The same tool is set on the document and the toolbar, so the two agree as they do in the editor.
// The spy is created afterwards, so only the key's effect is counted.
void TestMainToolBar::toolHotkeys()
{
    QFETCH(Enums::Tool, current);
    QFETCH(int, id);
    QFETCH(bool, handled);
    QFETCH(Enums::Tool, chosen);
    document()->setTool(current);
    m_toolbar->setTool(current);
    QSignalSpy toggled(m_toolbar, &MainToolBar::toolToggled);

    QCOMPARE(m_toolbar->onHotkeyPressed(id), handled);

    if (chosen == Enums::Tool::None) {
        // The group reports a check on the next pass of the event loop.
        QCoreApplication::processEvents();
        // A second pass catches anything the first pass queued.
        QCoreApplication::processEvents();
        QCOMPARE(toggled.count(), 0);
        QVERIFY(tool(current)->isChecked());
        return;
    }
    // The toggle can arrive late, so the test waits for it. A count of exactly 1 shows that the
    // change was reported only once.
    QVERIFY(toggled.wait(1000));
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().value<Enums::Tool>(), chosen);
    QVERIFY(tool(chosen)->isChecked());
    QVERIFY(!tool(current)->isChecked());
}

// `edits` steps are pushed and `undone` of them are undone before the key is pressed; `index` is
// the stack index expected afterwards. For example, redo with 2 edits and none undone stays at
// index 2.
void TestMainToolBar::undoHotkeys_data()
{
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("undone");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("index");

    QTest::newRow("undo") << 2 << 0 << int(HotKey::KI_Undo) << 1;
    QTest::newRow("redo") << 2 << 2 << int(HotKey::KI_Redo) << 1;
    // Swallowed: the key is the toolbar's even while its button is off.
    QTest::newRow("undo without steps") << 0 << 0 << int(HotKey::KI_Undo) << 0;
    QTest::newRow("redo at the top") << 2 << 0 << int(HotKey::KI_Redo) << 2;
}

// `setIndex(edits - undone)` sets the starting point directly; for the redo row that is 2 - 2 = 0.
void TestMainToolBar::undoHotkeys()
{
    QFETCH(int, edits);
    QFETCH(int, undone);
    QFETCH(int, id);
    QFETCH(int, index);
    edit(edits);
    mainStack()->setIndex(edits - undone);

    QVERIFY(m_toolbar->onHotkeyPressed(id));

    QCOMPARE(mainStack()->index(), index);
}

// Each row binds one command to `sequence` in the user's table and then presses `key`. `chosen` is
// the tool expected, or None when no command may answer. The rows take D as the shape key and K as
// the crop key.
void TestMainToolBar::keysOfTheUsersTable_data()
{
    QTest::addColumn<HotKey::Id>("rebound");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("key");
    QTest::addColumn<Enums::Tool>("chosen");

    // Two commands on one key: the first of the table wins, the other is never reached.
    QTest::newRow("crop on the shape key")
            << HotKey::KI_Crop << "D" << int(Qt::Key_D) << Enums::Tool::Draw;
    QTest::newRow("shape key moved to crop's")
            << HotKey::KI_Draw_Tool << "K" << int(Qt::Key_K) << Enums::Tool::Draw;
    // An unbound command: its old key does nothing.
    QTest::newRow("crop unbound") << HotKey::KI_Crop << "" << int(Qt::Key_K) << Enums::Tool::None;
}

// Starts from the default table, so only the rebound command differs. `hotkeyIdFromKeyEvent` then
// turns the press into an id through the settings, and the unbound row expects 0.
void TestMainToolBar::keysOfTheUsersTable()
{
    QFETCH(HotKey::Id, rebound);
    QFETCH(QString, sequence);
    QFETCH(int, key);
    QFETCH(Enums::Tool, chosen);
    Hotkeys hotkeys = defaultHotkeys();
    for (HotKey &hotkey : hotkeys) {
        if (hotkey.id == rebound)
            hotkey.keySequence = sequence;
    }
    m_setup->settings()->setHotkeys(hotkeys);
    QSignalSpy toggled(m_toolbar, &MainToolBar::toolToggled);

    // As the editor page routes a key: a synthetic event carries no X keycode.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    const int id = hotkeyIdFromKeyEvent(&press);
    const bool handled = m_toolbar->onHotkeyPressed(id);

    QCOMPARE(handled, chosen != Enums::Tool::None);
    if (chosen == Enums::Tool::None) {
        QCOMPARE(id, 0);
        // The tip of the unbound command names no key.
        showInWindow(1600);
        showTip(tool(Enums::Tool::Crop));
        QCOMPARE(tipTexts(), QStringList{QStringLiteral("Crop")});
        return;
    }
    QVERIFY(toggled.wait(1000));
    QCOMPARE(toggled.first().first().value<Enums::Tool>(), chosen);
}

// The buttons are found by their tooltips. Before any edit, all three are off.
void TestMainToolBar::undoButtonsFollowTheGroup()
{
    showInWindow(1600);
    OrbButton *undo = actionButton("Undo");
    OrbButton *redo = actionButton("Redo");
    OrbButton *reset = actionButton("Reset all changes");
    QVERIFY(undo && redo && reset);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled() && !reset->isEnabled());

    edit(2);
    QVERIFY(undo->isEnabled() && !redo->isEnabled() && reset->isEnabled());
    click(undo);
    QCOMPARE(mainStack()->index(), 1);
    QVERIFY(undo->isEnabled() && redo->isEnabled() && reset->isEnabled());
    click(redo);
    QCOMPARE(mainStack()->index(), 2);

    // Everything undone: reset is on right after binding, off after the next step.
    mainStack()->setIndex(0);
    // Right after rebinding, reset is expected to be on even though the index is 0. The redo and
    // undo that follow return the stack to 0, and reset then turns off.
    m_toolbar->setUndoGroup(document()->undoHistory()->undoGroup());
    QVERIFY(!undo->isEnabled() && redo->isEnabled() && reset->isEnabled());
    mainStack()->redo();
    mainStack()->undo();
    QVERIFY(!undo->isEnabled() && redo->isEnabled() && !reset->isEnabled());
}

// Binds another group, then the document's group, then null. The test then expects a push onto the
// other stack to leave undo off, while an edit of the document turns it on and its click undoes
// that edit only.
void TestMainToolBar::rebindingLeavesTheOldGroup()
{
    showInWindow(1600);
    QUndoGroup other;
    QUndoStack otherStack;
    other.addStack(&otherStack);
    other.setActiveStack(&otherStack);
    m_toolbar->setUndoGroup(&other);
    m_toolbar->setUndoGroup(document()->undoHistory()->undoGroup());
    m_toolbar->setUndoGroup(nullptr);
    OrbButton *undo = actionButton("Undo");

    otherStack.push(new QUndoCommand(QStringLiteral("elsewhere")));
    QVERIFY(!undo->isEnabled());
    edit(1);
    QVERIFY(undo->isEnabled());
    click(undo);
    QCOMPARE(mainStack()->index(), 0);
    QCOMPARE(otherStack.index(), 1);

    // A group that goes while bound leaves the buttons nothing to act on.
    auto *gone = new QUndoGroup;
    auto *goneStack = new QUndoStack(gone);
    gone->setActiveStack(goneStack);
    goneStack->push(new QUndoCommand(QStringLiteral("step")));
    m_toolbar->setUndoGroup(gone);
    // The group is deleted while it is still bound. The undo key is still taken, and the reset key
    // neither asks a question nor fails.
    delete gone;
    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Undo));
    // Created before the reset key is pressed, so any question box is closed and recorded rather
    // than left waiting.
    UnansweredWindow question(QStringLiteral("OrbMessageBox"));
    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Reset));
    QVERIFY(!question.seen);
}

// `answer` is what `answerWhenShown` gives the message box. Only the "yes" row resets all three
// edits to index 0; the other rows keep index 3.
void TestMainToolBar::resetAllAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("index");
    QTest::newRow("yes") << 2 << 0;
    QTest::newRow("no") << 1 << 3;
    QTest::newRow("closed") << 0 << 3;
}

// The answer is prepared before the key is pressed, because `asked` is already expected to be true
// when `onHotkeyPressed` returns. Reset stays enabled only while steps remain.
void TestMainToolBar::resetAllAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, index);
    edit(3);
    bool asked = false;
    answerWhenShown(QStringLiteral("OrbMessageBox"), answer,
                    [&asked](OrbDialog *) { asked = true; });

    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Reset));

    QVERIFY(asked);
    QCOMPARE(mainStack()->index(), index);
    QCOMPARE(actionButton("Reset all changes")->isEnabled(), index > 0);
}

// Save follows unsaved edits: one edit turns it on and undoing it turns it off. `disableSave`
// holds Save off until `updateSaveEnabled` works it out again.
void TestMainToolBar::saveButtonFollowsUnsavedChanges()
{
    ShrinkableButton *save = m_save;
    QVERIFY(!save->isEnabled());
    edit(1);
    QVERIFY(save->isEnabled());
    mainStack()->undo();
    QVERIFY(!save->isEnabled());
    edit(1);
    m_toolbar->disableSave();
    QVERIFY(!save->isEnabled());
    m_toolbar->updateSaveEnabled();
    QVERIFY(save->isEnabled());

    // A picture without a file of its own can always be saved, also with no edit undone.
    newPicture(true);
    // `newPicture` replaced the document and its undo group, so the toolbar is bound again.
    m_toolbar->setUndoGroup(document()->undoHistory()->undoGroup());
    m_toolbar->updateSaveEnabled();
    QVERIFY(save->isEnabled());
    edit(1);
    mainStack()->undo();
    QVERIFY(save->isEnabled());
}

// A valid `remembered` is stored as `showDialogSaveFile` before the click. `asked` says whether
// the notification question is expected, and `answer` is what it is given. `emitted` names the one
// signal expected, or is empty for none.
void TestMainToolBar::saveButtonAsks_data()
{
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<QVariant>("remembered");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("emitted");

    QTest::newRow("new picture") << true << QVariant() << 0 << false << "saveAs";
    QTest::newRow("to the original") << false << QVariant() << 3 << true << "save";
    QTest::newRow("cancelled") << false << QVariant() << 1 << true << "";
    QTest::newRow("closed") << false << QVariant() << 0 << true << "";
    QTest::newRow("remembered original") << false << QVariant(3) << 0 << false << "save";
    // The save dialog is run by the toolbar itself; no signal.
    QTest::newRow("remembered other name") << false << QVariant(2) << 0 << false << "";
    QTest::newRow("stray remembered value")
            << false << QVariant(QStringLiteral("x")) << 3 << true << "save";
}

// One edit is made first so that Save is enabled for the click.
void TestMainToolBar::saveButtonAsks()
{
    QFETCH(bool, temporary);
    QFETCH(QVariant, remembered);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, emitted);
    newPicture(temporary);
    m_toolbar->setUndoGroup(document()->undoHistory()->undoGroup());
    edit(1);
    if (remembered.isValid())
        m_setup->settings()->setValue(QStringLiteral("showDialogSaveFile"), remembered);
    showInWindow(1600);
    bool seen = false;
    if (asked) {
        answerWhenShown(QStringLiteral("NotificationWidget"), answer,
                        [&seen](OrbDialog *) { seen = true; });
    }
    // The save dialog the toolbar runs on its own is closed as soon as it shows, so the click
    // returns.
    UnansweredWindow saveDialog(QStringLiteral("SaveDialog"));
    QSignalSpy save(m_toolbar, &MainToolBar::saveClicked);
    QSignalSpy saveAs(m_toolbar, &MainToolBar::saveAsClicked);

    click(m_save);

    QCOMPARE(seen, asked);
    QCOMPARE(save.count(), emitted == QLatin1String("save") ? 1 : 0);
    QCOMPARE(saveAs.count(), emitted == QLatin1String("saveAs") ? 1 : 0);
}

// Clicking the collage tool is expected to hide Copy and Save, show Save collage, and turn off the
// menu's Save, Save as and Flatten items. Clicking Select brings all of these back.
void TestMainToolBar::collageModeSwapsTheSaveButtons()
{
    showInWindow(1600);
    ShrinkableButton *copy = m_copy;
    ShrinkableButton *save = m_save;
    ShrinkableButton *saveCollage = m_saveCollage;
    QSignalSpy toggled(m_toolbar, &MainToolBar::toolToggled);
    QSignalSpy collageSaved(m_toolbar, &MainToolBar::saveCollageClicked);

    click(tool(Enums::Tool::CollageMaker));
    QVERIFY(toggled.wait(1000));
    QCOMPARE(toggled.last().first().value<Enums::Tool>(), Enums::Tool::CollageMaker);
    QVERIFY(!copy->isVisible() && !save->isVisible() && saveCollage->isVisible());
    for (const QString &item :
         {QStringLiteral("Save"), QStringLiteral("Save as ..."), QStringLiteral("Flatten Image")})
        QVERIFY2(!buttonWithText(menu(), item)->isEnabled(), qPrintable(item));
    click(saveCollage);
    QCOMPARE(collageSaved.count(), 1);
    // The test sets the document's tool itself, so the document and the toolbar agree before
    // Select is clicked.
    document()->setTool(Enums::Tool::CollageMaker);

    click(tool(Enums::Tool::Select));
    QVERIFY(toggled.wait(1000));
    QVERIFY(copy->isVisible() && save->isVisible() && !saveCollage->isVisible());
    QVERIFY(buttonWithText(menu(), QStringLiteral("Save as ..."))->isEnabled());
}

// The `from` tool is reached by a click first, unless it is Select. `edited` adds one step before
// the switch to `to`.
void TestMainToolBar::toolFromTheDocumentShowsItsButtons_data()
{
    QTest::addColumn<Enums::Tool>("from");
    QTest::addColumn<Enums::Tool>("to");
    QTest::addColumn<bool>("edited");

    // As when a new picture ends the collage.
    QTest::newRow("collage left, picture unchanged")
            << Enums::Tool::CollageMaker << Enums::Tool::Select << false;
    QTest::newRow("collage left, picture changed")
            << Enums::Tool::CollageMaker << Enums::Tool::Select << true;
    QTest::newRow("collage entered") << Enums::Tool::Select << Enums::Tool::CollageMaker << true;
    // As when a row of the objects list is clicked.
    QTest::newRow("crop left, picture unchanged")
            << Enums::Tool::Crop << Enums::Tool::Select << false;
}

// The editor page hands the toolbar every tool the document switches to, also those no toolbar
// button chose: the buttons and the Save key's menu item follow as for a click.
void TestMainToolBar::toolFromTheDocumentShowsItsButtons()
{
    QFETCH(Enums::Tool, from);
    QFETCH(Enums::Tool, to);
    QFETCH(bool, edited);

    showInWindow(1600);
    QSignalSpy toggled(m_toolbar, &MainToolBar::toolToggled);
    if (from != Enums::Tool::Select) {
        click(tool(from));
        QVERIFY(toggled.wait(1000));
        document()->setTool(from);
    }
    if (edited)
        edit(1);

    // Both the document and the toolbar are set, as the page does. The final count expects
    // `toolToggled` only from the earlier click, never from this call.
    document()->setTool(to);
    m_toolbar->setTool(to);

    QVERIFY(tool(to)->isChecked());
    QVERIFY(!tool(from)->isChecked());
    const bool collage = to == Enums::Tool::CollageMaker;
    QCOMPARE(m_copy->isVisible(), !collage);
    QCOMPARE(m_save->isVisible(), !collage);
    QCOMPARE(m_saveCollage->isVisible(), collage);
    QCOMPARE(buttonWithText(menu(), QStringLiteral("Save as ..."))->isEnabled(), !collage);
    QCOMPARE(buttonWithText(menu(), QStringLiteral("Save"))->isEnabled(), !collage && edited);
    QCOMPARE(toggled.count(), from != Enums::Tool::Select ? 1 : 0);
}

// The menu's Save follows unsaved edits each time the menu opens, and Flatten stays off in both
// states tried. While the menu is open, the Save key still emits `saveClicked` once.
void TestMainToolBar::menuOpensWithTheDocumentsState()
{
    showInWindow(1600);
    auto *menuButton = m_toolbar->findChild<OrbPopupMenuButton *>();
    OrbButton *save = buttonWithText(menu(), QStringLiteral("Save"));
    OrbButton *flatten = buttonWithText(menu(), QStringLiteral("Flatten Image"));
    QVERIFY(save && flatten);

    click(menuButton);
    QTRY_VERIFY(menu()->isVisible());
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(!flatten->isEnabled());
    // The menu button must uncheck before the next click opens the menu again.
    menuButton->hidePopup();
    QTRY_VERIFY(!menuButton->isChecked());

    edit(1);
    click(menuButton);
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(!flatten->isEnabled());
    QSignalSpy saveClicked(m_toolbar, &MainToolBar::saveClicked);
    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Save));
    QCOMPARE(saveClicked.count(), 1);
    menuButton->hidePopup();
}

// The Crop key is still taken even though Crop has no panel. Waiting for the Blur toggle also
// gives any Crop toggle time to arrive, so a count of 1 rules that out.
void TestMainToolBar::toolWithoutPanelIsNotChosen()
{
    showInWindow(1600);
    QSignalSpy toggled(m_toolbar, &MainToolBar::toolToggled);

    setPanels({Enums::Tool::Crop});
    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Crop));
    QVERIFY(m_toolbar->onHotkeyPressed(HotKey::KI_Blur));
    QVERIFY(toggled.wait(1000));
    // Crop has no panel: only the blur reaches the page.
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().value<Enums::Tool>(), Enums::Tool::Blur);
}

// The tip lists the tool's name and then its key, and opens no higher than the button's bottom
// row. The next button reuses the same tip and centres it within a pixel.
void TestMainToolBar::tipsOfTheToolButtons()
{
    showInWindow(1600);
    OrbButton *crop = tool(Enums::Tool::Crop);
    showTip(crop);

    WidgetTip *tip = WidgetTip::currentTip();
    QCOMPARE(tipTexts(), (QStringList{QStringLiteral("Crop"), QStringLiteral("K")}));
    // Ours replaces the system tip.
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(tip->geometry().top() >= crop->mapToGlobal(QPoint(0, crop->height() - 1)).y());

    // Another button's tip moves the one tip there.
    OrbButton *blur = tool(Enums::Tool::Blur);
    showTip(blur);
    QCOMPARE(WidgetTip::currentTip(), tip);
    QCOMPARE(tipTexts(), (QStringList{QStringLiteral("Blur"), QStringLiteral("B")}));
    QVERIFY(qAbs(tip->geometry().center().x() - blur->mapToGlobal(blur->rect().center()).x()) <= 1);

    // Buttons outside the tool row keep the system tip.
    delete tip;
    showTip(actionButton("Undo"));
    QVERIFY(!WidgetTip::currentTip());
    QTRY_VERIFY(QToolTip::isVisible());
    QToolTip::hideText();
}

// With long words installed, the test sweeps the width in steps of 7 from 200 pixels past the full
// size hint down to the minimum and back up. At each width it checks the fit, the direction in
// which the shrunk count moves, the order of the buttons, and that a second layout pass agrees.
void TestMainToolBar::buttonsShrinkInTurnAndSettle()
{
    LongWordsTranslator translator;
    QCoreApplication::installTranslator(&translator);
    m_toolbar->retranslate();
    showInWindow(3000);
    // At 3000 pixels nothing should be shrunk before the sweep starts.
    QTRY_COMPARE(shrunkCount(), 0);
    const int full = m_toolbar->sizeHint().width();
    const int minimum = m_toolbar->minimumWidth();
    QVERIFY2(full > minimum, "the long words must not fit at the minimum width");
    ShrinkableButton *copy = m_copy;
    ShrinkableButton *save = m_save;
    bool onlyCopySeen = false;

    QList<int> widths;
    // For example, with a hint of 1500 and a minimum of 900, the widths are 1700, 1693 and so on
    // down to the last width above 900, then 900 twice, then 907, 914 and so on up to at most
    // 1700.
    for (int width = full + 200; width > minimum; width -= 7)
        widths << width;
    widths << minimum;
    for (int width = minimum; width <= full + 200; width += 7)
        widths << width;

    int previous = 0;
    bool narrowing = true;
    for (int width : qAsConst(widths)) {
        if (width == minimum)
            narrowing = false;
        m_window->resize(width, 200);
        QTRY_COMPARE(m_toolbar->width(), width);
        QCoreApplication::processEvents();
        const int shrunk = shrunkCount();
        const QString where = QStringLiteral("at %1").arg(width);
        // Everything fits, or nothing is left to shrink.
        QVERIFY2(m_toolbar->width() >= m_toolbar->sizeHint().width() || shrunk == 2,
                 qPrintable(where));
        // Narrowing never restores a text, widening never drops one.
        QVERIFY2(narrowing ? shrunk >= previous : shrunk <= previous, qPrintable(where));
        // Copy shrinks first and gets its text back last.
        QVERIFY2(copy->isShrunk() || !save->isShrunk(), qPrintable(where));
        // Records that a state with only Copy shrunk occurred somewhere, which shows the buttons
        // shrink one at a time.
        onlyCopySeen = onlyCopySeen || (copy->isShrunk() && !save->isShrunk());
        previous = shrunk;
        // Another pass at the same width changes nothing.
        m_toolbar->retranslate();
        QCoreApplication::processEvents();
        QVERIFY2(shrunkCount() == shrunk, qPrintable(where));
    }
    // Near 200 pixels past the full hint on the way back up, every text must be restored.
    QCOMPARE(previous, 0);
    QVERIFY(onlyCopySeen);
    QCoreApplication::removeTranslator(&translator);
}

// Saves four images: full width with one edit, minimum width where Copy has shrunk, minimum width
// with long words where both buttons shrink, and collage mode once its animations have settled.
void TestMainToolBar::screenshots()
{
    edit(1);
    showInWindow(1600);
    saveScreenshot(shot(), QStringLiteral("toolbar_full"));
    showInWindow(m_toolbar->minimumWidth());
    QTRY_VERIFY(m_copy->isShrunk());
    saveScreenshot(shot(), QStringLiteral("toolbar_narrow"));

    LongWordsTranslator translator;
    QCoreApplication::installTranslator(&translator);
    m_toolbar->retranslate();
    showInWindow(m_toolbar->minimumWidth());
    QTRY_COMPARE(shrunkCount(), 2);
    saveScreenshot(shot(), QStringLiteral("toolbar_narrow_long_words"));
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator and retranslating brings back the plain texts for the collage shot.
    m_toolbar->retranslate();

    showInWindow(1600);
    OrbButton *collage = tool(Enums::Tool::CollageMaker);
    click(collage);
    QTRY_VERIFY(m_saveCollage->isVisible());
    // The checked look and the bar have moved over.
    QTRY_COMPARE(collage->stateAnimator()->checkedProgress(), 1.0);
    QTRY_COMPARE(tool(Enums::Tool::Select)->stateAnimator()->checkedProgress(), 0.0);
    // The bar is the one child of the tool row that is no button.
    OrbTabIndicator *indicator = nullptr;
    const QList<QWidget *> row =
            collage->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : row) {
        // Any direct child that is not a button is taken as the bar. The cast is unchecked, so the
        // row must hold only buttons and the bar.
        if (!qobject_cast<OrbButton *>(child))
            indicator = static_cast<OrbTabIndicator *>(child);
    }
    QVERIFY(indicator);
    // The bar settles over exactly the collage button's span, from its x to its x plus its width.
    QTRY_COMPARE(indicator->barLeft(), collage->x());
    QTRY_COMPARE(indicator->barRight(), collage->x() + collage->width());
    // Save collage is at least as wide as its text, so it is not shrunk in the shot.
    QTRY_VERIFY(m_saveCollage->width() >= m_saveCollage->textWidth());
    saveScreenshot(shot(), QStringLiteral("toolbar_collage"));
}

LUMOGRAPH_TEST_MAIN_APP(TestMainToolBar, Application)

#include "tst_maintoolbar.moc"
