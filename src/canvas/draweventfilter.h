// Draws a new shape of the document's drawing type with a left-button drag on the canvas.
#pragma once

#include <QPointer>

#include "canvas/abstracteventfilter.h"

class GraphicsItem;
class QGraphicsSceneMouseEvent;

class DrawEventFilter : public AbstractEventFilter
{
public:
    using AbstractEventFilter::AbstractEventFilter;

    bool filter(QEvent *event) override;

private:
    bool press(const QGraphicsSceneMouseEvent *event);
    bool move(const QGraphicsSceneMouseEvent *event);
    bool finishGesture();

    QPointer<GraphicsItem> m_drawnItem;
};
