// Placeholder until the canvas controls land: only what the scene's control registry needs.
#pragma once

#include "canvas/abstractcontrol.h"

class ControlItem : public AbstractControl
{
    Q_OBJECT

public:
    ControlItem(int id, QObject *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void crop();
};
