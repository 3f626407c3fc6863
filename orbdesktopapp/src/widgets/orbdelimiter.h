// A thin separator line across a widget of fixed thickness, with margins along the line and an
// offset across it.
#pragma once

#include <QColor>
#include <QWidget>

#include "styles/orbstyleable.h"

class OrbDisabledStateAnimator;

class OrbDelimiter : public QWidget, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    OrbDelimiter(int styleType, Qt::Orientation orientation, QWidget *parent = nullptr);
    ~OrbDelimiter() override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int thickness() const { return m_thickness; }
    // The widget's extent across the line.
    void setThickness(int thickness);
    // The line's distance from the widget's top (horizontal) or left (vertical) edge.
    void setLineOffset(int offset);
    void setStartMargin(int margin);
    void setEndMargin(int margin);

    QSize sizeHint() const override;

    void applyStyle() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_thickness = 1;
    int m_lineWidth = 1;
    int m_lineOffset = 0;
    int m_startMargin = 0;
    int m_endMargin = 0;
    Qt::Orientation m_orientation;
    OrbDisabledStateAnimator *m_disabledAnimator;
};
