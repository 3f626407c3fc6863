/*
 * FakeCameraSystem returns the cameras list it holds. It creates FakeCameras that copy its current
 * frames and write to its shared journal, and it keeps a weak pointer to each one in created.
 * Every FakeCamera call appends its camera name and the action to the journal, so the journal
 * records the order of calls across all cameras.
 */
#include "support/fakecamerasystem.h"

#include <QTimer>

FakeCamera::FakeCamera(const QString &name, const QList<QImage> &frames, QStringList *journal,
                       QObject *parent)
    : CameraDevice(parent)
    , m_name(name)
    , m_frames(frames)
    , m_journal(journal)
{}

void FakeCamera::setViewfinder(QCameraViewfinder *)
{
    *m_journal << m_name + QStringLiteral(" view");
}

void FakeCamera::start()
{
    *m_journal << m_name + QStringLiteral(" start");
}

void FakeCamera::stop()
{
    *m_journal << m_name + QStringLiteral(" stop");
}

void FakeCamera::unload()
{
    *m_journal << m_name + QStringLiteral(" unload");
}

void FakeCamera::capture()
{
    *m_journal << m_name + QStringLiteral(" capture");
    // The frames are emitted on a later event-loop turn, each with id 1; an empty list emits
    // nothing. With this as context, nothing is emitted if the camera is deleted first.
    QTimer::singleShot(0, this, [this] {
        for (const QImage &frame : qAsConst(m_frames))
            emit imageCaptured(1, frame);
    });
}

QList<CameraSystem::Camera> FakeCameraSystem::availableCameras() const
{
    return cameras;
}

CameraDevice *FakeCameraSystem::createDevice(const QString &deviceName, QObject *parent) const
{
    // Each camera keeps a pointer to the system's journal, so the system has to outlive every
    // camera it creates.
    auto *camera = new FakeCamera(deviceName, frames, &journal, parent);
    created << camera;
    return camera;
}

QImage fakeCameraFrame(const QColor &color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
