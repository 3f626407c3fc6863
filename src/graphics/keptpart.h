// Pixels of a surface too large to keep whole: the part last asked for and, once the requests
// move, a margin around it. A request inside what is kept paints nothing; one that moves past it
// paints only the pixels not kept yet. The pixels stay in one buffer, moved within it as the part
// moves, so a pan neither allocates nor faults in fresh memory.
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>

#include <functional>

class QPainter;
class QRegion;

class KeptPart
{
public:
    // Paints the surface into a painter in surface pixels, clipped to what is missing of `rect`,
    // which is transparent there.
    using Fill = std::function<void(QPainter *painter, const QRect &rect, const QRegion &missing)>;

    // Once the requests move, `margin` of what is asked for is kept more on every side, so the
    // next steps of a pan find their pixels kept.
    explicit KeptPart(qreal margin = 0.125)
        : m_margin(margin)
    {}

    // Requests up to `size` fit the buffer with their margin once it has to grow, so a part that
    // grows on toward it (an item coming into view) neither allocates nor copies again.
    void reserve(const QSize &size);
    // Makes the part hold `wanted`, within `surface`; false when its pixels cannot be allocated.
    bool keep(const QRect &wanted, const QRect &surface, const Fill &fill);
    // Forgets the pixels; their buffer serves the next part.
    void clear();
    // Forgets the pixels and frees their buffer.
    void release();

    const QImage &image() const { return m_image; }
    // Where the image lies on the surface.
    QRect rect() const { return m_rect; }
    // Pixels filled since the part was made: what keeping it has cost.
    qint64 filledPixels() const { return m_filledPixels; }

private:
    // Makes the buffer hold `rect`, with the pixels of `reused` moved over from where they lie
    // now; `room` is the least the buffer is made for when it must grow.
    bool place(const QRect &rect, const QRect &reused, const QSize &room);
    // What is kept more on every side of a request of `size` once the requests move.
    QMargins marginFor(const QSize &size) const;

    QImage m_buffer;
    // The part: the buffer's top left, as large as `m_rect`.
    QImage m_image;
    QRect m_rect;
    QSize m_reserved;
    // The room the last request needed.
    QSize m_lastRoom;
    qint64 m_filledPixels = 0;
    qreal m_margin;
};
