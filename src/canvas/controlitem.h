// Placeholder until the canvas controls land: what the control registry and the text tool need.
#pragma once

#include "canvas/abstractcontrol.h"

class ControlItem : public AbstractControl
{
    Q_OBJECT

public:
    ControlItem(int id, QObject *parent);

    // Switches the resize handles and rotate zones on or off.
    void setFramesEnabled(bool on);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void crop();
};
