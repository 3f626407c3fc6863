// The cameras the multimedia layer reports. The program uses Qt Multimedia's; tests put their
// own in place through setInstance.
#pragma once

#include <QList>
#include <QString>

class CameraDevice;
class QObject;

class CameraSystem
{
public:
    struct Camera
    {
        QString deviceName;
        QString description;
    };

    virtual ~CameraSystem();

    virtual QList<Camera> availableCameras() const = 0;
    // Null for a device name the system does not know.
    virtual CameraDevice *createDevice(const QString &deviceName, QObject *parent) const = 0;

    // The system in use: the one set, or Qt Multimedia's.
    static const CameraSystem *instance();
    // Not owned; null returns to Qt Multimedia's.
    static void setInstance(const CameraSystem *system);
};
