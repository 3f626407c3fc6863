/*
 * Turns Qt's messages into log lines. messageHandler maps each message type to a level bit and
 * passes it to Private::writeMessage of the single instance. writeMessage drops suppressed levels,
 * handles the ">" and "<" indent markers, and builds a line of time, level mark, thread id, short
 * function name and indented text. It hands that line to writeToFile and a colour-coded copy to
 * the platform debug output. writeToFile appends to a UTF-8 text file in logDirPath(), opening a
 * fresh one when the current one passes maxFileSize and pruning the oldest run logs. All file work
 * shares one global lock, the folder name has its own, and function-name and thread-id texts are
 * cached per thread.
 */
#include "orblogger.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMutex>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <QTouchDevice>
#include <atomic>
#include <ctime>

#include "platform/debugoutput.h"

namespace {

// Every file operation of every logger thread runs under this one lock.
QMutex &orbLoggerFileMutex()
{
    // Built on first use, which the language makes thread-safe, so the lock exists however early
    // the first message comes.
    static QMutex mutex;
    return mutex;
}

// The folder name has its own lock because logDirPath runs inside newLogFileName and
// removeOldLogFiles while the file lock is held, and a QMutex is not recursive, so sharing one
// lock would deadlock.
struct OrbLoggerFolderName
{
    QMutex mutex;
    QString name;
};

OrbLoggerFolderName &orbLoggerFolderName()
{
    static OrbLoggerFolderName folder;
    return folder;
}

// How one level looks: mark goes between the time and the thread id, and colour is the ANSI escape
// put before the message text on the debugger output.
struct OrbLoggerLevelStyle
{
    int level;
    QLatin1String mark;
    QLatin1String colour;
};

const OrbLoggerLevelStyle orbLoggerLevelStyles[] = {
        {OrbLogger::Debug, QLatin1String(" (D) "), QLatin1String("\x1b[0m")},
        {OrbLogger::Info, QLatin1String(" (I) "), QLatin1String("\x1b[37m")},
        {OrbLogger::Warning, QLatin1String(" (W) "), QLatin1String("\x1b[35m")},
        {OrbLogger::Critical, QLatin1String(" (!) "), QLatin1String("\x1b[31m")},
        {OrbLogger::Fatal, QLatin1String(" (x) "), QLatin1String("\x1b[31m")},
};

// Linear search by exact level value; any value not in the table, such as a combination of bits,
// gets the Debug style of the first entry.
const OrbLoggerLevelStyle &orbLoggerLevelStyle(int level)
{
    for (const OrbLoggerLevelStyle &style : orbLoggerLevelStyles) {
        if (style.level == level)
            return style;
    }
    return orbLoggerLevelStyles[0];
}

// Maps Qt's message type to one level bit; a type outside the switch is treated as Debug and so
// falls under the Debug suppression.
int orbLoggerLevel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return OrbLogger::Debug;
    case QtInfoMsg:
        return OrbLogger::Info;
    case QtWarningMsg:
        return OrbLogger::Warning;
    case QtCriticalMsg:
        return OrbLogger::Critical;
    case QtFatalMsg:
        return OrbLogger::Fatal;
    }
    return OrbLogger::Debug;
}

// The local time as "hh:mm:ss.zzz:", written as the C locale would. Runs for every line, so it
// avoids QDateTime, which checks the time zone file on every call.
QString orbLoggerTimeText()
{
    // localtime_r fills a caller-owned struct instead of a shared one, so threads logging at the
    // same moment do not overwrite each other's fields.
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local = {};
    localtime_r(&now.tv_sec, &local);

    // The template fixes the separators; put only overwrites the digit positions 0-1, 3-4, 6-7 and
    // 9-11.
    QString text = QStringLiteral("00:00:00.000:");
    QChar *out = text.data();
    // Writes the last digit first and divides by ten each step, so put(at, 7, 2) gives "07"; a
    // value with more digits than given would lose its leading ones.
    const auto put = [](QChar *at, long value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = QLatin1Char(char('0' + value % 10));
    };
    put(out, local.tm_hour, 2);
    put(out + 3, local.tm_min, 2);
    put(out + 6, local.tm_sec, 2);
    // Nanoseconds to milliseconds, 0 to 999; e.g. 42500000 ns gives "042".
    put(out + 9, now.tv_nsec / 1000000, 3);
    return text;
}

