// The application's dark theme.
#pragma once

#include "theme/style.h"

// Overrides only identity and the dark flag; everything else is inherited from Style.
class DarkStyle : public Style
{
public:
    explicit DarkStyle(QObject *parent = nullptr);

    QString id() const override;
    QString name() const override;
    QString previewIconPath() const override;
    bool isDarkTheme() const override;
};
