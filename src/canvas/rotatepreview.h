// Placeholder until the canvas controls land: only what the scene's control registry needs.
#pragma once

#include <QImage>

#include "canvas/abstractcontrol.h"

class RotatePreview : public AbstractControl
{
public:
    RotatePreview(int id, QObject *parent);

    // The straightened picture; the placeholder straightens by no angle.
    QImage applyToImage() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
