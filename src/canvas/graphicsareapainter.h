// The area selection's frame draws no outline of its own (the selection draws its dashed edge)
// and can be grabbed anywhere inside the selection.
#pragma once

#include "canvas/controlpainter.h"

class ControlAreaSelection;

class GraphicsAreaPainter : public ControlPainter
{
public:
    GraphicsAreaPainter(ControlResize *control, ControlAreaSelection *selection);

    void paint(QPainter *painter) override;
    QPainterPath shape() const override;

private:
    ControlAreaSelection *m_selection;
};
