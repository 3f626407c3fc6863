/*
 * Exercises the OrbPainting helpers with Qt Test. Each slot paints onto an off-screen transparent
 * image, or grabs a shown widget, and then checks pixels, sizes and painter state. The helpers in
 * the anonymous namespace make the canvases, count painted pixels and tell whether anything landed
 * outside a rectangle given in logical coordinates. Each data-driven slot pairs a _data function,
 * which fills the columns, with a body that fetches one row at a time. The restyle and
 * debug-switch tests use small widgets carrying the styled mix-in to count how often their look is
 * applied.
 */
#include "painting/orbpainting.h"

#include <QPainter>
#include <QSplitter>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/winapierror.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbframe.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orblineedit.h"
#include "widgets/orbplaintextedit.h"
#include "widgets/orbscrollarea.h"
#include "widgets/orbscrollbar.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "widgets/orbsplitterhandle.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowblockedoverlay.h"

namespace {

// Fed into several data tables so that scales, radii and rect coordinates that are NaN get tested.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The image has size times ratio device pixels and that ratio set as its device pixel ratio, so
// painters still work in logical units; for example, 40x40 at 1.5 gives 60x60 pixels. Starting
// fully transparent lets alpha alone show what was painted.
QImage canvas(const QSize &size = QSize(40, 40), double ratio = 1.0)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Whether any pixel outside the logical rect (in device pixels of the image) was painted.
bool paintedOutside(const QImage &image, const QRectF &rect)
{
    // Maps the logical rect to device pixels and tests pixel centres. A pixel counts as outside
    // only if its centre is outside, so at ratio 2 the rect (4, 4, 6, 20) becomes (8, 8, 12, 40),
    // where pixel 19 (centre 19.5) is inside and pixel 20 (centre 20.5) is outside.
    const double ratio = image.devicePixelRatio();
    const QRectF device(rect.topLeft() * ratio, rect.size() * ratio);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0 && !device.contains(QPointF(x + 0.5, y + 0.5)))
                return true;
        }
    }
    return false;
}

// Counts every pixel with nonzero alpha, antialiased edge pixels included, because a canvas from
// canvas() starts at alpha 0 everywhere.
int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

// Miter joins keep the stroked corners square. drawRoundedRect warns about other joins, as
// nonMiterJoinIsReported shows.
QPen miterPen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// A widget with the styled mix-in that counts how often its look is applied.
class StyledWidget : public QWidget, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit StyledWidget(QWidget *parent = nullptr)
        : QWidget(parent)
        , OrbStyleable(0)
    {}
    // Counts calls so the debug-switch test can tell a restyle from a mere repaint.
    void applyStyle() override { ++applied; }
    int applied = 0;
    int paints = 0;

protected:
    // Draws nothing and only counts paint events, so a repaint can be seen without any restyle.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// A styled widget as a class with no meta-object of its own declares it: to moc it is a plain
// QWidget.
class UndeclaredStyledWidget : public QWidget, public OrbStyleable
{
public:
    explicit UndeclaredStyledWidget(QWidget *parent)
        : QWidget(parent)
        , OrbStyleable(0)
    {}
    // Keeps its count in a dynamic property so the restyle test can read it through a plain
    // QWidget pointer. An unset property reads as 0 through toInt().
    void applyStyle() override { setProperty("applied", property("applied").toInt() + 1); }
};

// A framework class as it is, but counting in a property how often its look is applied. It
// adds no meta-object: casts see the class's own.
template <typename Widget>
class Counted : public Widget
{
public:
    using Widget::Widget;
    // this-> is needed because Widget is a dependent base. The call is forwarded so the widget
    // still gets its real look while being counted.
    void applyStyle() override
    {
        this->setProperty("applied", this->property("applied").toInt() + 1);
        Widget::applyStyle();
    }
};

} // namespace

// Makes one counted styled widget somewhere below the host.
using StyledMaker = std::function<QWidget *(QWidget *host)>;
// Lets the std::function travel through a QTest data column and come back out with QFETCH.
Q_DECLARE_METATYPE(StyledMaker)

