#include "platform/singleinstancelistener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include "platform/singleinstanceframe.h"

namespace {
// A sender that has not finished its frame by then has given up or hangs.
constexpr int stalledConnectionTimeout = 5000;
} // namespace

SingleInstanceListener::SingleInstanceListener(const QString &socketPath, QObject *parent)
    : QThread(parent)
    , m_socketPath(socketPath)
{}

SingleInstanceListener::~SingleInstanceListener()
{
    quit();
    wait();
}

bool SingleInstanceListener::listen()
{
    start();
    return m_listening.get_future().get();
}

void SingleInstanceListener::run()
{
    // Made here, so that the server, its connections and their timers all live on this thread.
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed instance; holding the lock, no live instance owns it.
    QLocalServer::removeServer(m_socketPath);
    const bool listening = server.listen(m_socketPath);
    if (listening) {
        connect(&server, &QLocalServer::newConnection, &server,
                [this, &server] { accept(&server); });
    } else {
        qWarning().noquote() << "Single instance: cannot listen on" << m_socketPath << ":"
                             << server.errorString();
    }
    m_listening.set_value(listening);
    if (listening)
        exec();
}

void SingleInstanceListener::accept(QLocalServer *server)
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        socket->setReadBufferSize(SingleInstanceFrame::headerSize +
                                  SingleInstanceFrame::maxMessageBytes);
        auto *stalled = new QTimer(socket);
        stalled->setSingleShot(true);
        stalled->setInterval(stalledConnectionTimeout);
        connect(stalled, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, stalled] {
            stalled->start();
            read(socket);
        });
        stalled->start();
        read(socket);
    }
}

void SingleInstanceListener::read(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < SingleInstanceFrame::headerSize)
        return;
    char header[SingleInstanceFrame::headerSize];
    socket->peek(header, SingleInstanceFrame::headerSize);
    const quint32 size = qFromBigEndian<quint32>(header);
    if (size > SingleInstanceFrame::maxMessageBytes) {
        qWarning() << "Single instance: refused a message of" << size << "bytes";
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < SingleInstanceFrame::headerSize + qint64(size))
        return;
    socket->skip(SingleInstanceFrame::headerSize);
    const QString text = QString::fromUtf8(socket->read(size));

    // One message per connection: whatever follows the frame is ignored.
    disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    socket->write(&SingleInstanceFrame::receipt, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(text);
}
