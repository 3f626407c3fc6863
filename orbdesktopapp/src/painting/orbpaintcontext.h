// A scoped painter for framework painting. On fractional display scales it moves the logical
// origin and the context rectangle onto whole device pixels, so edges drawn along the rectangle
// stay crisp. It notices a second context on a device that is already being painted (logged,
// counted) and draws the paint-context debug overlay when that switch is on.
#pragma once

#include <QPainter>
#include <QRectF>

class QPaintDevice;
class QStyleOption;
class QWidget;
class OrbButtonPainter;
class OrbFramePainter;

class OrbPaintContext
{
public:
    // Begins an own painter on the device, over its logical rectangle.
    explicit OrbPaintContext(QPaintDevice *device);
    // Draws with the given painter (begun and ended by the caller) over the option's rect; used
    // inside QStyle drawing.
    OrbPaintContext(QPainter *painter, const QStyleOption *option);
    ~OrbPaintContext();

    OrbPaintContext(const OrbPaintContext &) = delete;
    OrbPaintContext &operator=(const OrbPaintContext &) = delete;

    void setupPainterScaling(const QRect &rect);

    QPainter *painter();
    // The device's pixel ratio; 1.0 until set up.
    double scale() const { return m_scale; }
    // The logical rectangle after pixel alignment.
    QRectF rect() const { return m_rect; }
    QRectF snapRect(const QRectF &rect) const;

    // Debug overlays: lines one device pixel wide.
    void dbgFillFrameArea(const QRectF &outer, const QRectF &inner, const QColor &color);
    void dbgFillRect(const QRectF &rect, const QColor &color);
    void dbgMarkRect(const QRectF &rect, const QColor &color, bool outline, bool diagonals);
    // Margins, borders, padding and content of the frame, each in its own colour.
    void dbgPaintFrame(OrbFramePainter *painter);
    void dbgPaintContentsMargins(QWidget *widget);
    // Outlines of the icon, text, secondary-text and arrow rects.
    void dbgPaintButton(OrbButtonPainter *painter);
    void dbgPaintContext();

private:
    QPen debugPen(const QColor &color) const;

    QPainter m_painter;
    QPainter *m_externalPainter = nullptr;
    double m_scale = 1.0;
    QRectF m_rect;
    // The device set up on: saved, registered and restored by the destructor.
    QPaintDevice *m_device = nullptr;
};
