// How the program replaces a file with new bytes: whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside the target, which takes the target's place only
// once every byte is written, so a failed write (full disk, size limit, read-only file or folder)
// leaves the file as it was; through a symbolic link the link's target is replaced. On failure
// error (when given) holds the file system's reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
