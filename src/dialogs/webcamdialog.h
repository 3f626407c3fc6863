// Takes one still picture from a camera: lists the cameras, shows the chosen one live and closes
// on the frame captured by Apply. The caller reads image(), null when nothing was captured.
#pragma once

#include <QImage>
#include <QMap>
#include <QPointer>

#include "windows/orbdialog.h"

class CameraDevice;
class OrbButton;
class OrbComboBox;
class OrbLabel;
class QCameraViewfinder;
class QStackedLayout;

class WebcamDialog : public OrbDialog
{
    Q_OBJECT

public:
    explicit WebcamDialog(QWidget *parent = nullptr);
    // Stops and unloads the current camera.
    ~WebcamDialog() override;

    QImage image() const;

protected:
    void translateUi() override;
    void applyStyle() override;

private:
    void setupCameras();
    void selectCamera(const QVariant &deviceName);
    void capture();
    void onImageCaptured(int id, const QImage &image);
    // In place of the live view, for a missing or failing camera.
    void showMessage(const QString &message);

    QCameraViewfinder *m_viewfinder;
    QMap<QString, CameraDevice *> m_cameras;
    QPointer<CameraDevice> m_current;
    OrbLabel *m_caption;
    OrbComboBox *m_cameraBox;
    OrbButton *m_applyButton;
    QImage m_image;
    OrbLabel *m_message;
    QStackedLayout *m_view;
};
