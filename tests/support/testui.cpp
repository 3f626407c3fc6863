/*
 * TestUi hands its hub a window chosen by the test: installMainWindow keeps it in
 * m_nextMainWindow, and createMainWindow gives it out once, then returns null.
 */
#include "support/testui.h"

TestUi *TestUi::instance()
{
    return qobject_cast<TestUi *>(OrbUi::instance());
}

TestUi *TestUi::installMainWindow(OrbWindow *window)
{
    delete OrbUi::instance();
    TestUi *ui = instance();
    if (ui && window) {
        ui->m_nextMainWindow = window;
        ui->initMainWindow();
    }
    return ui;
}

OrbWindow *TestUi::createMainWindow()
{
    OrbWindow *window = m_nextMainWindow;
    m_nextMainWindow = nullptr;
    return window;
}

OrbUi *TestUiApplication::createUi()
{
    return new TestUi(this);
}
