// One attempt to hand a message to the running instance over its local socket
// (platform/singleinstanceframe.h): connects, sends the frame and reads the answer.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

class SingleInstanceSender
{
public:
    enum class Outcome {
        Delivered,
        // The instance answered that it cannot take the message; detail() says why.
        Refused,
        // No connection could be made; detail() says why.
        Unreachable,
        // The connection ended without an answer: the instance may be quitting.
        Dropped,
        // The instance did not read the whole frame in time.
        NotTaken,
        // The instance read the frame but gave no answer in time.
        NoAnswer,
    };

    explicit SingleInstanceSender(const QString &socketPath);

    Outcome send(const QByteArray &frame, const QDeadlineTimer &deadline);
    // The connection's error or the refusal's reason, after send.
    QString detail() const { return m_detail; }

private:
    const QString m_socketPath;
    QString m_detail;
};
