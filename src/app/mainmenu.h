// The editor's "File" menu: fills the popup of the toolbar's menu button with the file commands,
// shows each command's hotkey, keeps a "Recent files" sub-menu in step with the recent-files
// model and answers the hotkeys of its items.
#pragma once

#include <QObject>
#include <memory>

class OrbButton;
class OrbPopupMenu;
class OrbPopupMenuButton;

class MainMenu : public QObject
{
    Q_OBJECT

public:
    enum Item {
        NewFile,
        OpenFile,
        Save,
        SaveAs,
        RecentFiles,
        Flatten,
        Print,
    };

    MainMenu(QObject *parent, OrbPopupMenu *menu);
    ~MainMenu() override;

    OrbPopupMenu *popupMenu() const;
    OrbButton *item(Item item) const;
    OrbPopupMenuButton *recentFilesItem() const;

    void setSaveEnabled(bool enabled);
    void setSaveAsEnabled(bool enabled);
    void setFlattenEnabled(bool enabled);

    // True when one of the items is filed under the id, also when that item is disabled; only an
    // enabled item is clicked.
    bool onHotkeyPressed(int id);
    void retranslate();
    void rebuildRecentFiles();

signals:
    void saveClicked();
    void saveAsClicked();
    void flattenClicked();

private:
    class Private;
    const std::unique_ptr<Private> d;
};