class TestOrbPainting : public QObject
{
    Q_OBJECT

private slots:
    void snapRectToScale_data();
    void snapRectToScale();
    void roundedRectMeetsItsPen_data();
    void roundedRectMeetsItsPen();
    void primitivesStayInsideTheirRect_data();
    void primitivesStayInsideTheirRect();
    void primitivesLeaveThePainterAsFound();
    void nonMiterJoinIsReported();
    void cornerRoundedRectPath_data();
    void cornerRoundedRectPath();
    void pixelAlignedLineIsCrisp_data();
    void pixelAlignedLineIsCrisp();
    void arrows_data();
    void arrows();
    void colorizeImage_data();
    void colorizeImage();
    void grabWidget();
    void solidPixmap_data();
    void solidPixmap();
    void debugSwitchesRefreshWhatShowsThem();
    void restyleReachesEveryStyledClass_data();
    void restyleReachesEveryStyledClass();
    void lastErrorText();
    void saveSheet();
};

// The rows expect integer scales, scales within 1e-13 of an integer, and degenerate scales (zero,
// negative, NaN, infinite) to leave rect and margins exactly as given. Only fractional scales are
// expected to move edges.
void TestOrbPainting::snapRectToScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("unchanged");

    QTest::newRow("1") << 1.0 << true;
    QTest::newRow("2") << 2.0 << true;
    QTest::newRow("almost 2") << 2.0 + 1e-13 << true;
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("negative") << -1.5 << true;
    QTest::newRow("NaN") << notANumber << true;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << true;
    QTest::newRow("1.5") << 1.5 << false;
    QTest::newRow("1.25") << 1.25 << false;
    QTest::newRow("1.75") << 1.75 << false;
}

void TestOrbPainting::snapRectToScale()
{
    QFETCH(double, scale);
    QFETCH(bool, unchanged);

    // The edges are fractional on purpose. At scale 1.5, left 3.1 is 4.65 device pixels; the
    // nearest boundary is 5/1.5 ≈ 3.333, which is 0.233 away and within the 0.5/1.5 ≈ 0.333
    // allowed below. At integer scales this same rect is expected back unchanged even though 3.1
    // is off-pixel.
    const QRectF rect(3.1, 7.45, 10.3, 5.55);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    const QRectF snapped = ::snapRectToScale(rect, scale);
    const QMarginsF margins(0.1, 0.45, 0.7, 0.3);
    const QMarginsF aligned = OrbPainting::alignToDevicePixels(margins, scale);
    if (unchanged) {
        QCOMPARE(snapped, rect);
        QCOMPARE(aligned, margins);
        return;
    }
    // True when the value lands within 1e-9 of a whole device pixel; the tolerance absorbs
    // floating error from dividing by the scale.
    const auto onPixel = [scale](double value) {
        return std::abs(value * scale - std::round(value * scale)) < 1e-9;
    };
    QVERIFY(onPixel(snapped.left()) && onPixel(snapped.top()));
    QVERIFY(onPixel(snapped.right()) && onPixel(snapped.bottom()));
    // Each edge may move by at most half a device pixel, that is, only to the nearest boundary.
    QVERIFY(std::abs(snapped.left() - rect.left()) <= 0.5 / scale);
    QVERIFY(std::abs(snapped.right() - rect.right()) <= 0.5 / scale);
    QVERIFY(onPixel(aligned.left()) && onPixel(aligned.top()));
    QVERIFY(onPixel(aligned.right()) && onPixel(aligned.bottom()));
}

void TestOrbPainting::roundedRectMeetsItsPen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRectF>("fillRect");
    QTest::addColumn<double>("fillRadius");

    const QRectF rect(5, 5, 30, 24);
    // A 2-pixel pen at radius 6: the stroke's centre line is the rect shrunk by 1.
    QTest::newRow("overlapping") << int(OrbPainting::Overlapping) << rect << 7.0;
    QTest::newRow("not overlapping")
            << int(OrbPainting::NotOverlapping) << rect.adjusted(2, 2, -2, -2) << 4.0;
}

