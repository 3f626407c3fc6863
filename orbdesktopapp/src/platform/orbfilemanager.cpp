#include "platform/orbfilemanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
// A file manager that does not answer by then is not going to show anything.
constexpr int fileManagerTimeoutMs = 2000;

bool showItemsOverDBus(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    return bus.call(call, QDBus::Block, fileManagerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}
} // namespace

bool OrbPlatform::showInFileManager(const QString &absoluteFilePath)
{
    if (showItemsOverDBus(absoluteFilePath))
        return true;
    // An absolute folder path never starts with "-", so xdg-open cannot take it for an option.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {QFileInfo(absoluteFilePath).absolutePath()});
}