// Drops a return type and the parameter lists of enclosing functions from a GCC signature, so
// "const QString& Foo::bar(int) const::<lambda" reads like the MSVC form "Foo::bar::<lambda".
QString orbLoggerQualifiedName(const QString &signature)
{
    // A space at top nesting level restarts the name. For the example, "const" and "QString&" are
    // dropped at their spaces and "Foo::bar" is kept. "(int)" is skipped, " const" is skipped as a
    // qualifier until the next ':', and then "::<lambda" is appended.
    QString name;
    int angles = 0;
    int parens = 0;
    bool inQualifiers = false;
    for (const QChar c : signature) {
        // Inside parentheses everything is skipped, with nested ones counted; the closing one
        // switches to qualifier skipping.
        if (parens > 0) {
            if (c == QLatin1Char('('))
                ++parens;
            else if (c == QLatin1Char(')') && --parens == 0)
                inQualifiers = true;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++parens;
            continue;
        }
        // After a parameter list, qualifiers such as const are dropped up to the ':' that leads to
        // the next scope; that ':' is kept.
        if (inQualifiers) {
            if (c != QLatin1Char(':'))
                continue;
            inQualifiers = false;
        }
        // Spaces inside template brackets belong to the name, so the bracket depth is tracked to
        // keep them.
        if (c == QLatin1Char('<')) {
            ++angles;
        } else if (c == QLatin1Char('>')) {
            --angles;
        } else if (c == QLatin1Char(' ') && angles == 0) {
            name.clear();
            continue;
        }
        name += c;
    }
    return name;
}

// Builds the text of the function column. GCC's "void Foo::bar(int)" and MSVC's "void __thiscall
// Foo::bar(int)" both become "Foo::bar()", and a lambda inside that function becomes
// "Foo::bar::lambda()".
QString orbLoggerShortFunctionName(const char *function)
{
    QString name = QString::fromLatin1(function);
    int at = name.indexOf(QLatin1String("__thiscall"));
    if (at >= 0) {
        // 11 and 8 are the lengths of "__thiscall" and "__cdecl" plus the space after them.
        name.remove(0, at + 11);
    } else if ((at = name.indexOf(QLatin1String("__cdecl"))) >= 0) {
        name.remove(0, at + 8);
    }
    QLatin1String suffix;
    // The lambda check comes first because a lambda's signature also holds the '(' of its
    // enclosing function, which would otherwise cut the name before the lambda.
    if ((at = name.indexOf(QLatin1String("<lambda"))) >= 0) {
        name.truncate(at);
        suffix = QLatin1String("lambda()");
    } else if ((at = name.indexOf(QLatin1Char('('))) >= 0) {
        name.truncate(at);
        suffix = QLatin1String("()");
    }
    name = orbLoggerQualifiedName(name) + suffix;
    // Functions whose name contains TraceLogger get an empty name; writeMessage still pads it, so
    // their lines show a blank function column.
    if (name.contains(QLatin1String("TraceLogger")))
        name.clear();
    return name;
}

// The compiler's signature texts are static, so the last one a thread logged from is usually the
// next one too.
QString orbLoggerCachedFunctionName(const char *function)
{
    // Keyed on the pointer, not the text: equal text at another address is simply recomputed.
    // Being thread_local, the cache needs no lock.
    static thread_local const char *lastFunction = nullptr;
    static thread_local QString lastName;
    if (function != lastFunction) {
        lastName = orbLoggerShortFunctionName(function);
        lastFunction = function;
    }
    return lastName;
}

QString orbLoggerThreadIdText(qint64 threadId)
{
    // Computed once per thread from the first call's id, which every later call from that thread
    // repeats. e.g. 123 gives "  123"; ids longer than five digits are not cut.
    static thread_local const QString text =
            QString::number(threadId).rightJustified(5, QLatin1Char(' '));
    return text;
}

} // namespace

// Holds the logger's fixed options and the open log file; q is the public object whose signals it
// emits.
class OrbLogger::Private
{
public:
    explicit Private(OrbLogger *owner)
        : q(owner)
    {}

    void writeMessage(int level, const QString &text, const char *function);
    void writeToFile(const QString &line);
    void removeOldLogFiles() const;
    // Every run's log file is named with it: the executable's name and an underscore.
    static QString runLogPrefix();
    QString newLogFileName() const;
    QStringList logFileNames() const;

