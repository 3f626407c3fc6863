#include "platform/singleinstancesender.h"

#include <QLocalSocket>

#include "platform/singleinstanceframe.h"

namespace {

int senderRemainingMsecs(const QDeadlineTimer &deadline)
{
    return deadline.isForever() ? -1 : int(deadline.remainingTime());
}

} // namespace

SingleInstanceSender::SingleInstanceSender(const QString &socketPath)
    : m_socketPath(socketPath)
{}

SingleInstanceSender::Outcome SingleInstanceSender::send(const QByteArray &frame,
                                                         const QDeadlineTimer &deadline)
{
    m_detail.clear();
    QLocalSocket socket;
    // The answer is one byte, or a refusal with its reason; no more is ever read.
    constexpr int maxAnswer = 1 + SingleInstanceFrame::maxReasonBytes;
    socket.setReadBufferSize(maxAnswer);
    // Gathered as it comes: a write that fails aborts the socket, and with it what the socket had
    // read, such as a refusal the instance sent before it closed the connection.
    QByteArray answer;
    QObject::connect(&socket, &QLocalSocket::readyRead,
                     [&socket, &answer] { answer += socket.read(maxAnswer - answer.size()); });
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(senderRemainingMsecs(deadline))) {
        m_detail = socket.errorString();
        return Outcome::Unreachable;
    }

    socket.write(frame);
    // An answer before the whole frame is out can only be a refusal.
    while (answer.isEmpty() && socket.bytesToWrite() > 0 &&
           socket.waitForBytesWritten(senderRemainingMsecs(deadline))) {
    }
    const auto connected = [&socket] {
        return socket.state() == QLocalSocket::ConnectedState;
    };
    if (answer.isEmpty() && connected() && socket.bytesToWrite() > 0)
        return Outcome::NotTaken;
    while (answer.isEmpty() && connected() &&
           socket.waitForReadyRead(senderRemainingMsecs(deadline))) {
    }
    if (answer.isEmpty())
        return connected() ? Outcome::NoAnswer : Outcome::Dropped;
    if (answer.at(0) == SingleInstanceFrame::receipt)
        return Outcome::Delivered;

    // The reason follows the refusal; the instance closes the connection after it.
    while (answer.size() < maxAnswer && connected() &&
           socket.waitForReadyRead(senderRemainingMsecs(deadline))) {
    }
    m_detail = answer.at(0) == SingleInstanceFrame::refusal
                       ? QString::fromUtf8(answer.mid(1))
                       : QStringLiteral("an answer of unknown meaning");
    return Outcome::Refused;
}
