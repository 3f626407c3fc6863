// Zoom of a graphics view: Ctrl and the wheel zoom about the pointer, the footer's steps, an
// absolute scale and fit-to-window, always within a minimum and a maximum scale.
#pragma once

#include <QObject>
#include <QPointF>

class QGraphicsView;
class WorkplaceView;

class GraphicsViewZoom : public QObject
{
public:
    explicit GraphicsViewZoom(QGraphicsView *view);

    bool eventFilter(QObject *watched, QEvent *event) override;

    void zoomBy(double step, bool transformationAnchor);
    void setScale(double scale);
    void fitInView();
    void setMinScale(double scale);
    void setMaxScale(double scale);
    void setDragMode(bool isHand);
    void applyScale(double scale);

private:
    void keepAnchorUnderPointer();
    void reportScale();
    WorkplaceView *workplace() const;

    QGraphicsView *m_view;
    Qt::KeyboardModifiers m_modifiers = Qt::ControlModifier;
    double m_base = 1.0015;
    double m_minScale = 0.01;
    double m_maxScale = 1.0;
    QPointF m_anchorScene;
    QPointF m_anchorView;
};
