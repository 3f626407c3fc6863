// Installs crash reporting for the process and names what a crash report carries: the newest log
// files, extra files and the crash marker.
#pragma once

#include <QString>
#include <memory>

class CrashInstaller
{
public:
    CrashInstaller(const QString &appName, const QString &appVersion, const QString &uploadUrl,
                   bool noGui);
    ~CrashInstaller();

    void addFile(const QString &filePath, const QString &description);
    void addLogFolder(const QString &folder, const QString &namePattern, int maxCount);
    void setCrashMarkerFile(const QString &filePath);

private:
    class Private;
    std::unique_ptr<Private> d;
};
