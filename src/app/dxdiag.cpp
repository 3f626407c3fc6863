/*
 * Builds the diagnostics report in two parts. dxDiagGuiSection gathers the screens and OpenGL
 * strings on the GUI thread and returns them as text. runDxDiag takes that text on any thread and
 * puts the system part from QSysInfo and /proc in front of it. It skips the write while a report
 * younger than 30 days exists.
 */
#include "app/dxdiag.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSaveFile>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>

#include "orblogger.h"

namespace {
// Age in whole days below which an existing report is kept: one 29 days old stays, one 30 days old
// is rewritten.
constexpr qint64 dxDiagMaxAgeDays = 30;

QString dxDiagGlString(QOpenGLFunctions *functions, GLenum name)
{
    // glGetString returns null when it fails, and that becomes an empty string here.
    const auto *text = reinterpret_cast<const char *>(functions->glGetString(name));
    return text ? QString::fromLatin1(text) : QString();
}

// The lines of a /proc file whose names are listed; the files are small and always readable
// where they exist.
QStringList dxDiagProcLines(const QString &path, const QStringList &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    const QStringList all = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : all) {
        const QString name = line.section(QLatin1Char(':'), 0, 0).trimmed();
        // A line's name is the text before its first colon. /proc/cpuinfo repeats "model name" for
        // every core, so identical simplified lines are kept once: eight equal model lines become
        // one.
        if (names.contains(name) && !lines.contains(line.simplified()))
            lines.append(line.simplified());
    }
    return lines;
}

QString dxDiagSystemSection()
{
    QString text;
    QTextStream out(&text);
    out << "System Information\n------------------\n";
    out << "Operating System: " << QSysInfo::prettyProductName() << '\n';
    out << "Kernel: " << QSysInfo::kernelType() << ' ' << QSysInfo::kernelVersion() << '\n';
    out << "Architecture: " << QSysInfo::currentCpuArchitecture() << '\n';
    const QStringList cpu =
            dxDiagProcLines(QStringLiteral("/proc/cpuinfo"),
                            {QStringLiteral("model name"), QStringLiteral("cpu cores")});
    for (const QString &line : cpu)
        out << "Processor " << line << '\n';
    const QStringList memory =
            dxDiagProcLines(QStringLiteral("/proc/meminfo"),
                            {QStringLiteral("MemTotal"), QStringLiteral("MemAvailable")});
    for (const QString &line : memory)
        out << "Memory " << line << '\n';
    return text;
}

bool dxDiagIsRecent(const QFileInfo &target)
{
    // Anything but a file (a folder in its place) is no report: writing it will say why.
    if (!target.isFile())
        return false;
    const qint64 days = target.lastModified().daysTo(QDateTime::currentDateTime());
    // A date in the future is a broken clock or file, not a fresh report.
    return days >= 0 && days < dxDiagMaxAgeDays;
}
} // namespace

QString dxDiagGuiSection(QOpenGLContext *context)
{
    QString text;
    QTextStream out(&text);
    out << "\nDisplay Devices\n---------------\n";
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect geometry = screen->geometry();
        out << "Screen: " << screen->name() << ", " << geometry.width() << 'x' << geometry.height()
            << " at " << geometry.x() << ',' << geometry.y() << ", pixel ratio "
            << screen->devicePixelRatio() << ", " << screen->refreshRate() << " Hz, "
            << screen->depth() << " bit\n";
    }
    // glGetString reads whichever context is current, so the strings are read only when the given
    // context is the current one; otherwise the report says OpenGL is not available.
    if (context && QOpenGLContext::currentContext() == context) {
        QOpenGLFunctions *functions = context->functions();
        out << "OpenGL Vendor: " << dxDiagGlString(functions, GL_VENDOR) << '\n';
        out << "OpenGL Renderer: " << dxDiagGlString(functions, GL_RENDERER) << '\n';
        out << "OpenGL Version: " << dxDiagGlString(functions, GL_VERSION) << '\n';
    } else {
        out << "OpenGL: not available\n";
    }
    return text;
}

void runDxDiag(const QString &guiSection)
{
    qInfo() << "Run DxDiag from thread pool...";
    const QString target = OrbLogger::logDirPath() + QLatin1String("/dxdiag.txt");
    if (dxDiagIsRecent(QFileInfo(target))) {
        qInfo() << "Run DxDiag tool complete. File already exists";
        return;
    }
    QSaveFile file(target);
    // The system part comes first, then the GUI part passed in, which begins with its own blank
    // line.
    const QByteArray report = (dxDiagSystemSection() + guiSection).toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or a short write leaves any older report as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size() || !file.commit()) {
        qWarning() << "Can't start Dxdiag tool" << file.errorString();
        return;
    }
    qInfo() << "Run DxDiag tool complete.";
}
