// A real run of the program for the process tests: a home of its own, the program started in it
// as a user starts it, and its windows found and driven through the X server with xdotool.
#pragma once

#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

#include "support/x11windows.h"

namespace ProgramRun {

constexpr int startTimeoutMs = 30000;

// One user's home for the program: its own config, runtime and log folders.
class Home
{
public:
    Home();

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString workFolder() const { return path(QStringLiteral("work")); }
    QString logFolder() const { return path(QStringLiteral(".Marlow Lumograph/log")); }
    QString iniPath() const
    {
        return path(QStringLiteral(".config/Marlow/Marlow Lumograph/lumograph.ini"));
    }

    void setIni(const QString &key, const QVariant &value) const;
    void setSendData(const QVariant &value) const;
    // The crash marker byte the program keeps in its log folder.
    QByteArray marker() const;
    // Every run's log, oldest first.
    QString log() const;

    // extra adds to or overrides the environment the run gets. The run's terminal output, its
    // log lines among it, goes to outputFile when one is named: a run's log file may be gone,
    // since every start keeps only the newest ten.
    std::unique_ptr<QProcess> start(const QStringList &arguments,
                                    const QProcessEnvironment &extra = {},
                                    const QString &outputFile = QString()) const;

private:
    QTemporaryDir m_dir;
};

// Whether that many runs have reached their event loop.
bool waitForExec(const Home &home, int runs = 1);
// Closes the main window as a window manager's close button does and waits for a normal exit.
bool closeNormally(QProcess &process);
// The same, asking again while the process runs: a second start that comes meanwhile turns a
// close down.
bool closeUntilEnded(QProcess &process);
// Sends the signal to the running process; false when it is not running. A pid of 0 would
// signal the test's own process group.
bool sendSignal(const QProcess &process, int number);

X11Windows::Window mappedMainWindow(qint64 pid);
// Another window of the program than the main window and the splash.
X11Windows::Window mappedOtherWindow(qint64 pid);
// Closes the program's other windows (a message box) as a window manager's close button does;
// true once none is mapped.
bool closeOtherWindows(qint64 pid);

// The tool's output, or "failed".
QString xdotool(const QStringList &arguments);
// Where the X server has the window.
QRect windowGeometry(quint32 window);
// Holds Ctrl+Alt and types the framework windows' developer code into the window, as a person
// would: real X key events, whose text holds control characters while Ctrl is down.
bool typeDeveloperCode(quint32 window);
// Types the developer code, then waits until done() holds.
bool typeDeveloperCodeUntil(quint32 window, const std::function<bool()> &done);

} // namespace ProgramRun
