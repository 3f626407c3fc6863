/*
 * Keeps the inbox's queue, byte count and gate consistent by doing every change under one mutex.
 * reserve adds a message's size to m_bytes, and a refused deliver, take, closeNow or release takes
 * it off again, so the count covers both what waits and what is still on its way in. deliver is
 * the only way a text gets queued.
 */
#include "platform/singleinstanceinbox.h"

#include <QMutexLocker>

SingleInstanceInbox::Admission SingleInstanceInbox::reserve(quint32 bytes)
{
    QMutexLocker locker(&m_mutex);
    if (m_closed)
        return Admission::Closed;
    // Example: with 6 MiB already counted, a 3 MiB frame is refused as TooManyBytes, while a 2 MiB
    // one brings the count exactly to the 8 MiB limit and is admitted.
    if (m_bytes + bytes > maxBytes)
        return Admission::TooManyBytes;
    m_bytes += bytes;
    return Admission::Admitted;
}

void SingleInstanceInbox::release(quint32 bytes)
{
    QMutexLocker locker(&m_mutex);
    m_bytes -= bytes;
}

SingleInstanceInbox::Admission
SingleInstanceInbox::deliver(const QString &text, quint32 reserved,
                             const std::function<bool()> &acknowledge, bool *wake)
{
    QMutexLocker locker(&m_mutex);
    Admission admission = Admission::Admitted;
    // acknowledge runs last and still under the lock, so a receipt is written only for a message
    // that the gate and the queue limit have already let through.
    if (m_closed)
        admission = Admission::Closed;
    else if (m_waiting.size() >= maxWaitingMessages)
        admission = Admission::TooManyWaiting;
    // A sender that is gone has given up: its text would show after it said it failed.
    else if (!acknowledge())
        admission = Admission::Closed;
    // The reservation ends here on every refusal; on success the queued entry carries it instead.
    if (admission != Admission::Admitted) {
        m_bytes -= reserved;
        return admission;
    }
    // wake is true only when the queue goes from empty to one text, so one signal covers a whole
    // run of texts until the GUI thread drains them.
    m_waiting.enqueue({text, reserved});
    *wake = m_waiting.size() == 1;
    return admission;
}

bool SingleInstanceInbox::take(QString *text)
{
    QMutexLocker locker(&m_mutex);
    if (m_waiting.isEmpty())
        return false;
    const Waiting waiting = m_waiting.dequeue();
    m_bytes -= waiting.bytes;
    *text = waiting.text;
    return true;
}

bool SingleInstanceInbox::close()
{
    QMutexLocker locker(&m_mutex);
    // A waiting text keeps the gate open; the caller has to take it and then call close again.
    if (!m_waiting.isEmpty())
        return false;
    m_closed = true;
    return true;
}

QStringList SingleInstanceInbox::closeNow()
{
    QMutexLocker locker(&m_mutex);
    // The gate closes and the queue drains under the same lock, so no deliver can queue a text in
    // between that would then be lost.
    m_closed = true;
    QStringList texts;
    while (!m_waiting.isEmpty()) {
        const Waiting waiting = m_waiting.dequeue();
        m_bytes -= waiting.bytes;
        texts << waiting.text;
    }
    return texts;
}

QString SingleInstanceInbox::reason(Admission admission)
{
    switch (admission) {
    case Admission::TooManyWaiting:
        return QStringLiteral("%1 messages already wait to be taken").arg(maxWaitingMessages);
    case Admission::TooManyBytes:
        return QStringLiteral("the messages on hand would pass %1 MiB")
                .arg(maxBytes / (1024 * 1024));
    case Admission::Admitted:
    case Admission::Closed:
        break;
    }
    // Closed gives no reason because its sender gets no answer at all, and Admitted needs none.
    return QString();
}
