/*
 * Keeps the framework's settings on top of QSettings. The locale name and the two flags are cached
 * in members that load() reads from the file and save() writes back, each change emitting its
 * signal. The other keys are read and written directly through typedValue and storeChangedValue.
 * typedValue turns a stored value into the default's type and falls back to the default for
 * anything that does not convert. The constructor hands the first-run flag to the application and
 * links locale changes to the translator; the destructor marks the first run as done and syncs the
 * file.
 */
#include "orbsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include "orbapplication.h"
#include "orbtranslator.h"

// Keys of the framework's settings, all in the root group.
namespace OrbSettingsKey {
const QString firstRun = QStringLiteral("FirstRun");
const QString localeName = QStringLiteral("localeName");
const QString updateCheckerEnabled = QStringLiteral("updateCheckerEnabled");
const QString registerAsDefaultApp = QStringLiteral("registerAsDefaultApp");
const QString updateCheckerShowedVersion = QStringLiteral("updateCheckerShowedVersion");
const QString lastOpenFilePath = QStringLiteral("lastOpenFilePath");
const QString showFirstStartWizard = QStringLiteral("showFirstStartWizard");
const QString lastScreen = QStringLiteral("lastScreen");
} // namespace OrbSettingsKey

namespace {

// Qt turns any text but "", "0" and "false" into true; a text that is no boolean reads as false,
// so a damaged value never switches a flag on.
QVariant orbStrictBoolValue(const QVariant &stored)
{
    if (stored.userType() == QMetaType::QString || stored.userType() == QMetaType::QByteArray) {
        const QString text = stored.toString().trimmed().toLower();
        // e.g. " TRUE " and "1" give true; "yes" and "on" give false.
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    // A copy, because convert changes the variant it is called on. e.g. an int 2 gives true, while
    // a type with no conversion to double gives an invalid value that typedValue replaces with the
    // default.
    QVariant number = stored;
    if (number.canConvert<double>() && number.convert(QMetaType::Double))
        return number.toDouble() != 0.0;
    return QVariant();
}

// A start folder that does not exist makes the file dialog put its name into the name box:
// the desktop folder where there is one, else the pictures folder, else home.
QString orbDefaultOpenFolder()
{
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::PicturesLocation}) {
        const QString folder = QStandardPaths::standardLocations(location).value(0);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}
} // namespace

// The locale starts at the system locale, so load() emits localeNameChanged only for a stored
// value that differs.
OrbSettings::OrbSettings(const QString &fileName, QSettings::Format format, QObject *parent)
    : QSettings(fileName, format, parent)
    , m_localeName(defaultLocaleName())
{
    // An absent key reads as true, so the flag is set only until a destructor has stored false.
    if (OrbApplication *app = OrbApplication::instance())
        app->setFirstRun(typedValue(OrbSettingsKey::firstRun, true));

    // With this object as context, the connection ends when the settings object is destroyed.
    connect(this, &OrbSettings::localeNameChanged, this, [](const QString &localeName) {
        OrbApplication *app = OrbApplication::instance();
        OrbTranslator *translator = app ? app->translator() : nullptr;
        // When the translator itself switched, the setting only echoes it.
        if (translator && translator->currentLanguage() != localeName)
            translator->translate(localeName, false);
    });
}

OrbSettings::~OrbSettings()
{
    // The next construction reads false here.
    setValue(OrbSettingsKey::firstRun, false);
    sync();
    // A format error only means the old file was damaged; it has been rewritten all the same.
    if (status() == QSettings::AccessError)
        qWarning() << "Settings file could not be written:" << fileName();
}

void OrbSettings::load()
{
    const QString localeName = typedValue(OrbSettingsKey::localeName, defaultLocaleName());
    if (localeName != m_localeName) {
        m_localeName = localeName;
        emit localeNameChanged(m_localeName);
    }
    // setFlag emits only for a value that differs from the cached one.
    setFlag(m_updateCheckerEnabled, typedValue(OrbSettingsKey::updateCheckerEnabled, true),
            &OrbSettings::updateCheckerEnabledChanged);
    setFlag(m_registerAsDefaultApp, typedValue(OrbSettingsKey::registerAsDefaultApp, true),
            &OrbSettings::registerAsDefaultAppChanged);
}

