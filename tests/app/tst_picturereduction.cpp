/*
 * Tests PictureReduction::within over rows of a picture, a size limit, the expected reduced size
 * and the one colour every reduced pixel must show. A picture already within the limit must come
 * back as the same image. Larger ones are built so that each pixel's expected colour is the
 * average of the source: one flat see-through colour, or a one-bit checkerboard whose average is
 * grey. Picking single source pixels instead would give black or white and fail the colour check.
 */
#include "core/picturereduction.h"

#include "support/testenvironment.h"

namespace {

QImage filled(const QSize &size, QImage::Format format, const QColor &colour)
{
    // Returns a picture of one colour throughout, in the given format, so that any average taken
    // over it is that colour.
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Black and white pixels in turn along rows and columns: grey wherever it is averaged.
QImage oneBitCheckerboard(const QSize &size)
{
    QImage image(size, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // 0x55 and 0xaa are each other's bit complements, so every pixel differs from its neighbours
    // across and down, with colour index 0 black and 1 white. memset fills the whole of
    // bytesPerLine, including any padding bits past the width.
    for (int y = 0; y < size.height(); ++y)
        memset(image.scanLine(y), y % 2 ? 0xaa : 0x55, image.bytesPerLine());
    return image;
}

} // namespace

class TestPictureReduction : public QObject
{
    Q_OBJECT

private slots:
    void averagesEveryPixel_data();
    void averagesEveryPixel();
};

void TestPictureReduction::averagesEveryPixel_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("reduced");
    QTest::addColumn<QColor>("colour");

    // 128 is within the tolerance of 4 of the exact average of 0 and 255, which is 127.5.
    const QColor grey(128, 128, 128);
    const QColor seeThroughRed(255, 0, 0, 128);
    QTest::newRow("within the limit")
            << filled(QSize(300, 200), QImage::Format_ARGB32, seeThroughRed) << QSize(400, 300)
            << QSize(300, 200) << seeThroughRed;
    // The expected sizes in these rows match a factor per side of side ÷ limit rounded down, and a
    // reduced side of side ÷ factor rounded up. Here 2000 ÷ 400 gives 5 and 400 wide, and 1000 ÷
    // 300 gives 3 and 334 high.
    QTest::newRow("see-through") << filled(QSize(2000, 1000), QImage::Format_ARGB32, seeThroughRed)
                                 << QSize(400, 300) << QSize(400, 334) << seeThroughRed;
    // Several tiles each way, the last ones short of the factor.
    QTest::newRow("one bit, sides no multiple of the factor")
            << oneBitCheckerboard(QSize(4105, 3007)) << QSize(400, 300) << QSize(411, 301) << grey;
    QTest::newRow("one side within the limit")
            << oneBitCheckerboard(QSize(9000, 200)) << QSize(400, 300) << QSize(410, 200) << grey;
    QTest::newRow("sliver") << oneBitCheckerboard(QSize(40000, 1)) << QSize(400, 300)
                            << QSize(400, 1) << grey;
}

void TestPictureReduction::averagesEveryPixel()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, limit);
    QFETCH(QSize, reduced);
    QFETCH(QColor, colour);

    const QImage result = PictureReduction::within(picture, limit);
    QCOMPARE(result.size(), reduced);
    // An equal cacheKey shows that the input image itself was handed back, sharing its data,
    // rather than redrawn at the same size.
    if (reduced == picture.size())
        QCOMPARE(result.cacheKey(), picture.cacheKey());
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QColor shown = result.pixelColor(x, y);
            // The largest difference over red, green, blue and alpha, so a drift in any one
            // channel fails the row.
            const int difference = qMax(
                    qMax(qAbs(shown.red() - colour.red()), qAbs(shown.green() - colour.green())),
                    qMax(qAbs(shown.blue() - colour.blue()), qAbs(shown.alpha() - colour.alpha())));
            // The message gives the colour found and where, so the failure shows which tile went
            // wrong.
            QVERIFY2(difference <= 4, qPrintable(QStringLiteral("%1 at %2, %3")
                                                         .arg(shown.name(QColor::HexArgb))
                                                         .arg(x)
                                                         .arg(y)));
        }
    }
}

LUMOGRAPH_TEST_MAIN(TestPictureReduction)
#include "tst_picturereduction.moc"
