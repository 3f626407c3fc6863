#include "app/launchfile.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <QWidget>

#include "core/openfileerror.h"

namespace {

void launchFileReport(const QString &path)
{
    QString reason;
    LaunchFile::isUnreadable(path, &reason);
    reportOpenFileError(path, reason);
}

// Reports once the window has shown: a box before it would stand alone over the desktop.
class LaunchFileShowWatch : public QObject
{
public:
    LaunchFileShowWatch(QWidget *window, const QString &path)
        : QObject(window)
        , m_path(path)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // After the show is through.
            QTimer::singleShot(0, parent(), [path = m_path] { launchFileReport(path); });
            deleteLater();
        }
        return false;
    }

private:
    const QString m_path;
};

} // namespace

bool LaunchFile::isUnreadable(const QString &path, QString *reason)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    QString why;
    if (!info.exists()) {
        why = QStringLiteral("File not found");
    } else if (!info.isFile()) {
        // Never opened: reading a named pipe or a device would wait or never end.
        why = QStringLiteral("Not a regular file");
    } else {
        QImageReader reader(path);
        if (reader.canRead())
            return false;
        why = reader.errorString();
    }
    if (reason)
        *reason = why;
    return true;
}

QString LaunchFile::firstUnreadable(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-')) && isUnreadable(argument))
            return QFileInfo(argument).absoluteFilePath();
    }
    return QString();
}

void LaunchFile::reportWhenShown(QWidget *window, const QString &path)
{
    if (!window || window->isVisible())
        QTimer::singleShot(0, [path] { launchFileReport(path); });
    else
        new LaunchFileShowWatch(window, path);
}
