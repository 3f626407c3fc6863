// The home page's drop zone: a dashed frame with a title and the four start buttons (open, new,
// gallery, from the clipboard). Dropping pictures or folders on it opens the first picture.
#pragma once

#include <memory>

#include "widgets/orbframe.h"

class OrbButton;

class MainHomeWidget : public OrbFrame
{
    Q_OBJECT

public:
    enum StartButton { OpenButton, NewButton, GalleryButton, ClipboardButton };

    explicit MainHomeWidget(QWidget *parent = nullptr);
    ~MainHomeWidget() override;

    // Null for an index that is not a start button.
    OrbButton *button(int index) const;
    void retranslate();
    // Whether an acceptable drag is over the zone.
    bool isDragActive() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
