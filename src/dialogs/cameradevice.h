// One camera with its still-picture capture: started into a viewfinder, stopped, unloaded, and
// asked for one frame, which arrives through imageCaptured.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class QCameraViewfinder;

class CameraDevice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setViewfinder(QCameraViewfinder *viewfinder) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void unload() = 0;
    // One picture, kept in memory: no file is left behind.
    virtual void capture() = 0;

signals:
    void imageCaptured(int id, const QImage &image);
    // The camera could not start or capture; the text says why.
    void failed(const QString &message);
};
