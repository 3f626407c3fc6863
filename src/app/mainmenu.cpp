/*
 * Builds the File commands into the given popup menu, in the order they are added, and keeps their
 * state in step with the application. New, Open and Print call the application or the Ui directly;
 * Save, Save As and Flatten only re-emit signals, so the owner decides what happens. The Private
 * part holds the item pointers and a map from hotkey id to item, and the same map serves both the
 * hotkey texts shown beside the items and onHotkeyPressed. Save follows the document through the
 * application's fileChanged and the current undo group's cleanChanged. The recent-files sub-menu
 * is rebuilt from the recents model through a zero-interval single-shot timer, and directly on
 * each retranslate.
 */
#include "app/mainmenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QUndoGroup>

#include "app/application.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "library/recentsmodel.h"
#include "theme/style.h"
#include "utils/orbtooltiputils.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbpopupmenubutton.h"
#include "windows/orbpopupmenu.h"

namespace {

// A long file name is elided rather than stretching the sub-menu across the screen.
constexpr int menuRecentItemMaximumWidth = 360;

void menuAddSeparator(OrbPopupMenu *menu)
{
    menu->addWidget(new OrbDelimiter(Style::WT_Delimiter_MainMenu, Qt::Horizontal));
}

OrbButton *menuAddItem(OrbPopupMenu *menu)
{
    // Items start with no text: retranslate sets every label, so it must run only after all items
    // exist.
    return menu->addButton(Style::WT_Button_Push_FileMenuItem, QString());
}

QString menuHotkeyText(int id)
{
    // Pads each '+' with spaces, so a text "Ctrl+S" becomes "Ctrl + S".
    return hotkeyText(id).replace(QLatin1Char('+'), QLatin1String(" + "));
}

} // namespace

class MainMenu::Private
{
public:
    explicit Private(MainMenu *owner)
        : q(owner)
    {}

    void registerHotkeyItem(HotKey::Id id, OrbButton *item);
    void updateHotkeyTexts();
    void onFileChanged();
    void refreshSave();

    MainMenu *q;
    OrbPopupMenu *menu = nullptr;
    OrbButton *newFileItem = nullptr;
    OrbButton *openFileItem = nullptr;
    OrbButton *saveItem = nullptr;
    OrbButton *saveAsItem = nullptr;
    OrbPopupMenuButton *recentFilesItem = nullptr;
    OrbButton *flattenItem = nullptr;
    OrbButton *printItem = nullptr;
    // Keyed by the plain id: the ids offered come from outside and may name no hotkey.
    QMap<int, OrbButton *> hotkeyItems;
    QTimer *rebuildTimer = nullptr;
    QPointer<QUndoGroup> undoGroup;
};

void MainMenu::Private::registerHotkeyItem(HotKey::Id id, OrbButton *item)
{
    // The text is shown at once. Inserting an id that is already filed replaces the earlier item
    // in the map.
    item->setSecondaryText(menuHotkeyText(id));
    hotkeyItems.insert(id, item);
}

void MainMenu::Private::updateHotkeyTexts()
{
    // Runs on HotkeysChanged and on retranslate, so a changed binding shows without rebuilding the
    // items.
    for (auto it = hotkeyItems.cbegin(); it != hotkeyItems.cend(); ++it)
        it.value()->setSecondaryText(menuHotkeyText(HotKey::Id(it.key())));
}

void MainMenu::Private::onFileChanged()
{
    const Application *application = Application::instance();
    const Document *document = application ? application->document() : nullptr;
    // With no application or document nothing changes, the undo-group binding included.
    if (!document)
        return;
    // Save As and Print turn on for any document, whatever its state.
    saveItem->setEnabled(document->isModified());
    saveAsItem->setEnabled(true);
    printItem->setEnabled(true);
    // Edits that change neither the tool nor open the menu (a paste) must still reach the Save
    // hotkey, which goes through this item.
    QUndoGroup *group = document->undoHistory()->undoGroup();
    // Rebinding only for a different group keeps repeated fileChanged for one document from
    // stacking connections, which would call refreshSave once per stacked connection.
    if (group == undoGroup)
        return;
    // This drops every connection from the old group to the menu, not only cleanChanged. The
    // QPointer is null when the old group is already destroyed, and then there is nothing to drop.
    if (undoGroup)
        undoGroup->disconnect(q);
    undoGroup = group;
    connect(group, &QUndoGroup::cleanChanged, q, [this] { refreshSave(); });
}

