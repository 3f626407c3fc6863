// Turns a library picture file in place. A JPEG turns without loss through its coded blocks; when
// its size allows no exact turn, its pixels stay and its Exif orientation takes the turn. A TIFF
// of one page is decoded as shown and written turned. The file is replaced in one step, so any
// failure leaves it whole; a symbolic link stays a link and its target turns.
#pragma once

#include <QImageIOHandler>
#include <QString>
#include <functional>

class ImageRotator
{
public:
    // Whether the file is a picture that can be turned: a JPEG or a TIFF of one page, judged by
    // its content.
    static bool canRotate(const QString &path);

    // Applies the transformation to the picture as it is shown (TransformationRotate90 turns it
    // right, TransformationRotate270 left). False, with a logged line, when the file was not
    // turned; it is then as it was, and error gets the reason it could not be turned.
    // A JPEG whose coded data is cut short or corrupt is replaced only when rewriteDamaged,
    // asked after the file was read and before anything is written, answers true; the turned
    // file then shows what could be read of it, as the viewer did. Without it such a file stays
    // as it is, and error is left empty: nothing failed.
    static bool rotate(const QString &path, QImageIOHandler::Transformations transformation,
                       const std::function<bool()> &rewriteDamaged = {}, QString *error = nullptr);
};
