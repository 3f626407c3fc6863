// Placeholder until the service-mode window lands: the hidden developer window the UI controller
// opens over the main window.
#pragma once

#include "windows/orbwindow.h"

class ServiceModeWindow : public OrbWindow
{
    Q_OBJECT

public:
    explicit ServiceModeWindow(QWidget *parent = nullptr);
};
