/*
 * Tests installOverlayScrollBars on a QScrollArea: which OrbScrollBar children it adds for each
 * scroll bar policy, where they sit, when they show and enable, how mode 1 changes the content's
 * right margin, and how the style paints them. Area builds a 200 by 150 scroll area over a
 * fixed-size label. drawBar paints a bar through its style into an offscreen image at a chosen
 * device pixel ratio, and paintedColumns, luminance and contrast measure that image. initTestCase
 * registers both the light and the dark style and makes the dark one current. Tests that switch
 * style set the dark one back at the end.
 */
#include "support/testenvironment.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionSlider>
#include <cmath>

#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"
#include "theme/overlayscrollbars.h"
#include "theme/style.h"
#include "widgets/orbscrollbar.h"

namespace {

// A scroll area over a label of the given height, 200 x 150 itself.
struct Area
{
    // The content height decides scrollability: 400 and 600 exceed the 150-pixel area, 100 does
    // not.
    explicit Area(int contentHeight)
    {
        content = new QLabel;
        content->setFixedSize(180, contentHeight);
        area.setWidget(content);
        area.resize(200, 150);
    }
    QScrollArea area;
    // Owned by area after setWidget, so it is deleted with it.
    QLabel *content;
};

QList<OrbScrollBar *> bars(const QAbstractScrollArea &area)
{
    // policiesChooseTheBars compares this list's order directly, so the order of the children
    // matters there.
    return area.findChildren<OrbScrollBar *>();
}

// The painted columns of a vertical bar: first and one past the last, in device pixels.
QPair<int, int> paintedColumns(const QImage &image)
{
    // Only the middle row is scanned; if nothing is painted, the result is {-1, 0}.
    int first = -1;
    int last = -1;
    const int row = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, row).alpha() > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // One past the last: painted columns 6 to 11 give {6, 12}, a width of 6.
    return {first, last + 1};
}

QImage drawBar(OrbScrollBar *bar, double ratio, const QColor &ground = Qt::transparent)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    // Fixed 18 by 200 logical rect, independent of the bar's real geometry, so pixel positions are
    // comparable between tests.
    option.rect = QRect(0, 0, 18, 200);
    option.minimum = 0;
    option.maximum = 100;
    // With pageStep equal to the range (100 over 0 to 100), the handle takes 100 / 200 of the
    // groove; at position 0 that is the upper half.
    option.pageStep = 100;
    option.sliderPosition = 0;
    option.subControls = QStyle::SC_All;
    option.state |= QStyle::State_Enabled;
    // Sized in device pixels: at ratio 1.25 the 18 by 200 rect becomes a 23 by 250 image, since
    // QSize rounds when scaled.
    QImage image(QSize(18, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The ground is filled first so that translucent paint blends onto it, which handleContrast
    // depends on.
    image.fill(ground);
    QPainter painter(&image);
    bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
    return image;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        // Converts an sRGB channel from 0 to 1 to linear light, with a straight segment below
        // 0.03928.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Runs from 1 for equal colours to 21 for black on white; the 0.05 keeps the denominator
    // positive for black.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// How far the resting handle of a bar of the style type stands out from the ground it lies on.
double handleContrast(int styleType, const QColor &ground)
{
    // 600 high, so the bar has a range to draw a handle for.
    Area area(600);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(styleType, &area.area, 0);
    OrbScrollBar *bar = bars(area.area).value(0);
    // The handle covers the upper half of the drawn bar.
    return contrast(drawBar(bar, 1.0, ground).pixelColor(9, 40), ground);
}

} // namespace

class TestOverlayScrollBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void policiesChooseTheBars_data();
    void policiesChooseTheBars();
    void installingTwiceAddsNothing();
    void barSitsAlongTheEdge();
    void tinyAreaSurvives();
    void barShowsOnlyWhileScrollable();
    void reserveModeKeepsTheWidthFree();
    void hoverWidensAndLeavingNarrows();
    void insetFollowsTheDevicePixels_data();
    void insetFollowsTheDevicePixels();
    void themeSwitchRecoloursTheGroove();
    void overlayHandleStandsOut_data();
    void overlayHandleStandsOut();

private:
    DarkStyle m_dark;
    LightStyle m_light;
};

