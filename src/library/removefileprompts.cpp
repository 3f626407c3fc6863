#include "library/removefileprompts.h"

#include <QFileInfo>

#include "app/ui.h"
#include "platform/trash.h"
#include "tracelogger.h"

RemoveFilePrompts RemoveFilePrompts::throughUi()
{
    RemoveFilePrompts prompts;
    prompts.askRemoveFile = [](const QString &path) {
        Ui *ui = Ui::instance();
        return ui && ui->askRemoveFile(path);
    };
    prompts.showFileNotFoundError = [](const QString &path) {
        if (Ui *ui = Ui::instance())
            ui->showFileNotFoundError(path);
    };
    prompts.showDeleteFileError = [](const QString &errorText) {
        if (Ui *ui = Ui::instance())
            ui->showDeleteFileError(errorText);
    };
    return prompts;
}

bool RemoveFilePrompts::moveToTrash(const QString &path, const char *scopeName) const
{
    if (!QFileInfo::exists(path)) {
        if (showFileNotFoundError)
            showFileNotFoundError(path);
        return false;
    }
    if (!askRemoveFile || !askRemoveFile(path))
        return false;
    TraceLogger trace(scopeName, QStringLiteral("remove file: %0").arg(path));
    QString errorText;
    if (OrbPlatform::moveToTrash(path, &errorText))
        return true;
    qCritical().noquote() << errorText;
    if (showDeleteFileError)
        showDeleteFileError(errorText);
    return false;
}
