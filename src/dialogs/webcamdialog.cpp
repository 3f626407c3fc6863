/*
 * Shows a fixed-size view that stacks the live viewfinder over a message label, with a caption, a
 * camera box and Apply below it. setupCameras creates a device for each listed camera, fills the
 * box and selects the last usable one. Each selection stops the previous device and starts the new
 * one on the shared viewfinder. Apply asks the current device to capture, and the first non-null
 * frame is kept and closes the dialog. A missing camera, or a failure of the current one, swaps
 * the view for a message.
 */
#include "dialogs/webcamdialog.h"

#include <QCameraViewfinder>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "dialogs/cameradevice.h"
#include "dialogs/camerasystem.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"
#include "widgets/orbwidget.h"

namespace {

constexpr int captionStyle = 1082;
const QSize viewSize(672, 380);

} // namespace

WebcamDialog::WebcamDialog(QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Dialog, Movable | TitleBar, parent)
    , m_viewfinder(new QCameraViewfinder)
    , m_caption(new OrbLabel(captionStyle))
    , m_cameraBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::MinimumExpanding))
    , m_applyButton(new OrbButton(OrbStyle::WT_Button_Push))
    , m_message(new OrbLabel)
    , m_view(new QStackedLayout)
{
    // Apply sits in the content row, so the standard footer isn't used.
    footer()->hide();
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    auto *view = new QWidget;
    view->setFixedSize(viewSize);
    view->setLayout(m_view);
    // The viewfinder is added first, so it is what the view shows until showMessage switches to
    // the label.
    m_view->addWidget(m_viewfinder);
    m_view->addWidget(m_message);

    auto *layout = new QVBoxLayout(contentWidget());
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(24);
    layout->addWidget(view);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_caption);
    row->addWidget(m_cameraBox);
    row->addSpacing(16);
    row->addWidget(m_applyButton);
    layout->addLayout(row);

    // translateUi runs while m_cameras is still empty, so the label gets the no-camera text. That
    // label stays hidden behind the viewfinder unless showMessage brings it forward.
    translateUi();
    setupCameras();
}

WebcamDialog::~WebcamDialog()
{
    // m_current is a QPointer, so a device that was already destroyed is skipped here.
    if (m_current) {
        m_current->stop();
        m_current->unload();
    }
}

QImage WebcamDialog::image() const
{
    return m_image;
}

void WebcamDialog::translateUi()
{
    setTitle(QCoreApplication::translate("Dialog_Webcam", "From webcam"));
    m_applyButton->setText(QCoreApplication::translate("Dialog_Webcam", "Apply"));
    m_caption->setText(QCoreApplication::translate("Dialog_Webcam", "Webcamera"));
    if (m_cameras.isEmpty())
        m_message->setText(QCoreApplication::translate("Dialog_Webcam", "No camera found"));
}

void WebcamDialog::applyStyle()
{
    OrbDialog::applyStyle();
    if (centralWidget())
        centralWidget()->setMinimumWidth(720);
}

void WebcamDialog::setupCameras()
{
    const CameraSystem *system = CameraSystem::instance();
    const QList<CameraSystem::Camera> cameras = system->availableCameras();
    for (const CameraSystem::Camera &camera : cameras) {
        qDebug() << "WevCam device name:" << camera.deviceName;
        qDebug() << "WevCam description:" << camera.description;
        // Devices are children of the dialog and are destroyed with it. A camera whose device
        // can't be created is neither stored nor listed.
        CameraDevice *device = system->createDevice(camera.deviceName, this);
        if (!device)
            continue;
        m_cameras.insert(camera.deviceName, device);
        connect(device, &CameraDevice::imageCaptured, this, &WebcamDialog::onImageCaptured);
        connect(device, &CameraDevice::failed, this, [this, device](const QString &message) {
            // Failures of cameras that are not on screen are ignored.
            if (device == m_current)
                showMessage(message);
        });
        m_cameraBox->addItem(camera.deviceName, camera.description);
    }
    // With no camera, Apply stays disabled and neither the box nor Apply is connected.
    if (m_cameras.isEmpty()) {
        qWarning() << "No such WebCam";
        m_applyButton->setEnabled(false);
        showMessage(QCoreApplication::translate("Dialog_Webcam", "No camera found"));
        return;
    }
    connect(m_cameraBox, &OrbComboBox::currentDataChanged, this, &WebcamDialog::selectCamera);
    connect(m_applyButton, &OrbButton::clicked, this, &WebcamDialog::capture);
    // The last camera listed is the one shown first.
    for (auto it = cameras.crbegin(); it != cameras.crend(); ++it) {
        if (m_cameras.contains(it->deviceName)) {
            m_cameraBox->setCurrentData(it->deviceName);
            break;
        }
    }
}

void WebcamDialog::selectCamera(const QVariant &deviceName)
{
    const QString name = deviceName.toString();
    qDebug() << name;
    CameraDevice *next = m_cameras.value(name);
    // An unknown name leaves the running camera as it is.
    if (!next)
        return;
    if (m_current)
        m_current->stop();
    m_current = next;
    m_view->setCurrentWidget(m_viewfinder);
    m_current->setViewfinder(m_viewfinder);
    m_current->start();
}

void WebcamDialog::capture()
{
    if (m_current)
        m_current->capture();
}

void WebcamDialog::onImageCaptured(int, const QImage &image)
{
    // Only the first usable frame, and none once the dialog has closed.
    if (!isVisible() || !m_image.isNull())
        return;
    // An empty frame is dropped, and a later capture can still succeed.
    if (image.isNull()) {
        qWarning() << "WebCam delivered an empty frame";
        return;
    }
    m_image = image;
    close();
}

void WebcamDialog::showMessage(const QString &message)
{
    m_message->setText(message);
    m_view->setCurrentWidget(m_message);
}