void TestOverlayScrollBars::initTestCase()
{
    styleManager()->registerStyle(&m_light);
    styleManager()->registerStyle(&m_dark);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

void TestOverlayScrollBars::policiesChooseTheBars_data()
{
    QTest::addColumn<Qt::ScrollBarPolicy>("vertical");
    QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
    // Orientations as ints, in the order the bars are expected among the area's children.
    QTest::addColumn<QList<int>>("orientations");
    QTest::newRow("both") << Qt::ScrollBarAsNeeded << Qt::ScrollBarAlwaysOn
                          << QList<int>{Qt::Vertical, Qt::Horizontal};
    QTest::newRow("vertical off") << Qt::ScrollBarAlwaysOff << Qt::ScrollBarAsNeeded
                                  << QList<int>{Qt::Horizontal};
    QTest::newRow("horizontal off")
            << Qt::ScrollBarAsNeeded << Qt::ScrollBarAlwaysOff << QList<int>{Qt::Vertical};
    QTest::newRow("both off") << Qt::ScrollBarAlwaysOff << Qt::ScrollBarAlwaysOff << QList<int>();
}

void TestOverlayScrollBars::policiesChooseTheBars()
{
    QFETCH(Qt::ScrollBarPolicy, vertical);
    QFETCH(Qt::ScrollBarPolicy, horizontal);
    QFETCH(QList<int>, orientations);
    Area area(400);
    area.area.setVerticalScrollBarPolicy(vertical);
    area.area.setHorizontalScrollBarPolicy(horizontal);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    QList<int> found;
    for (OrbScrollBar *bar : bars(area.area)) {
        found.append(bar->orientation());
        // The bars are children of the scroll area itself, not of its viewport.
        QCOMPARE(bar->parentWidget(), &area.area);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
    }
    QCOMPARE(found, orientations);
}

void TestOverlayScrollBars::installingTwiceAddsNothing()
{
    Area area(400);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    // A second call, with another type and mode, still leaves exactly the two bars of the first
    // call.
    installOverlayScrollBars(1092, &area.area, 1);
    QCOMPARE(bars(area.area).size(), 2);
}

void TestOverlayScrollBars::barSitsAlongTheEdge()
{
    Area area(400);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    OrbScrollBar *bar = bars(area.area).value(0);
    QVERIFY(bar);
    // 182 is 200 minus the 18-pixel extent; 16 + 118 + 16 fills the 150 height. After resizing to
    // 300 by 250 this gives 282 and 250 - 32 = 218. QTRY waits for the relayout.
    QTRY_COMPARE(bar->geometry(), QRect(182, 16, 18, 118));
    QCOMPARE(bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 18);
    QCOMPARE(bar->style()->styleHint(QStyle::SH_ScrollBar_Transient), 1);
    area.area.resize(300, 250);
    QTRY_COMPARE(bar->geometry(), QRect(282, 16, 18, 218));
}

void TestOverlayScrollBars::tinyAreaSurvives()
{
    Area area(400);
    // 20 by 20 is smaller than the 32 pixels the bar leaves at top and bottom, which must not give
    // a negative size.
    area.area.resize(20, 20);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 1);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    for (OrbScrollBar *bar : bars(area.area))
        QVERIFY(bar->width() >= 0 && bar->height() >= 0);
    QVERIFY(!area.area.grab().isNull());
}

void TestOverlayScrollBars::barShowsOnlyWhileScrollable()
{
    Area area(100);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    OrbScrollBar *bar = bars(area.area).value(0);
    // Content 100 high fits in the area: the bar is disabled and hidden.
    QVERIFY(!bar->isEnabled());
    QVERIFY(!bar->isVisible());

    area.content->setFixedHeight(600);
    // Growing the content makes it scrollable; QTRY waits for the range update to reach the bar.
    QTRY_VERIFY(bar->isEnabled());
    QTRY_VERIFY(bar->isVisible());
}

void TestOverlayScrollBars::reserveModeKeepsTheWidthFree()
{
    Area area(100);
    area.content->setContentsMargins(3, 4, 5, 6);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 1);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    // Mode 1 replaces the right margin, 5, with 0 while nothing scrolls and with the 18-pixel
    // extent once it does; the other three margins are kept.
    QCOMPARE(area.content->contentsMargins(), QMargins(3, 4, 0, 6));
    area.content->setFixedHeight(600);
    QTRY_COMPARE(area.content->contentsMargins(), QMargins(3, 4, 18, 6));
}

