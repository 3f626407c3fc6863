// The save dialog's file-size estimate: encodes the picture into a counting device on the global
// thread pool. One encode runs at a time; a request made meanwhile waits, and a newer one
// replaces it, so quick changes of type or quality never stack up encodes of a large picture.
#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>

namespace Util {

class WorkerSize : public QObject
{
    Q_OBJECT

public:
    explicit WorkerSize(QObject *parent = nullptr);
    // Waits for the running encode; a waiting request is dropped.
    ~WorkerSize() override;

    void request(const QImage &picture, const QByteArray &format, int quality);
    // Whether an encode is running.
    bool isBusy() const;

    // The encoded size in bytes, -1 when the picture cannot be written in the format. Safe on any
    // thread: QImage, unlike QPixmap, may be used off the GUI thread.
    static qint64 calculate(const QImage &picture, const QByteArray &format, int quality);

signals:
    // On the GUI thread, once per finished encode.
    void valueChanged(qlonglong value, QByteArray format, int quality);

private:
    struct Request
    {
        QImage picture;
        QByteArray format;
        int quality = -1;
    };

    void start(const Request &next);
    void finished();

    QFutureWatcher<qint64> m_watcher;
    Request m_running;
    Request m_waiting;
    bool m_hasWaiting = false;
    // Busy until the finished estimate is handed on: the future alone stops running earlier, and
    // a request in between would take over the watcher and get the other estimate's figure.
    bool m_busy = false;
};

} // namespace Util
