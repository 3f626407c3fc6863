/*
 * Qt Test cases for MainMenu cover item texts and hotkey labels, hotkeys that reach only enabled
 * items, Save following unsaved edits, the print preview, and the recent-files sub-menu fed by
 * RecentsModel. init empties the recents list, restores the default hotkeys in the shared settings
 * and builds the menu over a fresh OrbPopupMenuButton's popup, as the toolbar does. openDocument
 * creates a clean project drawn on a WorkplaceView, and cleanup replaces the document before
 * destroying that view. Sub-menu entries are read back from the popup's items layout, mostly with
 * QTRY_* waits, because the sub-menu is rebuilt after the model changes and not at once.
 */
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/mainmenu.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "library/recentsmodel.h"
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbwidget.h"
#include "windows/orbpopupmenu.h"

namespace {

// Writes one byte; only that the file exists matters, since a recent file that is gone leaves the
// list.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// The buttons of the recent-files sub-menu, top to bottom.
QList<OrbButton *> recentEntries(MainMenu *menu)
{
    QList<OrbButton *> entries;
    QLayout *layout = menu->recentFilesItem()->popupMenu()->itemsLayout();
    for (int index = 0; index < layout->count(); ++index) {
        // qobject_cast skips layout items that are not buttons, including items without a widget,
        // where widget() is null.
        if (auto *button = qobject_cast<OrbButton *>(layout->itemAt(index)->widget()))
            entries.append(button);
    }
    return entries;
}

QStringList texts(const QList<OrbButton *> &buttons)
{
    QStringList result;
    for (const OrbButton *button : buttons)
        result.append(button->text());
    return result;
}

// Counts the items a rebuild puts into the sub-menu.
class ChildCounter : public QObject
{
public:
    // Counts OrbButton children added to the watched widget since the filter was installed.
    int added = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded &&
            qobject_cast<OrbButton *>(static_cast<QChildEvent *>(event)->child()))
            ++added;
        // Returning false lets every event go on to the widget unchanged.
        return false;
    }
};

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemsShowTheirHotkeys_data();
    void itemsShowTheirHotkeys();
    void changedHotkeyUpdatesItsText();
    void hotkeysReachOnlyEnabledItems_data();
    void hotkeysReachOnlyEnabledItems();
    void saveFollowsUnsavedEdits();
    void printHotkeyOpensThePreview();

    void emptyRecentsDisableTheSubMenu();
    void recentNamesAreShownAsText_data();
    void recentNamesAreShownAsText();
    void manyChangesInOnePassRebuildOnce();
    void clearEmptiesTheList();
    void vanishedRecentsLeaveTheList();

    void screenshots();

private:
    RecentsModel *recents() const { return Application::instance()->recentsModel(); }
    // A picture the document shows, clean.
    Document *openDocument();

    // Made once for the whole run; the menu is built anew in each init and never deleted by the
    // test itself.
    std::unique_ptr<DialogTestSetup> m_setup;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<WorkplaceView> m_view;
    std::unique_ptr<OrbPopupMenuButton> m_menuButton;
    MainMenu *m_menu = nullptr;
};

void TestMainMenu::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
    QVERIFY(Ui::instance());
    QVERIFY(recents());
}

void TestMainMenu::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Each test starts with an empty recents list, shared through the application across tests.
    recents()->clear(false);
    // Default hotkeys are restored because changedHotkeyUpdatesItsText rewrites them in the shared
    // settings.
    m_setup->settings()->setHotkeys(defaultHotkeys());
    // Built over the popup of a menu button as the toolbar does.
    m_menuButton = std::make_unique<OrbPopupMenuButton>(Style::WT_Button_Push_FileMenu);
    m_menuButton->setText(QStringLiteral("File"));
    m_menuButton->setPopupOffset(10, 4);
    OrbPopupMenu *popup = m_menuButton->popupMenu();
    popup->setStyleType(Style::WT_Window_DropDown);
    popup->centralWidget()->setMinimumWidth(240);
    m_menu = new MainMenu(m_menuButton.get(), popup);
}

void TestMainMenu::cleanup()
{
    // The menu button goes first; then, if a view exists, a new document replaces the one drawing
    // on it, and only then is the view destroyed.
    m_menuButton.reset();
    // The document goes while its view lives.
    if (m_view)
        Application::instance()->createDocument();
    m_view.reset();
    m_folder.reset();
}

