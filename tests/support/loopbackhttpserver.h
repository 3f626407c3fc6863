// A scripted HTTP/1.1 server on 127.0.0.1 for network tests: it records every request and answers
// from a script of replies (status, body, delay, never), or refuses connections.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                     // path and query as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Reply
    {
        static constexpr int NeverReply = -1;

        int status = 200;
        QByteArray body;
        int delay = 0; // ms; NeverReply keeps the connection open without an answer
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool start();
    // Serves HTTPS with a self-signed certificate that no client trusts unless told to.
    void setTlsEnabled(bool enabled);
    static QSslCertificate certificate();
    // While refusing, the port is closed and connections fail; it reopens on the same port.
    bool setRefusing(bool refusing);

    // "http://127.0.0.1:<port>" (or https) followed by the path.
    QString address(const QString &path = QString()) const;

    // Replies are used in order; once the script is empty, the default reply answers.
    void enqueueReply(const Reply &reply);
    void setDefaultReply(const Reply &reply);
    // Forgets the recorded requests, the script and the default reply.
    void reset();

    QList<Request> requests() const;
    QList<QByteArray> targets() const;

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr handle) override;

private:
    void serve(QTcpSocket *socket);
    void readRequests(QTcpSocket *socket, QByteArray &buffer);
    void answer(QTcpSocket *socket, const Reply &reply);

    QList<Request> m_requests;
    QList<Reply> m_script;
    Reply m_defaultReply;
    quint16 m_port = 0;
    bool m_tls = false;
};
