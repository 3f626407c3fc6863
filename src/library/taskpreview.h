// Decodes the preview of one picture, fitted into a box, on the loader's pool.
#pragma once

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QSize>
#include <memory>

class LoadClaim;

class TaskPreview : public QObject, public QRunnable
{
    Q_OBJECT

public:
    TaskPreview(const QString &path, const QSize &box, std::shared_ptr<LoadClaim> claim);
    ~TaskPreview() override;

    void run() override;

signals:
    void finish(const QImage &image, const QString &path);

private:
    QImage m_image;
    const QString m_path;
    const QSize m_box;
    const std::shared_ptr<LoadClaim> m_claim;
};
