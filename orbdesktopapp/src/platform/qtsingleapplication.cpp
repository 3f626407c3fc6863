#include "platform/qtsingleapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <unistd.h>

// A message travels as one frame per connection: its UTF-8 length as a 32-bit big-endian number,
// then the UTF-8 bytes. The receiver answers with one receipt byte once it has the whole frame.
namespace {

constexpr int frameHeaderSize = 4;
// Far beyond any command line, small enough that a hostile length costs nothing.
constexpr quint32 maxMessageBytes = 4 * 1024 * 1024;
constexpr char receipt = '\x06';
// A sender that has not finished its frame by then has given up or hangs.
constexpr int stalledConnectionTimeout = 5000;
// How often a sender retries while the running instance holds the lock but does not listen yet.
constexpr int connectRetryInterval = 10;

int remainingMsecs(const QDeadlineTimer &deadline)
{
    return deadline.isForever() ? -1 : int(deadline.remainingTime());
}

// The runtime folder is private to the user; without a usable one the temporary folder serves,
// and the user id in the file names keeps users apart there.
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isDir() && info.isWritable())
        return runtime;
    qWarning().noquote() << "Single instance: no usable runtime folder, using" << QDir::tempPath();
    return QDir::tempPath();
}

// Two copies of the program in different places are different programs.
QString instanceName()
{
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("orbsingle-%1-%2").arg(QString::fromLatin1(hash.left(16))).arg(getuid());
}

} // namespace

class QtSingleApplication::Private
{
public:
    explicit Private(QtSingleApplication *q)
        : q(q)
    {}

    void join();
    void listen();
    void accept();
    void read(QLocalSocket *socket);

    QtSingleApplication *const q;
    QString socketPath;
    bool running = false;
    // Declared before the server so that the socket is gone before the lock is released.
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
};

void QtSingleApplication::Private::join()
{
    const QString base = lockFolder() + QLatin1Char('/') + instanceName();
    socketPath = base + QStringLiteral(".socket");
    const QString lockPath = base + QStringLiteral(".lock");
    lock = std::make_unique<QLockFile>(lockPath);
    if (lock->tryLock(0)) {
        listen();
        return;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        running = true;
        return;
    }
    // Without a lock nothing can be told about other instances: run alone.
    qWarning().noquote() << "Single instance: cannot create the lock file" << lockPath;
    lock.reset();
}

void QtSingleApplication::Private::listen()
{
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed instance; holding the lock, no live instance owns it.
    QLocalServer::removeServer(socketPath);
    if (!server->listen(socketPath)) {
        qWarning().noquote() << "Single instance: cannot listen on" << socketPath << ":"
                             << server->errorString();
        server.reset();
        return;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                     [this] { accept(); });
}

void QtSingleApplication::Private::accept()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        socket->setReadBufferSize(frameHeaderSize + maxMessageBytes);
        auto *stalled = new QTimer(socket);
        stalled->setSingleShot(true);
        stalled->setInterval(stalledConnectionTimeout);
        QObject::connect(stalled, &QTimer::timeout, socket, &QLocalSocket::abort);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, stalled] {
            stalled->start();
            read(socket);
        });
        stalled->start();
        read(socket);
    }
}

void QtSingleApplication::Private::read(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < frameHeaderSize)
        return;
    char header[frameHeaderSize];
    socket->peek(header, frameHeaderSize);
    const quint32 size = qFromBigEndian<quint32>(header);
    if (size > maxMessageBytes) {
        qWarning() << "Single instance: refused a message of" << size << "bytes";
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < frameHeaderSize + qint64(size))
        return;
    socket->skip(frameHeaderSize);
    const QString text = QString::fromUtf8(socket->read(size));

    // One message per connection: whatever follows the frame is ignored.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    socket->write(&receipt, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit q->messageReceived(text);
}

QtSingleApplication::QtSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , d(std::make_unique<Private>(this))
{
    d->join();
}

QtSingleApplication::~QtSingleApplication() = default;

bool QtSingleApplication::isRunning() const
{
    return d->running;
}

bool QtSingleApplication::sendMessage(const QString &text, int timeout)
{
    if (!d->running)
        return false;
    const QByteArray payload = text.toUtf8();
    if (quint32(payload.size()) > maxMessageBytes) {
        qWarning() << "Single instance: message of" << payload.size() << "bytes not sent";
        return false;
    }
    const QDeadlineTimer deadline =
            timeout < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeout);

    QLocalSocket socket;
    forever
    {
        socket.connectToServer(d->socketPath);
        if (socket.waitForConnected(remainingMsecs(deadline)))
            break;
        if (deadline.hasExpired()) {
            qWarning().noquote() << "Single instance: cannot connect:" << socket.errorString();
            return false;
        }
        // The running instance may hold the lock but not listen yet.
        socket.abort();
        QThread::msleep(deadline.isForever()
                                ? connectRetryInterval
                                : qMin(connectRetryInterval, remainingMsecs(deadline)));
    }

    QByteArray frame(frameHeaderSize, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    frame += payload;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(remainingMsecs(deadline))) {
            qWarning() << "Single instance: message not taken within" << timeout << "ms";
            return false;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMsecs(deadline))) {
            qWarning() << "Single instance: no receipt within" << timeout << "ms";
            return false;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == receipt;
}
