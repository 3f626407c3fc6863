/*
 * Keeps the hotkey table in the application's settings under the "Hotkeys" key and signals each
 * real change. instance reaches the provider through the running application's settings object.
 */
#include "app/settingsprovider.h"

#include "orbapplication.h"

SettingsProvider::SettingsProvider(const QString &fileName, QSettings::Format format,
                                   QObject *parent)
    : OrbSettings(fileName, format, parent)
{}

SettingsProvider *SettingsProvider::instance()
{
    const OrbApplication *application = OrbApplication::instance();
    // Null without an application, or when its settings object is not a SettingsProvider.
    return application ? qobject_cast<SettingsProvider *>(application->settings()) : nullptr;
}

Hotkeys SettingsProvider::hotkeys() const
{
    const QVariant stored = value(QStringLiteral("Hotkeys"));
    // A missing or unconvertible value gives the default table, never an empty one.
    return stored.canConvert<Hotkeys>() ? stored.value<Hotkeys>() : defaultHotkeys();
}

void SettingsProvider::setHotkeys(const Hotkeys &val)
{
    const QVariant wrapped = QVariant::fromValue(val);
    // Storing an equal table is skipped, so HotkeysChanged fires only when the stored value really
    // changes.
    if (value(QStringLiteral("Hotkeys")) == wrapped)
        return;
    setValue(QStringLiteral("Hotkeys"), wrapped);
    emit HotkeysChanged(val);
}
