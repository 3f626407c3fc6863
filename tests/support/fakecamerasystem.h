// A camera system for tests: the cameras it is given, each delivering the frames it is given a
// turn after it is asked to capture, as a real backend does; what each camera was told is kept in
// one journal across all cameras.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "dialogs/cameradevice.h"
#include "dialogs/camerasystem.h"

class FakeCamera : public CameraDevice
{
public:
    FakeCamera(const QString &name, const QList<QImage> &frames, QStringList *journal,
               QObject *parent);

    void setViewfinder(QCameraViewfinder *viewfinder) override;
    void start() override;
    void stop() override;
    void unload() override;
    void capture() override;

private:
    QString m_name;
    QList<QImage> m_frames;
    QStringList *m_journal;
};

class FakeCameraSystem : public CameraSystem
{
public:
    QList<Camera> availableCameras() const override;
    CameraDevice *createDevice(const QString &deviceName, QObject *parent) const override;

    QList<Camera> cameras;
    // What every camera created from now on delivers per capture.
    QList<QImage> frames;
    mutable QStringList journal;
    mutable QList<QPointer<FakeCamera>> created;
};

// A frame of one colour.
QImage fakeCameraFrame(const QColor &color);
