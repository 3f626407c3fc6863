// How a picture that cannot be read, or only in part, is reported: by the file it came from, or
// as the clipboard's when it came as data.
#pragma once

#include <QString>

// Shows the open error with the path, then logs "Error open file: " with the path and "Error "
// with the reader's text.
void reportOpenFileError(const QString &path, const QString &error);

// Shows that the picture's data is damaged or incomplete, then logs "Damaged picture: " with the
// path and the decoder's report.
void reportDamagedPicture(const QString &path, const QString &report);

// The same for a picture pasted as data, which has no file: the boxes name the clipboard, and the
// log says "Error open pasted picture" or "Damaged pasted picture", then "Error " with the reason.
void reportPastedPictureError(const QString &error);
void reportDamagedPastedPicture(const QString &report);
