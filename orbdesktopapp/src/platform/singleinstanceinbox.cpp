#include "platform/singleinstanceinbox.h"

#include <QMutexLocker>

bool SingleInstanceInbox::deliver(const QString &text, const std::function<bool()> &acknowledge,
                                  bool *wake)
{
    QMutexLocker locker(&m_mutex);
    // A sender that is gone has given up: its text would show after it said it failed.
    if (m_closed || !acknowledge())
        return false;
    m_waiting.enqueue(text);
    *wake = m_waiting.size() == 1;
    return true;
}

bool SingleInstanceInbox::take(QString *text)
{
    QMutexLocker locker(&m_mutex);
    if (m_waiting.isEmpty())
        return false;
    *text = m_waiting.dequeue();
    return true;
}

bool SingleInstanceInbox::close()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waiting.isEmpty())
        return false;
    m_closed = true;
    return true;
}

QStringList SingleInstanceInbox::closeNow()
{
    QMutexLocker locker(&m_mutex);
    m_closed = true;
    QStringList texts;
    while (!m_waiting.isEmpty())
        texts << m_waiting.dequeue();
    return texts;
}
