#include "core/uidialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <QList>

#include "orbui.h"

UiDialogs *UiDialogs::instance()
{
    return qobject_cast<UiDialogs *>(OrbUi::instance());
}

QString UiDialogs::openImageFilter()
{
    QString patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns += QLatin1String("*.") + QString::fromLatin1(format) + QLatin1Char(' ');
    return QCoreApplication::translate("Dialog_OpenImage", "Image Files") + QLatin1Char('(') +
           patterns + QLatin1Char(')');
}
