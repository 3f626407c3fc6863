// Decodes one picture for the viewer on the loader's pool: at its own size, or fitted to
// 1920 x 1080 when it is smaller than that either way. What the decoder says of damaged data in
// the file comes with the picture.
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
    // damage: the decoder's report, empty when the data was whole.
    void finish(const QImage &image, const QString &path, const QString &damage);

private:
    QImage m_image;
    const QString m_path;
};