    OrbLogger *const q;
    // Read once at construction; when the variable is set, suppressedLevels is bypassed and every
    // level is written.
    const bool loggingRulesSet = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    // Shared by all threads rather than kept per thread, so a ">" from one thread also indents the
    // lines of the others.
    std::atomic<int> indentLevel{0};
    const int indentStep = 2;
    const int maxFileCount = 10;
    // 0x80000 bytes is 512 KiB; writeToFile opens a new file once the position passes this.
    const qint64 maxFileSize = 0x80000;
    // A mask of Level bits that writeMessage drops unless QT_LOGGING_RULES is set.
    const int suppressedLevels = Debug;
    const bool fileOutput = true;
    const int functionNameWidth = 40;
    // Atomic because logStartupInfo switches it while other threads may be logging.
    std::atomic<bool> showFunctionNames{true};
    // messageReceived is emitted only when this is true.
    const bool forwardMessages = false;
    const bool colourDebugOutput = true;
    // file and stream are touched only under orbLoggerFileMutex().
    QFile file;
    QTextStream stream;
};

void OrbLogger::Private::writeMessage(int level, const QString &text, const char *function)
{
    // The suppression check comes before the indent markers, so a ">" or "<" sent at a suppressed
    // level changes no indentation.
    if (!loggingRulesSet && (level & suppressedLevels))
        return;
    if (text == QLatin1String(">")) {
        ++indentLevel;
        return;
    }
    // Decrements by compare-exchange, so racing threads never push it below zero. A failed
    // exchange reloads current and retries, and at zero the loop ends without a change.
    if (text == QLatin1String("<")) {
        int current = indentLevel.load();
        while (current > 0 && !indentLevel.compare_exchange_weak(current, current - 1)) {
        }
        return;
    }

    // The native thread handle as a number; the same number appears in the line and in
    // messageReceived.
    const qint64 threadId = qint64(quintptr(QThread::currentThreadId()));
    // context.function may be null or empty; then the line has no function column.
    const bool hasFunction = function && *function;
    const QString functionName = hasFunction ? orbLoggerCachedFunctionName(function) : QString();
    const OrbLoggerLevelStyle &style = orbLoggerLevelStyle(level);

    // Builds e.g. "09:05:07.042: (I)   123: Foo::bar() padded to 40: indent and text".
    // leftJustified with truncation cuts longer names at 40 characters.
    QString line = orbLoggerTimeText();
    line += style.mark;
    line += orbLoggerThreadIdText(threadId);
    line += QLatin1String(": ");
    if (hasFunction && showFunctionNames) {
        line += functionName.leftJustified(functionNameWidth, QLatin1Char(' '), true);
        line += QLatin1String(": ");
    }
    // Two spaces per level; e.g. level 3 gives six spaces.
    const QString indent(indentLevel * indentStep, QLatin1Char(' '));
    line += indent;
    // Marks where the message text starts, so only the text gets the level colour and the prefix
    // goes out in white (37).
    const int textStart = line.size();
    line += text;
    if (level == Fatal)
        line += QLatin1String("\nApplication terminated.");

    // The file gets the plain line without escapes; the debugger gets the coloured copy with a
    // trailing newline.
    if (fileOutput)
        writeToFile(line);
    QString debugLine;
    debugLine.reserve(line.size() + 16);
    if (colourDebugOutput) {
        debugLine += QLatin1String("\x1b[37m");
        debugLine += line.leftRef(textStart);
        debugLine += style.colour;
        debugLine += line.midRef(textStart);
        debugLine += QLatin1String("\x1b[0m");
    } else {
        debugLine += line;
    }
    debugLine += QLatin1Char('\n');
    if (forwardMessages) {
        // The text field stays empty; message carries the indent and the text, without the prefix.
        emit q->messageReceived({QDateTime::currentDateTime(), level, threadId, QString(),
                                 functionName, indent + text});
    }
    OrbPlatform::outputDebugString(debugLine);
}

