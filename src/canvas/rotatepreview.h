// Shows the picture straightened by an angle, enlarged so that it still fills the picture's
// frame, and shades what falls outside that frame. The undo history takes the straightened
// picture from here when the change is applied.
#pragma once

#include <QImage>

#include "canvas/abstractcontrol.h"

class RotatePreview : public AbstractControl
{
    Q_OBJECT

public:
    RotatePreview(int id, QObject *parent);

    void setItem(GraphicsItem *item) override;
    // Degrees; an angle that is not a number or endless is ignored.
    void setAngle(double angle);
    double angle() const;
    // Item coordinates: the rect of the item's proportions the turned picture is drawn into,
    // and the bounding box of that rect turned.
    QRectF cropRect() const;
    QRectF boundsRect() const;
    // The turn about the centre of the item.
    QTransform previewTransform() const;
    // The straightened picture at the item's size.
    QImage applyToImage() const;

    // The size of the bounding box of a w x h rectangle turned by the angle.
    static QRectF rotatedBounds(const QSize &size, double angle);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void onItemRectChanged();
    void onValueChanged(QLatin1String property, const QVariant &newValue);
    // From the picture's pixels to item coordinates: stretched over the crop rect, then turned.
    // The preview and the applied picture share it, so Apply gives what the preview shows.
    QTransform pictureTransform() const;

    QImage m_image;
    QRectF m_cropRect;
    QRectF m_boundsRect;
    double m_angle = 0;
};
