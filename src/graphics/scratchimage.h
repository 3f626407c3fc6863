// Pixels reused from one paint to the next: a frame works in the memory of the last instead of
// allocating and faulting in fresh pages. The buffer only grows, so it is as large as the largest
// area asked for.
#pragma once

#include <QImage>

class ScratchImage
{
public:
    // An ARGB32 premultiplied image of `size` over the buffer's top left, holding whatever the
    // last use left there; the buffer grows first when it is too small. Null when it cannot be
    // allocated.
    QImage area(const QSize &size);

private:
    QImage m_buffer;
};
