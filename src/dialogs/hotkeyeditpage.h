// The settings dialog's page for the key sequences of the commands: one row per command, grouped,
// with conflicts marked as they are typed.
#pragma once

#include <memory>

#include "core/hotkey.h"
#include "widgets/orbframe.h"

class HotKeyEditPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit HotKeyEditPage(QWidget *parent = nullptr);
    ~HotKeyEditPage() override;

    // The edited list: what the dialog stores on Save.
    Hotkeys hotkeys() const;

    void translateUi();

public slots:
    void onSave();
    void onCancel();

signals:
    void backClicked();
    void keysSequenceChanges(bool error);

private:
    class Private;
    std::unique_ptr<Private> d;
};
