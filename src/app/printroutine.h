// Prints one picture through Qt's print preview, where the user may choose a printer and the
// page set-up: a landscape page with the picture as large as the page allows, centred and never
// cropped, whatever its pixel size.
#pragma once

#include <QImage>
#include <functional>

class QPaintDevice;
class QString;
class QWidget;

class PrintRoutine
{
public:
    // Asked for the picture at each paint request; a null picture leaves the page blank.
    using PictureSource = std::function<QImage()>;

    explicit PrintRoutine(PictureSource source);
    // The picture file, read at each paint request the way the editor reads pictures, turned the
    // way the camera held it.
    static PrintRoutine ofFile(const QString &path);
    // The application's current picture, rendered flat at each paint request.
    static PrintRoutine ofCurrentDocument();

    // Runs the preview dialog modally over parent; printing happens from inside it.
    void exec(QWidget *parent, const QString &title) const;
    // Draws the source's picture on the device.
    void paint(QPaintDevice *device) const;

    // The picture scaled to fill one dimension of the device, centred.
    static void paintPicture(QPaintDevice *device, const QImage &picture);

private:
    PictureSource m_source;
};
