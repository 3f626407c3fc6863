// The receiving end of the single-instance messages (platform/singleinstanceframe.h): a local
// server on a thread of its own, so that a sender gets its receipt however long the GUI thread is
// busy. What it acknowledges waits in its inbox until the GUI thread takes it.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <future>

#include "platform/singleinstanceinbox.h"

class QLocalServer;

class SingleInstanceListener : public QThread
{
    Q_OBJECT

public:
    // Connections beyond it are refused at once, so that a flood of them never takes the file
    // descriptors the program needs.
    static constexpr int maxConnections = 64;

    explicit SingleInstanceListener(const QString &socketPath, QObject *parent = nullptr);
    // Closes (closeNow) and joins the thread.
    ~SingleInstanceListener() override;

    // Starts the thread and waits until it listens. False, with a warning, when it cannot.
    bool listen();

    // The oldest message acknowledged and not taken yet; false when none waits.
    bool take(QString *text);
    // Takes no more messages unless some wait to be taken (false then, and nothing changes).
    // Once closed the socket file is gone, new connections are refused and those whose message
    // was not acknowledged are reset without a receipt.
    bool close();
    // Closes whatever waits, and returns what did.
    QStringList closeNow();

signals:
    // Emitted on the listening thread when a message waits where none did.
    void messagesWaiting();

protected:
    void run() override;

private:
    class Connection;

    void accept(QLocalServer *server);
    void stop();

    const QString m_socketPath;
    SingleInstanceInbox m_inbox;
    // Set by the thread once it listens or has failed to.
    std::promise<bool> m_listening;
    // The listening thread's own.
    int m_connections = 0;
    bool m_refusing = false;
};
