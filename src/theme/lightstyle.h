// The application's light theme.
#pragma once

#include "theme/style.h"

// Overrides only identity, and inherits the dark flag and everything else from Style.
class LightStyle : public Style
{
public:
    explicit LightStyle(QObject *parent = nullptr);

    QString id() const override;
    QString name() const override;
    QString previewIconPath() const override;
};
