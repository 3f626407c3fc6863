#include "support/loopbackhttpserver.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace {
// Self-signed for 127.0.0.1; used only by the loopback server of the tests.
const char kLoopbackCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUTCcS3WUCXhh21TpOyQxxyPXkIf4wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMzE1MDgyMloYDzIxMjYxMTE5
MTUwODIyWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQCTRHJQXMZ8sQ+JSQIoQQBIjKjZzooDxHA7N0ac47JdEDGBZ/nOR6v
m2A6uPLeoU3THte/T4NhFoupBOCVEFXQo2QwYjAdBgNVHQ4EFgQU0QslTR9uj2Lk
hfHq+VxRzIdhaXgwHwYDVR0jBBgwFoAU0QslTR9uj2LkhfHq+VxRzIdhaXgwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
ICKD9Cs0ZHdglnyQzE+Iw7TDta/NSx+tHM1WiPFssOnNAiEA1erseqHIf3lAaziK
XJVCgv/1bs3aB/s+XUKXpN/n5b0=
-----END CERTIFICATE-----
)";

const char kLoopbackKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgypnivuh1lezuUKLj
iBxa2in2difq93WByw9d91fy4LahRANCAAQCTRHJQXMZ8sQ+JSQIoQQBIjKjZzoo
DxHA7N0ac47JdEDGBZ/nOR6vm2A6uPLeoU3THte/T4NhFoupBOCVEFXQ
-----END PRIVATE KEY-----
)";

QByteArray loopbackReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            serve(socket);
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::start()
{
    if (!listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = serverPort();
    return true;
}

void LoopbackHttpServer::setTlsEnabled(bool enabled)
{
    m_tls = enabled;
}

QSslCertificate LoopbackHttpServer::certificate()
{
    return QSslCertificate(QByteArray(kLoopbackCertificate), QSsl::Pem);
}

bool LoopbackHttpServer::setRefusing(bool refusing)
{
    if (!refusing)
        return isListening() || start();
    close();
    // Kept-alive connections would otherwise still be answered.
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->abort();
    return true;
}

QString LoopbackHttpServer::address(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_port)
            .arg(path);
}

void LoopbackHttpServer::enqueueReply(const Reply &reply)
{
    m_script.append(reply);
}

void LoopbackHttpServer::setDefaultReply(const Reply &reply)
{
    m_defaultReply = reply;
}

void LoopbackHttpServer::reset()
{
    m_requests.clear();
    m_script.clear();
    m_defaultReply = Reply();
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    return m_requests;
}

QList<QByteArray> LoopbackHttpServer::targets() const
{
    QList<QByteArray> result;
    for (const Request &request : m_requests)
        result.append(request.target);
    return result;
}

void LoopbackHttpServer::incomingConnection(qintptr handle)
{
    if (!m_tls) {
        QTcpServer::incomingConnection(handle);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate());
    socket->setPrivateKey(QSslKey(QByteArray(kLoopbackKey), QSsl::Ec));
    socket->startServerEncryption();
    addPendingConnection(socket);
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this,
            [this, socket, buffer] { readRequests(socket, *buffer); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LoopbackHttpServer::readRequests(QTcpSocket *socket, QByteArray &buffer)
{
    buffer += socket->readAll();
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        const int bodyStart = headerEnd + 4;
        const int length = request.headers.value("content-length").toInt();
        if (buffer.size() < bodyStart + length)
            return;
        request.body = buffer.mid(bodyStart, length);
        buffer.remove(0, bodyStart + length);

        m_requests.append(request);
        const Reply reply = m_script.isEmpty() ? m_defaultReply : m_script.takeFirst();
        emit requestReceived();
        answer(socket, reply);
    }
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Reply &reply)
{
    if (reply.delay == Reply::NeverReply)
        return;
    const QByteArray message =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
            loopbackReasonPhrase(reply.status) + "\r\nContent-Type: text/plain\r\n" +
            "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body;
    QTimer::singleShot(reply.delay, socket, [socket, message] { socket->write(message); });
}
