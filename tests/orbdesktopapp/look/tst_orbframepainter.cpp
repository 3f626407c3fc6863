/*
 * Checks OrbFramePainter's geometry and painting by rendering frames into transparent images at
 * the display's device pixel ratio and counting or sampling pixels. A FrameLook holds one set of
 * size, margins, border widths, corner radii, colours, dashes and overlap mode, and paintedFrame
 * turns it into an image with a fresh painter. The geometry tests read contentRect and the size
 * hints back after setting margins, borders and padding, and a CountingFrame subclass counts the
 * geometry hooks that each setter fires. Warnings about looks the painter cannot draw exactly are
 * caught with MessageCapture and matched by message text.
 */
#include "painting/orbframepainter.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// A painter without a widget that counts its hooks.
class CountingFrame : public OrbFramePainter
{
public:
    CountingFrame()
        : OrbFramePainter(nullptr)
    {}

    int invalidated = 0;
    int changed = 0;

protected:
    void geometryInvalidated() override { ++invalidated; }
    void geometryChanged() override { ++changed; }
};

// Defaults are a 40 × 30 frame with no decoration, invalid colours, a solid pen and the
// Overlapping mode; each test changes only the fields it needs.
struct FrameLook
{
    QSize size = QSize(40, 30);
    OrbMargins margins;
    OrbMargins borders;
    OrbMargins radii;
    QColor border;
    QColor background;
    QVector<qreal> dashes;
    int overlapping = OrbPainting::Overlapping;
};

