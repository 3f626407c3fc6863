/*
 * Hands out views over one reused buffer, enlarging it only when a requested side exceeds it.
 */
#include "graphics/scratchimage.h"

QImage ScratchImage::area(const QSize &size)
{
    if (m_buffer.width() < size.width() || m_buffer.height() < size.height()) {
        m_buffer = QImage(size.expandedTo(m_buffer.size()), QImage::Format_ARGB32_Premultiplied);
        if (m_buffer.isNull())
            return QImage();
    }
    // The view borrows the buffer's stride, so a narrower area's rows skip the buffer's unused
    // right part.
    return QImage(m_buffer.bits(), size.width(), size.height(), m_buffer.bytesPerLine(),
                  m_buffer.format());
}
