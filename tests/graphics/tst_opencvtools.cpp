/*
 * Checks the conversions between QImage and OpenCV matrices and the histogram stretch built on
 * them. imageToMat wraps the image's own pixel memory for the 8-bit formats of the first data
 * table and returns an empty matrix for the rest, optionally swapping red and blue inside the
 * image itself. matToImage instead copies 8-bit one-, three- and four-channel matrices into an
 * image that owns its pixels. brightnessContrast clips a percentage of the histogram and stretches
 * what remains onto 0..255, throwing OpenCV assertions for a negative clip or an unsupported type.
 * autoEnhanceImage must return an opaque ARGB32 picture of the input's size for many formats and
 * sizes.
 */
#include <QImage>

#include <opencv2/core.hpp>

#include "support/testenvironment.h"
#include "tools/opencv_tools/opencvtools.h"

// Lets QImage::Format serve as a QTest data column and in QFETCH, both of which need a registered
// meta type.
Q_DECLARE_METATYPE(QImage::Format)

namespace {

// One row holding every grey value once, as a one-channel matrix.
cv::Mat greyRamp(int from, int to)
{
    // One row of to - from + 1 columns, column i holding from + i: greyRamp(0, 255) has 256
    // columns with each grey value in exactly one pixel, so every histogram bin counts 1.
    cv::Mat mat(1, to - from + 1, CV_8UC1);
    for (int v = from; v <= to; ++v)
        mat.at<uchar>(0, v - from) = uchar(v);
    return mat;
}

// The same ramp as a QImage, drawn in RGB32 so qRgb can set each pixel; the format argument is
// applied only by the final conversion.
QImage greyRampImage(int from, int to, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(to - from + 1, 1, QImage::Format_RGB32);
    for (int v = from; v <= to; ++v)
        image.setPixel(v - from, 0, qRgb(v, v, v));
    return image.convertToFormat(format);
}

// A smooth colour picture with transparency towards the right, in the requested format.
QImage sampleImage(const QSize &size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Alpha falls linearly from 255 in the first column to 55 in the last (5 columns: 255,
            // 205, 155, 105, 55); qMax keeps a one-pixel-wide image from dividing by zero and
            // gives it alpha 255.
            const int alpha = 255 - 200 * x / qMax(1, size.width() - 1);
            // Red stays within 60..179 and green within 80..169, so no channel sits at 0 or 255
            // and a stretch has room to act.
            image.setPixel(x, y, qRgba(60 + (x * 7 + y) % 120, 80 + y % 90, 150, alpha));
        }
    }
    return image.convertToFormat(format);
}

// True for an empty image, since no pixel is checked.
bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

// Each slot with a _data partner runs once per row of that function, QFETCH reading the row's
// values.
class TestOpenCvTools : public QObject
{
    Q_OBJECT

private slots:
    void imageToMatSharesPixels_data();
    void imageToMatSharesPixels();
    void imageToMatSwapsInPlace();
    void matToImageCopies_data();
    void matToImageCopies();
    void brightnessContrastRejects_data();
    void brightnessContrastRejects();
    void brightnessContrastClipsHistogram();
    void brightnessContrastExactRangeWithoutClip();
    void brightnessContrastKeepsAlphaInPlace();
    void brightnessContrastFlat_data();
    void brightnessContrastFlat();
    void autoEnhanceStretchesRange();
    void autoEnhanceOddPictures_data();
    void autoEnhanceOddPictures();
    void autoEnhanceFlatPicture_data();
    void autoEnhanceFlatPicture();
};

// A channel count of 0 marks the formats imageToMat does not wrap and for which it returns an
// empty matrix: Grayscale8, RGB16 and RGBA64.
void TestOpenCvTools::imageToMatSharesPixels_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("channels");

    QTest::newRow("indexed") << QImage::Format_Indexed8 << 1;
    QTest::newRow("rgb32") << QImage::Format_RGB32 << 4;
    QTest::newRow("argb32") << QImage::Format_ARGB32 << 4;
    QTest::newRow("premultiplied") << QImage::Format_ARGB32_Premultiplied << 4;
    QTest::newRow("rgb888") << QImage::Format_RGB888 << 3;
    QTest::newRow("grey8") << QImage::Format_Grayscale8 << 0;
    QTest::newRow("rgb16") << QImage::Format_RGB16 << 0;
    QTest::newRow("rgba64") << QImage::Format_RGBA64 << 0;
}

