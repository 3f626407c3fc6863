/*
 * Collects metrics events from any thread into a mutex-guarded queue and sends them from the GUI
 * thread as HTTP GET requests built from the server, the query and numbered pieces. Events arrive
 * through addEvent or through the message handler, which catches log messages starting with '#'.
 * queueEvent restarts the send timer with a short interval, so a burst goes out together. Each
 * timer tick in sendStep sends at most one batch. replyStep then either clears that batch and
 * schedules the next, or keeps it for a retry at the idle interval. init must run first; events
 * queued before it are dropped.
 */
#include "metrics/metricsender.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "metrics/requesthash.h"
#include "orbbuildconfig.h"

namespace {
// Milliseconds: the idle tick, the wait after the latest event, and the gap between batches while
// the queue is not empty. The last constant is the length the whole address must stay below.
constexpr int kMetricsIdleInterval = 5000;
constexpr int kMetricsEventInterval = 100;
constexpr int kMetricsNextBatchInterval = 10;
constexpr int kMetricsMaxAddressLength = 1024;

QString metricsEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

MetricSender &MetricSender::instance()
{
    // Never deleted: any thread may log through the handler until the process ends.
    static MetricSender *const sender = new MetricSender;
    // Built after the sender on first call, so its destructor runs during static destruction at
    // exit; it only releases the message handler.
    static const struct ExitCleanup
    {
        ~ExitCleanup() { sender->atExit(); }
    } cleanup;
    return *sender;
}

void MetricSender::init(const QString &machineId, const QString &productId, const QString &version,
                        bool enabled, const QString &server)
{
    MetricSender &s = instance();
    QMutexLocker locker(&s.m_lock);
    // An empty server takes the built-in metrics address, and the machine id leaves only as its
    // salted hash.
    s.m_server = server.isEmpty() ? QStringLiteral(ORB_METRICS_URL) : server;
    s.m_query = QStringLiteral("/?pid=%1&ver=%2&dev=%3")
                        .arg(productId, version, orbRequestHash(machineId));
    s.m_enabled = enabled;
    // A second init only updates the server, the query and the state. Timer and manager are made
    // once, on the calling thread, and the lambda may hold a reference because the sender is never
    // destroyed.
    if (!s.m_sendTimer) {
        s.m_sendTimer = std::make_unique<QTimer>();
        s.m_manager = std::make_unique<QNetworkAccessManager>();
        QObject::connect(s.m_sendTimer.get(), &QTimer::timeout, s.m_sendTimer.get(),
                         [&s] { s.sendStep(); });
    }
    // The timer repeats, so a batch that failed is tried again on a later tick.
    s.m_sendTimer->setSingleShot(false);
    s.m_sendTimer->start(kMetricsIdleInterval);
}

void MetricSender::installMessageHandler()
{
    MetricSender &s = instance();
    const QtMessageHandler previous = qInstallMessageHandler(&MetricSender::messageHandler);
    // A second install must not chain the handler to itself.
    if (previous != &MetricSender::messageHandler)
        s.m_previousHandler = previous;
}

bool MetricSender::isEnabled()
{
    return instance().m_enabled;
}

void MetricSender::setEnabled(bool enabled)
{
    instance().m_enabled = enabled;
}

QString MetricSender::sendDataKey()
{
    return QStringLiteral("SendData");
}

void MetricSender::addEvent(const QString &name, const QString &value, const QString &extra)
{
    instance().queueEvent({name, value, extra});
}

void MetricSender::addEvent(const QString &name, int value)
{
    instance().queueEvent({name, QString::number(value), QString()});
}

void MetricSender::messageHandler(QtMsgType type, const QMessageLogContext &context,
                                  const QString &message)
{
    MetricSender &s = instance();
    // Other messages go on to the previous handler, or nowhere when there was none.
    if (!message.startsWith(QLatin1Char('#'))) {
        if (const QtMessageHandler previous = s.m_previousHandler)
            previous(type, context, message);
        return;
    }
    // Metrics events never reach the log, whether they are queued or not.
    const QStringList parts = message.split(QLatin1Char(':'));
    // Example: "#open:3:x" queues name open, value 3, extra x, while "#open" queues value 1 with
    // an empty extra. Anything after a third colon is cut off.
    s.queueEvent({parts.at(0).mid(1), parts.value(1, QStringLiteral("1")), parts.value(2)});
}

void MetricSender::queueEvent(Event event)
{
    QMutexLocker locker(&m_lock);
    // Sending off or init not yet run: the event is dropped.
    if (!m_enabled || !m_sendTimer)
        return;
    m_events.append(std::move(event));
    // Each event restarts the short countdown, so sending waits until 100 ms pass without a new
    // event.
    restartTimer(kMetricsEventInterval);
}

void MetricSender::restartTimer(int interval)
{
    QTimer *timer = m_sendTimer.get();
    // Events are logged on any thread, but a timer can only be started on its own.
    if (timer->thread() == QThread::currentThread())
        timer->start(interval);
    else
        QMetaObject::invokeMethod(
                timer, [timer, interval] { timer->start(interval); }, Qt::QueuedConnection);
}

QString MetricSender::takeBatch()
{
    // Example: an event named start with value 1 adds "&m1=start:1". Names go in as they are;
    // values and extras are percent-encoded.
    QString address = m_server + m_query;
    int count = 0;
    while (!m_events.isEmpty()) {
        const Event &event = m_events.constFirst();
        QString piece = QLatin1String("&m") + QString::number(count + 1) + QLatin1Char('=') +
                        event.name + QLatin1Char(':') + metricsEncoded(event.value);
        if (!event.extra.isEmpty())
            piece += QLatin1Char(':') + metricsEncoded(event.extra);
        // A piece that does not fit after others stays queued for the next batch.
        if (address.size() + piece.size() < kMetricsMaxAddressLength) {
            address += piece;
            ++count;
        } else if (count > 0) {
            break;
        } else {
            // Alone in a request it still does not fit: it would block every event behind it.
            qWarning().noquote() << "Metrics event too long, dropped:" << event.name.left(64);
        }
        m_events.removeFirst();
    }
    // Empty when every event taken was dropped, which sendStep treats as nothing to send.
    return count > 0 ? address : QString();
}

void MetricSender::sendStep()
{
    // A request is still in flight, and only one runs at a time.
    if (m_reply)
        return;
    QString address;
    {
        QMutexLocker locker(&m_lock);
        // Turning sending off also discards the batch that was waiting for a retry.
        if (!m_enabled) {
            m_requestAddress.clear();
            m_events.clear();
        }
        if (m_events.isEmpty())
            return;
        // Later ticks come at the idle interval unless replyStep shortens them.
        m_sendTimer->setInterval(kMetricsIdleInterval);
        // A kept address means the last request failed, so the same batch is sent again rather
        // than a new one.
        if (m_requestAddress.isEmpty())
            m_requestAddress = takeBatch();
        address = m_requestAddress;
    }
    if (address.isEmpty())
        return;
    // SSL errors are not ignored: they fail the request and it is sent again later.
    m_reply = m_manager->get(QNetworkRequest(QUrl(address, QUrl::TolerantMode)));
    // With the manager as context, the slot runs on the manager's thread and is disconnected if
    // the manager goes.
    QObject::connect(m_reply, &QNetworkReply::finished, m_manager.get(), [this] { replyStep(); });
}

void MetricSender::replyStep()
{
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    // The ticks stop while sending is off, until init runs again or an event is queued after
    // sending is turned back on.
    if (!m_enabled)
        m_sendTimer->stop();
    // On error the address stays in m_requestAddress and is sent again on the next tick.
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Send analitics failed:" << reply->errorString();
    } else {
        bool queueEmpty = true;
        {
            QMutexLocker locker(&m_lock);
            m_requestAddress.clear();
            queueEmpty = m_events.isEmpty();
        }
        qDebug() << "Send analitics [OK]";
        // When more events wait, the next batch goes after 10 ms instead of the idle wait.
        if (queueEmpty)
            m_sendTimer->setInterval(kMetricsIdleInterval);
        else
            m_sendTimer->start(kMetricsNextBatchInterval);
    }
    // deleteLater, because the reply is still emitting finished at this point.
    reply->deleteLater();
}

void MetricSender::atExit()
{
    // The logger's per-thread state is gone by now: the chain must not reach it any more.
    if (m_previousHandler)
        qInstallMessageHandler(nullptr);
    // Logged after the reset, so when a handler was reset this message goes to Qt's default
    // handler.
    qInfo() << "Delete MetricSender";
}
