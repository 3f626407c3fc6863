#include "platform/qtsingleapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <unistd.h>

#include "platform/singleinstancelistener.h"

namespace {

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

    QtSingleApplication *const q;
    QString socketPath;
    bool running = false;
    // Declared before the listener so that the socket is gone before the lock is released.
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<SingleInstanceListener> listener;
};

void QtSingleApplication::Private::join()
{
    const QString base = lockFolder() + QLatin1Char('/') + instanceName();
    socketPath = base + QStringLiteral(".socket");
    const QString lockPath = base + QStringLiteral(".lock");
    lock = std::make_unique<QLockFile>(lockPath);
    if (lock->tryLock(0)) {
        listener = std::make_unique<SingleInstanceListener>(socketPath);
        // Connected before it listens: a message may come at once. Queued, so that messages
        // reach the GUI thread in their order whenever it runs its event loop.
        QObject::connect(listener.get(), &SingleInstanceListener::messageReceived, q,
                         &QtSingleApplication::messageReceived, Qt::QueuedConnection);
        if (!listener->listen())
            listener.reset();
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
    if (quint32(payload.size()) > SingleInstanceListener::maxMessageBytes) {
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

    QByteArray frame(SingleInstanceListener::frameHeaderSize, Qt::Uninitialized);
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
    return socket.getChar(&answer) && answer == SingleInstanceListener::receipt;
}
