/*
 * Keeps the one-byte run marker: start returns the byte the previous run left and writes 1 over
 * it, and finish writes 0 back on a normal end.
 */
#include "app/crashmarker.h"

#include <QDebug>
#include <QFile>

#include "orblogger.h"

namespace {
bool writeMarkerByte(QFile &file, char byte)
{
    return file.write(&byte, 1) == 1 && file.flush();
}
} // namespace

QString CrashMarker::defaultPath()
{
    return OrbLogger::logDirPath() + QLatin1String("/.cf");
}

int CrashMarker::start(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    char previous = 0;
    if (file.read(&previous, 1) != 1)
        previous = 0;
    // Seeking back to 0 makes the 1 replace the byte just read instead of following it; a failed
    // write only warns, and the old byte is still returned.
    if (!file.seek(0) || !writeMarkerByte(file, 1))
        qWarning() << "Can't write crash attribute file!!!";
    return static_cast<unsigned char>(previous);
}

void CrashMarker::finish(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Can't open crash attribute file!!!";
        return;
    }
    if (!writeMarkerByte(file, 0))
        qWarning() << "Can't write crash attribute file!!!";
}
