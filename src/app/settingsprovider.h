// Placeholder until the settings provider lands: only the hotkey key.
#pragma once

#include "app/hotkey.h"
#include "orbsettings.h"

class SettingsProvider : public OrbSettings
{
    Q_OBJECT

public:
    SettingsProvider(const QString &fileName, QSettings::Format format, QObject *parent = nullptr);

    static SettingsProvider *instance();

    Hotkeys hotkeys() const;
    void setHotkeys(const Hotkeys &val);

signals:
    void HotkeysChanged(Hotkeys val);
};
