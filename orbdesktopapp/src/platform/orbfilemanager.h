// Shows a file selected in the desktop's file manager: the freedesktop.org FileManager1 service
// on the session bus, else the file's folder opened with xdg-open. Paths travel as a URL or as
// one program argument, never through a shell.
#pragma once

class QString;

namespace OrbPlatform {

// False when neither could be started.
bool showInFileManager(const QString &absoluteFilePath);

} // namespace OrbPlatform
