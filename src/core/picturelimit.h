// The largest picture the program decodes, shared by the editor and the image library.
#pragma once

#include <QSize>
#include <QtGlobal>

// Pictures beyond this are refused before decoding: 1 GiB as 32-bit pixels.
constexpr qint64 maxPicturePixels = qint64(256) * 1024 * 1024;

// Whether a picture declaring this size is refused; an unknown size is not refused here.
inline bool exceedsPictureLimit(const QSize &declared)
{
    return declared.isValid() && qint64(declared.width()) * declared.height() > maxPicturePixels;
}
