// The single-instance messages the listening thread has acknowledged and the GUI thread has not
// taken yet, behind a gate that closes when the program starts to quit. A receipt is written and
// its message queued under the same lock that closes the gate, so no sender is told that its
// message arrived once nothing would take it. What waits, and the messages still on their way in,
// stay within bounds.
#pragma once

#include <QMutex>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

class SingleInstanceInbox
{
public:
    enum class Admission { Admitted, Closed, TooManyWaiting, TooManyBytes };

    // Far more than anyone starts the program by hand while it starts up.
    static constexpr int maxWaitingMessages = 32;
    // Counts what waits and what is reserved for messages on their way in.
    static constexpr qint64 maxBytes = 8 * 1024 * 1024;

    // Listening thread: sets room aside for a message of that many bytes whose frame has begun.
    Admission reserve(quint32 bytes);
    // Gives back the room of a message that never came whole.
    void release(quint32 bytes);
    // Listening thread, once the message whose room was reserved came whole: unless the gate is
    // closed or too many wait, calls acknowledge and, if that wrote the receipt, queues the text.
    // The reservation ends either way. wake is set when the text is the only one waiting.
    Admission deliver(const QString &text, quint32 reserved,
                      const std::function<bool()> &acknowledge, bool *wake);

    // GUI thread: the oldest text waiting; false when none waits.
    bool take(QString *text);
    // Closes the gate unless texts wait to be taken. True once closed.
    bool close();
    // Closes the gate whatever waits, and returns what did.
    QStringList closeNow();

    // Why a message was not admitted, as its sender is told.
    static QString reason(Admission admission);

private:
    struct Waiting
    {
        QString text;
        quint32 bytes;
    };

    QMutex m_mutex;
    QQueue<Waiting> m_waiting;
    // What waits and what is reserved.
    qint64 m_bytes = 0;
    bool m_closed = false;
};
