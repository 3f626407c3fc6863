// Placeholder until the canvas controls land: only what the scene's control registry needs.
#pragma once

#include "canvas/abstractcontrol.h"

class ControlArrow : public AbstractControl
{
public:
    ControlArrow(int id, QObject *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
