// The recycle bin: moves a file to the user's trash (the freedesktop trash on Linux; a file on
// another mount goes to that mount's trash folder).
#pragma once

#include <QString>

namespace OrbPlatform {

// Whether the file was moved; on failure errorText, when given, says why.
bool moveToTrash(const QString &path, QString *errorText = nullptr);

} // namespace OrbPlatform
