// The blur brush: strokes painted over the picture lay down a blurred copy of it.
#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>

#include "graphics/graphicsstrokelayer.h"

// One brush stroke; the undo steps keep copies of finished strokes.
struct BlurStroke
{
    // The centre line in layer coordinates.
    QPainterPath path;
    double width = 1.0;
    // Strength / 100.
    double opacity = 1.0;
    // Once finished: the blurred pixels the stroke laid down, cut to rect.
    QImage image;
    // Where image lies on the picture; integer-aligned.
    QRectF rect;
};

class GraphicsBlurLayer : public GraphicsStrokeLayer
{
    Q_OBJECT

public:
    explicit GraphicsBlurLayer(QObject *parent);

    void setRootItem(GraphicsItem *rootItem);
    void setSourceImage(const QImage &image);

    void addStroke(const BlurStroke &stroke);
    void removeLastStroke();
    void clear();

    // The picture with every finished stroke applied.
    QImage image() const;
    // The unblurred picture the layer was loaded with; kept by clear.
    QImage sourceImage() const;
    // The finished strokes, oldest first.
    const QList<BlurStroke> &strokes() const;

    bool event(QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    bool pressStroke(Qt::MouseButton button, const QPointF &scenePos) override;
    void moveStroke(const QPointF &scenePos) override;
    void releaseStroke() override;
    void dropStroke() override;
    void loadImage(const QImage &image);
    void loadRootImage();
    void recompose();
    void renderSegment();
    void finishStroke();
    // The blurred copy follows the composition; it is made again when a stroke next needs it.
    void forgetBlurred();
    // The blurred picture in layer coordinates, transformed once per picture and transform.
    QImage patchSource();
    double brushWidth() const;

    BlurStroke m_segment;
    BlurStroke m_stroke;
    QImage m_overlay;
    QImage m_composition;
    QImage m_source;
    QImage m_blurred;
    bool m_blurredCurrent = false;
    QImage m_patchSource;
    QTransform m_patchTransform;
    QList<BlurStroke> m_strokes;
    QPointer<GraphicsItem> m_rootItem;
    QPointF m_lastPoint;
};