void TestOrbPainting::roundedRectMeetsItsPen()
{
    QFETCH(int, mode);
    QFETCH(QRectF, fillRect);
    QFETCH(double, fillRadius);

    const QRectF rect(5, 5, 30, 24);
    const QColor border(200, 30, 30);
    const QColor background(30, 30, 200);

    // This painter never enables antialiasing, yet it is compared pixel for pixel with an
    // antialiased reference. So drawRoundedRect has to produce exactly that result: the fill
    // without a pen first, then the stroke with no brush.
    QImage ours = canvas();
    {
        QPainter painter(&ours);
        painter.setPen(miterPen(border, 2));
        painter.setBrush(background);
        OrbPainting::drawRoundedRect(&painter, rect, 6, OrbPainting::PenOverlapping(mode));
    }
    QImage expected = canvas();
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(fillRect, fillRadius, fillRadius);
        painter.setPen(miterPen(border, 2));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by half the pen width puts the stroke's outer edge exactly on rect.
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 6, 6);
    }
    QCOMPARE(ours, expected);
    // Besides matching the reference, nothing may spill past the rect that was asked for.
    QVERIFY(!paintedOutside(ours, rect));
}

void TestOrbPainting::primitivesStayInsideTheirRect_data()
{
    QTest::addColumn<QString>("primitive");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<bool>("paints");

    // Rows with paints false expect nothing drawn at all for NaN, empty or negative rects. The
    // other rows push the radius or pen beyond the rect and still expect everything inside it.
    QTest::newRow("radius above half the rect")
            << "rounded" << QRectF(4, 4, 20, 10) << 50.0 << 1.0 << true;
    QTest::newRow("pen wider than the rect")
            << "rounded" << QRectF(4, 4, 6, 20) << 3.0 << 12.0 << true;
    QTest::newRow("pen wider than a plain rect")
            << "rect" << QRectF(4, 4, 6, 20) << 0.0 << 12.0 << true;
    QTest::newRow("negative radius") << "rounded" << QRectF(4, 4, 20, 10) << -5.0 << 1.0 << true;
    QTest::newRow("NaN radius") << "rounded" << QRectF(4, 4, 20, 10) << notANumber << 1.0 << true;
    QTest::newRow("NaN rect") << "rounded" << QRectF(notANumber, 4, 20, 10) << 3.0 << 1.0 << false;
    QTest::newRow("NaN size") << "rect" << QRectF(4, 4, notANumber, 10) << 0.0 << 1.0 << false;
    QTest::newRow("empty rect") << "rounded" << QRectF(4, 4, 0, 10) << 3.0 << 1.0 << false;
    QTest::newRow("negative size") << "rect" << QRectF(20, 20, -10, -10) << 0.0 << 1.0 << false;
    QTest::newRow("unequal corners, wide pen")
            << "corners" << QRectF(4, 4, 20, 16) << 0.0 << 4.0 << true;
}

void TestOrbPainting::primitivesStayInsideTheirRect()
{
    QFETCH(QString, primitive);
    QFETCH(QRectF, rect);
    QFETCH(double, radius);
    QFETCH(double, penWidth);
    QFETCH(bool, paints);

    // Every row is repeated at three ratios, since 1.5 puts logical edges between device pixels.
    for (const double ratio : {1.0, 1.5, 2.0}) {
        QImage image = canvas(QSize(40, 40), ratio);
        QPainter painter(&image);
        painter.setPen(miterPen(Qt::black, penWidth));
        painter.setBrush(Qt::red);
        if (primitive == QLatin1String("rounded"))
            OrbPainting::drawRoundedRect(&painter, rect, radius, OrbPainting::Overlapping);
        else if (primitive == QLatin1String("rect"))
            OrbPainting::drawRect(&painter, rect, true);
        else
            OrbPainting::drawCornerRoundedRect(&painter, rect, OrbMargins(2, 0, 6, 0),
                                               OrbPainting::Overlapping);
        painter.end();
        // A row expected to paint must touch at least one pixel, and a degenerate row must touch
        // none.
        QCOMPARE(paintedPixels(image) > 0, paints);
        if (paints)
            QVERIFY2(!paintedOutside(image, rect), qPrintable(QString::number(ratio)));
    }
}

