// The saturation/value square of the colour dialog for one hue: saturation grows to the right,
// value falls downwards, and a marker shows the current pair.
#pragma once

#include <QColor>
#include <QPixmap>

#include "widgets/orbframe.h"

class ColorPickerHSV : public OrbFrame
{
    Q_OBJECT

public:
    explicit ColorPickerHSV(QWidget *parent = nullptr);

    // Held to 0..359 and 0..255; emits nothing.
    void setHsv(int h, int s, int v);
    QColor color() const;
    QRect square() const;

signals:
    void colorSelected(QColor color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick(const QPoint &position);
    void rebuildSquare();
    QPointF markerPoint() const;

    int m_margin = 9;
    int m_hue = 0;
    int m_saturation = 255;
    int m_value = 255;
    int m_markerRadius = 5;
    int m_markerPenWidth = 2;
    double m_shadeRadius = 7.3;
    QRect m_square;
    QPixmap m_squarePixmap;
};
