#include "core/picturefileintake.h"

#include "core/imageacceptance.h"
#include "core/jpegdamage.h"
#include "core/openfileerror.h"

QImage PictureFileIntake::read(const QString &path, QString *error)
{
    const QImage image = ImageAcceptance::readFile(path, error);
    if (!image.isNull())
        warnIfDamaged(path);
    return image;
}

void PictureFileIntake::warnIfDamaged(const QString &path)
{
    const QString damage = JpegDamage::fileReport(path);
    if (!damage.isEmpty())
        reportDamagedPicture(path, damage);
}
