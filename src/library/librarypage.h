// The main window's image library: the thumbnail grid of one folder under its top bar, or the
// viewer of one picture over a blurred snapshot of that grid under the viewer's bar. It turns the
// bars' buttons, hotkeys and the viewer's gestures into actions and tells the main window when the
// user leaves the library or wants to edit the viewed picture.
#pragma once

#include <QImageIOHandler>
#include <QString>
#include <memory>

#include "widgets/orbframe.h"

class BlurOverlay;
class FileCarouselHandler;
class SelectImageBar;
class SelectImageWidget;
class ViewImageBar;
class ViewImageWidget;

class LibraryPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit LibraryPage(QWidget *parent = nullptr);
    ~LibraryPage() override;

    // Lists the folder of the picture and opens the picture in the viewer; nothing for a path
    // that names no file.
    void showFile(const QString &path);
    // Closes the viewer and lists the folder (the settings' home folder when it does not exist).
    void setLibraryDir(const QString &path);
    // Closes the viewer, lists the folder of the picture and makes the picture the grid's current
    // one, scrolled into view.
    void selectFile(const QString &path);
    void retranslate();

    SelectImageBar *selectBar() const;
    ViewImageBar *viewBar() const;
    SelectImageWidget *grid() const;
    ViewImageWidget *viewer() const;
    BlurOverlay *overlay() const;
    FileCarouselHandler *carousel() const;
    bool isViewerShown() const;

signals:
    // Empty when the library was left; otherwise the picture to edit.
    void finished(QString path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showImage(const QString &path);
    void openInViewer(const QString &path);
    void closeViewer();
    void rotateFile(QImageIOHandler::Transformations transformation);
    void updateViewerButtons(const QString &path);
    void clickViewerButton(int id);

    class Private;
    const std::unique_ptr<Private> d;
};
