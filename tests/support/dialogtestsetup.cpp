/*
 * Creates a SettingsProvider on an ini file in a temporary folder and installs it on the
 * OrbApplication for the setup's lifetime. It makes DarkStyle current and registers the themes
 * only when the style manager holds none. The destructor detaches the settings before the member
 * provider is destroyed.
 */
#include "support/dialogtestsetup.h"

#include "app/metatypes.h"
#include "app/ui.h"
#include "core/settingsprovider.h"
#include "orbapplication.h"
#include "styles/orbstylemanager.h"

// m_dir is declared before m_settings, so the temporary folder already exists when the ini path is
// taken from it.
DialogTestSetup::DialogTestSetup()
    : m_settings(std::make_unique<SettingsProvider>(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                                    QSettings::IniFormat))
{
    registerMetaTypes();
    OrbApplication::instance()->setSettings(m_settings.get());
    OrbStyleManager *manager = styleManager();
    if (manager->styles().isEmpty())
        Ui::registerThemes(manager);
    manager->setCurrentStyle(QStringLiteral("DarkStyle"));
}

DialogTestSetup::~DialogTestSetup()
{
    registerMetaTypes();
    OrbApplication::instance()->setSettings(nullptr);
}

SettingsProvider *DialogTestSetup::settings() const
{
    return m_settings.get();
}

QString DialogTestSetup::filePath(const QString &name) const
{
    return m_dir.filePath(name);
}
