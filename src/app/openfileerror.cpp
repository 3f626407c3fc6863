#include "app/openfileerror.h"

#include <QDebug>

#include "app/ui.h"

void reportOpenFileError(const QString &path, const QString &error)
{
    // Without the application's UI controller (tests on a plain application) only the log tells.
    if (Ui *ui = Ui::instance())
        ui->showOpenFileError(path);
    qWarning().noquote() << QLatin1String("Error open file: ") + path;
    qWarning().noquote() << QLatin1String("Error ") + error;
}

void reportDamagedPicture(const QString &path, const QString &report)
{
    if (Ui *ui = Ui::instance())
        ui->showDamagedFileWarning(path);
    qWarning().noquote() << QLatin1String("Damaged picture: ") + path;
    qWarning().noquote() << QLatin1String("Error ") + report;
}