// Sets a distinctive pen, a patterned brush and a translation, then runs every primitive. Each
// must restore all three and leave antialiasing off, so later drawing in the same paint event is
// unaffected.
void TestOrbPainting::primitivesLeaveThePainterAsFound()
{
    QImage image = canvas();
    QPainter painter(&image);
    const QPen pen = miterPen(Qt::green, 3);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.translate(1, 2);
    const QTransform transform = painter.transform();

    OrbPainting::drawRect(&painter, QRectF(2, 2, 10, 10), true);
    OrbPainting::drawRoundedRect(&painter, QRectF(2, 2, 10, 10), 3, OrbPainting::NotOverlapping);
    OrbPainting::drawCornerRoundedRect(&painter, QRectF(2, 2, 10, 10), OrbMargins(1, 2, 3, 4),
                                       OrbPainting::Overlapping);
    OrbPainting::drawPixelAlignedLine(&painter, QPointF(0, 0), QPointF(5, 5));
    OrbPainting::drawArrow(&painter, QRectF(0, 0, 20, 20), Qt::red,
                           OrbArrowParams(QSize(8, 5), OrbMargins(), Qt::DownArrow, 1.5));

    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.transform(), transform);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));

    // No painter at all is no failure either.
    OrbPainting::drawRect(nullptr, QRectF(0, 0, 4, 4), false);
    OrbPainting::drawRoundedRect(nullptr, QRectF(0, 0, 4, 4), 1, OrbPainting::Overlapping);
    OrbPainting::drawArrow(nullptr, QRectF(0, 0, 4, 4), Qt::red, OrbArrowParams());
}

void TestOrbPainting::nonMiterJoinIsReported()
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // ignoreMessage both expects this exact warning (the test fails if it never comes) and keeps
    // it out of the log.
    QTest::ignoreMessage(QtWarningMsg,
                         "Prefer to use Qt::MiterJoin pen for OrbPainting::drawRoundedRect()");
    OrbPainting::drawRoundedRect(&painter, QRectF(4, 4, 20, 20), 4, OrbPainting::Overlapping);
    // A non-miter pen only draws a warning; the rect is still painted.
    QVERIFY(paintedPixels(image) > 0);
}

void TestOrbPainting::cornerRoundedRectPath_data()
{
    QTest::addColumn<OrbMargins>("radii");
    QTest::addColumn<QList<bool>>("cornersSharp");

    // Corner order: top-left, top-right, bottom-right, bottom-left.
    QTest::newRow("sharp") << OrbMargins(0) << QList<bool>{true, true, true, true};
    QTest::newRow("top left only")
            << OrbMargins(6, 0, 0, 0) << QList<bool>{false, true, true, true};
    QTest::newRow("diagonal") << OrbMargins(0, 6, 0, 6) << QList<bool>{true, false, true, false};
    QTest::newRow("mixed") << OrbMargins(2, 4, 6, 8) << QList<bool>{false, false, false, false};
}

void TestOrbPainting::cornerRoundedRectPath()
{
    QFETCH(OrbMargins, radii);
    QFETCH(QList<bool>, cornersSharp);

    // With a radius of 2 or more, a probe half a pixel in from a corner is cut off; for example,
    // the distance to the arc centre (2, 2) is √(1.5² + 1.5²) ≈ 2.12 > 2. A sharp corner keeps the
    // probe inside.
    const QRectF rect(10, 20, 40, 30);
    const QPainterPath path = OrbPainting::cornerRoundedRectPath(rect, radii);
    // The bounding rect must equal rect exactly, so rounding may never shrink the outline's
    // extent.
    QCOMPARE(path.boundingRect(), rect);
    const QList<QPointF> corners{
            rect.topLeft() + QPointF(0.5, 0.5), rect.topRight() + QPointF(-0.5, 0.5),
            rect.bottomRight() + QPointF(-0.5, -0.5), rect.bottomLeft() + QPointF(0.5, -0.5)};
    for (int corner = 0; corner < 4; ++corner)
        QCOMPARE(path.contains(corners.at(corner)), cornersSharp.at(corner));
    // Whatever the radii, the centre must stay inside the closed path.
    QVERIFY(path.contains(rect.center()));
}

void TestOrbPainting::pixelAlignedLineIsCrisp_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("y");
    QTest::addColumn<QList<int>>("fullRows");

    // At an odd ratio the caller gives pixel centres; at an even one the line is moved there.
    QTest::newRow("ratio 1") << 1.0 << 5.5 << QList<int>{5};
    QTest::newRow("ratio 2") << 2.0 << 5.0 << QList<int>{10, 11};
    QTest::newRow("ratio 3") << 3.0 << 5.5 << QList<int>{15, 16, 17};
}

