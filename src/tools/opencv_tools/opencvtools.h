// OpenCV routines of the automatic enhancement and the converters between QImage and cv::Mat.
#pragma once

#include <QImage>

#include <opencv2/core/mat.hpp>

// A matrix over the image's own pixels, no copy: Indexed8 gives one channel, the 32-bit RGB
// formats four (blue, green, red, alpha in memory), RGB888 three; every other format an empty
// matrix. The image must stay alive and unshared while the matrix is used. With swap set an
// RGB888 image is reordered to blue, green, red in place.
cv::Mat imageToMat(QImage &image, bool swap);

// A deep copy of an 8-bit matrix of one (Indexed8 with a grey table), three (RGB888, read as
// blue, green, red when swap is set) or four channels (ARGB32); a null image for anything else.
QImage matToImage(const cv::Mat &mat, bool swap);

// Stretches the grey range that remains after clipping clipHistPercent of the histogram (half at
// each end) to 0..255; the alpha channel of a four-channel source is kept. src and dst may be the
// same matrix. Throws cv::Exception on a negative percent or a type other than CV_8UC1/3/4.
void brightnessContrast(const cv::Mat &src, cv::Mat &dst, float clipHistPercent);

// Contrast stretch over all channels followed by a 1 % brightness/contrast clip; the result is an
// opaque ARGB32 picture of the same size. Never throws: a failure is logged and gives a null image.
QImage autoEnhanceImage(const QImage &picture);
