// Draws an area selection with the SelectionArea tool: a dragged rectangle or ellipse, a free
// outline, or a polygon clicked corner by corner.
#pragma once

#include "canvas/abstracteventfilter.h"

class ControlAreaSelection;
class QGraphicsSceneMouseEvent;

class SelectAreaEventFilter : public AbstractEventFilter
{
public:
    using AbstractEventFilter::AbstractEventFilter;

    bool filter(QEvent *event) override;

private:
    bool press(ControlAreaSelection *area, const QGraphicsSceneMouseEvent *event);
    bool move(ControlAreaSelection *area, const QGraphicsSceneMouseEvent *event);
    bool release(ControlAreaSelection *area, bool polygonal, const QGraphicsSceneMouseEvent *event);
    // The area selection, when the crop frame leaves room for one.
    ControlAreaSelection *areaControl() const;
};
