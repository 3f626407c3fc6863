#include "support/programrun.h"

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "support/realinput.h"
#include "support/testenvironment.h"

namespace ProgramRun {

Home::Home()
{
    const QString home = m_dir.path();
    for (const char *sub : {"/.config", "/.local/share", "/.cache", "/runtime", "/work"})
        QDir().mkpath(home + QLatin1String(sub));
    QFile::setPermissions(home + QLatin1String("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setIni(QStringLiteral("updateCheckerEnabled"), false);
}

void Home::setIni(const QString &key, const QVariant &value) const
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
}

void Home::setSendData(const QVariant &value) const
{
    QSettings native(path(QStringLiteral(".config/Marlow/Marlow Lumograph.conf")),
                     QSettings::IniFormat);
    if (value.isValid())
        native.setValue(QStringLiteral("SendData"), value);
    else
        native.remove(QStringLiteral("SendData"));
}

QByteArray Home::marker() const
{
    QFile file(logFolder() + QLatin1String("/.cf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Home::log() const
{
    QString text;
    const QDir folder(logFolder());
    for (const QString &name :
         folder.entryList({QStringLiteral("lumograph*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

std::unique_ptr<QProcess> Home::start(const QStringList &arguments,
                                      const QProcessEnvironment &extra,
                                      const QString &outputFile) const
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workFolder());
    // The runs write their own log files; their terminal copy would only bury the results.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process->start(QStringLiteral(LUMOGRAPH_EXECUTABLE), arguments);
    return process;
}

bool waitForExec(const Home &home, int runs)
{
    QElapsedTimer timer;
    timer.start();
    while (home.log().count(QLatin1String("Run app exec ...")) < runs) {
        if (timer.elapsed() > startTimeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool closeNormally(QProcess &process)
{
    // One request, once the main window is there: with no second start coming meanwhile, a close
    // always closes.
    quint32 window = 0;
    QElapsedTimer timer;
    timer.start();
    while (!(window = mappedMainWindow(process.processId()).id)) {
        if (process.state() == QProcess::NotRunning || timer.elapsed() > startTimeoutMs)
            return false;
        QTest::qWait(50);
    }
    return X11Windows::requestClose(window) && process.waitForFinished(startTimeoutMs) &&
           process.exitStatus() == QProcess::NormalExit;
}

bool closeUntilEnded(QProcess &process)
{
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning) {
        if (timer.elapsed() > startTimeoutMs)
            return false;
        if (const quint32 window = mappedMainWindow(process.processId()).id)
            X11Windows::requestClose(window);
        process.waitForFinished(500);
    }
    return process.exitStatus() == QProcess::NormalExit;
}

bool sendSignal(const QProcess &process, int number)
{
    const qint64 pid = process.processId();
    return process.state() == QProcess::Running && pid > 0 && ::kill(pid_t(pid), number) == 0;
}

bool closeOtherWindows(qint64 pid)
{
    // Asked again while one stays, as closeNormally does.
    QElapsedTimer timer;
    timer.start();
    while (const quint32 window = mappedOtherWindow(pid).id) {
        if (timer.elapsed() > startTimeoutMs)
            return false;
        X11Windows::requestClose(window);
        QTest::qWait(50);
    }
    return true;
}

X11Windows::Window mappedMainWindow(qint64 pid)
{
    // The editor adds the picture's name to the title; the splash may carry the product's name.
    for (const X11Windows::Window &window : X11Windows::mapped(pid)) {
        if (!window.splash && window.title.startsWith(QLatin1String("Marlow Lumograph 1.5.0")))
            return window;
    }
    return {};
}

X11Windows::Window mappedOtherWindow(qint64 pid)
{
    for (const X11Windows::Window &window : X11Windows::mapped(pid)) {
        if (!window.splash && !window.title.startsWith(QLatin1String("Marlow Lumograph 1.5.0")))
            return window;
    }
    return {};
}

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(TestEnvironment::desktopProgramEnvironment());
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QRect windowGeometry(quint32 window)
{
    QRect rect;
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                   QString::number(window)});
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X=")))
            rect.moveLeft(value.toInt());
        else if (line.startsWith(QLatin1String("Y=")))
            rect.moveTop(value.toInt());
        else if (line.startsWith(QLatin1String("WIDTH=")))
            rect.setWidth(value.toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            rect.setHeight(value.toInt());
    }
    return rect;
}

bool typeDeveloperCode(quint32 window)
{
    if (xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                 QString::number(window)}) == "failed")
        return false;
    RealInput::typeHolding({RealInput::keyControl, RealInput::keyAlt}, QStringLiteral("wynko"));
    return true;
}

bool typeDeveloperCodeUntil(quint32 window, const std::function<bool()> &done)
{
    return typeDeveloperCode(window) && QTest::qWaitFor(done, 10000);
}

} // namespace ProgramRun
