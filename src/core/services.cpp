/*
 * Keeps the one installed Services pointer in a function-local static, which starts null and is
 * replaced by each install call. Also turns the image reader's format list into suffixes and into
 * "*."-prefixed name filters.
 */
#include "core/services.h"

#include <QByteArray>
#include <QImageReader>
#include <QList>

namespace {

Services *&installedServices()
{
    static Services *services = nullptr;
    return services;
}

} // namespace

Services *Services::instance()
{
    return installedServices();
}

void Services::install(Services *services)
{
    installedServices() = services;
}

QStringList Services::supportedImageSuffixes()
{
    QStringList suffixes;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        suffixes.append(QString::fromLatin1(format));
    return suffixes;
}

QStringList Services::imageNameFilters()
{
    QStringList filters = supportedImageSuffixes();
    for (QString &filter : filters)
        filter.prepend(QLatin1String("*."));
    return filters;
}
