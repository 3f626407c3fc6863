#include "core/picturereduction.h"

#include <QPainter>

namespace {

// Source pixels a tile spans along a side, so a tile widened to 32 bits takes about 4 MB.
constexpr int reductionTileSide = 1024;

int reductionFactor(int side, int limit)
{
    return qMax(1, side / qMax(1, limit));
}

int reductionCeilDiv(int value, int divisor)
{
    return value / divisor + (value % divisor != 0);
}

} // namespace

QImage PictureReduction::within(const QImage &picture, const QSize &limit)
{
    const int factorX = reductionFactor(picture.width(), limit.width());
    const int factorY = reductionFactor(picture.height(), limit.height());
    if (factorX == 1 && factorY == 1)
        return picture;
    const QSize reduced(reductionCeilDiv(picture.width(), factorX),
                        reductionCeilDiv(picture.height(), factorY));
    QImage result(reduced, picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A tile holds whole reduced pixels, so its edges fall between the pixels averaged. Its
    // columns come in eights: a one-bit picture's tile then starts on a whole byte, which Qt
    // copies at once instead of a pixel at a time.
    const int columns = qMax(8, reductionTileSide / factorX / 8 * 8);
    const int rows = qMax(1, reductionTileSide / factorY);
    for (int y = 0; y < reduced.height(); y += rows) {
        const int tileRows = qMin(rows, reduced.height() - y);
        for (int x = 0; x < reduced.width(); x += columns) {
            const int tileColumns = qMin(columns, reduced.width() - x);
            // The picture may end inside the last tile: what is left is stretched over it.
            const QRect source =
                    QRect(x * factorX, y * factorY, tileColumns * factorX, tileRows * factorY) &
                    picture.rect();
            painter.drawImage(x, y,
                              picture.copy(source).scaled(tileColumns, tileRows,
                                                          Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
        }
    }
    return result;
}
