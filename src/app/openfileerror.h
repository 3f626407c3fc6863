// How a picture that cannot be read is reported.
#pragma once

#include <QString>

// Shows the open error with the path, then logs "Error open file: " with the path and "Error "
// with the reader's text.
void reportOpenFileError(const QString &path, const QString &error);
