#include "app/filehotkeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/application.h"
#include "core/hotkey.h"
#include "core/imageacceptance.h"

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
    case HotKey::KI_Paste: {
        // Without a picture the question about unsaved changes would come for nothing. Only the
        // offered types are looked at: reading the picture judges it and tells of a refusal.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (!data || !ImageAcceptance::offersPicture(data))
            return false;
        application->newFromClipboard();
        return true;
    }
    default:
        return false;
    }
}
