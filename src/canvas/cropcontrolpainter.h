// The crop frame's look: a dashed outline with the rule-of-thirds grid; the whole inside of the
// frame can be grabbed.
#pragma once

#include "canvas/controlpainter.h"

class CropControlPainter : public ControlPainter
{
public:
    using ControlPainter::ControlPainter;

    void paint(QPainter *painter) override;
    QPainterPath shape() const override;
};
