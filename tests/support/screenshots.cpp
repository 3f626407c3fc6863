/*
 * Saves a test's image as a PNG into the LUMOGRAPH_SHOTS_DIR folder, making the folder first; a
 * null image or an unset folder saves nothing.
 */
#include "support/screenshots.h"

#include <QDir>

void saveScreenshot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("LUMOGRAPH_SHOTS_DIR");
    if (folder.isEmpty() || image.isNull())
        return;
    QDir().mkpath(folder);
    QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (scale.isEmpty())
        scale = QStringLiteral("1");
    image.save(QDir(folder).filePath(QStringLiteral("%1@%2.png").arg(name, scale)));
}
