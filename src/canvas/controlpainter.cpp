/*
 * The default look and grab area of a resize frame: a one-pixel outline through the four corner
 * handles, and a grab band around the handles that is empty while the handles are off.
 */
#include "canvas/controlpainter.h"

#include <QPainter>

#include "canvas/canvasviewscale.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

// Theme colour of the frame outline.
constexpr int controlPainterLineRole = Style::CL_Accent_Green;
// The frame can be grabbed this many view pixels around its handles.
constexpr double controlPainterGrabBand = 30;

} // namespace

ControlPainter::ControlPainter(ControlResize *control)
    : m_control(control)
{}

ControlPainter::~ControlPainter() = default;

ControlResize *ControlPainter::control() const
{
    return m_control;
}

QPolygonF ControlPainter::cornerPolygon() const
{
    QPolygonF polygon;
    // Indices 4 to 7 are the top-left, top-right, bottom-right and bottom-left handles. The first
    // point is repeated to close the outline.
    for (int index = 4; index <= 7; ++index)
        polygon << m_control->handle(index)->pos();
    polygon << polygon.constFirst();
    return polygon;
}

void ControlPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Width 0 is a cosmetic pen: one device pixel at any zoom.
    painter->setPen(QPen(QBrush(currentStyle()->color(controlPainterLineRole)), 0, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(cornerPolygon());
}

QPainterPath ControlPainter::shape() const
{
    QPainterPath path;
    // Without handles the frame's shape is empty.
    if (!m_control->handlesEnabled())
        return path;
    // Half the band on each side, in scene units at the current zoom.
    const QPointF band = CanvasViewScale::toScene(m_control, QPointF(controlPainterGrabBand,
                                                                     controlPainterGrabBand)) /
                         2;
    path.addRect(m_control->handlesRect().adjusted(-band.x(), -band.y(), band.x(), band.y()));
    return path;
}
