/*
 * Estimates how many bytes a picture takes once encoded, by saving it into a DeviceSize on the
 * global thread pool and reading the device's size. Only one estimate runs at a time. Requests
 * made meanwhile keep only the latest, which starts when the running one finishes. valueChanged
 * reports each size with the format and quality it was measured for.
 */
#include "dialogs/workersize.h"

#include <QThreadPool>
#include <QtConcurrent>

#include "core/devicesize.h"

namespace Util {

WorkerSize::WorkerSize(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<qint64>::finished, this, &WorkerSize::finished);
}

WorkerSize::~WorkerSize()
{
    // Drops any queued request and cuts the link to finished() before blocking on the running
    // estimate.
    m_hasWaiting = false;
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
}

void WorkerSize::request(const QImage &picture, const QByteArray &format, int quality)
{
    const Request next{picture, format, quality};
    if (isBusy()) {
        m_waiting = next;
        m_hasWaiting = true;
        return;
    }
    start(next);
}

bool WorkerSize::isBusy() const
{
    return m_busy;
}

qint64 WorkerSize::calculate(const QImage &picture, const QByteArray &format, int quality)
{
    DeviceSize device;
    device.open(QIODevice::WriteOnly);
    if (!picture.save(&device, format.constData(), quality)) {
        qWarning() << "Save error!" << device.errorString();
        return -1;
    }
    return device.size();
}

void WorkerSize::start(const Request &next)
{
    m_running = next;
    m_busy = true;
    m_watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &WorkerSize::calculate,
                                          next.picture, next.format, next.quality));
}

void WorkerSize::finished()
{
    const Request done = m_running;
    m_running = Request();
    const qint64 bytes = m_watcher.result();
    m_busy = false;
    if (m_hasWaiting) {
        m_hasWaiting = false;
        start(m_waiting);
        m_waiting = Request();
    }
    // A failed save gives -1 and emits no signal.
    if (bytes >= 0)
        emit valueChanged(bytes, done.format, done.quality);
}

} // namespace Util
