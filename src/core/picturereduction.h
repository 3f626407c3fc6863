// Pictures brought down to a size for showing. Qt scales smoothly only in 32 bits a pixel, so a
// large one-bit or one-byte picture scaled whole is first widened whole (a 16384 x 16384 one-bit
// picture: 32 MB to 1 GB); here it is widened and averaged a tile at a time.
#pragma once

#include <QImage>

class QSize;

namespace PictureReduction {

// The picture reduced by a whole factor along each side that is over the limit's, to between once
// and twice the limit; a side within it is kept. Each pixel is the mean of those it stands for.
// The picture itself when neither side is over.
QImage within(const QImage &picture, const QSize &limit);

} // namespace PictureReduction
