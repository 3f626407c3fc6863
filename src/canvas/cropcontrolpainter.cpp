/*
 * Draws the crop frame as a dashed polygon from cornerPolygon() with a half-transparent
 * rule-of-thirds grid over frameRect, and gives that polygon as the grab area.
 */
#include "canvas/cropcontrolpainter.h"

#include <QPainter>

#include "canvas/controlresize.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

constexpr int cropPainterLineRole = Style::CL_Blue;

} // namespace

void CropControlPainter::paint(QPainter *painter)
{
    QColor colour = currentStyle()->color(cropPainterLineRole);
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    QPen outline(QBrush(colour), 0, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    // Dashes and gaps are each 6 pen widths long.
    outline.setDashPattern({6, 6});
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(cornerPolygon());

    colour.setAlphaF(0.5);
    painter->setPen(QPen(QBrush(colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF r = control()->frameRect();
    // For a frame at x 0 that is 300 wide, the grid lines fall at x 100 and x 200; rows follow the
    // same rule.
    for (const double share : {1.0 / 3, 2.0 / 3}) {
        const double x = r.x() + r.width() * share;
        const double y = r.y() + r.height() * share;
        painter->drawLine(QPointF(x, r.y()), QPointF(x, r.y() + r.height()));
        painter->drawLine(QPointF(r.x(), y), QPointF(r.x() + r.width(), y));
    }
}

QPainterPath CropControlPainter::shape() const
{
    QPainterPath path;
    path.addPolygon(cornerPolygon());
    path.closeSubpath();
    return path;
}
