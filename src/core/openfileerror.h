// How a picture that cannot be read, or only in part, is reported.
#pragma once

#include <QString>

// Shows the open error with the path, then logs "Error open file: " with the path and "Error "
// with the reader's text.
void reportOpenFileError(const QString &path, const QString &error);

// Shows that the picture's data is damaged or incomplete, then logs "Damaged picture: " with the
// path and the decoder's report.
void reportDamagedPicture(const QString &path, const QString &report);
