// The base of the scene's tool filters: the state of one mouse gesture on the canvas.
#pragma once

#include <QPointF>

class Document;
class QEvent;
class QGraphicsSceneMouseEvent;
class RenderEngine;

class AbstractEventFilter
{
public:
    AbstractEventFilter(RenderEngine *scene, Document *document);
    virtual ~AbstractEventFilter();

    AbstractEventFilter(const AbstractEventFilter &) = delete;
    AbstractEventFilter &operator=(const AbstractEventFilter &) = delete;

    // True when the event is consumed.
    virtual bool filter(QEvent *event);

protected:
    // The press belongs to the visible control, which handles it itself.
    bool isOnActiveControl(const QPointF &scenePos) const;
    // A left press away from the active control begins a gesture at its point; false otherwise.
    bool beginLeftPress(const QGraphicsSceneMouseEvent *event);
    void selectTopItemAt(const QPointF &scenePos) const;
    void resetPressPoint();

    RenderEngine *m_scene;
    Document *m_document;
    bool m_started = false;
    bool m_leftPressed = false;
    QPointF m_pressPoint;
};
