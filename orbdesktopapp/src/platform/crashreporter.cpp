/*
 * Installs one handler for five crash signals, running on an alternate stack. Everything the
 * handler needs, the folder path and the manifest header, is built as bytes at installation, so
 * the handler uses only those bytes and system calls. On the first crash, the handler creates the
 * run's folder and writes report.txt with the header, the signal number and a backtrace. It then
 * runs the callback, during which addFile may copy files into the folder and add lines to the
 * manifest. Finally it restores the default action and raises the signal again. All calls share
 * one global state. setCrashCallback needs install first, and addFile works only inside the
 * callback.
 */
#include "platform/crashreporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "crash/crashinstallrecord.h"
#include "orblogger.h"
#include "platform/signalsafepath.h"

namespace {

const int orbCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The count follows the array, five signals here, so the saved actions below stay in step with it.
constexpr int orbCrashSignalCount = int(sizeof orbCrashSignals / sizeof orbCrashSignals[0]);
// Room for the handler when the crash is a stack overflow.
constexpr size_t orbCrashAltStackSize = 64 * 1024;
// Frames of the crashing thread written into the report, innermost first.
constexpr int orbCrashMaxFrames = 64;

struct OrbCrashReporterState
{
    bool installed = false;
    OrbCrashReporter::Callback callback = nullptr;
    void *userValue = nullptr;
    // Prepared at installation: a crash may not allocate.
    QByteArray reportFolder;
    QByteArray manifestHeader;
    QString lastError;
    // Indexed like orbCrashSignals; uninstall restores them in the same order.
    struct sigaction previousActions[orbCrashSignalCount] = {};
    stack_t previousStack = {};
    std::unique_ptr<char[]> altStack;
    // Set by the first crash; a second one (another thread, or a fault in the report) just ends
    // the process.
    std::atomic<bool> crashing{false};
    // True only while the callback runs; addFile checks it.
    bool preparing = false;
    // The descriptor of report.txt during a crash, or -1 when it is not open.
    int manifest = -1;
};

OrbCrashReporterState orbCrashReporter;

// Keeps the message for lastErrorText and gives the nonzero code callers return.
int orbCrashFail(const QString &error)
{
    orbCrashReporter.lastError = error;
    return 1;
}

// Loops over partial writes and retries after EINTR. A write of zero bytes counts as failure, so
// the loop cannot spin.
bool orbCrashWriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool orbCrashWriteText(int fd, const char *text)
{
    return orbCrashWriteAll(fd, text, std::strlen(text));
}

// Copies in 4 KiB stack chunks with read and write only, so nothing is allocated inside the
// handler. The target gets mode 0600, and a failed copy may leave a partial target behind.
bool orbCrashCopyFile(const char *from, const char *to)
{
    const int source = ::open(from, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const int target = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = target >= 0;
    char buffer[4096];
    while (ok) {
        const ssize_t count = ::read(source, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        ok = orbCrashWriteAll(target, buffer, size_t(count));
    }
    if (target >= 0)
        ::close(target);
    ::close(source);
    return ok;
}

// Builds the digits from the right in a stack buffer. For example, -11 gives magnitude 11, then
// "11", then "-11". Negating through unsigned also handles INT_MIN. The at > 1 bound always leaves
// index 0 free for the sign.
void orbCrashWriteNumber(int fd, int value)
{
    char digits[16];
    int at = sizeof digits;
    digits[--at] = '\0';
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 && at > 1);
    if (value < 0)
        digits[--at] = '-';
    orbCrashWriteText(fd, digits + at);
}

// The handler runs on the crashing thread, so its stack is the crash's. Each frame is written as
// module(symbol+offset)[address], or module(+offset) where the module exports no name: enough for
// addr2line against the build. Neither call allocates once the unwinder is loaded (install).
void orbCrashWriteBacktrace(int fd)
{
    void *frames[orbCrashMaxFrames];
    // Walks at most 64 frames of the stack the handler is running on.
    const int count = ::backtrace(frames, orbCrashMaxFrames);
    orbCrashWriteText(fd, "Backtrace:\n");
    ::backtrace_symbols_fd(frames, count, fd);
}

void orbCrashSignalHandler(int signalNumber, siginfo_t *signalInfo, void *)
{
    OrbCrashReporterState &state = orbCrashReporter;
    // exchange lets only the first entry write a report; any later entry goes straight to the
    // default action.
    if (!state.crashing.exchange(true)) {
        ::mkdir(state.reportFolder.constData(), 0700);
        SignalSafePath manifest(state.reportFolder.constData());
        state.manifest =
                manifest.join("report.txt")
                        ? ::open(manifest.path(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                        : -1;
        if (state.manifest >= 0) {
            orbCrashWriteText(state.manifest, state.manifestHeader.constData());
            orbCrashWriteText(state.manifest, "Signal: ");
            orbCrashWriteNumber(state.manifest, signalNumber);
            orbCrashWriteText(state.manifest, "\n");
            orbCrashWriteBacktrace(state.manifest);
        }
        if (state.callback) {
            OrbCrashReporter::CallbackInfo info;
            info.signalNumber = signalNumber;
            info.signalInfo = signalInfo;
            info.userValue = state.userValue;
            // preparing brackets the callback so that addFile accepts files only during it.
            state.preparing = true;
            state.callback(&info);
            state.preparing = false;
        }
        if (state.manifest >= 0)
            ::close(state.manifest);
    }
    // End the process as the signal would have without us.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signalNumber, &fallback, nullptr);
    ::raise(signalNumber);
}

} // namespace

namespace OrbCrashReporter {

// The record is read as raw bytes. Its size field must match CrashInstallRecord::Size, and the
// text fields are pointers to zero-terminated UTF-16.
int install(const void *record)
{
    OrbCrashReporterState &state = orbCrashReporter;
    if (state.installed)
        return orbCrashFail(QStringLiteral("The crash reporter is already installed."));
    if (!record)
        return orbCrashFail(QStringLiteral("No installation record."));

    const auto bytes = static_cast<const char *>(record);
    quint16 size = 0;
    // memcpy reads the field whatever the record's alignment.
    std::memcpy(&size, bytes + CrashInstallRecord::RecordSizeOffset, sizeof size);
    if (size != CrashInstallRecord::Size)
        return orbCrashFail(QStringLiteral("Unknown installation record of %1 bytes.").arg(size));
    const auto text = [bytes](int offset) {
        const char16_t *utf16 = nullptr;
        std::memcpy(&utf16, bytes + offset, sizeof utf16);
        // A null text pointer gives an empty string.
        return utf16 ? QString::fromUtf16(utf16) : QString();
    };

    // One report folder per run, beside the log folder.
    const QString reports =
            QFileInfo(OrbLogger::logDirPath()).path() + QLatin1String("/crashreports");
    if (!QDir().mkpath(reports))
        return orbCrashFail(QStringLiteral("Can't create the report folder %1.").arg(reports));
    // The folder name is the date and time with C-locale digits, then the process id. Two runs
    // that start in the same second therefore still get different folders.
    const QString run = QLocale::c().toString(QDateTime::currentDateTime(),
                                              QStringLiteral("yyyy-MM-dd_hh_mm_ss")) +
                        QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    // Stored as local 8-bit file-name bytes, ready for the handler's mkdir and open without any
    // conversion.
    state.reportFolder = QFile::encodeName(reports + QLatin1Char('/') + run);
    state.manifestHeader = QStringLiteral("Application: %1\nVersion: %2\n")
                                   .arg(text(CrashInstallRecord::AppNameOffset),
                                        text(CrashInstallRecord::AppVersionOffset))
                                   .toUtf8();

    // The first backtrace loads the unwinder library, which a crash could not do safely.
    void *warmUp[1];
    ::backtrace(warmUp, 1);

    // sigaltstack applies only to the calling thread, so a crash on another thread runs the
    // handler on that thread's own stack.
    state.altStack = std::make_unique<char[]>(orbCrashAltStackSize);
    stack_t altStack = {};
    altStack.ss_sp = state.altStack.get();
    altStack.ss_size = orbCrashAltStackSize;
    if (::sigaltstack(&altStack, &state.previousStack) != 0) {
        state.altStack.reset();
        return orbCrashFail(QString::fromLocal8Bit(std::strerror(errno)));
    }

    struct sigaction action = {};
    action.sa_sigaction = orbCrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // While the handler runs, each crash signal is blocked on the crashing thread.
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : orbCrashSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int i = 0; i < orbCrashSignalCount; ++i)
        ::sigaction(orbCrashSignals[i], &action, &state.previousActions[i]);

    state.installed = true;
    state.lastError.clear();
    return 0;
}

// Copies at most size - 1 UTF-16 units and ends them with a zero; for example, a buffer of 10
// takes the first 9 units.
void lastErrorText(char16_t *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const QString &error = orbCrashReporter.lastError;
    const int length = qMin(error.size(), size - 1);
    std::memcpy(buffer, error.utf16(), size_t(length) * sizeof(char16_t));
    buffer[length] = u'\0';
}

int setCrashCallback(Callback callback, void *userValue)
{
    OrbCrashReporterState &state = orbCrashReporter;
    if (!state.installed)
        return orbCrashFail(QStringLiteral("The crash reporter is not installed."));
    // A null callback is accepted and just means no callback runs during a crash.
    state.callback = callback;
    state.userValue = userValue;
    return 0;
}

int addFile(const char *path, const char *reportName, const char *description, int flags)
{
    OrbCrashReporterState &state = orbCrashReporter;
    // Returns -1 outside the callback, for a null path, or without AttachCopy.
    if (!state.preparing || !path || !(flags & AttachCopy))
        return -1;
    if (!reportName) {
        const char *slash = std::strrchr(path, '/');
        // With no report name, the file keeps its base name; for example, logs/app.log becomes
        // app.log.
        reportName = slash ? slash + 1 : path;
    }
    SignalSafePath target(state.reportFolder.constData());
    if (!target.join(reportName) || !orbCrashCopyFile(path, target.path()))
        return -1;
    // Each attached file adds a "description: name" line to the manifest.
    if (state.manifest >= 0) {
        orbCrashWriteText(state.manifest, description ? description : "");
        orbCrashWriteText(state.manifest, ": ");
        orbCrashWriteText(state.manifest, reportName);
        orbCrashWriteText(state.manifest, "\n");
    }
    return 0;
}

int addScreenshot(int flags, int quality)
{
    Q_UNUSED(flags)
    Q_UNUSED(quality)
    // Grabbing the screen needs the display connection, which a signal handler may not touch.
    return -1;
}

int uninstall()
{
    OrbCrashReporterState &state = orbCrashReporter;
    if (!state.installed)
        return orbCrashFail(QStringLiteral("The crash reporter is not installed."));
    // Restores the saved actions before the previous stack and frees the alternate stack last, so
    // no handler can still run on it. A later install builds the report folder again.
    for (int i = 0; i < orbCrashSignalCount; ++i)
        ::sigaction(orbCrashSignals[i], &state.previousActions[i], nullptr);
    ::sigaltstack(&state.previousStack, nullptr);
    state.altStack.reset();
    state.callback = nullptr;
    state.userValue = nullptr;
    state.installed = false;
    return 0;
}

} // namespace OrbCrashReporter
