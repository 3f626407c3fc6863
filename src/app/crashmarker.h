// The one-byte crash marker ".cf" in the log folder: 1 while an instance runs, 0 after a normal
// end, 2 written by the crash handler.
#pragma once

#include <QString>

class CrashMarker
{
public:
    // The log folder's marker file.
    static QString defaultPath();

    // Reads the previous byte (0 when the file is empty or cannot be opened) and writes 1.
    static int start(const QString &path);
    // Writes 0 into an existing marker.
    static void finish(const QString &path);
};
