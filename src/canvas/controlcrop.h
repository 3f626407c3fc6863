// Placeholder until the canvas controls land: only what the scene's control registry needs.
#pragma once

#include "canvas/abstractcontrol.h"

class ControlCrop : public AbstractControl
{
    Q_OBJECT

public:
    ControlCrop(int id, QObject *parent);

    // The crop rectangle in scene coordinates.
    QRectF cropRect() const;
    void setCropRect(const QRectF &rect);
    // The crop rectangle covers the whole item again.
    void resetRect();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void cancel();

private:
    QRectF m_cropRect;
};