void TestOpenCvTools::imageToMatSharesPixels()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, channels);

    // An odd width gives RGB888 and Indexed8 rows padding that the step must skip.
    QImage image = sampleImage(QSize(5, 3), format);
    // Without the swap the matrix must be a view onto the image's bytes, so the checks below
    // compare its geometry and its data pointer with the image's.
    const cv::Mat mat = imageToMat(image, false);
    if (channels == 0) {
        QVERIFY(mat.empty());
        return;
    }
    QCOMPARE(mat.channels(), channels);
    QCOMPARE(mat.depth(), CV_8U);
    QCOMPARE(mat.cols, 5);
    QCOMPARE(mat.rows, 3);
    // QImage aligns each row to 4 bytes: five RGB888 pixels take 15 bytes of a 16-byte row and
    // five Indexed8 pixels 5 bytes of an 8-byte row, so the step must equal bytesPerLine rather
    // than width times channels.
    QCOMPARE(int(mat.step[0]), image.bytesPerLine());
    // Equal addresses show that no copy was made.
    QCOMPARE(static_cast<const void *>(mat.data), static_cast<const void *>(image.constBits()));
}

void TestOpenCvTools::imageToMatSwapsInPlace()
{
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    // With the swap the channel order changes in the image's own memory, which the matrix shares.
    const cv::Mat mat = imageToMat(image, true);
    // Row 1, column 2 is the last pixel, so the swap reached the end of the padded second row as
    // well.
    QCOMPARE(mat.at<cv::Vec3b>(1, 2), cv::Vec3b(30, 20, 10));
    // The image itself now holds blue, green, red.
    QCOMPARE(image.pixelColor(0, 0), QColor(30, 20, 10));

    // A null image gives an empty matrix even when a swap is asked for.
    QImage null;
    QVERIFY(imageToMat(null, true).empty());
}

void TestOpenCvTools::matToImageCopies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("colour");

    // The matrix holds the bytes 10, 20, 30 (and 40) in every pixel.
    QTest::newRow("grey") << CV_8UC1 << false << QImage::Format_Indexed8 << QColor(10, 10, 10);
    QTest::newRow("rgb") << CV_8UC3 << false << QImage::Format_RGB888 << QColor(10, 20, 30);
    QTest::newRow("bgr") << CV_8UC3 << true << QImage::Format_RGB888 << QColor(30, 20, 10);
    QTest::newRow("bgra") << CV_8UC4 << false << QImage::Format_ARGB32 << QColor(30, 20, 10, 40);
    QTest::newRow("bgra swap") << CV_8UC4 << true << QImage::Format_ARGB32
                               << QColor(30, 20, 10, 40);
    QTest::newRow("16-bit") << CV_16UC3 << false << QImage::Format_Invalid << QColor();
    QTest::newRow("float") << CV_32FC1 << false << QImage::Format_Invalid << QColor();
}

void TestOpenCvTools::matToImageCopies()
{
    QFETCH(int, type);
    QFETCH(bool, swap);
    QFETCH(QImage::Format, format);
    QFETCH(QColor, colour);

    // cv::Scalar fills as many channels as the type has: a one-channel matrix holds 10 everywhere,
    // a three-channel one 10, 20, 30.
    cv::Mat mat(3, 5, type, cv::Scalar(10, 20, 30, 40));
    const QImage image = matToImage(mat, swap);
    QCOMPARE(image.format(), format);
    if (format == QImage::Format_Invalid)
        return;
    QCOMPARE(image.size(), QSize(5, 3));
    // The last pixel is read, where a wrong row stride would show.
    QCOMPARE(image.pixelColor(4, 2), colour);
    // The image owns its pixels: the matrix may change or go away.
    mat.setTo(cv::Scalar::all(0));
    QCOMPARE(image.pixelColor(4, 2), colour);

    // An empty matrix gives a null image, whatever the swap flag.
    QVERIFY(matToImage(cv::Mat(), swap).isNull());
}

void TestOpenCvTools::brightnessContrastRejects_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("clip");
    QTest::addColumn<QString>("assertion");

    // The expected texts are the expressions CV_Assert records in the exception; the other two
    // rows share the type check, which admits only CV_8UC1, CV_8UC3 and CV_8UC4.
    QTest::newRow("negative clip") << CV_8UC3 << -0.5f << "clipHistPercent >= 0";
    const QString typeTest = QStringLiteral(
            "(src.type() == CV_8UC1) || (src.type() == CV_8UC3) || (src.type() == CV_8UC4)");
    QTest::newRow("16-bit") << CV_16UC3 << 1.0f << typeTest;
    QTest::newRow("two channels") << CV_8UC2 << 1.0f << typeTest;
}

