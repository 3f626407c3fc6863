// Placeholder until the settings base lands.
#pragma once

#include <QSettings>

class OrbSettings : public QSettings
{
    Q_OBJECT

public:
    using QSettings::QSettings;
};
