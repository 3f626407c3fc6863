/*
 * Reaches the dialogs by casting the framework's UI hub, and builds the translated open-image
 * filter, such as "Image Files(*.png *.jpg )", with a space after each pattern.
 */
#include "core/uidialogs.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/services.h"
#include "orbui.h"

UiDialogs *UiDialogs::instance()
{
    return qobject_cast<UiDialogs *>(OrbUi::instance());
}

QString UiDialogs::openImageFilter()
{
    QString patterns;
    const QStringList filters = Services::imageNameFilters();
    for (const QString &filter : filters)
        patterns += filter + QLatin1Char(' ');
    return QCoreApplication::translate("Dialog_OpenImage", "Image Files") + QLatin1Char('(') +
           patterns + QLatin1Char(')');
}
