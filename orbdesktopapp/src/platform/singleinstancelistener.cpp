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

// Tells the sender why, then ends the connection; the socket deletes itself once it has gone.
void listenerRefuse(QLocalSocket *socket, const QString &why)
{
    socket->write(SingleInstanceFrame::refusal +
                  why.toUtf8().left(SingleInstanceFrame::maxReasonBytes));
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace

// One sender's connection, on the listening thread as its socket's child: reads the frame,
// reserves room for it in the inbox once its length is known and delivers it there once whole.
class SingleInstanceListener::Connection : public QObject
{
public:
    Connection(QLocalSocket *socket, SingleInstanceListener *listener)
        : QObject(socket)
        , m_socket(socket)
        , m_listener(listener)
    {
        ++m_listener->m_connections;
        // Only the header until the inbox has room for the rest.
        socket->setReadBufferSize(SingleInstanceFrame::headerSize);
        m_stalled.setSingleShot(true);
        m_stalled.setInterval(stalledConnectionTimeout);
        connect(&m_stalled, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, &Connection::read);
        read();
    }

    ~Connection() override
    {
        if (m_reserved)
            m_listener->m_inbox.release(m_size);
        --m_listener->m_connections;
    }

private:
    void read()
    {
        m_stalled.start();
        if (!m_reserved && !readHeader())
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
        const SingleInstanceInbox::Admission admission = m_listener->m_inbox.reserve(size);
        if (admission != SingleInstanceInbox::Admission::Admitted) {
            end(admission);
            return false;
        }
        m_reserved = true;
        m_size = size;
        // Room for the text and no more: whatever follows the frame stays unread.
        m_socket->setReadBufferSize(qMax<qint64>(size, 1));
        return true;
    }

    void deliver()
    {
        const QString text = QString::fromUtf8(m_socket->read(m_size));
        disconnect(m_socket, &QLocalSocket::readyRead, this, nullptr);
        m_stalled.stop();
        // The inbox ends the reservation, whatever it answers.
        m_reserved = false;
        bool wake = false;
        const SingleInstanceInbox::Admission admission = m_listener->m_inbox.deliver(
                text, m_size,
                [this] {
                    return m_socket->write(&SingleInstanceFrame::receipt, 1) == 1 &&
                           m_socket->flush();
                },
                &wake);
        if (admission != SingleInstanceInbox::Admission::Admitted) {
            end(admission);
            return;
        }
        m_socket->disconnectFromServer();
        if (wake)
            emit m_listener->messagesWaiting();
    }

    void end(SingleInstanceInbox::Admission admission)
    {
        // After the gate has closed no answer at all: the sender looks for another instance.
        if (admission == SingleInstanceInbox::Admission::Closed) {
            m_socket->abort();
            return;
        }
        const QString why = SingleInstanceInbox::reason(admission);
        qWarning().noquote() << "Single instance: refused a message:" << why;
        disconnect(m_socket, &QLocalSocket::readyRead, this, nullptr);
        m_stalled.stop();
        listenerRefuse(m_socket, why);
    }

    QLocalSocket *const m_socket;
    SingleInstanceListener *const m_listener;
    QTimer m_stalled;
    quint32 m_size = 0;
    bool m_reserved = false;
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
        if (m_connections >= maxConnections) {
            if (!m_refusing) {
                qWarning() << "Single instance: refusing connections while" << maxConnections
                           << "are open";
            }
            m_refusing = true;
            listenerRefuse(socket,
                           QStringLiteral("%1 connections are already open").arg(maxConnections));
            continue;
        }
        m_refusing = false;
        new Connection(socket, this);
    }
}