void TestOrbPainting::pixelAlignedLineIsCrisp()
{
    QFETCH(double, ratio);
    QFETCH(double, y);
    QFETCH(QList<int>, fullRows);

    QImage image = canvas(QSize(20, 12), ratio);
    QPainter painter(&image);
    // A flat cap means the line adds nothing beyond its end points along x.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    OrbPainting::drawPixelAlignedLine(&painter, QPointF(2, y), QPointF(18, y));
    painter.end();
    // The middle column is well inside the span from 2 to 18. Each row must be fully opaque or
    // empty, so any half-covered antialiased row fails.
    const int column = image.width() / 2;
    for (int row = 0; row < image.height(); ++row)
        QCOMPARE(qAlpha(image.pixel(column, row)), fullRows.contains(row) ? 255 : 0);
}

void TestOrbPainting::arrows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("paints");

    for (const double ratio : {1.0, 1.5, 2.0}) {
        const QByteArray scale = " at " + QByteArray::number(ratio);
        // A pen width of 0 gives the rows named filled; a positive width gives the chevrons. The
        // ratio goes into the tag so each tag stays unique.
        QTest::newRow(("filled down" + scale).constData())
                << int(Qt::DownArrow) << 0.0 << ratio << true;
        QTest::newRow(("chevron up" + scale).constData())
                << int(Qt::UpArrow) << 1.5 << ratio << true;
        QTest::newRow(("filled left" + scale).constData())
                << int(Qt::LeftArrow) << 0.0 << ratio << true;
        QTest::newRow(("chevron right" + scale).constData())
                << int(Qt::RightArrow) << 2.0 << ratio << true;
        QTest::newRow(("no arrow" + scale).constData())
                << int(Qt::NoArrow) << 0.0 << ratio << false;
        // 17 is not an arrow type the code knows, so it is expected to paint nothing, just like
        // NoArrow.
        QTest::newRow(("unknown type" + scale).constData()) << 17 << 0.0 << ratio << false;
    }
}

void TestOrbPainting::arrows()
{
    QFETCH(int, type);
    QFETCH(double, penWidth);
    QFETCH(double, ratio);
    QFETCH(bool, paints);

    QImage image = canvas(QSize(40, 40), ratio);
    QPainter painter(&image);
    const QRectF rect(0, 0, 40, 40);
    // The arrow is 12x12, with margins of 4 on the left and right, 8 at the top and 0 at the
    // bottom.
    const OrbArrowParams params(QSize(12, 12), OrbMargins(4, 8, 4, 0), type, penWidth);
    OrbPainting::drawArrow(&painter, rect, Qt::red, params);
    painter.end();
    QCOMPARE(paintedPixels(image) > 0, paints);
    if (!paints)
        return;
    // Centred in the rect less the margins: (4, 8) to (36, 40), centre (20, 24).
    const QRectF box(14 - penWidth, 18 - penWidth, 12 + 2 * penWidth, 12 + 2 * penWidth);
    QVERIFY(!paintedOutside(image, box));
    // Each point lies one unit inside the side of the box the arrow points to; for example, the
    // down tip is at 29 against the bottom edge at 30.
    const QPointF tip = type == Qt::DownArrow   ? QPointF(20, 29)
                        : type == Qt::UpArrow   ? QPointF(20, 19)
                        : type == Qt::LeftArrow ? QPointF(15, 24)
                                                : QPointF(25, 24);
    // The logical tip is scaled to device pixels before sampling.
    QVERIFY(qAlpha(image.pixel((tip * ratio).toPoint())) > 0);
}