void OrbLogger::Private::writeToFile(const QString &line)
{
    // A message logged by Qt while this thread holds the lock (opening a file, say) could only
    // deadlock here; it still reaches the debugger output.
    static thread_local bool writing = false;
    if (writing)
        return;
    writing = true;

    QString openedName;
    QStringList names;
    {
        QMutexLocker locker(&orbLoggerFileMutex());
        // The file is only ever appended to, so its position is its size.
        if (file.isOpen() && file.pos() > maxFileSize) {
            // The stream is detached first, so it keeps no device that is about to be closed.
            stream.setDevice(nullptr);
            file.close();
            removeOldLogFiles();
        }
        // Also reached on the first write and after a failed open. If opening fails, stream has no
        // device, so the line goes only to the debugger output and the next call tries again.
        if (!file.isOpen()) {
            file.setFileName(newLogFileName());
            if (file.open(QIODevice::ReadWrite | QIODevice::Append)) {
                stream.setDevice(&file);
                stream.setCodec("UTF-8");
                openedName = file.fileName();
                // The list for logFileNamesChanged is taken under the lock, right after opening.
                names = logFileNames();
            }
        }
        if (stream.device()) {
            // Windows line ends, inside a message as well, so the files read the same everywhere.
            if (line.contains(QLatin1Char('\n')))
                stream << QString(line).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            else
                stream << line;
            stream << "\r\n";
            // Flushed for every line, so the file holds everything up to the last message even if
            // the process ends right after.
            stream.flush();
        }
    }
    // Reset only after the lock is released; the signals below run with the guard off, so what
    // their receivers log is written.
    writing = false;

    // Signalled outside the lock: a receiver may log.
    if (!openedName.isEmpty()) {
        emit q->logFileNameChanged(openedName);
        emit q->logFileNamesChanged(names);
    }
}

void OrbLogger::Private::removeOldLogFiles() const
{
    // Only the run logs take turns: the crash marker, the diagnostics file and whatever else
    // shares the folder stay, however many runs (hand-overs included) came since.
    const QString prefix = runLogPrefix();
    QFileInfoList runLogs;
    // Sorted by modification time, oldest first, and the first size minus maxFileCount are
    // deleted; e.g. 13 run logs lose the 3 oldest, and 10 or fewer lose none. Callers hold the
    // file lock.
    const QFileInfoList entries =
            QDir(logDirPath())
                    .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                   QDir::Time | QDir::Reversed);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".txt")))
            runLogs += entry;
    }
    for (int i = 0; i < runLogs.size() - maxFileCount; ++i)
        QFile::remove(runLogs.at(i).absoluteFilePath());
}

QString OrbLogger::Private::runLogPrefix()
{
    // completeBaseName keeps everything before the last dot, so an executable "app.bin" gives
    // "app_".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QLatin1Char('_');
}

QString OrbLogger::Private::newLogFileName() const
{
    const QString folder = logDirPath();
    // The C locale keeps the digits ASCII whatever the system locale.
    const QString base =
            runLogPrefix() + QLocale::c().toString(QDateTime::currentDateTime(),
                                                   QStringLiteral("yyyy-MM-dd_hh_mm_ss"));
    const QString extension = QStringLiteral("txt");
    QString name = QStringLiteral("%1/%2.%3").arg(folder, base, extension);
    // Two files opened within one second share a base, so "-1", "-2" and so on are tried until a
    // name is free.
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1/%2-%3.%4").arg(folder, base, QString::number(n), extension);
    return name;
}

QStringList OrbLogger::Private::logFileNames() const
{
    // Lists every .txt file in the log folder, not only run logs, as absolute paths sorted by
    // name.
    QStringList names;
    const QFileInfoList entries =
            QDir(logDirPath())
                    .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (path.endsWith(QLatin1String(".txt")))
            names += path;
    }
    return names;
}

OrbLogger::OrbLogger()
    : d(std::make_unique<Private>(this))
{
    // Registration lets MsgInfo travel through queued connections, e.g. to receivers in another
    // thread.
    qRegisterMetaType<OrbLogger::MsgInfo>("OrbLogger::MsgInfo");
}

OrbLogger::~OrbLogger()
{
    // Restores Qt's default handler, so messages logged after this static object is destroyed no
    // longer reach it.
    qInstallMessageHandler(nullptr);
}

OrbLogger *OrbLogger::instance()
{
    // Built on the first call, which may come from the first message Qt passes to messageHandler.
    static OrbLogger logger;
    return &logger;
}

void OrbLogger::messageHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &text)
{
    // Every message of every thread goes to the one instance.
    instance()->d->writeMessage(orbLoggerLevel(type), text, context.function);
}

void OrbLogger::setLogFolderName(const QString &folderName)
{
    OrbLoggerFolderName &folder = orbLoggerFolderName();
    QMutexLocker locker(&folder.mutex);
    // Used by every later logDirPath call; a file already open stays in its folder until the next
    // rotation.
    folder.name = folderName;
}

