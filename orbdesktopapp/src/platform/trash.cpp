#include "platform/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace OrbPlatform {

bool moveToTrash(const QString &path, QString *errorText)
{
    // Without the user's data folder Qt reports success and leaves the file in "files" under the
    // working folder, so the folder that holds the trash is made first.
    const QString dataFolder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder)) {
        if (errorText)
            *errorText = QCoreApplication::translate("Errors", "Cannot create the folder %1")
                                 .arg(QDir::toNativeSeparators(dataFolder));
        return false;
    }
    QFile file(path);
    if (file.moveToTrash())
        return true;
    if (errorText)
        *errorText = file.errorString();
    return false;
}

} // namespace OrbPlatform