void TestOpenCvTools::brightnessContrastRejects()
{
    QFETCH(int, type);
    QFETCH(float, clip);
    QFETCH(QString, assertion);

    const cv::Mat src(4, 4, type, cv::Scalar::all(7));
    cv::Mat dst;
    try {
        brightnessContrast(src, dst, clip);
        // Reached only when brightnessContrast returns without throwing.
        QFAIL("no exception");
    } catch (const cv::Exception &error) {
        // CV_Assert failures carry StsAssert as their code and the failing function's name in
        // func.
        QCOMPARE(error.code, int(cv::Error::StsAssert));
        QCOMPARE(QString::fromStdString(error.err), assertion);
        QCOMPARE(QString::fromStdString(error.func), QStringLiteral("brightnessContrast"));
    }
}

void TestOpenCvTools::brightnessContrastClipsHistogram()
{
    // 256 values once each: 1 % clip drops value 0 at the bottom and 254, 255 at the top,
    // so 1..253 is stretched onto 0..255 (alpha 255/252, rounded and saturated).
    const cv::Mat ramp = greyRamp(0, 255);
    cv::Mat out;
    brightnessContrast(ramp, out, 1.0f);
    QCOMPARE(out.type(), CV_8UC1);
    QCOMPARE(int(out.at<uchar>(0, 0)), 0);
    QCOMPARE(int(out.at<uchar>(0, 1)), 0);
    // Value 128: (128 - 1) * 255 / 252 = 128.5, rounded to 129; value 1 at the bottom of the kept
    // range maps to 0 and 253 at its top to 255.
    QCOMPARE(int(out.at<uchar>(0, 128)), 129);
    QCOMPARE(int(out.at<uchar>(0, 253)), 255);
    QCOMPARE(int(out.at<uchar>(0, 255)), 255);
}

void TestOpenCvTools::brightnessContrastExactRangeWithoutClip()
{
    // Mostly 100..150 with one dark and one bright outlier.
    cv::Mat mat(10, 10, CV_8UC1);
    for (int i = 0; i < 100; ++i)
        mat.at<uchar>(i / 10, i % 10) = uchar(100 + i / 2);
    mat.at<uchar>(0, 0) = 40;
    mat.at<uchar>(9, 9) = 240;

    cv::Mat exact;
    brightnessContrast(mat, exact, 0.0f);
    // 40..240 onto 0..255: the outliers decide the range.
    QCOMPARE(int(exact.at<uchar>(0, 0)), 0);
    QCOMPARE(int(exact.at<uchar>(9, 9)), 255);
    // (125 - 40) * 255 / 200 = 108.4, so 108.
    QCOMPARE(int(exact.at<uchar>(5, 0)), qRound((125 - 40) * 255.0 / 200));

    cv::Mat clipped;
    brightnessContrast(mat, clipped, 5.0f);
    // The 5 % clip ignores the outliers: 101..147 is stretched onto 0..255.
    QCOMPARE(int(clipped.at<uchar>(5, 0)), qRound((125 - 101) * 255.0 / 46));
    QCOMPARE(int(clipped.at<uchar>(0, 0)), 0);
    QCOMPARE(int(clipped.at<uchar>(9, 9)), 255);
}

void TestOpenCvTools::brightnessContrastKeepsAlphaInPlace()
{
    // Colour rises 0..255 along the row while alpha falls 255..0, so a stretch that touched alpha
    // would change both ends checked below.
    cv::Mat mat(1, 256, CV_8UC4);
    for (int v = 0; v < 256; ++v)
        mat.at<cv::Vec4b>(0, v) = cv::Vec4b(uchar(v), uchar(v), uchar(v), uchar(255 - v));

    // Source and destination are the same matrix.
    brightnessContrast(mat, mat, 1.0f);
    // Colour 128 becomes 129 as with the grey ramp and a 1 % clip, while alpha 127 stays.
    QCOMPARE(mat.at<cv::Vec4b>(0, 128), cv::Vec4b(129, 129, 129, 127));
    QCOMPARE(int(mat.at<cv::Vec4b>(0, 0)[3]), 255);
    QCOMPARE(int(mat.at<cv::Vec4b>(0, 255)[3]), 0);
}

void TestOpenCvTools::brightnessContrastFlat_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<float>("clip");

    // All values in bin 0 once made the upper search walk off the histogram.
    QTest::newRow("black, clip 1") << 0 << 1.0f;
    QTest::newRow("black, clip 0") << 0 << 0.0f;
    QTest::newRow("grey, clip 1") << 90 << 1.0f;
    QTest::newRow("white, clip 1") << 255 << 1.0f;
    // Clips of 100 % and 250 % ask to drop at least every pixel, and must still leave a flat
    // picture unchanged.
    QTest::newRow("grey, clip 100") << 90 << 100.0f;
    QTest::newRow("grey, clip 250") << 90 << 250.0f;
}

