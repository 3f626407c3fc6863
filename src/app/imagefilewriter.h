// How the program writes a picture file: whole or not at all.
#pragma once

#include <QString>

class QImage;

// Writes the picture through a temporary file that replaces the target only once it is complete,
// so a failed write (full disk, size limit, vanished folder) leaves an earlier file as it was. A
// null format follows the target's last suffix; a quality of -1 is the encoder's default. On
// failure error (when given) holds the device's error text, else the encoder's.
bool writeImageFile(const QString &path, const QImage &image, const char *format, int quality,
                    QString *error = nullptr);