Document *TestMainMenu::openDocument()
{
    if (!m_view)
        m_view = std::make_unique<WorkplaceView>();
    // Each call makes a new document drawn on the same view and a 40x30 project at picture.png in
    // the temporary folder, starting clean.
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(m_view.get());
    const QString path = m_folder->filePath(QStringLiteral("picture.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 20));
    document->createProject(path, picture, false);
    // Emitted by hand because the project is created directly, without the application's open
    // path.
    emit Application::instance()->fileChanged(path);
    return document;
}

void TestMainMenu::itemsShowTheirHotkeys_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");

    QTest::newRow("new") << int(MainMenu::NewFile) << "New file"
                         << "Ctrl + N";
    QTest::newRow("open") << int(MainMenu::OpenFile) << "Open file ..."
                          << "Ctrl + O";
    QTest::newRow("save") << int(MainMenu::Save) << "Save"
                          << "Ctrl + S";
    QTest::newRow("save as") << int(MainMenu::SaveAs) << "Save as ..."
                             << "Ctrl + Shift + S";
    QTest::newRow("recent") << int(MainMenu::RecentFiles) << "Recent files"
                            << "";
    QTest::newRow("flatten") << int(MainMenu::Flatten) << "Flatten Image"
                             << "";
    QTest::newRow("print") << int(MainMenu::Print) << "Print ..."
                           << "Ctrl + P";
}

void TestMainMenu::itemsShowTheirHotkeys()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, keys);

    QCOMPARE(m_menu->objectName(), QStringLiteral("MenuBar"));
    OrbButton *button = m_menu->item(MainMenu::Item(item));
    QCOMPARE(button->text(), text);
    // Hotkeys are shown with spaces around each plus, such as "Ctrl + Shift + S"; items without a
    // hotkey, like Recent files and Flatten Image, show an empty text.
    QCOMPARE(button->secondaryText(), keys);
}

void TestMainMenu::changedHotkeyUpdatesItsText()
{
    // Save is given Ctrl+Alt+W and Print loses its key; the texts are checked right after
    // setHotkeys with no wait, so the menu updates at once, and untouched items such as Open keep
    // their text.
    Hotkeys hotkeys = defaultHotkeys();
    for (HotKey &hotkey : hotkeys) {
        if (hotkey.id == HotKey::KI_Save)
            hotkey.keySequence = QStringLiteral("Ctrl+Alt+W");
        if (hotkey.id == HotKey::KI_Print)
            hotkey.keySequence.clear();
    }
    m_setup->settings()->setHotkeys(hotkeys);
    QCOMPARE(m_menu->item(MainMenu::Save)->secondaryText(), QStringLiteral("Ctrl + Alt + W"));
    QCOMPARE(m_menu->item(MainMenu::Print)->secondaryText(), QString());
    QCOMPARE(m_menu->item(MainMenu::OpenFile)->secondaryText(), QStringLiteral("Ctrl + O"));
}

void TestMainMenu::hotkeysReachOnlyEnabledItems_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("savesAs");

    // A disabled Save or Save as still claims its key but emits nothing; Undo and id 0 are not the
    // menu's and return false.
    QTest::newRow("save") << int(HotKey::KI_Save) << true << true << 1 << 0;
    QTest::newRow("save disabled") << int(HotKey::KI_Save) << false << true << 0 << 0;
    QTest::newRow("save as") << int(HotKey::KI_Save_As) << true << true << 0 << 1;
    QTest::newRow("save as disabled") << int(HotKey::KI_Save_As) << false << true << 0 << 0;
    QTest::newRow("undo is not the menu's") << int(HotKey::KI_Undo) << true << false << 0 << 0;
    QTest::newRow("no hotkey") << 0 << true << false << 0 << 0;
}

void TestMainMenu::hotkeysReachOnlyEnabledItems()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(bool, handled);
    QFETCH(int, saves);
    QFETCH(int, savesAs);

    m_menu->setSaveEnabled(enabled);
    m_menu->setSaveAsEnabled(enabled);
    QSignalSpy save(m_menu, &MainMenu::saveClicked);
    QSignalSpy saveAs(m_menu, &MainMenu::saveAsClicked);
    QCOMPARE(m_menu->onHotkeyPressed(id), handled);
    QCOMPARE(save.count(), saves);
    QCOMPARE(saveAs.count(), savesAs);
}

