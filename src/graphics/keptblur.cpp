#include "graphics/keptblur.h"

#include <QPainter>
#include <QtMath>

namespace {

// Fixed point: the weight a pixel gives the running sum, and the alpha the sum carries.
constexpr int keptBlurWeightBits = 12;
constexpr int keptBlurAlphaBits = 10;
constexpr int keptBlurSumShift = keptBlurWeightBits + keptBlurAlphaBits;
// From this radius on the blur runs on a half-sized copy with half the radius.
constexpr qreal keptBlurHalvingRadius = 4;

// The weight of each new pixel, such that one opaque pixel leaves no more than two levels of
// alpha `radius` pixels on.
int keptBlurWeight(qreal radius)
{
    if (radius <= 1e-5)
        return (1 << keptBlurWeightBits) - 1;
    return qRound((1 << keptBlurWeightBits) * (1 - qPow(2 / qreal(255), 1 / radius)));
}

// Moves the running sum towards the pixel's alpha and gives the pixel the sum's; the colour
// channels stay, as the shadow takes only the alpha.
inline void keptBlurStep(QRgb *pixel, int *sum, int weight)
{
    const int alpha = int(qAlpha(*pixel)) << keptBlurAlphaBits;
    *sum += weight * (alpha - (*sum >> keptBlurWeightBits));
    *pixel = (*pixel & 0x00ffffffu) | (QRgb((*sum >> keptBlurSumShift) & 0xff) << 24);
}

// Along each row and back.
void keptBlurRows(QImage *image, int weight)
{
    const int width = image->width();
    for (int y = 0; y < image->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        int sum = 0;
        for (int x = 0; x < width; ++x)
            keptBlurStep(line + x, &sum, weight);
        for (int x = width - 2; x >= 0; --x)
            keptBlurStep(line + x, &sum, weight);
    }
}

// Up each column and back down, as Qt's blur runs its turned copy, a row at a time so that the
// pixels are read in memory order.
void keptBlurColumns(QImage *image, int weight, std::vector<int> *sums)
{
    const int width = image->width();
    const int height = image->height();
    sums->assign(size_t(width), 0);
    const auto blurLine = [&](int y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < width; ++x)
            keptBlurStep(line + x, &(*sums)[size_t(x)], weight);
    };
    for (int y = height - 1; y >= 0; --y)
        blurLine(y);
    for (int y = 1; y < height; ++y)
        blurLine(y);
}

// The mean of two pixels, channel by channel, rounded down.
inline QRgb keptBlurMean(QRgb a, QRgb b)
{
    return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b);
}

// `half` becomes `image` at half its size, each pixel the mean of the four it covers.
void keptBlurHalve(const QImage &image, QImage *half)
{
    for (int y = 0; y < half->height(); ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(image.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const QRgb *>(image.constScanLine(2 * y + 1));
        auto *line = reinterpret_cast<QRgb *>(half->scanLine(y));
        for (int x = 0; x < half->width(); ++x) {
            line[x] = keptBlurMean(keptBlurMean(upper[2 * x], upper[2 * x + 1]),
                                   keptBlurMean(lower[2 * x], lower[2 * x + 1]));
        }
    }
}

} // namespace

void KeptBlur::draw(QPainter *painter, QImage *image, qreal radius)
{
    QImage half;
    QImage *blurred = image;
    qreal scale = 1;
    if (radius >= keptBlurHalvingRadius && image->width() >= 2 && image->height() >= 2) {
        // An odd side leaves its last pixels out, as Qt's halving does.
        half = m_half.area(QSize(image->width() / 2, image->height() / 2));
        if (half.isNull())
            return;
        half.setDevicePixelRatio(image->devicePixelRatioF());
        keptBlurHalve(*image, &half);
        blurred = &half;
        scale = 2;
        radius /= 2;
    }
    const int weight = keptBlurWeight(radius);
    keptBlurRows(blurred, weight);
    keptBlurColumns(blurred, weight, &m_columnSums);

    painter->save();
    painter->scale(scale, scale);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRect(QPoint(0, 0), blurred->size() / blurred->devicePixelRatioF()),
                       *blurred);
    painter->restore();
}
