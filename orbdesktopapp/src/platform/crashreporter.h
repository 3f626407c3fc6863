// Stand-in for the crash-reporting library: handlers of the crash signals that run the installed
// callback and keep the report (the signal, a backtrace of the crashing thread, a list of the
// attached files and copies of them) in a local folder beside the log folder. Nothing is
// uploaded. Everything that runs during a crash is async-signal-safe but the backtrace, which
// glibc's unwinder makes without allocating once it is loaded at installation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OrbCrashReporter {

struct CallbackInfo
{
    std::uint16_t size = sizeof(CallbackInfo);
    int signalNumber = 0;
    const void *signalInfo = nullptr; // the siginfo_t of the crash
    const void *reserved = nullptr;
    void *userValue = nullptr; // as given to setCrashCallback
};
static_assert(offsetof(CallbackInfo, userValue) == 24, "the callback reads its value at 24");

// Called while a report is prepared; returns 1 to go on with the report.
using Callback = int (*)(const CallbackInfo *info);

enum AttachFlag { AttachCopy = 1 };

// Takes the installation record (CrashInstallRecord); 0 on success.
int install(const void *record);
// Zero-terminated text of the last failure, cut to the buffer's size.
void lastErrorText(char16_t *buffer, int size);
int setCrashCallback(Callback callback, void *userValue);
// Only while a report is prepared: copies the file (native path) into the report under its own
// name unless a report name is given, with a UTF-8 description.
int addFile(const char *path, const char *reportName, const char *description, int flags);
int addScreenshot(int flags, int quality);
int uninstall();

} // namespace OrbCrashReporter