void MainMenu::Private::refreshSave()
{
    const Application *application = Application::instance();
    // Unlike onFileChanged, a missing document here turns Save off.
    const Document *document = application ? application->document() : nullptr;
    // The collage editor saves through its own button.
    saveItem->setEnabled(document && document->tool() != Enums::Tool::CollageMaker &&
                         document->isModified());
}

MainMenu::MainMenu(QObject *parent, OrbPopupMenu *menu)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("MenuBar"));
    d->menu = menu;
    // The items show in the order they are added here, with the separators between them.
    d->newFileItem = menuAddItem(menu);
    d->openFileItem = menuAddItem(menu);
    menuAddSeparator(menu);
    d->saveItem = menuAddItem(menu);
    d->saveAsItem = menuAddItem(menu);
    menuAddSeparator(menu);
    d->recentFilesItem =
            menu->addMenuButton(Style::WT_Button_FileMenuSubmenu, Qt::RightEdge, Qt::AlignTop);
    d->recentFilesItem->popupMenu()->setStyleType(Style::WT_Window_DropDown);
    d->flattenItem = menuAddItem(menu);
    menuAddSeparator(menu);
    d->printItem = menuAddItem(menu);
    // This runs before the hotkeys are registered, so its updateHotkeyTexts walks an empty map;
    // registerHotkeyItem sets those texts itself. Recent files and Flatten get no hotkey, so
    // onHotkeyPressed never reaches them.
    retranslate();

    d->registerHotkeyItem(HotKey::KI_New, d->newFileItem);
    d->registerHotkeyItem(HotKey::KI_Open, d->openFileItem);
    d->registerHotkeyItem(HotKey::KI_Save, d->saveItem);
    d->registerHotkeyItem(HotKey::KI_Save_As, d->saveAsItem);
    d->registerHotkeyItem(HotKey::KI_Print, d->printItem);

    connect(d->newFileItem, &OrbButton::clicked, this, [] {
        if (Application *application = Application::instance())
            application->newFile();
    });
    connect(d->openFileItem, &OrbButton::clicked, this, [] {
        if (Application *application = Application::instance())
            application->open(QString());
    });
    connect(d->saveItem, &OrbButton::clicked, this, &MainMenu::saveClicked);
    connect(d->saveAsItem, &OrbButton::clicked, this, &MainMenu::saveAsClicked);
    connect(d->flattenItem, &OrbButton::clicked, this, &MainMenu::flattenClicked);
    connect(d->printItem, &OrbButton::clicked, this, [] {
        if (Ui *ui = Ui::instance())
            ui->printDocument();
    });

    Application *application = Application::instance();
    // Without an application the menu does not follow file changes and has no recents model; Save
    // then keeps whatever the setters last gave it.
    if (application)
        connect(application, &Application::fileChanged, this, [this] { d->onFileChanged(); });
    if (SettingsProvider *settings = SettingsProvider::instance())
        connect(settings, &SettingsProvider::HotkeysChanged, this,
                [this] { d->updateHotkeyTexts(); });

    // Several changes of the list in one event-loop pass rebuild the sub-menu once.
    d->rebuildTimer = new QTimer(this);
    // Starting a timer that is already pending restarts it, so the rebuild runs once, after the
    // last change of the pass.
    d->rebuildTimer->setSingleShot(true);
    d->rebuildTimer->setInterval(0);
    connect(d->rebuildTimer, &QTimer::timeout, this, &MainMenu::rebuildRecentFiles);
    // Only resets and row insertions, removals and moves schedule a rebuild; a change to the data
    // of an existing row does not.
    if (RecentsModel *recents = application ? application->recentsModel() : nullptr) {
        const auto schedule = [this] {
            d->rebuildTimer->start();
        };
        connect(recents, &QAbstractItemModel::modelReset, this, schedule);
        connect(recents, &QAbstractItemModel::rowsInserted, this, schedule);
        connect(recents, &QAbstractItemModel::rowsRemoved, this, schedule);
        connect(recents, &QAbstractItemModel::rowsMoved, this, schedule);
    }
}