QString OrbLogger::logDirPath()
{
    QString folderName;
    {
        OrbLoggerFolderName &folder = orbLoggerFolderName();
        QMutexLocker locker(&folder.mutex);
        // With no name set, the application name is stored, so the folder stays fixed afterwards
        // unless setLogFolderName changes it.
        if (folder.name.isEmpty())
            folder.name = QCoreApplication::applicationName();
        folderName = folder.name;
    }
    // e.g. the name "Orb" gives "<home>/.Orb/log".
    const QString path =
            QDir::homePath() + QLatin1String("/.") + folderName + QLatin1String("/log");
    // Created on demand, so every caller can use the path at once.
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

void OrbLogger::logStartupInfo(const QString &buildVersion)
{
    {
        // removeOldLogFiles does not lock by itself, so the caller takes the file lock.
        QMutexLocker locker(&orbLoggerFileMutex());
        d->removeOldLogFiles();
    }
    if (d->fileOutput) {
        // Written straight to the file, without time or level prefix; the leading "\n\n" becomes
        // two empty lines after the CRLF conversion.
        d->writeToFile(QLatin1String("\n\n") + QString(60, QLatin1Char('-')));
        d->writeToFile(QStringLiteral("Application started"));
    }
    // Names are off for the startup block so its lines align. The flag is shared, so lines other
    // threads log meanwhile also lose their names.
    d->showFunctionNames = false;

    qInfo() << "Timestamp:" << QDateTime::currentDateTime();
    qInfo() << "OS version:" << QSysInfo::prettyProductName();
    qInfo() << "Kernel version:" << QSysInfo::kernelVersion();
    qInfo() << "CPU architecture:" << QSysInfo::currentCpuArchitecture();
    qInfo() << "Build ABI:" << QSysInfo::buildAbi();
    qInfo() << "Executable:" << QCoreApplication::applicationFilePath();
    qInfo() << "BuildVersion:" << buildVersion;
    qInfo() << "DisplayVersion:" << QCoreApplication::applicationVersion();
    qInfo() << "PID:" << QCoreApplication::applicationPid();
    qInfo() << "Main thread id:" << quintptr(QThread::currentThreadId());
    qInfo() << "Qt::AA_EnableHighDpiScaling:"
            << QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
    qInfo() << "Qt::AA_DisableHighDpiScaling:"
            << QCoreApplication::testAttribute(Qt::AA_DisableHighDpiScaling);
    // Only variables that are set produce a line.
    for (const char *variable : {"QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) {
            const QByteArray label = QByteArray("Overrided ") + variable + " found:";
            qInfo() << label.constData() << value;
        }
    }

    const auto number = [](qreal value) {
        // The shortest text that reads back as the same number; e.g. 1.25 stays "1.25".
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    };
    const auto rect = [](const QRect &r) {
        return QStringLiteral("{x:%1, y:%2, w: %3, h: %4}")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
    };
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen *screen = screens.at(i);
        const qreal ratio = screen->devicePixelRatio();
        const qreal logicalDpi = screen->logicalDotsPerInch();
        const qreal physicalDpi = screen->physicalDotsPerInch();
        QString text = QStringLiteral("Qt Screen %1:").arg(i);
        if (screen == QGuiApplication::primaryScreen())
            text += QLatin1String(" primary,");
        // e.g. a pixel ratio of 1.25 gives "winScale: 125%".
        text += QStringLiteral(" winScale: %1%").arg(qRound(ratio * 100));
        text += QStringLiteral(", pixelRatio: %1").arg(number(ratio));
        text += QStringLiteral(", logDpi: %1, phyDpi: %2")
                        .arg(number(logicalDpi), number(physicalDpi));
        // e.g. 96 logical and 120 physical dpi give 80%; a physical dpi of 0 gives 0 instead of a
        // division by zero.
        const int logicalPerPhysical = physicalDpi > 0 ? qRound(logicalDpi / physicalDpi * 100) : 0;
        text += QStringLiteral(", log/phy: %1%").arg(logicalPerPhysical);
        text += QLatin1String(", geometry: ") + rect(screen->geometry());
        // The available area is listed only when it differs from the full geometry.
        if (screen->availableGeometry() != screen->geometry())
            text += QLatin1String(", available: ") + rect(screen->availableGeometry());
        qInfo().noquote() << text;
    }
    const int touchDevices = QTouchDevice::devices().size();
    if (touchDevices > 0)
        qInfo() << "Touch devices:" << touchDevices;
    // A line without text closes the block.
    qInfo() << "";

    d->showFunctionNames = true;
}