void TestMainMenu::saveFollowsUnsavedEdits()
{
    Document *document = openDocument();
    OrbButton *save = m_menu->item(MainMenu::Save);
    // A freshly created project has nothing to save, so Save starts disabled while Save as is
    // enabled.
    QVERIFY(!save->isEnabled());
    QVERIFY(m_menu->item(MainMenu::SaveAs)->isEnabled());

    // An edit that neither changes the tool nor opens the menu, such as a paste.
    QUndoStack *stack = document->undoHistory()->mainStack();
    stack->push(new QUndoCommand(QStringLiteral("Paste")));
    QVERIFY(save->isEnabled());
    QSignalSpy saves(m_menu, &MainMenu::saveClicked);
    QVERIFY(m_menu->onHotkeyPressed(HotKey::KI_Save));
    QCOMPARE(saves.count(), 1);

    // Undoing back to the clean state disables Save again; with the CollageMaker tool, redoing the
    // same edit leaves Save disabled.
    stack->undo();
    QVERIFY(!save->isEnabled());
    // The collage editor saves on its own.
    document->setTool(Enums::Tool::CollageMaker);
    stack->redo();
    QVERIFY(!save->isEnabled());
}

void TestMainMenu::printHotkeyOpensThePreview()
{
    openDocument();
    bool shown = false;
    // The preview is modal and runs its own event loop inside onHotkeyPressed, so this timer,
    // running within that loop every 10 ms, finds the dialog and rejects it to let the call
    // return; deleteLater then stops the polling.
    auto *poll = new QTimer(this);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, poll, [poll, &shown] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        poll->deleteLater();
        dialog->reject();
    });
    poll->start();
    QVERIFY(m_menu->onHotkeyPressed(HotKey::KI_Print));
    QVERIFY(shown);
}

void TestMainMenu::emptyRecentsDisableTheSubMenu()
{
    // With no recent files, the sub-menu item is disabled and holds no buttons.
    QVERIFY(!m_menu->recentFilesItem()->isEnabled());
    QVERIFY(recentEntries(m_menu).isEmpty());
}

void TestMainMenu::recentNamesAreShownAsText_data()
{
    QTest::addColumn<QString>("name");

    // Names that could be taken as a mnemonic, as markup, as a very long text (196 letters plus
    // ".png", 200 characters) or as quoting must appear exactly as typed.
    QTest::newRow("ampersand") << "Tom & Jerry.png";
    QTest::newRow("markup") << "<b>bold<img src=x>.png";
    QTest::newRow("200 characters") << QString(196, QLatin1Char('n')) + ".png";
    QTest::newRow("leading dash and quotes") << "-'quoted' \"name\".png";
}

void TestMainMenu::recentNamesAreShownAsText()
{
    QFETCH(QString, name);

    const QString path = m_folder->filePath(name);
    touch(path);
    recents()->addFile(path, false);
    QTRY_VERIFY(m_menu->recentFilesItem()->isEnabled());
    const QList<OrbButton *> entries = recentEntries(m_menu);
    // Each list ends with a "Clear recents list" item after the file names.
    QCOMPARE(texts(entries), QStringList({name, QStringLiteral("Clear recents list")}));
    OrbButton *entry = entries.first();
    // As typed, a long path broken into lines.
    QCOMPARE(shownText(entry->toolTip()).remove(QLatin1Char('\n')), QDir::toNativeSeparators(path));
    // A long name is elided inside a bounded item, not stretched across the screen.
    m_menuButton->show();
    m_menuButton->showPopup();
    OrbPopupMenu *subMenu = m_menu->recentFilesItem()->popupMenu();
    m_menu->recentFilesItem()->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(subMenu));
    // The sub-menu must stay under 600 wide even for the 200-character name.
    QVERIFY(subMenu->width() < 600);
    m_menuButton->hidePopup();
}