MainMenu::~MainMenu() = default;

OrbPopupMenu *MainMenu::popupMenu() const
{
    return d->menu;
}

OrbButton *MainMenu::item(Item item) const
{
    switch (item) {
    case NewFile:
        return d->newFileItem;
    case OpenFile:
        return d->openFileItem;
    case Save:
        return d->saveItem;
    case SaveAs:
        return d->saveAsItem;
    case RecentFiles:
        return d->recentFilesItem;
    case Flatten:
        return d->flattenItem;
    case Print:
        return d->printItem;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

OrbPopupMenuButton *MainMenu::recentFilesItem() const
{
    return d->recentFilesItem;
}

void MainMenu::setSaveEnabled(bool enabled)
{
    // These setters and onFileChanged/refreshSave write the same enabled flag, so whichever runs
    // last decides it.
    d->saveItem->setEnabled(enabled);
}

void MainMenu::setSaveAsEnabled(bool enabled)
{
    d->saveAsItem->setEnabled(enabled);
}

void MainMenu::setFlattenEnabled(bool enabled)
{
    d->flattenItem->setEnabled(enabled);
}

bool MainMenu::onHotkeyPressed(int id)
{
    // value() gives nullptr for an id that is not filed, so false lets the caller try other
    // handlers. Emitting clicked runs the same handlers as a mouse click.
    OrbButton *item = d->hotkeyItems.value(id);
    if (!item)
        return false;
    if (item->isEnabled())
        emit item->clicked();
    return true;
}

void MainMenu::retranslate()
{
    // The labels share the toolbar's translation context.
    d->newFileItem->setText(QCoreApplication::translate("MainWindow_MainToolbar", "New file"));
    d->openFileItem->setText(
            QCoreApplication::translate("MainWindow_MainToolbar", "Open file ..."));
    d->saveItem->setText(QCoreApplication::translate("MainWindow_MainToolbar", "Save"));
    d->saveAsItem->setText(QCoreApplication::translate("MainWindow_MainToolbar", "Save as ..."));
    d->recentFilesItem->setText(
            QCoreApplication::translate("MainWindow_MainToolbar", "Recent files"));
    d->flattenItem->setText(QCoreApplication::translate("MainWindow_MainToolbar", "Flatten Image"));
    d->printItem->setText(QCoreApplication::translate("MainWindow_MainToolbar", "Print ..."));
    d->updateHotkeyTexts();
    // Called directly rather than through the timer, so the "Clear recents list" entry is
    // translated at once.
    rebuildRecentFiles();
}

void MainMenu::rebuildRecentFiles()
{
    // Old entries and their connections go first; each new entry's handler holds its own copy of
    // the path.
    d->recentFilesItem->clearPopup();
    const Application *application = Application::instance();
    RecentsModel *recents = application ? application->recentsModel() : nullptr;
    // With no application or model, the list is empty: the sub-menu is disabled and gets no clear
    // entry.
    const QList<QFileInfo> files = recents ? recents->files() : QList<QFileInfo>();
    OrbPopupMenu *subMenu = d->recentFilesItem->popupMenu();
    for (const QFileInfo &file : files) {
        OrbButton *entry = menuAddItem(subMenu);
        entry->setText(file.fileName());
        // The same native-separator path is shown in the tooltip and passed to open().
        const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
        // A name with markup in it is shown as typed.
        entry->setToolTip(OrbUtils::plainTextToolTip(path, entry));
        entry->setMaximumWidth(menuRecentItemMaximumWidth);
        connect(entry, &OrbButton::clicked, this, [path] {
            if (Application *app = Application::instance())
                app->open(path);
        });
    }
    d->recentFilesItem->setEnabled(!files.isEmpty());
    if (files.isEmpty())
        return;
    menuAddSeparator(subMenu);
    OrbButton *clear = menuAddItem(subMenu);
    clear->setText(QCoreApplication::translate("MainWindow_MainToolbar", "Clear recents list"));
    // The model is held through a QPointer, so a click after the model has been destroyed does
    // nothing.
    connect(clear, &OrbButton::clicked, this, [recents = QPointer<RecentsModel>(recents)] {
        if (recents)
            recents->clear(true);
    });
}
