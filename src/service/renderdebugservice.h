// The service page of the canvas's render debug switches.
#pragma once

#include "service/orbservicepage.h"

class RenderDebugService : public OrbServicePage
{
    Q_OBJECT

public:
    explicit RenderDebugService(QWidget *parent = nullptr);
    ~RenderDebugService() override;
};
