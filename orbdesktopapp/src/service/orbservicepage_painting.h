// The service page of the framework's debug-painting switches. The switches are kept in the
// settings and take effect again when the page is first built in a run.
#pragma once

#include "service/orbservicepage.h"

class OrbServicePage_Painting : public OrbServicePage
{
    Q_OBJECT

public:
    explicit OrbServicePage_Painting(QWidget *parent = nullptr);
    ~OrbServicePage_Painting() override;
};
