// The base of the layers painted with mouse strokes while their tool is on: it routes the
// scene's presses, moves and releases to the stroke hooks and keeps out of hit tests otherwise.
#pragma once

#include "graphics/graphicslayer.h"

class GraphicsStrokeLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    bool event(QEvent *event) override;
    QPainterPath shape() const override;
    // Keeps the layer out of hit tests while strokes are off: the root clips its children, so Qt
    // would otherwise test the clip path and never ask for the empty shape.
    bool contains(const QPointF &point) const override;

protected:
    GraphicsStrokeLayer(const QString &name, QObject *parent);

    bool strokesAllowed() const;
    // Turning strokes off drops the gesture in progress.
    void setStrokesAllowed(bool allowed);
    void setPressedButton(int button);

    // A left or right press while strokes are allowed; false leaves it to the items below.
    virtual bool pressStroke(Qt::MouseButton button, const QPointF &scenePos) = 0;
    virtual void moveStroke(const QPointF &scenePos) = 0;
    virtual void releaseStroke() = 0;
    // Leaving the tool ends a gesture whose release will never reach the layer.
    virtual void dropStroke() = 0;

private:
    bool m_strokesAllowed = false;
    int m_pressedButton = Qt::NoButton;
};
