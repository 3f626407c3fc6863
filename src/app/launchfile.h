// A path named at a start, or by a second start, that no picture can be read from: a missing
// file, an empty or garbage file, a folder, a device. It is reported in the window instead of
// being dropped in silence. Option switches ("--inst", "-inst" and any other word starting with
// "-") are never taken for paths. A local file URL, as desktops pass them, names its file.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace LaunchFile {

// The path an argument names: a local file URL ("file:///home/me/a.jpg") gives its file, any
// other argument is the path itself. A file of the argument's own name wins over a URL.
QString pathOf(const QString &argument);

// Whether the argument is a URL of no local file ("https://host/a.jpg"): it is reported as
// given, never taken for a name in the working folder.
bool isRemoteUrl(const QString &argument);

// Whether the path, when not empty, names nothing or something that is not a picture an image
// reader can read; reason (when given) says why.
bool isUnreadable(const QString &path, QString *reason = nullptr);

// The first argument after the program's name that is such a path and no switch, as an
// absolute path (a remote URL as given); empty when there is none.
QString firstUnreadable(const QStringList &arguments);

// Shows the open error for the path once the window is on screen, with the reason in the log.
void reportWhenShown(QWidget *window, const QString &path);

} // namespace LaunchFile
