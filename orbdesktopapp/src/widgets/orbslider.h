// The framework's slider: the handle is a real child button with its own look and states that
// slides to a new value; the slider paints the groove, its filled part up to the handle and
// optional tick marks. A press on the groove jumps to that value, and a drag that starts there is
// handed over to the handle.
#pragma once

#include <QAbstractSlider>

#include "styles/orbstyleable.h"

class OrbButton;
class OrbPaintContext;

class OrbSlider : public QAbstractSlider, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    OrbSlider(int styleType, Qt::Orientation orientation, QWidget *parent = nullptr,
              bool noStyle = false);
    ~OrbSlider() override;

    OrbButton *positionHandle() const;

    // 0: the slider is down from a groove press to its release; 1: a groove press commits at
    // once, also without tracking.
    void setPressMode(int mode);
    void setGrooveColors(const QColor &groove, const QColor &filled);
    void setGrooveGeometry(int thickness, int radius);
    // An invalid colour uses the filled colour.
    void setTickColor(const QColor &color);
    // 0 none, -2 a mark under the pointer, -1 the ends of the filled part, 1 centre mode (the
    // filled part runs from the middle), N >= 2 evenly spaced marks.
    void setTickMode(int mode);
    int tickMode() const;
    void setTickSize(const QSize &size, int radius);
    // Slides the handle but emits nothing.
    void setValueSilently(int value);

    // The value for a point in slider coordinates, held to the range.
    virtual int valueFromPosition(const QPoint &position) const;
    // Where the handle's centre goes for the value.
    virtual QPoint positionFromValue(int value) const;

    // Along the axis; -1 when no hover mark shows.
    int hoverMarkPosition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

signals:
    // Declared for trim handles, which nothing creates yet.
    void lowerTrimPressed(int val);
    void lowerTrimMoved(int val);
    void lowerTrimReleased(int val);
    void lowerTrimChanged(int val);
    void upperTrimPressed(int val);
    void upperTrimMoved(int val);
    void upperTrimReleased(int val);
    void upperTrimChanged(int val);
    void hovered();
    void leaved();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void sliderChange(SliderChange change) override;
    // Groove, filled part and tick marks.
    virtual void paintGroove(OrbPaintContext &context, const QRectF &groove,
                             const QColor &grooveColor, const QRectF &filled,
                             const QColor &filledColor);

private:
    class Private;
    Private *d;
};