void TestMainMenu::manyChangesInOnePassRebuildOnce()
{
    QStringList paths;
    for (int index = 0; index < 10; ++index) {
        paths.append(m_folder->filePath(QStringLiteral("p%1.png").arg(index)));
        touch(paths.last());
    }
    ChildCounter counter;
    QWidget *items = m_menu->recentFilesItem()->popupMenu()->itemsLayout()->parentWidget();
    // The filter watches the widget that owns the items layout, where the rebuilt buttons are
    // added.
    items->installEventFilter(&counter);
    // A hundred additions cycle through the ten paths, so the last one added is paths[99 % 10],
    // p9.png, which the check below expects at the top.
    for (int change = 0; change < 100; ++change)
        recents()->addFile(paths.at(change % paths.size()), false);
    QTRY_VERIFY(m_menu->recentFilesItem()->isEnabled());
    // Ten files and the clear item, made once.
    QCOMPARE(counter.added, paths.size() + 1);
    QCOMPARE(recentEntries(m_menu).first()->text(), QStringLiteral("p9.png"));
    items->removeEventFilter(&counter);
}

void TestMainMenu::clearEmptiesTheList()
{
    const QString path = m_folder->filePath(QStringLiteral("kept.png"));
    touch(path);
    recents()->addFile(path, false);
    QTRY_COMPARE(recentEntries(m_menu).size(), 2);
    // Clicking the last entry, the clear item, empties the model at once; the menu then follows
    // it, so its state is awaited.
    emit recentEntries(m_menu).last()->clicked();
    QVERIFY(recents()->files().isEmpty());
    QTRY_VERIFY(!m_menu->recentFilesItem()->isEnabled());
    QVERIFY(recentEntries(m_menu).isEmpty());
}

void TestMainMenu::vanishedRecentsLeaveTheList()
{
    for (int index = 0; index < 10; ++index) {
        const QString path = m_folder->filePath(QStringLiteral("gone%1.png").arg(index));
        touch(path);
        recents()->addFile(path, false);
    }
    // Ten files plus the clear item make eleven entries.
    QTRY_COMPARE(recentEntries(m_menu).size(), 11);
    for (int index = 0; index < 10; ++index)
        QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("gone%1.png").arg(index))));
    // The model notices; the menu follows it down to an empty, disabled sub-menu.
    QTRY_VERIFY(!m_menu->recentFilesItem()->isEnabled());
    QVERIFY(recentEntries(m_menu).isEmpty());
}

void TestMainMenu::screenshots()
{
    // Three files, then one with a 120-letter name, make four entries plus the clear item, five in
    // all.
    for (const char *name : {"Holiday at the lake.jpg", "Tom & Jerry.png", "scan-0042.png"}) {
        const QString path = m_folder->filePath(QString::fromLatin1(name));
        touch(path);
        recents()->addFile(path, false);
    }
    const QString longName = QString(120, QLatin1Char('w')) + QStringLiteral(".png");
    touch(m_folder->filePath(longName));
    recents()->addFile(m_folder->filePath(longName), false);
    QTRY_COMPARE(recentEntries(m_menu).size(), 5);
    openDocument();
    // Save enabled and Flatten disabled, so the screenshot shows both looks.
    m_menu->setSaveEnabled(true);
    m_menu->setFlattenEnabled(false);

    QWidget window;
    window.resize(900, 520);
    // The button is placed in a window so its popup opens from a real position; its parent is
    // cleared at the end so the window, destroyed at scope end, does not delete the button still
    // owned by m_menuButton.
    m_menuButton->setParent(&window);
    m_menuButton->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_menuButton->showPopup();
    OrbPopupMenu *popup = m_menu->popupMenu();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    m_menu->recentFilesItem()->showPopup();
    OrbPopupMenu *subMenu = m_menu->recentFilesItem()->popupMenu();
    QVERIFY(QTest::qWaitForWindowExposed(subMenu));
    QCoreApplication::processEvents();
    saveScreenshot(popup->grab().toImage(), QStringLiteral("menu"));
    saveScreenshot(subMenu->grab().toImage(), QStringLiteral("menu-recent"));
    m_menuButton->hidePopup();
    m_menuButton->setParent(nullptr);
}

LUMOGRAPH_TEST_MAIN_APP(TestMainMenu, Application)
#include "tst_mainmenu.moc"
