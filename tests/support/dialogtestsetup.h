// What a dialog test needs of the application: the editor's settings in a temporary folder and
// the two themes, the dark one current. Needs a running OrbApplication.
#pragma once

#include <memory>

#include <QTemporaryDir>

class SettingsProvider;

class DialogTestSetup
{
public:
    DialogTestSetup();
    ~DialogTestSetup();

    SettingsProvider *settings() const;
    QString filePath(const QString &name) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsProvider> m_settings;
};
