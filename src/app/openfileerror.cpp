#include "app/openfileerror.h"

#include <QDebug>

// The message box belongs to the user interface controller, which does not exist yet: only the
// log lines are written.
void reportOpenFileError(const QString &path, const QString &error)
{
    qWarning().noquote() << QLatin1String("Error open file: ") + path;
    qWarning().noquote() << QLatin1String("Error ") + error;
}
