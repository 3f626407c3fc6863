// The "Render" tab of the service window: general canvas facts, the scene inspector and the
// render debug switches, as sub-tabs that exist only when a picture was open when it was built.
#pragma once

#include "widgets/orbframe.h"

class OrbTabWidget;

class RenderServicePage : public OrbFrame
{
    Q_OBJECT

public:
    explicit RenderServicePage(QWidget *parent = nullptr);
    ~RenderServicePage() override;

    OrbTabWidget *tabWidget() const;

private:
    OrbTabWidget *m_tabs;
};