void OrbSettings::save()
{
    // Only the three cached values are written here; the other keys are written by their own
    // setters.
    setValue(OrbSettingsKey::localeName, m_localeName);
    setValue(OrbSettingsKey::updateCheckerEnabled, m_updateCheckerEnabled);
    setValue(OrbSettingsKey::registerAsDefaultApp, m_registerAsDefaultApp);
}

QString OrbSettings::defaultLocaleName()
{
    return QLocale::system().name();
}

QString OrbSettings::localeName() const
{
    return m_localeName;
}

void OrbSettings::setLocaleName(const QString &localeName)
{
    if (localeName == m_localeName)
        return;
    // Changes only the member; the file gets it at the next save(). The signal reaches the
    // translator through the constructor's connection.
    m_localeName = localeName;
    emit localeNameChanged(m_localeName);
}

bool OrbSettings::isUpdateCheckerEnabled() const
{
    return m_updateCheckerEnabled;
}

void OrbSettings::setUpdateCheckerEnabled(bool enabled)
{
    setFlag(m_updateCheckerEnabled, enabled, &OrbSettings::updateCheckerEnabledChanged);
}

bool OrbSettings::registerAsDefaultApp() const
{
    return m_registerAsDefaultApp;
}

void OrbSettings::setRegisterAsDefaultApp(bool enabled)
{
    setFlag(m_registerAsDefaultApp, enabled, &OrbSettings::registerAsDefaultAppChanged);
}

QString OrbSettings::updateCheckerShowedVersion() const
{
    return typedValue(OrbSettingsKey::updateCheckerShowedVersion, QString());
}

void OrbSettings::setUpdateCheckerShowedVersion(const QString &version)
{
    if (storeChangedValue(OrbSettingsKey::updateCheckerShowedVersion, version))
        emit updateCheckerShowedVersionChanged(version);
}

QString OrbSettings::lastOpenFilePath() const
{
    return typedValue(OrbSettingsKey::lastOpenFilePath, orbDefaultOpenFolder());
}

void OrbSettings::setLastOpenFilePath(const QString &path)
{
    // e.g. "C:\docs\..\pics\a.png" is stored as "C:/pics/a.png", so the same path with other
    // separators does not count as a change.
    const QString stored = normalizedPath(path);
    if (storeChangedValue(OrbSettingsKey::lastOpenFilePath, stored))
        emit lastOpenFilePathChanged(stored);
}

bool OrbSettings::showFirstStartWizard() const
{
    return typedValue(OrbSettingsKey::showFirstStartWizard, true);
}

void OrbSettings::setShowFirstStartWizard(bool show)
{
    if (storeChangedValue(OrbSettingsKey::showFirstStartWizard, show))
        emit showFirstStartWizardChanged(show);
}

int OrbSettings::lastScreen() const
{
    return typedValue(OrbSettingsKey::lastScreen, 0);
}

QVariant OrbSettings::typedValue(const QString &key, const QVariant &defaultValue) const
{
    // Traced for an int default of 0: an absent key gives 0, and a stored int is returned as it
    // is. "5" converts to 5, and "abc" fails the conversion and gives 0.
    QVariant stored = value(key);
    const int type = defaultValue.userType();
    if (!stored.isValid())
        return defaultValue;
    if (stored.userType() == type)
        return stored;
    // Booleans bypass QVariant's own conversion, which would read most texts as true.
    if (type == QMetaType::Bool) {
        const QVariant flag = orbStrictBoolValue(stored);
        return flag.isValid() ? flag : defaultValue;
    }
    if (!stored.canConvert(type) || !stored.convert(type))
        return defaultValue;
    return stored;
}

bool OrbSettings::storeChangedValue(const QString &key, const QVariant &newValue)
{
    // An absent key reads as an invalid QVariant and so differs from any valid value; the first
    // call for a key always writes.
    if (value(key) == newValue)
        return false;
    setValue(key, newValue);
    return true;
}

QString OrbSettings::normalizedPath(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

void OrbSettings::setFlag(bool &field, bool value, void (OrbSettings::*changed)(bool))
{
    if (field == value)
        return;
    field = value;
    // Emitted after the field changes, so a receiver that calls the getter sees the new value.
    emit(this->*changed)(value);
}