void TestOrbPainting::colorizeImage_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRgb>("pixel");

    QImage opaque(4, 4, QImage::Format_ARGB32);
    opaque.fill(qRgba(10, 20, 30, 255));
    QImage straight(4, 4, QImage::Format_ARGB32);
    straight.fill(qRgba(10, 20, 30, 128));
    QImage premultiplied(4, 4, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(qRgba(5, 10, 15, 128));
    QImage clear(4, 4, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(90);
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 64), qRgb(255, 255, 255)});
    indexed.fill(0);
    QImage rgb(4, 4, QImage::Format_RGB888);
    rgb.fill(Qt::white);

    // The tint is (200, 100, 50) at alpha 77; its alpha is ignored.
    QTest::newRow("opaque") << opaque << QImage::Format_ARGB32 << qRgba(200, 100, 50, 255);
    QTest::newRow("straight alpha")
            << straight << QImage::Format_ARGB32 << qRgba(200, 100, 50, 128);
    QTest::newRow("premultiplied")
            << premultiplied << QImage::Format_ARGB32_Premultiplied << qRgba(100, 50, 25, 128);
    QTest::newRow("fully transparent")
            << clear << QImage::Format_ARGB32_Premultiplied << qRgba(0, 0, 0, 0);
    QTest::newRow("grey") << grey << QImage::Format_ARGB32_Premultiplied
                          << qRgba(200, 100, 50, 255);
    QTest::newRow("indexed") << indexed << QImage::Format_ARGB32_Premultiplied
                             << qRgba(50, 25, 13, 64);
    QTest::newRow("rgb") << rgb << QImage::Format_ARGB32_Premultiplied << qRgba(200, 100, 50, 255);
}

void TestOrbPainting::colorizeImage()
{
    QFETCH(QImage, image);
    QFETCH(QImage::Format, format);
    QFETCH(QRgb, pixel);

    OrbPainting::colorizeImage(image, QColor(200, 100, 50, 77));
    QCOMPARE(image.format(), format);
    QCOMPARE(image.size(), QSize(4, 4));
    // Reads pixel (1, 2) raw, as stored. This is valid because both result formats hold 32 bits
    // per pixel, and it means premultiplied values are compared unconverted.
    QCOMPARE(reinterpret_cast<const QRgb *>(image.constScanLine(2))[1], pixel);

    // A null image must come back still null.
    QImage null;
    OrbPainting::colorizeImage(null, Qt::red);
    QVERIFY(null.isNull());
}

void TestOrbPainting::grabWidget()
{
    // A null widget, or one of zero size, yields a null pixmap, even when a large blur radius is
    // asked for.
    QVERIFY(OrbPainting::grabWidget(nullptr).isNull());

    QWidget empty;
    empty.resize(0, 0);
    QVERIFY(OrbPainting::grabWidget(&empty).isNull());
    QVERIFY(OrbPainting::grabWidget(&empty, 1000).isNull());

    QWidget window;
    window.resize(60, 40);
    auto *square = new QWidget(&window);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    square->setPalette(palette);
    square->setGeometry(20, 10, 20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const double ratio = window.devicePixelRatioF();
    const QPixmap whole = OrbPainting::grabWidget(&window);
    QCOMPARE(whole.devicePixelRatio(), ratio);
    // The pixel size is the logical size times the ratio, rounded up, so fractional ratios never
    // lose the last partial pixel.
    QCOMPARE(whole.size(), QSize(int(std::ceil(60 * ratio)), int(std::ceil(40 * ratio))));

    // The region (5, 5, 10, 8) lies wholly inside the blue square, so its pixels are blue.
    const QPixmap part =
            OrbPainting::grabWidget(square, 0, QWidget::DrawChildren, QRect(5, 5, 10, 8));
    QCOMPARE(part.size(), QSize(int(std::ceil(10 * ratio)), int(std::ceil(8 * ratio))));
    QCOMPARE(part.toImage().pixelColor(2, 2), QColor(Qt::blue));

    const QPixmap blurred = OrbPainting::grabWidget(&window, 4, QWidget::DrawChildren);
    QCOMPARE(blurred.size(), whole.size());
    QCOMPARE(blurred.devicePixelRatio(), ratio);
    // The square's colour bleeds into the device pixel beside it.
    const QColor beside =
            blurred.toImage().pixelColor(QPoint(int(20 * ratio) - 1, int(20 * ratio)));
    QVERIFY(beside.blue() > 0);

    // A radius far beyond the picture blurs it away, but the pixmap keeps its size and ratio.
    const QPixmap wiped = OrbPainting::grabWidget(&window, 1000, QWidget::DrawChildren);
    QCOMPARE(wiped.size(), whole.size());
    QCOMPARE(wiped.devicePixelRatio(), ratio);
}

void TestOrbPainting::solidPixmap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("1") << QSize(10, 5) << 1.0 << QSize(10, 5);
    // Rounding up: 5 × 1.5 = 7.5 gives 8, and 3 × 1.5 = 4.5 gives 5. An empty size, or a scale of
    // zero or NaN, gives a null pixmap.
    QTest::newRow("1.5 rounds up") << QSize(5, 3) << 1.5 << QSize(8, 5);
    QTest::newRow("2") << QSize(10, 5) << 2.0 << QSize(20, 10);
    QTest::newRow("empty") << QSize(0, 5) << 1.0 << QSize();
    QTest::newRow("no scale") << QSize(10, 5) << 0.0 << QSize();
    QTest::newRow("NaN scale") << QSize(10, 5) << notANumber << QSize();
}

