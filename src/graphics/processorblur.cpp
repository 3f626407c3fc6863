#include "graphics/processorblur.h"

#include <QDebug>
#include <QtGlobal>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The shader samples 16 directions at a quarter, half, three quarters and all of its radius, and
// its centre; each sample is interpolated between two pixels along an axis. A Gaussian with the
// variance of those 65 samples blurs as far: over the offsets d (pixels, fractional part f), the
// mean of d^2 + f(1 - f), the second term being the interpolation's own spread.
double processorBlurShaderVariance(double radius)
{
    constexpr double twoPi = 6.28318530718;
    double sum = 0;
    for (int direction = 0; direction < 16; ++direction) {
        const double cosine = std::cos(direction * (twoPi / 16));
        for (int ring = 1; ring <= 4; ++ring) {
            const double offset = cosine * radius * ring / 4;
            const double fraction = offset - std::floor(offset);
            sum += offset * offset + fraction * (1 - fraction);
        }
    }
    return sum / 65;
}

// The shader sums 65 samples and divides by 64.
constexpr double processorBlurBrightening = 65.0 / 64.0;
// A wide blur runs on a reduced picture that keeps at least this sigma in its own pixels: the
// reduction and the enlargement back then add little error, and the cost no longer grows with the
// radius.
constexpr double processorBlurLeastReducedSigma = 3.0;

// OpenCV's own kernel size for 8-bit pictures, given explicitly so a sigma of 0 means no blur.
int processorBlurKernelSide(double sigma)
{
    return int(std::lround(sigma * 3)) * 2 + 1;
}

void processorBlurGaussian(const cv::Mat &source, cv::Mat &target, double sigmaX, double sigmaY)
{
    cv::GaussianBlur(source, target,
                     cv::Size(processorBlurKernelSide(sigmaX), processorBlurKernelSide(sigmaY)),
                     sigmaX, sigmaY, cv::BORDER_REPLICATE);
}

// How many pixels of one side become one of the reduced picture; 1 keeps the side.
int processorBlurReduction(double sigma)
{
    return std::max(1, int(sigma / processorBlurLeastReducedSigma));
}

// The sigma left to apply on a side reduced by this factor: box averaging on the way down and
// linear interpolation on the way up spread the picture by a quarter of a reduced pixel squared.
double processorBlurSigmaLeft(double sigma, double factor)
{
    if (factor <= 1.0)
        return sigma;
    return std::sqrt(std::max(0.0, sigma * sigma / (factor * factor) - 0.25));
}

// radius is the shader's, in units of each side.
void processorBlurInto(const QImage &input, QImage &result, double radius)
{
    const cv::Mat pixels(input.height(), input.width(), CV_8UC4,
                         const_cast<uchar *>(input.constBits()), size_t(input.bytesPerLine()));
    cv::Mat blurred(result.height(), result.width(), CV_8UC4, result.bits(),
                    size_t(result.bytesPerLine()));
    // The directions are symmetric, so the sines give the same spread as the cosines.
    const double sigmaX = std::sqrt(processorBlurShaderVariance(radius * input.width()));
    const double sigmaY = std::sqrt(processorBlurShaderVariance(radius * input.height()));
    const int reduceX = processorBlurReduction(sigmaX);
    const int reduceY = processorBlurReduction(sigmaY);
    if (reduceX == 1 && reduceY == 1) {
        processorBlurGaussian(pixels, blurred, sigmaX, sigmaY);
        blurred.convertTo(blurred, -1, processorBlurBrightening);
        return;
    }
    cv::Mat reduced;
    cv::resize(pixels, reduced,
               cv::Size((input.width() + reduceX - 1) / reduceX,
                        (input.height() + reduceY - 1) / reduceY),
               0, 0, cv::INTER_AREA);
    cv::Mat reducedBlurred;
    processorBlurGaussian(reduced, reducedBlurred,
                          processorBlurSigmaLeft(sigmaX, double(input.width()) / reduced.cols),
                          processorBlurSigmaLeft(sigmaY, double(input.height()) / reduced.rows));
    reducedBlurred.convertTo(reducedBlurred, -1, processorBlurBrightening);
    cv::resize(reducedBlurred, blurred, blurred.size(), 0, 0, cv::INTER_LINEAR);
}

} // namespace

namespace ProcessorBlur {

QImage blur(const QImage &source, float strength)
{
    if (source.isNull())
        return QImage();
    // The shader reads the picture as straight colours, so the blur averages those.
    const QImage::Format format =
            source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage input = source.format() == format ? source : source.convertToFormat(format);
    QImage result(input.size(), format);
    if (result.isNull())
        return QImage();
    result.setDevicePixelRatio(source.devicePixelRatio());

    // Beyond the whole side the shader's taps only wrap around the picture again.
    const double radius = qBound(0.0, std::abs(double(strength)) / 5000.0, 1.0);
    try {
        processorBlurInto(input, result, radius);
    } catch (const std::exception &error) {
        // Out of memory on a huge picture, most likely: no blur rather than a crash.
        qWarning() << "Blur failed:" << error.what();
        return QImage();
    }
    return result;
}

} // namespace ProcessorBlur
