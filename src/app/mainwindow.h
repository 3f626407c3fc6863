// Provisional main window until the real one lands: the framework window named "MainWindow"
// with the product title, which saves its geometry when it goes.
#pragma once

#include "windows/orbwindow.h"

class MainWindow : public OrbWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void translateUi() override;
    void moveToDefaultPosition() override;
    void updateTitle();
};