void TestOpenCvTools::brightnessContrastFlat()
{
    QFETCH(int, grey);
    QFETCH(float, clip);

    // Every pixel and channel share one value, so the histogram has a single bin.
    const cv::Mat src(8, 8, CV_8UC3, cv::Scalar::all(grey));
    cv::Mat dst;
    brightnessContrast(src, dst, clip);
    QCOMPARE(dst.type(), CV_8UC3);
    // An infinity norm of 0 means no byte changed.
    QCOMPARE(cv::norm(src, dst, cv::NORM_INF), 0.0);
}

void TestOpenCvTools::autoEnhanceStretchesRange()
{
    const QImage picture = greyRampImage(50, 200);
    const QImage result = autoEnhanceImage(picture);
    // The result is ARGB32 whatever the input format; the input here is RGB32.
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QCOMPARE(result.size(), picture.size());
    QCOMPARE(qRed(result.pixel(0, 0)), 0);
    QCOMPARE(qRed(result.pixel(result.width() - 1, 0)), 255);

    // A full range is kept by the stretch; the 1 % clip then gives what brightnessContrast does.
    const QImage full = autoEnhanceImage(greyRampImage(0, 255));
    QCOMPARE(full.pixel(128, 0), qRgb(129, 129, 129));

    // A null picture gives a null result.
    QVERIFY(autoEnhanceImage(QImage()).isNull());
}

void TestOpenCvTools::autoEnhanceOddPictures_data()
{
    // Rows cover single-pixel and one-pixel-wide or -high pictures, alpha and premultiplied alpha,
    // formats imageToMat does not wrap directly, and pictures read from the test data folder.
    QTest::addColumn<QImage>("picture");

    QTest::newRow("1x1") << sampleImage(QSize(1, 1), QImage::Format_RGB32);
    QTest::newRow("1x10000") << sampleImage(QSize(1, 10000), QImage::Format_RGB32);
    QTest::newRow("10000x1") << sampleImage(QSize(10000, 1), QImage::Format_RGB32);
    QTest::newRow("alpha") << sampleImage(QSize(31, 17), QImage::Format_ARGB32);
    QTest::newRow("premultiplied")
            << sampleImage(QSize(31, 17), QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("grey8") << sampleImage(QSize(31, 17), QImage::Format_Grayscale8);
    QTest::newRow("grey16") << sampleImage(QSize(31, 17), QImage::Format_Grayscale16);
    QTest::newRow("indexed") << sampleImage(QSize(31, 17), QImage::Format_Indexed8);
    QTest::newRow("rgba64") << sampleImage(QSize(31, 17), QImage::Format_RGBA64);
    QTest::newRow("rgb16") << sampleImage(QSize(31, 17), QImage::Format_RGB16);
    QTest::newRow("mono") << sampleImage(QSize(31, 17), QImage::Format_Mono);
    QTest::newRow("fixture alpha") << QImage(TestEnvironment::dataPath("alpha.png"));
    QTest::newRow("fixture grey") << QImage(TestEnvironment::dataPath("grey8.png"));
    QTest::newRow("fixture indexed") << QImage(TestEnvironment::dataPath("indexed.png"));
    QTest::newRow("fixture one pixel") << QImage(TestEnvironment::dataPath("onepixel.png"));
}

void TestOpenCvTools::autoEnhanceOddPictures()
{
    QFETCH(QImage, picture);
    // Guards against a missing data file loading as a null image.
    QVERIFY(!picture.isNull());

    const QImage result = autoEnhanceImage(picture);
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QCOMPARE(result.size(), picture.size());
    // The result is opaque even for inputs with alpha, which sampleImage takes down to 55.
    QVERIFY(isOpaque(result));
}

void TestOpenCvTools::autoEnhanceFlatPicture_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");

    // Grey has no range at all and stays; a colour's channels still span 40..200, which the
    // stretch widens, and its then uniform grey leaves nothing for the clip.
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(128, 128, 128);
    // Red, the largest channel, reaches 255 and green, the smallest, 0.
    QTest::newRow("one colour") << QColor(200, 40, 90) << QColor(255, 0, 79);
}

void TestOpenCvTools::autoEnhanceFlatPicture()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);

    // Both corners are read, the first and the last pixel of the 40x30 result.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    const QImage result = autoEnhanceImage(picture);
    QCOMPARE(result.size(), picture.size());
    QCOMPARE(result.pixelColor(0, 0), expected);
    QCOMPARE(result.pixelColor(39, 29), expected);
}

LUMOGRAPH_TEST_MAIN(TestOpenCvTools)

#include "tst_opencvtools.moc"
