// The crop frame laid over the item being cropped, with everything outside the frame shaded.
// For the whole picture the crop tool reads the rectangle and crops; a picture on the canvas is
// cropped in place: the control then draws the whole picture itself, can zoom it and centre the
// frame, and applies the crop as one undoable step.
#pragma once

#include <QPointer>

#include "canvas/abstractcontrol.h"
#include "canvas/resizehandler.h"

class CropControlWidget;

class ControlCrop : public AbstractControl, public ResizeHandler
{
    Q_OBJECT

public:
    ControlCrop(int id, QObject *parent);
    ~ControlCrop() override;

    // The crop rectangle in scene coordinates.
    QRectF cropRect() const;
    void setCropRect(const QRectF &rect);
    // The crop rectangle covers the whole item again.
    void resetRect();
    // Width / height the frame holds; 0 frees it.
    void setAspectRatio(double ratio);
    // Where the picture is shown while cropping, in scene coordinates.
    QRectF imageRect() const;
    // Whether the picture's bar is up: only while a picture on the canvas is cropped.
    bool isToolbarVisible() const;
    void placeToolbar();
    // The bar on the canvas view; null once the view is gone.
    CropControlWidget *toolbar() const;

    void retranslate() override;

    void setItem(GraphicsItem *item) override;
    void resizeStarted(const QRectF &rect) override;
    void resizing(const QRectF &rect) override;
    void resizeFinished(const QRectF &rect) override;
    void framePressed() override;
    QPointF frameMoving(const QPointF &pos) override;
    void frameReleased() override;
    void frameDoubleClicked(QGraphicsSceneMouseEvent *event) override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    // The frame covers the whole item, which may have changed.
    void fitToItem();
    void centreFrame();
    // 0 shows the picture at its size; each unit adds a hundredth.
    void setZoom(int value);
    void applyCrop();

signals:
    void changedRect(QRectF rect);
    void cancel();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool isPicture() const;
    // A rect of the image rect's size on the centre of the item as the scene shows it.
    QRectF centredImageArea() const;

    double m_zoom = 0;
    QRectF m_imageRect;
    bool m_toolbarVisible = false;
    QPointer<CropControlWidget> m_toolbar;
};
