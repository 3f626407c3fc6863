/*
 * Searches the main window's descendants for the first widget whose meta-object class name is
 * exactly SideBar.
 */
#include "toolpanels/findsidebar.h"

#include <QWidget>

#include "orbui.h"
#include "windows/orbwindow.h"

QWidget *findSideBar()
{
    OrbUi *ui = OrbUi::instance();
    OrbWindow *mainWindow = ui ? ui->mainWindow() : nullptr;
    if (!mainWindow)
        return nullptr;
    const QList<QWidget *> widgets = mainWindow->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Compares class names as strings, so a subclass with another name is not matched.
        if (qstrcmp(widget->metaObject()->className(), "SideBar") == 0)
            return widget;
    }
    return nullptr;
}
