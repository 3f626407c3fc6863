// Pixels of a surface too large to keep whole: the part last asked for and, once the requests
// move, a margin around it. A request inside what is kept paints nothing; one that moves past it
// paints only the pixels not kept yet.
#pragma once

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;
class QRegion;

class KeptPart
{
public:
    // Paints the surface into a painter in surface pixels, clipped to what is missing of `rect`.
    using Fill = std::function<void(QPainter *painter, const QRect &rect, const QRegion &missing)>;

    // Once the requests move, `margin` of what is asked for is kept more on every side, so the
    // next steps of a pan find their pixels kept.
    explicit KeptPart(qreal margin = 0.125)
        : m_margin(margin)
    {}

    // Makes the part hold `wanted`, within `surface`; false when its pixels cannot be allocated.
    bool keep(const QRect &wanted, const QRect &surface, const Fill &fill);
    void clear();

    const QImage &image() const { return m_image; }
    // Where the image lies on the surface.
    QRect rect() const { return m_rect; }
    // Pixels filled since the part was made: what keeping it has cost.
    qint64 filledPixels() const { return m_filledPixels; }

private:
    QImage m_image;
    QRect m_rect;
    qint64 m_filledPixels = 0;
    qreal m_margin;
};
