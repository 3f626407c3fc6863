#include "service/servicemodewindow.h"

ServiceModeWindow::ServiceModeWindow(QWidget *parent)
    : OrbWindow(WindowParams(Movable | Resizable | TitleBar), parent, Default, false,
                QStringLiteral("ServiceModeWindow"))
{}
