/*
 * Converts between QImage and cv::Mat and runs the automatic enhancement. autoEnhanceImage
 * converts the picture to RGB888 and wraps it with imageToMat as a blue-green-red matrix. It
 * stretches the overall minimum and maximum through a lookup table, clips 1 % of the histogram in
 * brightnessContrast, and turns the result back with matToImage, swapping to red-green-blue again.
 * Because imageToMat shares the image's pixels, the converted image must stay alive while the
 * matrix is used; the work is done on a copy.
 */
#include "tools/opencv_tools/opencvtools.h"

#include <QDebug>
#include <QVector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

namespace {

QVector<QRgb> opencvGreyTable()
{
    // Index i shows as grey i, so a one-channel matrix reads as a grey picture.
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(i, i, i);
    return table;
}

// Maps [lowest, highest] onto [0, 255], truncating like the integer part of the exact quotient.
cv::Mat opencvStretchTable(double lowest, double highest)
{
    cv::Mat table(1, 256, CV_8U);
    for (int v = 0; v < 256; ++v) {
        // Example: lowest 20, highest 220: v=120 gives floor(100*255/200) = 127, v=10 gives -13
        // and saturates to 0, v=230 gives 267 and saturates to 255.
        const double stretched = std::floor((v - lowest) * 255.0 / (highest - lowest));
        table.at<uchar>(v) = cv::saturate_cast<uchar>(stretched);
    }
    return table;
}

} // namespace

cv::Mat imageToMat(QImage &image, bool swap)
{
    if (image.isNull())
        return cv::Mat();
    int type = 0;
    switch (image.format()) {
    case QImage::Format_Indexed8:
        type = CV_8UC1;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        type = CV_8UC4;
        break;
    case QImage::Format_RGB888:
        type = CV_8UC3;
        break;
    default:
        return cv::Mat();
    }
    // The matrix uses the image's own row stride, so padding at the end of each row is stepped
    // over; no pixels are copied.
    cv::Mat mat(image.height(), image.width(), type, image.bits(), size_t(image.bytesPerLine()));
    // The swap runs in place, so it also reorders the bytes of the QImage passed in.
    if (swap && type == CV_8UC3)
        cv::cvtColor(mat, mat, cv::COLOR_RGB2BGR);
    return mat;
}

QImage matToImage(const cv::Mat &mat, bool swap)
{
    if (mat.empty() || mat.dims != 2)
        return QImage();
    // step[0] is the matrix's row stride in bytes, passed so rows with padding are read correctly.
    const int bytesPerLine = int(mat.step[0]);
    switch (mat.type()) {
    case CV_8UC1: {
        // The QImage over mat.data only borrows the memory; copy() makes the result independent of
        // the matrix.
        QImage image =
                QImage(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_Indexed8).copy();
        // Without a table the indices would show as nothing; one channel is a grey picture.
        image.setColorTable(opencvGreyTable());
        return image;
    }
    case CV_8UC3: {
        const QImage view(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_RGB888);
        // rgbSwapped already returns a new image, so only the unswapped path needs copy().
        return swap ? view.rgbSwapped() : view.copy();
    }
    case CV_8UC4:
        return QImage(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_ARGB32).copy();
    default:
        return QImage();
    }
}

