// The freehand pen: strokes kept as paths and rasterised into a transparent canvas over the
// picture; the right button or a fully transparent colour erases.
#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QSize>

#include "graphics/graphicsstrokelayer.h"

// One pen stroke; the undo step keeps a copy of the last one.
struct PenStroke
{
    // The centre line in layer coordinates.
    QPainterPath path;
    QColor color = Qt::black;
    double width = 1.0;
    // Alpha of the colour, 0..1.
    double opacity = 1.0;
    bool eraser = false;
};

class GraphicsPenLayer : public GraphicsStrokeLayer
{
    Q_OBJECT

public:
    // Bounds of the stroke raster: past these a picture's strokes are rasterised more coarsely.
    static constexpr int CanvasHeight = 4000;
    static constexpr int MaxCanvasSide = 16384;
    static constexpr qint64 MaxCanvasPixels = 64LL * 1024 * 1024;

    explicit GraphicsPenLayer(QObject *parent);

    void setCanvasSize(const QSize &size);
    void clear();

    void addStroke(const PenStroke &stroke);
    void removeLastStroke();
    // Other strokes on a canvas of another size, drawn once: the picture turned with its strokes.
    void setStrokes(const QList<PenStroke> &strokes, const QSize &canvasSize);
    // The finished strokes, oldest first.
    const QList<PenStroke> &strokes() const;
    // True when nothing visible is on the canvas.
    bool isEmpty() const;

    // The rasterised strokes and how many canvas pixels make one layer unit. The canvas is made
    // on first need: a picture opened and never drawn on has none.
    QPixmap canvas() const;
    double scale() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    bool pressStroke(Qt::MouseButton button, const QPointF &scenePos) override;
    void moveStroke(const QPointF &scenePos) override;
    void releaseStroke() override;
    void dropStroke() override;
    QPixmap &ensureCanvas() const;
    void redrawCanvas();
    void renderCurrent();
    void renderOnCanvas(const PenStroke &stroke);
    void updatePen();

    PenStroke m_current;
    QList<PenStroke> m_strokes;
    QSize m_canvasSize;
    mutable QPixmap m_canvas;
    double m_scale = 1.0;
};
