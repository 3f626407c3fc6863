// The receiving end of the single-instance messages (platform/singleinstanceframe.h): a local
// server on a thread of its own, so that a sender gets its receipt however long the GUI thread is
// busy.
#pragma once

#include <QString>
#include <QThread>
#include <future>

class QLocalServer;
class QLocalSocket;

class SingleInstanceListener : public QThread
{
    Q_OBJECT

public:
    explicit SingleInstanceListener(const QString &socketPath, QObject *parent = nullptr);
    // Stops listening and joins the thread; the socket file goes with it.
    ~SingleInstanceListener() override;

    // Starts the thread and waits until it listens. False, with a warning, when it cannot.
    bool listen();

signals:
    // Emitted on the listening thread, after the receipt went out.
    void messageReceived(const QString &text);

protected:
    void run() override;

private:
    void accept(QLocalServer *server);
    void read(QLocalSocket *socket);

    const QString m_socketPath;
    // Set by the thread once it listens or has failed to.
    std::promise<bool> m_listening;
};
