/*
 * Reports a reading failure two ways: a dialog through the UI controller when one exists, and
 * always two warning lines in the log, the second carrying the reader's or decoder's text. The
 * path variants name the file; the pasted variants name none.
 */
#include "core/openfileerror.h"

#include <QDebug>

#include "core/uidialogs.h"

void reportOpenFileError(const QString &path, const QString &error)
{
    // Without the application's UI controller (tests on a plain application) only the log tells.
    if (UiDialogs *ui = UiDialogs::instance())
        ui->showOpenFileError(path);
    qWarning().noquote() << QLatin1String("Error open file: ") + path;
    qWarning().noquote() << QLatin1String("Error ") + error;
}

void reportDamagedPicture(const QString &path, const QString &report)
{
    // The dialog gets only the path; the report text reaches only the log.
    if (UiDialogs *ui = UiDialogs::instance())
        ui->showDamagedFileWarning(path);
    qWarning().noquote() << QLatin1String("Damaged picture: ") + path;
    qWarning().noquote() << QLatin1String("Error ") + report;
}

void reportPastedPictureError(const QString &error)
{
    if (UiDialogs *ui = UiDialogs::instance())
        ui->showPastedPictureError();
    qWarning().noquote() << QLatin1String("Error open pasted picture");
    qWarning().noquote() << QLatin1String("Error ") + error;
}

void reportDamagedPastedPicture(const QString &report)
{
    if (UiDialogs *ui = UiDialogs::instance())
        ui->showDamagedPastedPictureWarning();
    qWarning().noquote() << QLatin1String("Damaged pasted picture");
    qWarning().noquote() << QLatin1String("Error ") + report;
}
