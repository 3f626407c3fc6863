/*
 * Builds the remove-file prompts on the UI dialogs singleton and runs a guarded move to the trash:
 * existence check, confirmation, the move inside a trace scope, then error reporting. Each prompt
 * looks up the singleton when it is called, so with no dialogs instance the question answers no
 * and the messages show nothing.
 */
#include "library/removefileprompts.h"

#include <QFileInfo>

#include "core/uidialogs.h"
#include "platform/trash.h"
#include "tracelogger.h"

RemoveFilePrompts RemoveFilePrompts::throughUi()
{
    RemoveFilePrompts prompts;
    prompts.askRemoveFile = [](const QString &path) {
        UiDialogs *ui = UiDialogs::instance();
        return ui && ui->askRemoveFile(path);
    };
    prompts.showFileNotFoundError = [](const QString &path) {
        if (UiDialogs *ui = UiDialogs::instance())
            ui->showFileNotFoundError(path);
    };
    prompts.showDeleteFileError = [](const QString &errorText) {
        if (UiDialogs *ui = UiDialogs::instance())
            ui->showDeleteFileError(errorText);
    };
    return prompts;
}

bool RemoveFilePrompts::moveToTrash(const QString &path, const char *scopeName) const
{
    // Checked before asking, so the user is never asked about a file that is gone.
    if (!QFileInfo::exists(path)) {
        if (showFileNotFoundError)
            showFileNotFoundError(path);
        return false;
    }
    // An unset question counts as a refusal.
    if (!askRemoveFile || !askRemoveFile(path))
        return false;
    TraceLogger trace(scopeName, QStringLiteral("remove file: %0").arg(path));
    QString errorText;
    if (OrbPlatform::moveToTrash(path, &errorText))
        return true;
    // The error is logged even when no message function is set.
    qCritical().noquote() << errorText;
    if (showDeleteFileError)
        showDeleteFileError(errorText);
    return false;
}
