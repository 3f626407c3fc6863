// The library's top bar in viewer mode: close, edit, information, print, delete, previous, next
// and the two rotations, the file's name and size, and the viewer's zoom.
#pragma once

#include <memory>

#include "widgets/orbframe.h"

class LibraryZoomBox;
class OrbButton;
class OrbLabel;

class ViewImageBar : public OrbFrame
{
    Q_OBJECT

public:
    enum ButtonId {
        Close = 0,
        Edit = 1,
        Information = 2,
        Print = 3,
        Delete = 4,
        Previous = 5,
        Next = 6,
        RotateLeft = 7,
        RotateRight = 8,
    };

    explicit ViewImageBar(QWidget *parent = nullptr);
    ~ViewImageBar() override;

    // Null for an id the bar has no button for.
    OrbButton *button(int id) const;
    void setFile(const QString &path);
    // Into the slider without a zoomChanged.
    void setZoom(int zoom);

    LibraryZoomBox *zoomBox() const;
    OrbLabel *titleLabel() const;
    OrbLabel *sizeLabel() const;

    void retranslate();
    void applyStyle() override;

signals:
    void zoomChanged(int zoom);

private:
    class Private;
    const std::unique_ptr<Private> d;
};
