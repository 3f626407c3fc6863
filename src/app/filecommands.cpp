// Stand-ins for the file commands until they are written; they keep the callers building.
#include "app/application.h"

#include <QCloseEvent>

void Application::open(const QString &) {}
void Application::openFile(const QString &, bool) {}
void Application::newFile() {}
void Application::newFromClipboard() {}
void Application::saveFile() {}
bool Application::saveFile(const QString &, const char *, int)
{
    return false;
}
void Application::saveAs() {}
bool Application::saveProject(const QString &, const char *, int)
{
    return false;
}
void Application::copyToClipboard() {}
void Application::flatten() {}
void Application::close(QCloseEvent *) {}
bool Application::maybeSave()
{
    return true;
}
bool Application::maybeApplyCollage()
{
    return false;
}
bool Application::changeTool(AbstractTool *)
{
    return true;
}
