// The source page of the add-image panel: an image file, a webcam snapshot or a sticker, above the
// settings of the selected image or sticker.
#pragma once

#include <QImage>
#include <QString>

#include "widgets/orbframe.h"

class OrbButton;
class OrbLabel;
class QStackedWidget;

class SelectItemWidget : public OrbFrame
{
    Q_OBJECT

public:
    // The page stack belongs to the owning panel; the settings host is shown under the buttons.
    SelectItemWidget(QStackedWidget *pages, QWidget *settingsHost, QWidget *parent = nullptr);

    void retranslate();
    // The webcam button is usable only while a camera is known.
    void setWebcamEnabled(bool enabled);

signals:
    void addImage(const QString &path);
    void imageCaptured(const QImage &image);

private:
    void chooseImageFile();
    void captureFromWebcam();

    OrbLabel *m_titleLabel;
    OrbButton *m_imageButton;
    OrbButton *m_webcamButton;
    OrbButton *m_stickerButton;
    QStackedWidget *m_pages;
};
