/*
 * Lists Qt Multimedia's cameras as device name and description pairs, and creates a QtCameraDevice
 * for the one whose device name matches.
 */
#include "dialogs/qtcamerasystem.h"

#include <QCameraInfo>

#include "dialogs/qtcameradevice.h"

QList<CameraSystem::Camera> QtCameraSystem::availableCameras() const
{
    QList<Camera> cameras;
    const QList<QCameraInfo> infos = QCameraInfo::availableCameras();
    for (const QCameraInfo &info : infos)
        cameras.append({info.deviceName(), info.description()});
    return cameras;
}

CameraDevice *QtCameraSystem::createDevice(const QString &deviceName, QObject *parent) const
{
    const QList<QCameraInfo> infos = QCameraInfo::availableCameras();
    for (const QCameraInfo &info : infos) {
        if (info.deviceName() == deviceName)
            return new QtCameraDevice(info, parent);
    }
    // A name not among the current cameras, such as a camera unplugged since it was listed, gives
    // nullptr.
    return nullptr;
}
