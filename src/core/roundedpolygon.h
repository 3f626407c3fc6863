// A closed outline whose corners may be rounded with a given radius.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <initializer_list>

class RoundedPolygon
{
public:
    struct Corner
    {
        QPointF point;
        double radius = 0.0; // 0 keeps the corner sharp
    };

    RoundedPolygon() = default;
    RoundedPolygon(std::initializer_list<Corner> corners);

    void append(const QPointF &point, double radius = 0.0);
    int count() const { return m_corners.size(); }

    // Where the rounding of a corner ends on the edge towards the next corner.
    QPointF cornerExit(int index) const;
    QPainterPath path() const;

private:
    QPointF cornerEntry(int index) const;
    QPointF pointTowards(int index, int neighbour) const;

    QVector<Corner> m_corners;
};
