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
    // The answer is one byte; no more is ever read.
    socket.setReadBufferSize(1);
    QByteArray answer;
    QObject::connect(&socket, &QLocalSocket::readyRead,
                     [&socket, &answer] { answer += socket.read(1 - answer.size()); });
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(senderRemainingMsecs(deadline))) {
        m_detail = socket.errorString();
        return Outcome::Unreachable;
    }

    socket.write(frame);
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
    return answer.at(0) == SingleInstanceFrame::receipt ? Outcome::Delivered : Outcome::NoAnswer;
}
