// The strip under the editor's canvas: deletes the picture's file, opens the library, steps to the
// previous or next picture of the folder, shows the name and pixel size, and controls the zoom.
// It only emits what the user asks for; the editor page routes it to the view and the
// application and tells the footer what to show.
#pragma once

#include <memory>

#include "widgets/orbframe.h"

class FileCarouselHandler;
class OrbButton;
class OrbLabel;
class OrbSlider;

class MainFooter : public OrbFrame
{
    Q_OBJECT

public:
    enum Button {
        Info,
        Delete,
        Previous,
        Next,
        Hand,
        ZoomIn,
        ZoomOut,
        FitScreen,
        OriginalSize,
        Library,
    };

    explicit MainFooter(QWidget *parent = nullptr);
    ~MainFooter() override;

    OrbButton *button(Button button) const;
    OrbSlider *zoomSlider() const;
    OrbLabel *zoomLabel() const;
    OrbLabel *nameLabel() const;
    OrbLabel *sizeLabel() const;
    FileCarouselHandler *carousel() const;

    // Lists the file's folder for stepping and shows its name; the file buttons work only for a
    // picture that has a file of its own.
    void setFile(const QString &path);
    // A file the application could not open: when the footer had just stepped to it, the next
    // step the same way goes past it.
    void passOver(const QString &path);
    void setImageSize(const QSize &size);
    // The scale the view reports, 1.0 being 100 %; a scale that is not finite is ignored.
    void setZoom(double scale);
    // True for the footer's hotkeys, also when their button cannot act now.
    bool onHotkeyPressed(int id);
    void retranslate();

    void applyStyle() override;

signals:
    void fileChanged(QString path);
    void zoomChanged(double scale);
    void zoomStep(double step, bool transformationAnchor);
    void currentFitScreen();
    void modeChanged(bool isHand);
    void libraryChanged();

private:
    class Private;
    const std::unique_ptr<Private> d;
    const double m_zoomStep = 0.1;
};