void TestOrbPainting::solidPixmap()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QSize, pixels);

    const QPixmap pixmap = OrbPainting::solidPixmap(size, scale, QColor(1, 2, 3));
    if (pixels.isEmpty()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    // Sampling the bottom-right pixel checks that the rounded-up extra pixel is filled too.
    QCOMPARE(pixmap.toImage().pixelColor(pixels.width() - 1, pixels.height() - 1), QColor(1, 2, 3));
}

// The debug switches are global state. The test expects them all off at the start and turns them
// off again at the end, so the tests after it see the defaults.
void TestOrbPainting::debugSwitchesRefreshWhatShowsThem()
{
    StyledWidget window;
    auto *child = new StyledWidget(&window);
    auto *grandChild = new StyledWidget(child);
    window.resize(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(!OrbPainting::dbgPaintOrbFrame());
    OrbPainting::setDbgPaintOrbFrame(true);
    QVERIFY(OrbPainting::dbgPaintOrbFrame());
    // Turning the frame switch on reapplies the look once to the child and grandchild, but not to
    // the top-level window.
    QCOMPARE(child->applied, 1);
    QCOMPARE(grandChild->applied, 1);
    QCOMPARE(window.applied, 0);
    // Setting a switch to the value it already has reapplies nothing.
    OrbPainting::setDbgPaintOrbFrame(true);
    QCOMPARE(child->applied, 1);

    const int paints = window.paints;
    OrbPainting::setDbgPaintOrbLabel(true);
    // The label switch only asks for a repaint, which arrives later through the event loop; that
    // is why QTRY_VERIFY is used and why applied is unchanged.
    QTRY_VERIFY(window.paints > paints);
    QCOMPARE(child->applied, 1);

    OrbPainting::setDbgPaintCustom(true);
    // The custom switch reapplies the look, as the frame switch did.
    QCOMPARE(child->applied, 2);

    OrbPainting::setDbgPaintOrbFrame(false);
    OrbPainting::setDbgPaintOrbLabel(false);
    OrbPainting::setDbgPaintCustom(false);
    QVERIFY(!OrbPainting::dbgPaintOrbButton() && !OrbPainting::dbgPaintOrbDelimiter() &&
            !OrbPainting::dbgPaintOrbIconWidget() && !OrbPainting::dbgPaintOrbPaintContext() &&
            !OrbPainting::dbgPaintNonDwmResizer() && !OrbPainting::dbgPaintNonDwmShadow());
}

void TestOrbPainting::restyleReachesEveryStyledClass_data()
{
    QTest::addColumn<StyledMaker>("make");
    // Each maker passes its class's constructor arguments as given. Every widget ends up somewhere
    // below host: the splitter handle under a QSplitter on host, the shadow reparented after being
    // built without a parent, and the overlay under a window on host.
    QTest::newRow("OrbButton") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbButton>(0, host); });
    QTest::newRow("OrbIconLabel") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbIconLabel>(10, host); });
    QTest::newRow("OrbLabel") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbLabel>(7, host); });
    QTest::newRow("OrbFrame") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbFrame>(1, host); });
    QTest::newRow("OrbLineEdit") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbLineEdit>(30, host); });
    QTest::newRow("OrbPlainTextEdit") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbPlainTextEdit>(30, host); });
    QTest::newRow("OrbSlider") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbSlider>(36, Qt::Horizontal, host);
    });
    QTest::newRow("OrbSpinBox") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbSpinBox>(35, host); });
    QTest::newRow("OrbScrollArea") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new Counted<OrbScrollArea>(38, host); });
    QTest::newRow("OrbScrollBar") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbScrollBar>(0, Qt::Vertical, OrbScrollBar::KeepVisible, host);
    });
    QTest::newRow("OrbDelimiter") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbDelimiter>(0, Qt::Horizontal, host);
    });
    QTest::newRow("OrbSplitterHandle") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbSplitterHandle>(0, Qt::Horizontal, new QSplitter(host));
    });
    QTest::newRow("OrbLinearShadowWidget") << StyledMaker([](QWidget *host) -> QWidget * {
        auto *shadow = new Counted<OrbLinearShadowWidget>(41, Qt::TopEdge,
                                                          OrbLinearShadowWidget::Detached, nullptr);
        shadow->setParent(host);
        return shadow;
    });
    QTest::newRow("OrbWindowBlockedOverlay") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbWindowBlockedOverlay>(new OrbWindow(OrbWindow::WindowParams(), host));
    });
    QTest::newRow("OrbWindow") << StyledMaker([](QWidget *host) -> QWidget * {
        return new Counted<OrbWindow>(OrbWindow::WindowParams(), host);
    });
    QTest::newRow("undeclared to moc") << StyledMaker(
            [](QWidget *host) -> QWidget * { return new UndeclaredStyledWidget(host); });
}

