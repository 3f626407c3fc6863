// The values the settings panels remember for the next new object of each kind.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QVariant>

class PanelValues
{
public:
    // By "SettingType"; empty for a kind without a panel.
    virtual QHash<QLatin1String, QVariant> panelValues(int settingsType) const = 0;

protected:
    ~PanelValues() = default;
};
