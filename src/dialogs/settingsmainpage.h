// The settings dialog's first page: interface language, folder for new pictures, the way to the
// hotkeys, theme, update check and usage statistics.
#pragma once

#include <memory>

#include <QPair>

#include "widgets/orbframe.h"

class SettingsMainPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit SettingsMainPage(QWidget *parent = nullptr);
    ~SettingsMainPage() override;

    // The language code and the theme id now chosen.
    QPair<QString, QString> selectedValues() const;

    void translateUi();

public slots:
    void onSave();
    void onCancel();

signals:
    void hotEditClicked();

private:
    class Private;
    std::unique_ptr<Private> d;
};
