#include "core/wholefilewriter.h"

#include <QSaveFile>
#include <cerrno>

namespace {

bool wholeFileWriterFail(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return wholeFileWriterFail(file.errorString(), error);
    // Qt 5's QSaveFile misses an error of the final flush in commit() and would put a short file
    // in place: what the device still buffers goes out here, where a failure is seen.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Neither a short write nor a short flush leaves the device a reason; the system's is
        // still at hand.
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return wholeFileWriterFail(reason, error);
    }
    if (!file.commit())
        return wholeFileWriterFail(file.errorString(), error);
    return true;
}
