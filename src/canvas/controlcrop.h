// Placeholder until the canvas controls land: only what the scene's control registry needs.
#pragma once

#include "canvas/abstractcontrol.h"

class ControlCrop : public AbstractControl
{
    Q_OBJECT

public:
    ControlCrop(int id, QObject *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void cancel();
};
