#include "app/launchfile.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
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

// The URL an argument is written as, or an invalid one for a plain path. A scheme of one letter
// would be a drive, and a file named like a URL is a file.
QUrl launchFileUrl(const QString &argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!scheme.match(argument).hasMatch() || QFileInfo::exists(argument))
        return QUrl();
    return QUrl(argument);
}

bool launchFileIsLocal(const QUrl &url)
{
    return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

} // namespace

QString LaunchFile::pathOf(const QString &argument)
{
    QUrl url = launchFileUrl(argument);
    if (!launchFileIsLocal(url))
        return argument;
    // "localhost" would stay as the start of a network path.
    url.setHost(QString());
    return url.toLocalFile();
}

bool LaunchFile::isRemoteUrl(const QString &argument)
{
    const QUrl url = launchFileUrl(argument);
    return url.isValid() && !launchFileIsLocal(url) &&
           argument.midRef(url.scheme().size()).startsWith(QLatin1String("://"));
}

bool LaunchFile::isUnreadable(const QString &path, QString *reason)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    QString why;
    if (isRemoteUrl(path)) {
        why = QStringLiteral("Not a local file");
    } else if (!info.exists()) {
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
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (isRemoteUrl(argument))
            return argument;
        const QString path = pathOf(argument);
        if (isUnreadable(path))
            return QFileInfo(path).absoluteFilePath();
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