void TestOrbPainting::restyleReachesEveryStyledClass()
{
    // Every styled widget below a window is reached, whether or not its class declares the
    // mix-in to moc.
    QFETCH(StyledMaker, make);
    QWidget host;
    // findChildren searches recursively, so widgets placed below an intermediate parent are found
    // too.
    QWidget *styled = make(&host);
    QVERIFY(host.findChildren<QWidget *>().contains(styled));
    // Taken as a baseline because construction may already have applied the look; an unset
    // property reads as 0.
    const int before = styled->property("applied").toInt();
    OrbPainting::restyleAllWidgets();
    // Only an increase is required, since a class may apply its look more than once per restyle.
    QVERIFY(styled->property("applied").toInt() > before);
}

void TestOrbPainting::lastErrorText()
{
    // With errno at 0 the text must be empty.
    errno = 0;
    QVERIFY(lastWinApiErrorText().isEmpty());
    errno = ENOENT;
    const QString text = lastWinApiErrorText();
    // For a set error code the text ends with that code in parentheses, and the length check
    // requires a message before it.
    QVERIFY(text.endsWith(QStringLiteral(" (%1)").arg(ENOENT)));
    QVERIFY(text.length() > 5);
}

// A sheet of the primitives for a person to look at.
void TestOrbPainting::saveSheet()
{
    {
        // Drawn at the application's ratio, so the saved picture matches what the screen shows.
        const double ratio = qApp->devicePixelRatio();
        QImage sheet = canvas(QSize(200, 60), ratio);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setPen(miterPen(QColor(70, 70, 70), 2));
        painter.setBrush(QColor(120, 180, 240));
        OrbPainting::drawRoundedRect(&painter, QRectF(5, 5, 50, 30), 6, OrbPainting::Overlapping);
        OrbPainting::drawRoundedRect(&painter, QRectF(65, 5, 50, 30), 6,
                                     OrbPainting::NotOverlapping);
        OrbPainting::drawCornerRoundedRect(&painter, QRectF(125, 5, 50, 30),
                                           OrbMargins(0, 10, 0, 4), OrbPainting::Overlapping);
        OrbPainting::drawArrow(&painter, QRectF(5, 40, 20, 16), Qt::black,
                               OrbArrowParams(QSize(8, 5), OrbMargins(), Qt::DownArrow));
        OrbPainting::drawArrow(&painter, QRectF(30, 40, 20, 16), Qt::black,
                               OrbArrowParams(QSize(8, 5), OrbMargins(), Qt::UpArrow, 1.5));
        painter.setPen(QPen(Qt::black, 1));
        // 48.5 is a pixel centre at ratio 1, giving a one-pixel line.
        OrbPainting::drawPixelAlignedLine(&painter, QPointF(60, 48.5), QPointF(190, 48.5));
        painter.end();
        QVERIFY(paintedPixels(sheet) > 0);
        // Hands the sheet to saveScreenshot under the name "primitives".
        saveScreenshot(sheet, QStringLiteral("primitives"));
    }
}

LUMOGRAPH_TEST_MAIN(TestOrbPainting)
#include "tst_orbpainting.moc"
