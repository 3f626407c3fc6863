// A button that shows a picture inside its border, clipped to its rounded corners, optionally over
// a checkerboard; its height follows its width by the picture's aspect ratio.
#pragma once

#include <QImage>

#include "widgets/orbbutton.h"

class PreviewWidget : public OrbButton
{
    Q_OBJECT

public:
    explicit PreviewWidget(int styleType, QWidget *parent = nullptr);
    ~PreviewWidget() override;

    QImage image() const;
    void setImage(const QImage &image);
    void setPixmap(const QPixmap &pixmap);
    void loadImage(const QString &path);
    // Neither repaints nor updates the geometry.
    void clearImage();
    void setCheckerboardVisible(bool visible);
    // Past the height, the width is held so the picture keeps its aspect ratio.
    void setMaximumPreviewHeight(int height);

    int heightForWidth(int width) const override;
    // While a picture shows: the style's size policies carry no height-for-width of their own,
    // and without it layouts give the widget its bare size hint.
    bool hasHeightForWidth() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Inside padding and border, where the picture goes.
    QRect pictureRect() const;

private:
    QImage m_image;
    bool m_checkerboardVisible = true;
};
