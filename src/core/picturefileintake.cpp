/*
 * Reads the file by the acceptance rule and, only when that succeeds, checks it for JPEG damage
 * and warns before returning the image anyway.
 */
#include "core/picturefileintake.h"

#include "core/imageacceptance.h"
#include "core/jpegdamage.h"
#include "core/openfileerror.h"

QImage PictureFileIntake::read(const QString &path, QString *error)
{
    const QImage image = ImageAcceptance::readFile(path, error);
    if (image.isNull())
        return image;
    const QString damage = JpegDamage::fileReport(path);
    if (!damage.isEmpty())
        reportDamagedPicture(path, damage);
    return image;
}
