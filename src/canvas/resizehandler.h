// What the owner of a resize frame is told while the user drags the frame or its handles. The
// frame only computes rectangles; its handler applies them.
#pragma once

#include <QPointF>
#include <QRectF>

class ControlResize;
class QGraphicsSceneMouseEvent;

class ResizeHandler
{
public:
    // The frame that reports here; it sets itself when it is made.
    ControlResize *resizeControl() const { return m_resizeControl; }

    virtual void resizeStarted(const QRectF &rect) = 0;
    // The rect's top-left is in the frame's parent coordinates.
    virtual void resizing(const QRectF &rect) = 0;
    virtual void resizeFinished(const QRectF &rect) = 0;
    virtual void framePressed() = 0;
    // Returns the position the frame actually takes.
    virtual QPointF frameMoving(const QPointF &pos) = 0;
    virtual void frameReleased() = 0;
    virtual void frameDoubleClicked(QGraphicsSceneMouseEvent *event) = 0;

protected:
    // Never deleted through this interface.
    ~ResizeHandler() = default;

private:
    friend class ControlResize;
    ControlResize *m_resizeControl = nullptr;
};
