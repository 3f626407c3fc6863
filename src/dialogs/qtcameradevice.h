// A Qt Multimedia camera and the still-picture capture on it.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "dialogs/cameradevice.h"

class QCamera;
class QCameraImageCapture;
class QCameraInfo;

class QtCameraDevice : public CameraDevice
{
    Q_OBJECT

public:
    QtCameraDevice(const QCameraInfo &info, QObject *parent);
    ~QtCameraDevice() override;

    void setViewfinder(QCameraViewfinder *viewfinder) override;
    void start() override;
    void stop() override;
    void unload() override;
    void capture() override;

private:
    QCamera *m_camera;
    QCameraImageCapture *m_capture;
    // Where a backend that cannot capture to memory writes its file, removed at once.
    std::unique_ptr<QTemporaryDir> m_spool;
};
