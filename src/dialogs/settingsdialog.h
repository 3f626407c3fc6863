// The settings window: the main page and the hotkey page in a stack. Theme and language apply as
// soon as they are picked; Cancel or closing puts back those of the opening, Save keeps them and
// writes everything.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class SettingsDialog : public OrbDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget *parent = nullptr);
    ~SettingsDialog() override;

    void done(int result) override;
    bool event(QEvent *event) override;
    void translateUi() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
