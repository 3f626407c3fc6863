// A "Styles" page of the service window: one application theme's colours and widget samples.
#pragma once

#include "service/orbservicepage_style.h"

class ServicePage_Style : public OrbServicePage_Style
{
    Q_OBJECT

public:
    explicit ServicePage_Style(OrbStyle *style, QWidget *parent = nullptr);
    ~ServicePage_Style() override;

protected:
    void addTextColors() override;
    void addFillColors() override;
    void addWidgets() override;

private:
    void addSpacer();
    QColor roleColor(int role) const;
};
