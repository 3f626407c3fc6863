// The single-instance messages the listening thread has acknowledged and the GUI thread has not
// taken yet, behind a gate that closes when the program starts to quit. A receipt is written and
// its message queued under the same lock that closes the gate, so no sender is told that its
// message arrived once nothing would take it.
#pragma once

#include <QMutex>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

class SingleInstanceInbox
{
public:
    // Listening thread, once a message came whole: unless the gate is closed, calls acknowledge
    // and, if that wrote the receipt, queues the text and returns true. wake is set when the text
    // is the only one waiting.
    bool deliver(const QString &text, const std::function<bool()> &acknowledge, bool *wake);

    // GUI thread: the oldest text waiting; false when none waits.
    bool take(QString *text);
    // Closes the gate unless texts wait to be taken. True once closed.
    bool close();
    // Closes the gate whatever waits, and returns what did.
    QStringList closeNow();

private:
    QMutex m_mutex;
    QQueue<QString> m_waiting;
    bool m_closed = false;
};
