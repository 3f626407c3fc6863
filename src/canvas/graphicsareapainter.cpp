/*
 * Draws nothing; its hit shape is the area selection.
 */
#include "canvas/graphicsareapainter.h"

#include "canvas/controlareaselection.h"
#include "canvas/controlresize.h"

GraphicsAreaPainter::GraphicsAreaPainter(ControlResize *control, ControlAreaSelection *selection)
    : ControlPainter(control)
    , m_selection(selection)
{}

void GraphicsAreaPainter::paint(QPainter *) {}

QPainterPath GraphicsAreaPainter::shape() const
{
    // Moved by minus the control's position to line up with the control.
    return m_selection->selectionPath().translated(-control()->pos());
}
