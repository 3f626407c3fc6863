// The cameras of Qt Multimedia (GStreamer and V4L2 on Linux).
#pragma once

#include "dialogs/camerasystem.h"

class QtCameraSystem : public CameraSystem
{
public:
    QList<Camera> availableCameras() const override;
    CameraDevice *createDevice(const QString &deviceName, QObject *parent) const override;
};
