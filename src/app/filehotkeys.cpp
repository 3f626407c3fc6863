#include "app/filehotkeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "app/application.h"
#include "core/hotkey.h"

bool runFileHotkey(int hotkeyId)
{
    Application *application = Application::instance();
    if (!application)
        return false;
    switch (hotkeyId) {
    case HotKey::KI_New:
        application->newFile();
        return true;
    case HotKey::KI_Open:
        application->open(QString());
        return true;
    case HotKey::KI_Paste:
        // Without a picture the question about unsaved changes would come for nothing.
        if (QGuiApplication::clipboard()->image().isNull())
            return false;
        application->newFromClipboard();
        return true;
    default:
        return false;
    }
}
