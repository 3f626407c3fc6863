#include "core/roundedpolygon.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

RoundedPolygon::RoundedPolygon(std::initializer_list<Corner> corners)
    : m_corners(corners)
{}

void RoundedPolygon::append(const QPointF &point, double radius)
{
    m_corners.append({point, radius});
}

QPointF RoundedPolygon::cornerExit(int index) const
{
    return pointTowards(index, index + 1);
}

QPointF RoundedPolygon::cornerEntry(int index) const
{
    return pointTowards(index, index - 1 + count());
}

// The point on the edge from a corner to its neighbour where the rounding meets the edge; a
// radius beyond half the edge rounds at the middle so that neighbouring curves never cross.
QPointF RoundedPolygon::pointTowards(int index, int neighbour) const
{
    const Corner &corner = m_corners.at(index % count());
    if (corner.radius <= 0.0)
        return corner.point;
    const QPointF edge = m_corners.at(neighbour % count()).point - corner.point;
    const double length = std::sqrt(QPointF::dotProduct(edge, edge));
    const double t = length > 0.0 ? std::min(0.5, corner.radius / length) : 0.5;
    return corner.point + edge * t;
}

QPainterPath RoundedPolygon::path() const
{
    const int corners = count();
    if (corners < 3) {
        qWarning("Polygon should have at least 3 points!");
        return {};
    }
    QPainterPath path(cornerExit(0));
    for (int i = 1; i <= corners; ++i) {
        const int c = i % corners;
        const Corner &corner = m_corners.at(c);
        if (corner.radius <= 0.0) {
            path.lineTo(corner.point);
        } else {
            path.lineTo(cornerEntry(c));
            path.quadTo(corner.point, cornerExit(c));
        }
    }
    return path;
}
