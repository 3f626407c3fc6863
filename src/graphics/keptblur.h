// The blur of a drop shadow as Qt blurs the alpha of its own (an exponential blur, run on a
// half-sized copy for larger radii), in memory kept from one blur to the next: a frame that blurs
// what comes into view allocates nothing.
#pragma once

#include <vector>

#include "graphics/scratchimage.h"

class QPainter;

class KeptBlur
{
public:
    // Blurs the alpha of `image`, ARGB32 premultiplied, by `radius` of its pixels and draws it
    // through the painter at its origin. The image is used up.
    void draw(QPainter *painter, QImage *image, qreal radius);

private:
    ScratchImage m_half;
    // A running sum per column, for the pass down the columns.
    std::vector<int> m_columnSums;
};
