/*
 * Wraps a Qt Multimedia camera and its still capture, both created as children of this object.
 * Viewfinder, start, stop and unload go straight to the camera. A capture goes to memory where the
 * backend allows it, and otherwise to a file in a private temporary folder. Each saved file is
 * deleted as soon as it is reported. Errors from the capture and from the camera are both reported
 * through failed(message).
 */
#include "dialogs/qtcameradevice.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QCameraViewfinder>
#include <QFile>

QtCameraDevice::QtCameraDevice(const QCameraInfo &info, QObject *parent)
    : CameraDevice(parent)
    , m_camera(new QCamera(info, this))
    , m_capture(new QCameraImageCapture(m_camera, this))
{
    // The capture destination chosen here decides which branch capture() takes.
    if (m_capture->isCaptureDestinationSupported(QCameraImageCapture::CaptureToBuffer))
        m_capture->setCaptureDestination(QCameraImageCapture::CaptureToBuffer);
    connect(m_capture, &QCameraImageCapture::imageCaptured, this, &CameraDevice::imageCaptured);
    connect(m_capture, &QCameraImageCapture::imageSaved, this,
            [](int, const QString &fileName) { QFile::remove(fileName); });
    connect(m_capture,
            QOverload<int, QCameraImageCapture::Error, const QString &>::of(
                    &QCameraImageCapture::error),
            this, [this](int, QCameraImageCapture::Error, const QString &message) {
                emit failed(message);
            });
    // The camera's error signal carries only the code, so its message is read from errorString.
    connect(m_camera, QOverload<QCamera::Error>::of(&QCamera::error), this,
            [this] { emit failed(m_camera->errorString()); });
}

QtCameraDevice::~QtCameraDevice() = default;

void QtCameraDevice::setViewfinder(QCameraViewfinder *viewfinder)
{
    m_camera->setViewfinder(viewfinder);
}

void QtCameraDevice::start()
{
    m_camera->start();
}

void QtCameraDevice::stop()
{
    m_camera->stop();
}

void QtCameraDevice::unload()
{
    m_camera->unload();
}

void QtCameraDevice::capture()
{
    if (m_capture->captureDestination() == QCameraImageCapture::CaptureToBuffer) {
        m_capture->capture();
        return;
    }
    // Never into the user's picture folder: a private folder, emptied as each file arrives.
    if (!m_spool)
        m_spool = std::make_unique<QTemporaryDir>();
    // Every capture uses the same file name, in a folder that is made on the first file capture
    // and kept for the device's lifetime.
    m_capture->capture(m_spool->filePath(QStringLiteral("capture.jpg")));
}
