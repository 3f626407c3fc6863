// Shades the part of the picture that a crop to a new size would cut off.
#pragma once

#include "canvas/abstractcontrol.h"

class ResizePreview : public AbstractControl
{
    Q_OBJECT

public:
    ResizePreview(int id, QObject *parent);

    // A null item keeps the previous one.
    void setItem(GraphicsItem *item) override;
    // The part that stays, in item coordinates.
    QRectF rect() const;
    void setRect(const QRectF &rect);
    void setRect(const QRect &rect);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_rect{0, 0, 0, 0};
};
