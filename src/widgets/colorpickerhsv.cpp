/*
 * Draws the saturation/value square for the current hue from a cached pixmap and turns mouse
 * presses and drags into a new saturation and value. A resize places the square inside the margin
 * and rebuilds the pixmap. A hue change also rebuilds it, while saturation and value changes only
 * repaint. Painting draws, in order, the pixmap, an outline, a multiply-blended shade around the
 * marker and the marker filled with the current colour, and then the frame's own painting.
 */
#include "widgets/colorpickerhsv.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {
// Role handed to the current style's colour lookup for the square's outline; gray is used when
// there is no style.
constexpr int colorPickerOutlineRole = 3;
} // namespace

ColorPickerHSV::ColorPickerHSV(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(260, 195);
    emit colorSelected(color());
}

void ColorPickerHSV::setHsv(int h, int s, int v)
{
    h = qBound(0, h, 359);
    s = qBound(0, s, 255);
    v = qBound(0, v, 255);
    // An unchanged triple returns here, so nothing is rebuilt or repainted.
    if (h == m_hue && s == m_saturation && v == m_value)
        return;
    const bool hueChanged = h != m_hue;
    m_hue = h;
    m_saturation = s;
    m_value = v;
    // Only the hue changes the square's pixels, so saturation or value changes skip the rebuild.
    if (hueChanged)
        rebuildSquare();
    update();
}

QColor ColorPickerHSV::color() const
{
    return QColor::fromHsv(m_hue, m_saturation, m_value, 255);
}

QRect ColorPickerHSV::square() const
{
    return m_square;
}

void ColorPickerHSV::mousePressEvent(QMouseEvent *event)
{
    pick(event->pos());
}

void ColorPickerHSV::mouseMoveEvent(QMouseEvent *event)
{
    pick(event->pos());
}

void ColorPickerHSV::pick(const QPoint &position)
{
    // Before the first resize there is no square to measure against: the pair stays.
    if (!m_square.isEmpty()) {
        // Positions are taken relative to the contents rectangle's corner before being measured
        // against the square.
        const QPoint p = position - contentsRect().topLeft();
        // Integer division truncates: on a 242-pixel-wide square a point 121 pixels in gives
        // 121*255/242 = 127. Points left of the square give 0, and points past the right edge
        // exceed 255 until setHsv clamps them.
        const int s = qMax(0, p.x() - m_square.x()) * 255 / m_square.width();
        // Flipped so the top row is 255. Points below the square go negative and are clamped to 0.
        const int v = 255 - qMax(0, p.y() - m_square.y()) * 255 / m_square.height();
        setHsv(m_hue, s, v);
    }
    // Emitted even when the pair did not change, so every press and move reports a colour.
    emit colorSelected(color());
}

void ColorPickerHSV::resizeEvent(QResizeEvent *event)
{
    OrbFrame::resizeEvent(event);
    // At the 260x195 minimum size with margin 9, the square runs from (9,9) to (250,185), which is
    // 242 by 177 pixels.
    m_square = QRect(QPoint(m_margin, m_margin),
                     QPoint(width() - m_margin - 1, height() - m_margin - 1));
    rebuildSquare();
    update();
}

void ColorPickerHSV::rebuildSquare()
{
    if (m_square.isEmpty()) {
        m_squarePixmap = QPixmap();
        return;
    }
    const int w = m_square.width();
    const int h = m_square.height();
    QImage image(w, h, QImage::Format_RGB32);
    // Dividing by 359 maps hue 359 to 1.0, the top of fromHsvF's range.
    const double hue = m_hue / 359.0;
    for (int i = 0; i < h; ++i) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(i));
        // Row 0 has value 1.0 and the last row has 1 - 1/h. This matches pick, where the top is
        // brightest.
        const double value = 1.0 - double(i) / h;
        for (int j = 0; j < w; ++j)
            line[j] = QColor::fromHsvF(hue, double(j) / w, value, 1.0).rgb();
    }
    m_squarePixmap = QPixmap::fromImage(image);
}

QPointF ColorPickerHSV::markerPoint() const
{
    // The inverse of pick: saturation 255 lands on the right edge, and value 255 lands at
    // bottom()+1-height(), which is the square's top.
    return QPointF(m_square.x() + m_square.width() * m_saturation / 255.0,
                   m_square.bottom() + 1 - m_value / 255.0 * m_square.height());
}

void ColorPickerHSV::paintEvent(QPaintEvent *event)
{
    {
        // Scoped so this painter ends before the base frame paints the same widget.
        QPainter painter(this);
        if (!m_squarePixmap.isNull())
            painter.drawPixmap(m_square, m_squarePixmap);

        const OrbStyle *style = currentStyle();
        painter.setPen(style ? style->color(colorPickerOutlineRole) : QColor(Qt::gray));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel offset puts the outline on pixel centres just around the pixmap.
        painter.drawRect(QRectF(m_square.x() - 0.5, m_square.y() - 0.5, m_square.width() + 1,
                                m_square.height() + 1));

        const QPointF marker = markerPoint();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        // Multiplying by a black-to-white radial gradient darkens only near the marker. Beyond
        // m_shadeRadius the brush is white and leaves pixels unchanged.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setPen(Qt::NoPen);
        QRadialGradient shade(marker, m_shadeRadius);
        shade.setColorAt(0, Qt::black);
        shade.setColorAt(1, Qt::white);
        painter.setBrush(shade);
        painter.drawRect(event->rect());
        painter.restore();

        painter.setPen(
                QPen(Qt::white, m_markerPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(color());
        painter.drawEllipse(marker, m_markerRadius, m_markerRadius);
    }
    OrbFrame::paintEvent(event);
}
