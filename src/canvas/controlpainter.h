// How a resize frame looks and where it takes the mouse. The frame owns its painter; the crop
// frame and the area selection put their own in its place.
#pragma once

#include <QPainterPath>

class ControlResize;
class QPainter;

class ControlPainter
{
public:
    explicit ControlPainter(ControlResize *control);
    virtual ~ControlPainter();

    ControlPainter(const ControlPainter &) = delete;
    ControlPainter &operator=(const ControlPainter &) = delete;

    // Both in the frame's own coordinates.
    virtual void paint(QPainter *painter);
    virtual QPainterPath shape() const;

protected:
    ControlResize *control() const;
    // The closed outline through the corner handles, one margin outside the frame's rect.
    QPolygonF cornerPolygon() const;

private:
    ControlResize *m_control;
};
