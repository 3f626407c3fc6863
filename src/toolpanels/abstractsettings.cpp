/*
 * Keeps a panel's remembered values in a key-to-value hash and its editors in a key-to-editor
 * hash. Editors wired through forwardEdits report every change to setValue, which records it
 * (ZIndex excepted) and emits changedValue. restoreValues fills the hash from the settings
 * provider, or from the panel's defaults, and pushes it into the editors through setValues.
 * storeValues writes the hash back. enumNumberOf reads enumeration properties whatever form they
 * were stored in.
 */
#include "toolpanels/abstractsettings.h"

#include <QDebug>
#include <cmath>
#include <limits>

#include "core/settingsprovider.h"
#include "document/propertykeys.h"
#include "orbui.h"
#include "widgets/colorselector.h"
#include "widgets/interfaceselector.h"
#include "widgets/intselector.h"
#include "widgets/shadowselector.h"
#include "widgets/zindexselector.h"
#include "windows/orbwindow.h"

AbstractSettings::AbstractSettings(QWidget *parent)
    : OrbWidget(parent)
{}

void AbstractSettings::setValues(const QHash<QLatin1String, QVariant> &values)
{
    // Walks the editors rather than the incoming hash. Extra keys in values are ignored, and an
    // editor whose key is missing keeps its old content and logs a warning.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const auto found = values.constFind(it.key());
        if (found == values.cend()) {
            qWarning().noquote()
                    << QStringLiteral("No such object property for Widget: %0").arg(it.key())
                    << metaObject()->className();
            continue;
        }
        it.value()->loadValue(found.value());
    }
}

QWidget *AbstractSettings::sharedPanelHome()
{
    OrbUi *ui = OrbUi::instance();
    // Null while no OrbUi instance exists, so sharedPanel then builds the panel without a parent.
    return ui ? ui->mainWindow() : nullptr;
}

void AbstractSettings::restoreValues(Properties (SettingsProvider::*getter)() const,
                                     Properties (*defaults)())
{
    SettingsProvider *settings = SettingsProvider::instance();
    // Without a settings provider the defaults function supplies the values, so the editors are
    // loaded either way.
    m_values = settings ? (settings->*getter)() : defaults();
    setValues(m_values);
}

void AbstractSettings::storeValues(void (SettingsProvider::*setter)(const Properties &)) const
{
    SettingsProvider *settings = SettingsProvider::instance();
    if (!settings) {
        qWarning().noquote() << metaObject()->className()
                             << "has no settings to keep its values in";
        return;
    }
    (settings->*setter)(m_values);
}

void AbstractSettings::forwardEdits(QLatin1String key, IntSelector *selector)
{
    connect(selector, &IntSelector::valueChanged, this,
            [this, key](int value) { setValue(key, value); });
}

void AbstractSettings::forwardEdits(QLatin1String key, ColorSelector *selector)
{
    connect(selector, &ColorSelector::selected, this,
            [this, key](const QColor &color) { setValue(key, color); });
}

void AbstractSettings::forwardEdits(ShadowSelector *selector)
{
    connect(selector, &ShadowSelector::valueChanged, this, &AbstractSettings::setValue);
}

void AbstractSettings::forwardEdits(ZIndexSelector *selector)
{
    connect(selector, &ZIndexSelector::valueChanged, this,
            [this](ZIndexSelector::Type type) { setValue(PropertyKey::ZIndex, int(type)); });
}

QHash<QLatin1String, QVariant> AbstractSettings::values() const
{
    return m_values;
}

void AbstractSettings::setValue(QLatin1String key, const QVariant &value)
{
    // ZIndex still reaches listeners through the signal, but it is kept out of m_values, so a
    // later storeValues never replays a move.
    if (key != PropertyKey::ZIndex)
        m_values.insert(key, value);
    emit changedValue(key, value);
}

int enumNumberOf(const QVariant &value, int enumMetaType)
{
    if (value.userType() == enumMetaType)
        return value.toInt();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}
