/*
 * Installs the crash reporter from an install record and registers a callback that runs inside the
 * crash signal handler. Setters called beforehand turn paths and descriptions into native or UTF-8
 * byte arrays stored in Private, since the callback may only read prepared data and call
 * async-signal-safe functions. At a crash the callback writes a marker file, attaches the newest
 * regular files of the log folder that match any name pattern, attaches each extra file and adds a
 * screenshot. The destructor uninstalls the reporter only if installation succeeded.
 */
#include "crash/crashinstaller.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crash/crashinstallrecord.h"
#include "orbbuildconfig.h"
#include "platform/crashreporter.h"
#include "platform/signalsafepath.h"

namespace {

// More log files than this are never attached, whatever the caller asks.
constexpr int crashMaxAttachedLogs = 32;

// Fixed-size record, so the newest log files can be kept on the stack without allocating; longer
// names are cut to NAME_MAX.
struct CrashLogEntry
{
    char name[NAME_MAX + 1];
    struct timespec modified;
};

bool crashIsNewer(const struct timespec &a, const struct timespec &b)
{
    // Seconds decide first and nanoseconds break ties; equal times do not count as newer.
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

char crashLowerAscii(char c)
{
    // ASCII only, with no locale lookup, so it is usable inside the signal handler.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Wildcard match ('*', '?'), ASCII case-insensitive like a directory name filter.
bool crashNameMatches(const char *pattern, const char *name)
{
    // star remembers the last '*' and resume the name position it matched from; on a mismatch the
    // star swallows one more character and matching retries. E.g. '*.log' against 'a.log': '*'
    // first matches nothing, '.' fails on 'a', then the star takes 'a' and '.log' matches.
    const char *star = nullptr;
    const char *resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   (*pattern && crashLowerAscii(*pattern) == crashLowerAscii(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so 'app*' accepts 'app'.
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}

// Keeps the newest entries first; the oldest falls off a full list.
void crashKeepNewest(CrashLogEntry *entries, int &count, int limit, const char *name,
                     const struct timespec &modified)
{
    int at = count;
    // Walks back past every entry older than the new one. E.g. limit 3 holding times 9, 7, 5: a
    // file of time 8 lands at index 1, 7 moves to 2 and 5 drops off.
    while (at > 0 && crashIsNewer(modified, entries[at - 1].modified))
        --at;
    // A file older than every entry of a full list is ignored, e.g. time 4 in the list above.
    if (at >= limit)
        return;
    const int last = count < limit ? count : limit - 1;
    for (int i = last; i > at; --i)
        entries[i] = entries[i - 1];
    // Cut to the fixed buffer and always terminated.
    const size_t length = qMin(std::strlen(name), sizeof entries[at].name - 1);
    std::memcpy(entries[at].name, name, length);
    entries[at].name[length] = '\0';
    entries[at].modified = modified;
    if (count < limit)
        ++count;
}

void crashWarn(const char *text)
{
    // The logger is out of reach in a signal handler; its debugger output is not.
    char line[128];
    // Texts over 127 characters are cut so the newline still fits.
    const size_t length = qMin(std::strlen(text), sizeof line - 1);
    std::memcpy(line, text, length);
    line[length] = '\n';
    if (::write(STDERR_FILENO, line, length + 1) < 0) {
        // Nowhere left to tell.
    }
}

} // namespace

class CrashInstaller::Private
{
public:
    struct Attachment
    {
        QByteArray path;
        QByteArray description;
    };

    Private(const QString &appName, const QString &appVersion, const QString &uploadUrl, bool noGui)
        : record(appName, appVersion, uploadUrl, noGui)
    {}

    static int crashCallback(const OrbCrashReporter::CallbackInfo *info);
    void writeCrashMarker() const;
    void attachLogFiles() const;
    void attachExtraFiles() const;
    bool matchesLogPattern(const char *name) const;

    CrashInstallRecord record;
    int maxLogFiles = 0;
    // Native paths and UTF-8 texts prepared beforehand: the crash callback may not allocate.
    QByteArray markerFile;
    QByteArray logFolder;
    QList<QByteArray> logPatterns;
    QMap<QString, Attachment> files;
    bool installed = false;
};

// Runs inside the crash signal handler: async-signal-safe calls only.
int CrashInstaller::Private::crashCallback(const OrbCrashReporter::CallbackInfo *info)
{
    // userValue is the CrashInstaller given to setCrashCallback, so its Private is read as it
    // stands at crash time.
    const Private &d = *static_cast<const CrashInstaller *>(info->userValue)->d;
    d.writeCrashMarker();
    d.attachLogFiles();
    d.attachExtraFiles();
    OrbCrashReporter::addScreenshot(0, 75);
    return 1;
}

void CrashInstaller::Private::writeCrashMarker() const
{
    // Empty until setCrashMarkerFile is called; until then no marker is written.
    if (markerFile.isEmpty())
        return;
    // O_TRUNC drops any earlier content, so after the write the file holds just this one byte.
    const int marker =
            ::open(markerFile.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (marker < 0) {
        crashWarn("Can't open crash attribute file!!!");
        return;
    }
    const char crashed = 2;
    if (::write(marker, &crashed, 1) != 1)
        crashWarn("Can't write crash attribute file!!!");
    ::close(marker);
}

void CrashInstaller::Private::attachLogFiles() const
{
    // Capped at crashMaxAttachedLogs because the newest array below is a fixed stack array of that
    // size.
    const int limit = qMin(maxLogFiles, crashMaxAttachedLogs);
    if (logFolder.isEmpty() || limit <= 0)
        return;
    const int folder = ::open(logFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;

    CrashLogEntry newest[crashMaxAttachedLogs];
    int count = 0;
    alignas(struct dirent64) char buffer[4096];
    ssize_t size;
    // Raw directory reads into a stack buffer avoid opendir's allocation; each record's d_reclen
    // gives the offset of the next.
    while ((size = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto *entry = reinterpret_cast<const struct dirent64 *>(buffer + at);
            at += entry->d_reclen;
            struct stat status;
            // fstatat relative to the open folder with AT_SYMLINK_NOFOLLOW reports links as links,
            // so S_ISREG keeps only regular files.
            if (matchesLogPattern(entry->d_name) &&
                ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(status.st_mode)) {
                crashKeepNewest(newest, count, limit, entry->d_name, status.st_mtim);
            }
        }
    }
    ::close(folder);

    // Newest first; a name is skipped when SignalSafePath cannot join it to the folder.
    for (int i = 0; i < count; ++i) {
        SignalSafePath path(logFolder.constData());
        if (path.join(newest[i].name)) {
            OrbCrashReporter::addFile(path.path(), nullptr, "Log file",
                                      OrbCrashReporter::AttachCopy);
        }
    }
}

void CrashInstaller::Private::attachExtraFiles() const
{
    // One attachment per description, since files is keyed by it.
    for (const Attachment &file : files) {
        OrbCrashReporter::addFile(file.path.constData(), nullptr, file.description.constData(),
                                  OrbCrashReporter::AttachCopy);
    }
}

bool CrashInstaller::Private::matchesLogPattern(const char *name) const
{
    for (const QByteArray &pattern : logPatterns) {
        if (crashNameMatches(pattern.constData(), name))
            return true;
    }
    return false;
}

// An empty upload URL is replaced by the upload path under the build-configured ORB_CRASH_URL.
CrashInstaller::CrashInstaller(const QString &appName, const QString &appVersion,
                               const QString &uploadUrl, bool noGui)
    : d(std::make_unique<Private>(
              appName, appVersion,
              uploadUrl.isEmpty()
                      ? QStringLiteral(ORB_CRASH_URL
                                       "/act/crashfix/index.php/crashReport/uploadExternal")
                      : uploadUrl,
              noGui))
{
    // On failure the reporter's error text is logged, installed stays false and no crash callback
    // is registered.
    if (OrbCrashReporter::install(d->record.data()) != 0) {
        char16_t error[256];
        OrbCrashReporter::lastErrorText(error, 256);
        qCritical().noquote() << "Could not start crash reporter." << QString::fromUtf16(error);
        return;
    }
    d->installed = true;
    // Registered only after a successful install, with this object as the user value that
    // crashCallback reads back.
    OrbCrashReporter::setCrashCallback(&Private::crashCallback, this);
}

CrashInstaller::~CrashInstaller()
{
    qDebug().noquote() << "__cdecl CrashInstaller::~CrashInstaller(void)";
    // uninstall runs only to pair with a successful install.
    if (d->installed)
        OrbCrashReporter::uninstall();
}

void CrashInstaller::addFile(const QString &filePath, const QString &description)
{
    // Keyed by description: a new path under the same description replaces the old one, and an
    // empty path removes it.
    if (filePath.isEmpty())
        d->files.remove(description);
    else
        d->files.insert(description, {QFile::encodeName(filePath), description.toUtf8()});
}

void CrashInstaller::addLogFolder(const QString &folder, const QString &namePattern, int maxCount)
{
    // Each call replaces the one folder and the count, while patterns add up across calls; the
    // folder is made absolute and cleaned first.
    d->logFolder = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    d->maxLogFiles = maxCount;
    d->logPatterns += QFile::encodeName(namePattern);
}

void CrashInstaller::setCrashMarkerFile(const QString &filePath)
{
    // Encoded now, so the crash callback can pass the bytes straight to open.
    d->markerFile = QFile::encodeName(filePath);
}
