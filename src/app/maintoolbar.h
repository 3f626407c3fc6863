// The strip at the top of the editor page: the "File" menu button, undo, redo and reset, the row
// of tool buttons, and Copy, Save and Save collage, which drop their texts when the window is
// narrow. It is the first station of the editor's hotkeys.
#pragma once

#include <QMap>
#include <memory>

#include "core/enums.h"
#include "widgets/orbframe.h"

class AbstractTool;
class OrbButton;
class QUndoGroup;

class MainToolBar : public OrbFrame
{
    Q_OBJECT

public:
    explicit MainToolBar(QWidget *parent = nullptr);
    ~MainToolBar() override;

    // Checks the tool's button without any signal and shows the buttons that go with the tool,
    // whoever changed it: a new picture leaves the Collage Maker from the document's side.
    void setTool(Enums::Tool tool);
    // The side bar's panels by tool value; a tool change needs the panels of both tools.
    void setToolPanels(const QMap<int, AbstractTool *> &panels);
    // Binds undo, redo and reset to the group, dropping the binding to an earlier one. A null
    // group is ignored.
    void setUndoGroup(QUndoGroup *group);
    void updateSaveEnabled();
    void disableSave();
    // True when the toolbar or its menu took the hotkey, also when its button is disabled.
    bool onHotkeyPressed(int id);
    void retranslate();
    OrbButton *buttonByTool(Enums::Tool tool) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyStyle() override;

signals:
    void toolToggled(Enums::Tool tool);
    void saveClicked();
    void saveAsClicked();
    void flattenClicked();
    void saveCollageClicked();
    void copyClicked();

private:
    void onToolButtonToggled(OrbButton *button, const QVariant &userData);
    // Save collage in collage mode, Copy and Save elsewhere, and the menu to match.
    void showToolButtons(Enums::Tool tool);
    void updateButtonShrink();
    void refreshMenu();
    void onSaveButtonClicked();
    // Emits the signal unless the collage question was closed without an answer.
    void emitGuarded(void (MainToolBar::*signal)());

    class Private;
    std::unique_ptr<Private> d;
};
