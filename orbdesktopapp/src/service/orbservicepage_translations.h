// The service page of the system and user locales and the translator's table of languages.
#pragma once

#include "service/orbservicepage.h"

class OrbServicePage_Translations : public OrbServicePage
{
    Q_OBJECT

public:
    explicit OrbServicePage_Translations(QWidget *parent = nullptr);
    ~OrbServicePage_Translations() override;
};