void brightnessContrast(const cv::Mat &src, cv::Mat &dst, float clipHistPercent)
{
    // A failed CV_Assert throws cv::Exception.
    CV_Assert(clipHistPercent >= 0);
    CV_Assert((src.type() == CV_8UC1) || (src.type() == CV_8UC3) || (src.type() == CV_8UC4));
    if (src.empty()) {
        dst.release();
        return;
    }

    cv::Mat gray;
    // For one channel, gray shares the data of src; nothing is written into it.
    if (src.channels() == 1)
        gray = src;
    else if (src.channels() == 3)
        cv::cvtColor(src, gray, cv::COLOR_BGR2GRAY);
    else
        cv::cvtColor(src, gray, cv::COLOR_BGRA2GRAY);

    int minGray = 0;
    int maxGray = 255;
    // With no clipping, the exact darkest and brightest grey values bound the stretch.
    if (clipHistPercent == 0) {
        double lowest = 0;
        double highest = 0;
        cv::minMaxLoc(gray, &lowest, &highest);
        minGray = int(lowest);
        maxGray = int(highest);
    } else {
        const int histSize = 256;
        const float range[] = {0, 256};
        const float *ranges[] = {range};
        const int channels[] = {0};
        cv::Mat hist;
        // 256 uniform bins over [0, 256), one per grey level, counted as floats.
        cv::calcHist(&gray, 1, channels, cv::Mat(), hist, 1, &histSize, ranges, true, false);

        // accumulator[i] is the number of pixels whose grey is at most i.
        std::array<float, 256> accumulator{};
        accumulator[0] = hist.at<float>(0);
        for (int i = 1; i < histSize; ++i)
            accumulator[i] = accumulator[i - 1] + hist.at<float>(i);
        const float total = accumulator[255];
        // Example: 10000 pixels at 1 % give a clip of 100, halved to 50. minGray becomes the first
        // level whose running count reaches 50, and maxGray the highest level whose running count
        // is below 9950.
        float clip = total / 100.0f * clipHistPercent;
        clip /= 2.0f;

        // Both searches stay inside the histogram, also when one bin holds nearly everything.
        while (minGray < 255 && accumulator[minGray] < clip)
            ++minGray;
        while (maxGray > 0 && accumulator[maxGray] >= total - clip)
            --maxGray;
    }

    // No usable grey range (a flat picture): nothing to stretch, and the scale would be
    // infinite or would invert the picture.
    if (maxGray <= minGray) {
        src.copyTo(dst);
        return;
    }
    // Example: minGray 30 and maxGray 230 give alpha 1.275 and beta -38.25, so 30 maps to 0, 230
    // maps to 255, and values outside saturate.
    const float alpha = 255.0f / float(maxGray - minGray);
    const float beta = -float(minGray) * alpha;

    // Taken before the conversion, which may write over src when it is dst.
    cv::Mat alphaChannel;
    // convertTo scales every channel, the alpha channel included, so alpha is saved here and
    // written back afterwards.
    if (src.channels() == 4) {
        alphaChannel.create(src.size(), CV_8UC1);
        const int fromTo[] = {3, 0};
        cv::mixChannels(&src, 1, &alphaChannel, 1, fromTo, 1);
    }
    src.convertTo(dst, src.type(), alpha, beta);
    if (!alphaChannel.empty()) {
        const int fromTo[] = {0, 3};
        cv::mixChannels(&alphaChannel, 1, &dst, 1, fromTo, 1);
    }
}

QImage autoEnhanceImage(const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    try {
        // Converting to RGB888 drops alpha, which makes the result opaque.
        QImage converted = picture.convertToFormat(QImage::Format_RGB888);
        if (converted.isNull()) {
            qWarning() << "Auto enhance: can't convert the picture of" << picture.size();
            return QImage();
        }
        // mat shares converted's pixels, and the swap reorders converted in place; converted is a
        // local copy, so the caller's picture is untouched.
        const cv::Mat mat = imageToMat(converted, true);

        double lowest = 0;
        double highest = 0;
        // reshape(1) treats all three channels as one, so a single range and table serve every
        // channel.
        cv::minMaxLoc(mat.reshape(1), &lowest, &highest);

        cv::Mat work;
        // Working on a copy keeps LUT and brightnessContrast from writing into converted.
        mat.copyTo(work);
        // A one-colour picture has no range to stretch; it is left as it is.
        if (highest > lowest)
            cv::LUT(work, opencvStretchTable(lowest, highest), work);

        // The same matrix is passed as src and dst, which brightnessContrast allows.
        brightnessContrast(work, work, 1.0f);
        return matToImage(work, true).convertToFormat(QImage::Format_ARGB32);
    } catch (const std::exception &error) {
        // Nothing may escape into the event loop that called us.
        qWarning() << "Auto enhance failed:" << error.what();
        return QImage();
    }
}
