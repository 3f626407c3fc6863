// A UI hub whose main window is one the test hands it, and the application that creates it.
#pragma once

#include <QPointer>

#include "orbapplication.h"
#include "orbui.h"

class TestUi : public OrbUi
{
    Q_OBJECT

public:
    using OrbUi::OrbUi;

    // The hub of the running TestUiApplication.
    static TestUi *instance();

    // Starts a fresh hub (the old one goes with its main window) whose main window is the given
    // one; the hub owns it from then on. Null starts a hub without a main window.
    static TestUi *installMainWindow(OrbWindow *window);

    OrbWindow *createMainWindow() override;

    int retranslations = 0;
    void retranslate() override { ++retranslations; }

private:
    QPointer<OrbWindow> m_nextMainWindow;
};

class TestUiApplication : public OrbApplication
{
    Q_OBJECT

public:
    using OrbApplication::OrbApplication;
    OrbUi *createUi() override;
};
