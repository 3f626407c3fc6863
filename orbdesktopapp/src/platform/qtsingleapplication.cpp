#include "platform/qtsingleapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

#include "platform/singleinstanceframe.h"
#include "platform/singleinstancelistener.h"
#include "platform/singleinstancesender.h"

namespace {

// How often a sender tries again while the running instance holds the lock but cannot be reached.
constexpr int connectRetryInterval = 10;
// A message left behind is logged by its start.
constexpr int loggedTextLength = 256;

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
    bool lead();
    void listen();
    void deliverWaiting();
    void stopListening();

    QtSingleApplication *const q;
    QString socketPath;
    QString lockPath;
    bool running = false;
    // Declared before the listener so that the socket is gone before the lock is released.
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<SingleInstanceListener> listener;
};

void QtSingleApplication::Private::join()
{
    const QString base = lockFolder() + QLatin1Char('/') + instanceName();
    socketPath = base + QStringLiteral(".socket");
    lockPath = base + QStringLiteral(".lock");
    lock = std::make_unique<QLockFile>(lockPath);
    lead();
}

// Takes the lock and listens when it is free; without a lock at all nothing can be told about
// other instances, and this one runs alone. False while another instance holds the lock.
bool QtSingleApplication::Private::lead()
{
    if (lock->tryLock(0)) {
        running = false;
        listen();
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        running = true;
        return false;
    }
    qWarning().noquote() << "Single instance: cannot create the lock file" << lockPath;
    lock.reset();
    running = false;
    return true;
}

void QtSingleApplication::Private::listen()
{
    listener = std::make_unique<SingleInstanceListener>(socketPath);
    // Connected before it listens: a message may come at once. Queued, so that messages reach the
    // GUI thread whenever it runs its event loop.
    QObject::connect(
            listener.get(), &SingleInstanceListener::messagesWaiting, q,
            [this] { deliverWaiting(); }, Qt::QueuedConnection);
    if (!listener->listen())
        listener.reset();
}

void QtSingleApplication::Private::deliverWaiting()
{
    // One at a time: a receiver that runs an event loop of its own gets the later ones there, still
    // in their order.
    QString text;
    while (listener && listener->take(&text))
        emit q->messageReceived(text);
}

void QtSingleApplication::Private::stopListening()
{
    if (!listener)
        return;
    for (const QString &text : listener->closeNow()) {
        qWarning() << "Single instance: quitting before this message was taken:"
                   << text.left(loggedTextLength) << "(" << text.size() << "characters)";
    }
}

QtSingleApplication::QtSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , d(std::make_unique<Private>(this))
{
    d->join();
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { d->stopListening(); });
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
    if (quint32(payload.size()) > SingleInstanceFrame::maxMessageBytes) {
        qWarning() << "Single instance: message of" << payload.size() << "bytes not sent";
        return false;
    }
    const QByteArray frame = SingleInstanceFrame::encode(payload);
    const QDeadlineTimer deadline =
            timeout < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeout);

    SingleInstanceSender sender(d->socketPath);
    forever
    {
        const SingleInstanceSender::Outcome outcome = sender.send(frame, deadline);
        switch (outcome) {
        case SingleInstanceSender::Outcome::Delivered:
            return true;
        case SingleInstanceSender::Outcome::Refused:
            qWarning().noquote() << "Single instance: the running copy refused the hand-over:"
                                 << sender.detail();
            return false;
        case SingleInstanceSender::Outcome::NotTaken:
            qWarning() << "Single instance: message not taken within" << timeout << "ms";
            return false;
        case SingleInstanceSender::Outcome::NoAnswer:
            qWarning() << "Single instance: no receipt within" << timeout << "ms";
            return false;
        case SingleInstanceSender::Outcome::Dropped:
            qWarning() << "Single instance: the running copy closed the connection without a "
                          "receipt";
            break;
        case SingleInstanceSender::Outcome::Unreachable:
            break;
        }
        // The running instance may not listen yet, or be quitting or gone: once its lock is free,
        // this one runs.
        if (d->lead()) {
            qInfo() << "Single instance: the running copy has quit; this one runs instead";
            return false;
        }
        if (deadline.hasExpired()) {
            if (outcome == SingleInstanceSender::Outcome::Unreachable)
                qWarning().noquote() << "Single instance: cannot connect:" << sender.detail();
            else
                qWarning() << "Single instance: no receipt within" << timeout << "ms";
            return false;
        }
        QThread::msleep(deadline.isForever()
                                ? connectRetryInterval
                                : qBound(0, int(deadline.remainingTime()), connectRetryInterval));
    }
}

bool QtSingleApplication::stopTakingMessages()
{
    return !d->listener || d->listener->close();
}