// The frame painted into an image at the display's ratio, as a widget of that size would be.
QImage paintedFrame(const FrameLook &look)
{
    const double ratio = qApp->devicePixelRatio();
    // qMax keeps the image at least one pixel on each side, so a zero-sized look still gets an
    // image whose pixels can be counted, while the painter itself is given the real size.
    QImage image(QSize(qMax(1, look.size.width()), qMax(1, look.size.height())) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    OrbFramePainter frame(nullptr);
    frame.setSize(look.size);
    frame.setMargins(look.margins);
    frame.setBorderWidths(look.borders);
    frame.setCornerRadii(look.radii);
    frame.setDashPattern(look.dashes, 0.0);
    frame.setPenOverlapping(look.overlapping);
    {
        OrbPaintContext context(&image);
        frame.drawFrame(context, look.border, look.background);
    }
    return image;
}

// Counts the pixels with any alpha, so a fully transparent image counts zero.
int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(FrameLook)

class TestOrbFramePainter : public QObject
{
    Q_OBJECT

private slots:
    void geometryOfDecoration();
    void sameValueChangesNothing();
    void invalidFrameRectPaintsNothing();
    void decorationLargerThanTheFrame();
    void borderWidthsOnDevicePixels();
    void singleStripAndInsetBackground();
    void looksThatPaintNothing_data();
    void looksThatPaintNothing();
    void unusableDashPatternsDrawSolid_data();
    void unusableDashPatternsDrawSolid();
    void mixedLooksAreLogged();
    void stateColoursFollowTheAnimator();
    void debugOverlayShowsTheAreas();
};

void TestOrbFramePainter::geometryOfDecoration()
{
    OrbFramePainter frame(nullptr);
    frame.setSize(QSize(100, 40));
    frame.setMargins(OrbMargins(2));
    frame.setBorderWidths(OrbMargins(1));
    frame.setPadding(OrbMargins(8));
    // Margins 2, border 1 and padding 8 inset the content by 11 on each side: 100 − 22 = 78 wide
    // and 40 − 22 = 18 high. The hints are the 22 × 22 the insets take up.
    QCOMPARE(frame.contentRect(), QRect(11, 11, 78, 18));
    QCOMPARE(frame.sizeHint(), QSize(22, 22));
    QCOMPARE(frame.minimumSizeHint(), QSize(22, 22));

    // The frame rect keeps its top-left when resized.
    frame.setFrameRect(QRect(5, 5, 50, 50));
    frame.setSize(QSize(60, 60));
    QCOMPARE(frame.frameRect(), QRect(5, 5, 60, 60));
    // The content moves along with the frame rect: 5 + 11 = 16, with 60 − 22 = 38 left on each
    // axis.
    QCOMPARE(frame.contentRect(), QRect(16, 16, 38, 38));
}

void TestOrbFramePainter::sameValueChangesNothing()
{
    CountingFrame frame;
    frame.setMargins(OrbMargins(2));
    // The first real change fires both hooks once.
    QCOMPARE(frame.changed, 1);
    QCOMPARE(frame.invalidated, 1);
    // The same margins again and defaults for the other insets fire neither hook.
    frame.setMargins(OrbMargins(2));
    frame.setBorderWidths(OrbMargins());
    frame.setCornerRadii(OrbMargins());
    frame.setPadding(OrbMargins());
    QCOMPARE(frame.changed, 1);
    QCOMPARE(frame.invalidated, 1);

    // A size change relays out without invalidating the hints.
    frame.setSize(QSize(10, 10));
    frame.setSize(QSize(10, 10));
    // The repeated equal size fires nothing more, so only the first size change counts.
    QCOMPARE(frame.changed, 2);
    QCOMPARE(frame.invalidated, 1);
}

void TestOrbFramePainter::invalidFrameRectPaintsNothing()
{
    MessageCapture messages;
    FrameLook look;
    look.size = QSize(0, 0);
    look.background = Qt::red;
    look.border = Qt::black;
    look.borders = OrbMargins(1);
    // A zero frame size logs a warning and paints nothing, not even the border.
    QCOMPARE(paintedPixels(paintedFrame(look)), 0);
    QVERIFY(messages.contains(QtWarningMsg, "Frame rect is not valid!"));

    OrbFramePainter frame(nullptr);
    // A painter that has had no size has a null content rect.
    QVERIFY(frame.contentRect().isNull());
}

void TestOrbFramePainter::decorationLargerThanTheFrame()
{
    FrameLook look;
    look.size = QSize(20, 10);
    look.background = Qt::red;
    look.border = Qt::black;

    look.margins = OrbMargins(15);
    // Margins of 15 on every side of a 20 × 10 frame leave no frame to paint.
    QCOMPARE(paintedPixels(paintedFrame(look)), 0);

    // Borders wider than the frame fill it with the border colour.
    look.margins = OrbMargins();
    look.borders = OrbMargins(30);
    const QImage wide = paintedFrame(look);
    QCOMPARE(wide.pixelColor(wide.width() / 2, wide.height() / 2), QColor(Qt::black));

    // Unequal ones as well, as strips that stay inside the frame.
    look.borders = OrbMargins(30, 1, 2, 40);
    const QImage strips = paintedFrame(look);
    QCOMPARE(strips.pixelColor(strips.width() / 2, strips.height() / 2), QColor(Qt::black));

    OrbFramePainter frame(nullptr);
    frame.setSize(QSize(20, 10));
    frame.setPadding(OrbMargins(50));
    // Padding larger than the frame leaves an invalid content rect.
    QVERIFY(!frame.contentRect().isValid());
}

void TestOrbFramePainter::borderWidthsOnDevicePixels()
{
    const double ratio = qApp->devicePixelRatio();
    FrameLook look;
    look.borders = OrbMargins(1);
    look.border = Qt::black;
    look.background = Qt::white;
    const QImage image = paintedFrame(look);
    // A 1-pixel border is as many whole device pixels as the ratio rounds to, and crisp.
    const int border = int(std::round(ratio));
    const int middle = image.height() / 2;
    // Only the left half of the middle row is checked, from the left border into the white
    // background.
    for (int x = 0; x < image.width() / 2; ++x) {
        const QColor pixel = image.pixelColor(x, middle);
        QCOMPARE(pixel, x < border ? QColor(Qt::black) : QColor(Qt::white));
    }
}

void TestOrbFramePainter::singleStripAndInsetBackground()
{
    const double ratio = qApp->devicePixelRatio();
    FrameLook look;
    // The first value is the left border, so only a 2-pixel strip along the left edge has any
    // width.
    look.borders = OrbMargins(2, 0, 0, 0);
    look.border = Qt::black;
    const QImage strip = paintedFrame(look);
    const int width = int(std::round(2 * ratio));
    // Only that strip paints, each of its columns across the full height; the background is
    // invalid and paints nothing.
    QCOMPARE(paintedPixels(strip), width * strip.height());
    QCOMPARE(strip.pixelColor(width - 1, 0), QColor(Qt::black));
    // The first column past the strip stays transparent.
    QCOMPARE(strip.pixelColor(width, strip.height() - 1).alpha(), 0);

    // Not overlapping: the background stays inside the strips.
    look.background = Qt::red;
    look.borders = OrbMargins(2, 0, 3, 0);
    look.border = QColor(0, 0, 0, 0);
    // A transparent border colour leaves the strips empty, so the red shows where the background
    // starts and stops: after the left strip and before the third value's strip on the right.
    look.overlapping = OrbPainting::NotOverlapping;
    const QImage inset = paintedFrame(look);
    QCOMPARE(inset.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(inset.pixelColor(width, 0), QColor(Qt::red));
    QCOMPARE(inset.pixelColor(inset.width() - 1, 0).alpha(), 0);
}

void TestOrbFramePainter::looksThatPaintNothing_data()
{
    QTest::addColumn<FrameLook>("look");

    FrameLook transparent;
    transparent.background = Qt::transparent;
    transparent.border = Qt::black;
    // The border colour is set but no border width is, so nothing is stroked and the background is
    // transparent.
    QTest::newRow("transparent background, no border") << transparent;

    FrameLook invalid;
    invalid.borders = OrbMargins(2);
    // Border widths exist, but neither colour is valid.
    QTest::newRow("invalid colours") << invalid;

    FrameLook negative;
    negative.borders = OrbMargins(-3);
    negative.border = Qt::black;
    QTest::newRow("negative borders have nothing to stroke") << negative;
}

void TestOrbFramePainter::looksThatPaintNothing()
{
    QFETCH(FrameLook, look);
    QCOMPARE(paintedPixels(paintedFrame(look)), 0);
}

// Every pattern here has no positive finite length, so the painter has to fall back to a solid
// line.
void TestOrbFramePainter::unusableDashPatternsDrawSolid_data()
{
    QTest::addColumn<QVector<qreal>>("dashes");

    QTest::newRow("zeros") << QVector<qreal>{0, 0};
    QTest::newRow("negative") << QVector<qreal>{-2, 3};
    QTest::newRow("not a number") << QVector<qreal>{std::nan(""), 1};
    QTest::newRow("odd zeros") << QVector<qreal>{0};
}

void TestOrbFramePainter::unusableDashPatternsDrawSolid()
{
    QFETCH(QVector<qreal>, dashes);
    FrameLook look;
    look.borders = OrbMargins(1);
    look.border = Qt::black;
    look.dashes = dashes;
    FrameLook solid = look;
    solid.dashes.clear();
    // Comparing whole images shows that the fallback draws exactly the same pixels as no pattern.
    QCOMPARE(paintedFrame(look), paintedFrame(solid));

    // A usable pattern leaves gaps.
    look.dashes = {2, 2};
    QVERIFY(paintedPixels(paintedFrame(look)) < paintedPixels(paintedFrame(solid)));
}

void TestOrbFramePainter::mixedLooksAreLogged()
{
    MessageCapture messages;
    FrameLook rounded;
    rounded.borders = OrbMargins(1, 2, 1, 2);
    rounded.radii = OrbMargins(4);
    rounded.border = Qt::black;
    rounded.background = Qt::white;
    QVERIFY(paintedPixels(paintedFrame(rounded)) > 0);
    // Rounded corners with unequal border widths log a warning but the frame is still drawn.
    QVERIFY(messages.contains(QtWarningMsg, "Rounded frame can't have variadic-width borders!"));

    FrameLook dashedStrips;
    dashedStrips.borders = OrbMargins(1, 2, 1, 2);
    dashedStrips.border = Qt::black;
    dashedStrips.dashes = {2, 2};
    QVERIFY(paintedPixels(paintedFrame(dashedStrips)) > 0);
    // Dashes on unequal-width strips log a critical message; the text is matched by substring, and
    // pixels are still painted.
    QVERIFY(messages.contains(QtCriticalMsg, "is not implemented for variadic-width borders"));
}

void TestOrbFramePainter::stateColoursFollowTheAnimator()
{
    QImage image(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    OrbFramePainter frame(nullptr);
    frame.setSize(QSize(20, 20));
    // Opaque white at rest with a black hover overlay at alpha 51; the pressed and disabled
    // entries are left invalid.
    frame.setBackgroundColors(OrbStateColors(Qt::white, QColor(0, 0, 0, 51), QColor(), QColor()));
    OrbWidgetStateAnimator animator(0);
    // Repaints the whole frame into a cleared image through paintFrame and samples the centre
    // pixel, so each call reflects the animator's current state.
    const auto centre = [&] {
        image.fill(Qt::transparent);
        OrbPaintContext context(&image);
        frame.paintFrame(context, animator);
        return image.pixelColor(10, 10);
    };
    QCOMPARE(centre(), QColor(Qt::white));
    animator.setHoveredProgress(1.0);
    // Full hover puts the alpha 51 overlay over white: 255 − 51 = 204.
    QCOMPARE(centre(), QColor(204, 204, 204));
}

void TestOrbFramePainter::debugOverlayShowsTheAreas()
{
    const double ratio = qApp->devicePixelRatio();
    QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    OrbFramePainter frame(nullptr);
    frame.setSize(QSize(60, 40));
    frame.setMargins(OrbMargins(6));
    frame.setBorderWidths(OrbMargins(6));
    frame.setPadding(OrbMargins(6));
    {
        OrbPaintContext context(&image);
        // Draws the debug overlay of the frame's areas instead of the frame.
        context.dbgPaintFrame(&frame);
    }
    // Samples at logical coordinates, scaled to device pixels.
    const auto at = [&](double x, double y) {
        return image.pixelColor(int(x * ratio), int(y * ratio));
    };
    // Faint fills of each area's colour over white: 20 percent for the frame areas, 30 for the
    // content.
    const auto over = [](const QColor &color, double alpha) {
        return blendColors(Qt::white, colorWithAlpha(color, alpha));
    };
    const auto near = [](const QColor &a, const QColor &b) {
        // Allows two units per channel for rounding in the overlay's blending.
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 &&
               qAbs(a.blue() - b.blue()) <= 2;
    };
    // With 6 units for each of margins, border and padding, x = 3, 9 and 15 fall in the middle of
    // those three bands and x = 30 lies in the content.
    QVERIFY(near(at(3, 20), over(OrbPainting::dbgMarginsColor, 0.2)));
    QVERIFY(near(at(9, 20), over(OrbPainting::dbgBordersColor, 0.2)));
    QVERIFY(near(at(15, 20), over(OrbPainting::dbgPaddingColor, 0.2)));
    QVERIFY(near(at(30, 20), over(OrbPainting::dbgContentColor, 0.3)));
}

LUMOGRAPH_TEST_MAIN(TestOrbFramePainter)
#include "tst_orbframepainter.moc"
