// Decodes one picture for the viewer on the loader's pool: at its own size, or fitted to
// 1920 x 1080 when it is smaller than that either way.
#pragma once

#include <QImage>
#include <QObject>
#include <QRunnable>

class TaskImage : public QObject, public QRunnable
{
    Q_OBJECT

public:
    explicit TaskImage(const QString &path);

    void run() override;

signals:
    void finish(const QImage &image, const QString &path);

private:
    QImage m_image;
    const QString m_path;
};