void TestOverlayScrollBars::hoverWidensAndLeavingNarrows()
{
    Area area(600);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    OrbScrollBar *bar = bars(area.area).value(0);
    QTRY_VERIFY(bar->isVisible());
    const auto paintedWidth = [&] {
        const QPair<int, int> columns = paintedColumns(drawBar(bar, 1.0));
        return columns.second - columns.first;
    };
    // The resting handle paints 6 columns at ratio 1 and the hovered one 12; QTRY allows the
    // change to take time.
    QCOMPARE(paintedWidth(), 6);

    QEvent enter(QEvent::HoverEnter);
    QCoreApplication::sendEvent(bar, &enter);
    QTRY_COMPARE(paintedWidth(), 12);

    QEvent leave(QEvent::HoverLeave);
    QCoreApplication::sendEvent(bar, &leave);
    QTRY_COMPARE(paintedWidth(), 6);
}

void TestOverlayScrollBars::insetFollowsTheDevicePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("inset");
    // round(6 x ratio) device pixels: 6 logical at 1, 1.5 and 2, 6.4 at 1.25.
    QTest::newRow("1") << 1.0 << 6;
    // 6 x 1.25 = 7.5, rounded up to 8.
    QTest::newRow("1.25") << 1.25 << 8;
    QTest::newRow("1.5") << 1.5 << 9;
    QTest::newRow("2") << 2.0 << 12;
}

void TestOverlayScrollBars::insetFollowsTheDevicePixels()
{
    QFETCH(double, ratio);
    QFETCH(int, inset);
    Area area(600);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    OrbScrollBar *bar = bars(area.area).value(0);
    QTRY_VERIFY(bar->isVisible());
    const QImage image = drawBar(bar, ratio);
    const QPair<int, int> columns = paintedColumns(image);
    // The first painted column, in device pixels, is the inset itself.
    QCOMPARE(columns.first, inset);
    // The inner edge falls on a whole device pixel: its column is fully covered.
    QCOMPARE(image.pixelColor(inset, image.height() / 2).alpha(),
             image.pixelColor(inset + 1, image.height() / 2).alpha());
    // Scaled 4 times so that single device pixels can be seen in the screenshot.
    saveScreenshot(image.scaled(image.size() * 4), QStringLiteral("overlay-bar-%1").arg(ratio));
}

void TestOverlayScrollBars::themeSwitchRecoloursTheGroove()
{
    Area area(600);
    area.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installOverlayScrollBars(OrbStyle::WT_ScrollArea_Default, &area.area, 0);
    area.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.area));
    OrbScrollBar *bar = bars(area.area).value(0);
    QTRY_VERIFY(bar->isVisible());
    // The groove shows below the handle, at the bottom of the bar.
    const auto groove = [&] {
        const QImage image = drawBar(bar, 1.0);
        // Row 190 of 200 is in the lower half, below the handle, where only the groove is drawn.
        return image.pixelColor(9, 190);
    };
    // The dark groove has alpha 30; after the switch, the light one has alpha 24 and red 0.
    QCOMPARE(groove().alpha(), 30);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("LightStyle")));
    QCOMPARE(groove().alpha(), 24);
    QCOMPARE(groove().red(), 0);
    // Restores the dark style so that later tests start from the style initTestCase chose.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

void TestOverlayScrollBars::overlayHandleStandsOut_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("dark") << QStringLiteral("DarkStyle");
    QTest::newRow("light") << QStringLiteral("LightStyle");
}

void TestOverlayScrollBars::overlayHandleStandsOut()
{
    QFETCH(QString, theme);
    QVERIFY(styleManager()->setCurrentStyle(theme));
    const OrbStyle *style = currentStyle();
    // The overlay bar lies on the library's and the canvas's ground, the ordinary one on panels.
    const double overlay =
            handleContrast(Style::WT_ScrollBar_Overlay, style->color(Style::CL_Canvas_Base));
    const double ordinary =
            handleContrast(OrbStyle::WT_ScrollArea_Default, style->color(Style::CL_Panel_Base));
    // Prints both ratios when the check fails.
    QVERIFY2(overlay >= ordinary, qPrintable(QStringLiteral("%1 < %2").arg(overlay).arg(ordinary)));
    // Sets the dark style back whatever the row switched to.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

LUMOGRAPH_TEST_MAIN(TestOverlayScrollBars)
#include "tst_overlayscrollbars.moc"
