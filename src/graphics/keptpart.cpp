#include "graphics/keptpart.h"

#include <QPainter>
#include <QRegion>

#include <cstring>
#include <utility>

namespace {

// How many times what is needed a buffer may hold before it is let go.
constexpr qint64 keptPartOversize = 4;

// Copies `size` pixels at `from` in `source` to `to` in `target`, which may be the same image with
// the two areas overlapping: the rows go in the order that reads each before it is written over.
void movePixels(const QImage &source, const QPoint &from, QImage *target, const QPoint &to,
                const QSize &size)
{
    if (&source == target && from == to)
        return;
    uchar *targetBits = target->bits();
    const uchar *sourceBits = source.constBits();
    const auto at = [](const QImage &image, const QPoint &point, int row) {
        return qsizetype(point.y() + row) * image.bytesPerLine() + point.x() * qsizetype(4);
    };
    const bool lastRowFirst = to.y() > from.y();
    for (int i = 0; i < size.height(); ++i) {
        const int row = lastRowFirst ? size.height() - 1 - i : i;
        std::memmove(targetBits + at(*target, to, row), sourceBits + at(source, from, row),
                     size_t(size.width()) * 4);
    }
}

qint64 keptPartPixels(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

void KeptPart::reserve(const QSize &size)
{
    m_reserved = size;
}

bool KeptPart::keep(const QRect &wanted, const QRect &surface, const Fill &fill)
{
    const QRect withMargin = wanted.marginsAdded(marginFor(wanted.size())) & surface;
    // Room for the margin the next pan keeps and for what is reserved with its own.
    const QSize room = withMargin.size().expandedTo(
            m_reserved.grownBy(marginFor(m_reserved)).boundedTo(surface.size()));
    // A buffer far beyond what this request and the one before need was made for more, such as
    // a view since made smaller: the view keeps only what it needs. Two requests, since a frame
    // may ask twice, the second time for less (a shadow's source, then the item itself).
    if (keptPartPixels(m_buffer.size()) >
        keptPartOversize * qMax(keptPartPixels(room), keptPartPixels(m_lastRoom)))
        release();
    m_lastRoom = room;
    if (m_rect.contains(wanted))
        return true;
    const bool moving = m_rect.intersects(wanted);
    // A first view, such as one at a new zoom, keeps just what it shows.
    const QRect rect = moving ? withMargin : wanted;
    const QRect reused = rect & m_rect;
    if (!place(rect, reused, room)) {
        release();
        return false;
    }
    const QRegion missing = QRegion(rect).subtracted(reused);
    QPainter painter(&m_image);
    painter.translate(-rect.topLeft());
    painter.setClipRegion(missing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    fill(&painter, rect, missing);
    painter.end();
    for (const QRect &area : missing)
        m_filledPixels += qint64(area.width()) * area.height();
    return true;
}

bool KeptPart::place(const QRect &rect, const QRect &reused, const QSize &room)
{
    const QPoint from = reused.topLeft() - m_rect.topLeft();
    const QPoint to = reused.topLeft() - rect.topLeft();
    if (m_buffer.width() < rect.width() || m_buffer.height() < rect.height()) {
        QImage buffer(room.expandedTo(rect.size()), QImage::Format_ARGB32_Premultiplied);
        if (buffer.isNull())
            return false;
        if (!reused.isEmpty())
            movePixels(m_buffer, from, &buffer, to, reused.size());
        m_image = QImage();
        m_buffer = std::move(buffer);
    } else if (!reused.isEmpty()) {
        movePixels(m_buffer, from, &m_buffer, to, reused.size());
    }
    m_rect = rect;
    m_image = QImage(m_buffer.bits(), rect.width(), rect.height(), m_buffer.bytesPerLine(),
                     m_buffer.format());
    return true;
}

QMargins KeptPart::marginFor(const QSize &size) const
{
    const int x = qRound(size.width() * m_margin);
    const int y = qRound(size.height() * m_margin);
    return QMargins(x, y, x, y);
}

void KeptPart::clear()
{
    m_image = QImage();
    m_rect = QRect();
}

void KeptPart::release()
{
    clear();
    m_buffer = QImage();
}
