// Anonymous usage metrics: events logged as "#name:value[:extra]" are queued and sent in batches.
#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// A process-wide singleton used only through its static functions; instance creates it on first
// use.
class MetricSender
{
public:
    // Call on the GUI thread: the send timer and the requests live there.
    static void init(const QString &machineId, const QString &productId, const QString &version,
                     bool enabled, const QString &server);
    static void installMessageHandler();

    static bool isEnabled();
    static void setEnabled(bool enabled);
    static QString sendDataKey();

    static void addEvent(const QString &name, const QString &value, const QString &extra);
    static void addEvent(const QString &name, int value);

private:
    struct Event
    {
        QString name;
        QString value;
        QString extra;
    };

    MetricSender() = default;
    // Never destroyed, so a message logged from any thread at any time still finds it.
    ~MetricSender() = delete;
    Q_DISABLE_COPY(MetricSender)

    static MetricSender &instance();
    static void messageHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &message);

    void queueEvent(Event event);
    void restartTimer(int interval);
    QString takeBatch();
    void sendStep();
    void replyStep();
    void atExit();

    // Atomic, so isEnabled, setEnabled and replyStep use it without the lock.
    std::atomic_bool m_enabled{false};
    std::unique_ptr<QTimer> m_sendTimer;
    // Guards the queue, the pending address, the server and the query.
    QMutex m_lock;
    std::atomic<QtMessageHandler> m_previousHandler{nullptr};
    QString m_query;
    QString m_server;
    // The batch in flight or waiting for a retry; empty means the next tick builds a new one.
    QString m_requestAddress;
    QList<Event> m_events;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    // Non-null while a request runs; it is used on the GUI thread only.
    QNetworkReply *m_reply = nullptr;
};
