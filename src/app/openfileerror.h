// Placeholder until the application's file commands land: how a picture that cannot be read is
// reported.
#pragma once

#include <QString>

// Tells the user and logs "Error open file: " with the path and "Error " with the reader's text.
void reportOpenFileError(const QString &path, const QString &error);
