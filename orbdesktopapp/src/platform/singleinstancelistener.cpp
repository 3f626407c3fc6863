#include "platform/singleinstancelistener.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include "platform/singleinstanceframe.h"

namespace {

// A sender that has not finished its frame by then has given up or hangs.
constexpr int stalledConnectionTimeout = 5000;

} // namespace

// One sender's connection, on the listening thread as its socket's child: reads the frame and
// delivers it to the inbox once whole.
class SingleInstanceListener::Connection : public QObject
{
public:
    Connection(QLocalSocket *socket, SingleInstanceListener *listener)
        : QObject(socket)
        , m_socket(socket)
        , m_listener(listener)
    {
        socket->setReadBufferSize(SingleInstanceFrame::headerSize +
                                  SingleInstanceFrame::maxMessageBytes);
        m_stalled.setSingleShot(true);
        m_stalled.setInterval(stalledConnectionTimeout);
        connect(&m_stalled, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, &Connection::read);
        read();
    }

private:
    void read()
    {
        m_stalled.start();
        if (!m_sized && !readHeader())
            return;
        if (m_socket->bytesAvailable() < qint64(m_size))
            return;
        deliver();
    }

    bool readHeader()
    {
        if (m_socket->bytesAvailable() < SingleInstanceFrame::headerSize)
            return false;
        char header[SingleInstanceFrame::headerSize];
        m_socket->read(header, SingleInstanceFrame::headerSize);
        const quint32 size = qFromBigEndian<quint32>(header);
        if (size > SingleInstanceFrame::maxMessageBytes) {
            qWarning() << "Single instance: refused a message of" << size << "bytes";
            m_socket->abort();
            return false;
        }
        m_sized = true;
        m_size = size;
        return true;
    }

    void deliver()
    {
        const QString text = QString::fromUtf8(m_socket->read(m_size));
        // One message per connection: whatever follows the frame is ignored.
        disconnect(m_socket, &QLocalSocket::readyRead, this, nullptr);
        m_stalled.stop();
        bool wake = false;
        const bool delivered = m_listener->m_inbox.deliver(
                text,
                [this] {
                    return m_socket->write(&SingleInstanceFrame::receipt, 1) == 1 &&
                           m_socket->flush();
                },
                &wake);
        // After the gate has closed no answer at all: the sender looks for another instance.
        if (!delivered) {
            m_socket->abort();
            return;
        }
        m_socket->disconnectFromServer();
        if (wake)
            emit m_listener->messagesWaiting();
    }

    QLocalSocket *const m_socket;
    SingleInstanceListener *const m_listener;
    QTimer m_stalled;
    quint32 m_size = 0;
    bool m_sized = false;
};

SingleInstanceListener::SingleInstanceListener(const QString &socketPath, QObject *parent)
    : QThread(parent)
    , m_socketPath(socketPath)
{}

SingleInstanceListener::~SingleInstanceListener()
{
    closeNow();
}

bool SingleInstanceListener::listen()
{
    start();
    return m_listening.get_future().get();
}

bool SingleInstanceListener::take(QString *text)
{
    return m_inbox.take(text);
}

bool SingleInstanceListener::close()
{
    if (!m_inbox.close())
        return false;
    stop();
    return true;
}

QStringList SingleInstanceListener::closeNow()
{
    const QStringList left = m_inbox.closeNow();
    stop();
    return left;
}

void SingleInstanceListener::stop()
{
    // The server ends with the thread's loop: its socket file goes and every connection still
    // open is reset.
    quit();
    wait();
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        new Connection(socket, this);
    }
}
