// The library's picture viewer: one picture over the blurred grid, fitted to the window, with
// zoom, drag-panning, animation playback and wheel stepping to the neighbouring files. Pictures
// come from the background loader.
#pragma once

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "library/imageanimation.h"

class ImageManager;

class ViewImageWidget : public QWidget
{
    Q_OBJECT

public:
    class PreviewWidget;

    explicit ViewImageWidget(ImageManager *manager, QWidget *parent = nullptr);
    ~ViewImageWidget() override;

    // Shows the file as it is now: the loader's cached picture serves only while the file is
    // unchanged since it was read; otherwise the file is read again.
    void open(const QString &path);
    // Hides the viewer and ends playback.
    void close();
    void retranslate();

    PreviewWidget *view() const;
    QString path() const;
    // The picture shown now: the viewer image, its preview while that loads, or a frame.
    QImage image() const;
    bool isErrorShown() const;
    QString errorText() const;

signals:
    // The picture shown is what could be read of a file whose data is damaged, with the
    // decoder's report. Once per showing of the file: a repaint, a reload or an open of the file
    // shown does not tell again; an open after another file or after close does.
    void damagedPictureShown(const QString &path, const QString &damage);
    void viewClose();
    void wheelChanged(double angle);
    void zoomChanged(int step);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showPicture(bool resetZoom);
    void announceDamage(const QString &damage);
    void startAnimation(const ImageAnimation &animation);
    void stopAnimation();
    void nextFrame();

    class Private;
    const std::unique_ptr<Private> d;
};

// The graphics view of the viewer (object name "ImageViewer").
class ViewImageWidget::PreviewWidget : public QGraphicsView
{
public:
    class GraphicsImageItem;

    enum ZoomMode { Fit = 0, ZoomIn = 1, ZoomOut = 2, SetZoom = 3 };

    explicit PreviewWidget(ViewImageWidget *owner);
    ~PreviewWidget() override;

    // Shows the image in place of the one shown (a null image shows nothing).
    void setImage(const QImage &image);
    GraphicsImageItem *item() const { return m_item; }

    // Fits the picture into the viewport less the theme's margins; only in the fit mode.
    void fit();
    void setZoom(int percent);
    // The value counts only for SetZoom. Any mode other than Fit stays until the zoom is reset.
    void zoom(int mode, int value = 0);
    int zoomMode() const { return m_zoomMode; }
    int zoomPercent() const;
    bool canScroll() const;
    // Whether a wheel turn or a Ctrl-zoom happened within the last second.
    bool isIdleTimerActive() const { return m_idleTimer.isActive(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void announceZoom();
    void updateCursor();

    ViewImageWidget *m_owner;
    GraphicsImageItem *m_item = nullptr;
    int m_zoomMode = Fit;
    int m_lastZoom = 100;
    QPoint m_pressPosition{-1, -1};
    QPoint m_pressScroll{-1, -1};
    bool m_closeOnRelease = false;
    bool m_overImage = false;
    QTimer m_idleTimer;
    int m_cursorKind = -1;
};

// The picture of the viewer, drawn straight in device pixels. It keeps one copy scaled for the
// current transform, made again only when the scale changes.
class ViewImageWidget::PreviewWidget::GraphicsImageItem : public QGraphicsItem
{
public:
    explicit GraphicsImageItem(const QImage &image);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QImage m_image;
    QImage m_scaled;
};
