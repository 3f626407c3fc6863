#include "library/removefileprompts.h"

#include <QFileInfo>

#include "platform/trash.h"
#include "tracelogger.h"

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
