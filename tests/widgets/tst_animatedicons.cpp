/*
 * Tests the animated check box, radio and toggle icons that AnimatedIcons registers in the icons
 * provider. Every picture comes from draw(), which freezes a button animator at a chosen checked
 * state and progress, so each frame of an animation can be rendered and read back pixel by pixel.
 * The tests check registration, the theme's outline colour, the geometry of the tick, dot and knob
 * part way through their animations, and edge snapping at fractional device pixel ratios.
 * initTestCase must run first, and each test that switches themes restores DarkStyle before it
 * returns.
 */
#include "support/testenvironment.h"

#include <QPainter>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "theme/animatedicons.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"

namespace {

// A button's animator held at a checked target and progress, with no animation running.
struct Indicator
{
    // Animation is switched off before the state is set, so setting the checked target starts
    // nothing and the progress given last stays as the icon reads it.
    explicit Indicator(bool checked, double progress)
        : animator(0)
    {
        animator.setAnimationEnabled(false);
        animator.setChecked(checked, false);
        animator.setCheckedProgress(progress);
    }
    OrbWidgetStateAnimator animator;
};

// Looks the icon up by its registered name and renders it at the ratio, with no size or colour
// given, for the frozen animator; the image form allows pixel reads.
QImage draw(const char *name, double ratio, bool checked, double progress)
{
    Indicator indicator(checked, progress);
    OrbIcon *icon = iconsProvider()->icon(name);
    return icon->animatedPixmap(ratio, QSize(), QColor(), &indicator.animator).toImage();
}

// Logical x of the first and last column holding a pixel of the colour (within 8 per channel)
// on the row.
QPair<double, double> span(const QImage &image, int row, const QColor &colour)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, row);
        if (pixel.alpha() > 200 && qAbs(pixel.red() - colour.red()) <= 8 &&
            qAbs(pixel.green() - colour.green()) <= 8 && qAbs(pixel.blue() - colour.blue()) <= 8) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    const double ratio = image.devicePixelRatio();
    // Columns are divided by the ratio to give logical x, and last + 1 makes the second value the
    // right edge of the last column: device columns 6..41 at ratio 2 give (3, 21). With no
    // matching pixel both stay -1, giving (-1 / ratio, 0).
    return {first / ratio, (last + 1) / ratio};
}

} // namespace

class TestAnimatedIcons : public QObject
{
    Q_OBJECT

private slots:
    // Both styles are registered before one is made current by its id, and the icons are
    // registered once here for every later test.
    void initTestCase();
    void registeringTwiceKeepsTheFirstIcons();
    void themeSwitchRecoloursTheOutline_data();
    void themeSwitchRecoloursTheOutline();
    void checkBoxTickDrawsItselfIn_data();
    void checkBoxTickDrawsItselfIn();
    void radioDotGrowsFromTheCentre();
    void toggleKnobSlidesAndStretches_data();
    void toggleKnobSlidesAndStretches();
    void outlineSnapsToDevicePixels_data();
    void outlineSnapsToDevicePixels();
    void shots();

private:
    DarkStyle m_dark;
    LightStyle m_light;
};

void TestAnimatedIcons::initTestCase()
{
    styleManager()->registerStyle(&m_light);
    styleManager()->registerStyle(&m_dark);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
    AnimatedIcons::registerIcons();
}

void TestAnimatedIcons::registeringTwiceKeepsTheFirstIcons()
{
    OrbIcon *check = iconsProvider()->icon("CheckBoxIcon");
    OrbIcon *radio = iconsProvider()->icon("RadioIcon");
    OrbIcon *toggle = iconsProvider()->icon("ToggleIcon");
    QVERIFY(check->isValid() && radio->isValid() && toggle->isValid());
    // The toggle is wider than it is tall: 40 by 24 logical pixels, against 18 by 18 for the check
    // box.
    QCOMPARE(check->size1x(), QSize(18, 18));
    QCOMPARE(toggle->size1x(), QSize(40, 24));

    // ignoreMessage must come before the second registration: each of the three names must warn
    // exactly once, and a warning that never comes fails the test.
    for (const char *name : {"ToggleIcon", "CheckBoxIcon", "RadioIcon"})
        QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("\"%1\" is already registered in IconsProvider")
                                   .arg(QLatin1String(name))));
    AnimatedIcons::registerIcons();
    // The provider must still hand back the very objects it gave before the second registration.
    QCOMPARE(iconsProvider()->icon("CheckBoxIcon"), check);
    QCOMPARE(iconsProvider()->icon("RadioIcon"), radio);
    QCOMPARE(iconsProvider()->icon("ToggleIcon"), toggle);
}

void TestAnimatedIcons::themeSwitchRecoloursTheOutline_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("outline");
    QTest::newRow("dark") << "DarkStyle" << QColor(88, 90, 94);
    QTest::newRow("light") << "LightStyle" << QColor(196, 196, 196);
}

void TestAnimatedIcons::themeSwitchRecoloursTheOutline()
{
    QFETCH(QString, theme);
    QFETCH(QColor, outline);
    QVERIFY(styleManager()->setCurrentStyle(theme));
    // The unchecked box's outline runs along its left edge; the track fills the toggle.
    const QImage box = draw("CheckBoxIcon", 1.0, false, 0.0);
    // Only rgb() is compared, so the alpha of the edge pixel does not matter; (0, 9) is the left
    // edge at the middle of the 18-high box.
    QCOMPARE(box.pixelColor(0, 9).rgb(), outline.rgb());
    const QImage toggle = draw("ToggleIcon", 1.0, false, 0.0);
    QCOMPARE(toggle.pixelColor(20, 2).rgb(), outline.rgb());
    // Restores the theme initTestCase set, so later tests see dark colours whatever row ran last.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

void TestAnimatedIcons::checkBoxTickDrawsItselfIn_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("startDrawn");
    QTest::addColumn<bool>("endDrawn");
    // The tick starts at (4.5, 10) and ends at (14, 6); the short arm covers 30 % of its length.
    QTest::newRow("checking, a quarter") << true << 0.25 << true << false;
    QTest::newRow("checked") << true << 1.0 << true << true;
    // While unchecking, both probes still show the tick at half progress: it fades out whole
    // instead of retracting along its path.
    QTest::newRow("unchecking, half faded") << false << 0.5 << true << true;
    QTest::newRow("unchecked") << false << 0.0 << false << false;
}

void TestAnimatedIcons::checkBoxTickDrawsItselfIn()
{
    QFETCH(bool, checked);
    QFETCH(double, progress);
    QFETCH(bool, startDrawn);
    QFETCH(bool, endDrawn);
    const QImage image = draw("CheckBoxIcon", 1.0, checked, progress);
    // A tick pixel stands out from the box's fill at (9, 5), away from the tick.
    const QColor fill = image.pixelColor(9, 5);
    // A pixel counts as tick when the four channel differences from the fill add up to more than
    // 60; differences of 16 in each of red, green, blue and alpha give 64 and count.
    const auto isTick = [&](int x, int y) {
        const QColor pixel = image.pixelColor(x, y);
        return qAbs(pixel.red() - fill.red()) + qAbs(pixel.green() - fill.green()) +
                       qAbs(pixel.blue() - fill.blue()) + qAbs(pixel.alpha() - fill.alpha()) >
               60;
    };
    // (6, 11) lies near where the tick starts and (10, 9) further along it, past the short arm.
    QCOMPARE(isTick(6, 11), startDrawn);
    QCOMPARE(isTick(10, 9), endDrawn);
}

void TestAnimatedIcons::radioDotGrowsFromTheCentre()
{
    // The final dot spans 5..13; half way it is half as wide around the same centre.
    const auto dot = [](double progress) {
        // Drawn at ratio 2, so device row 18 is logical row 9, the middle of the 18-high icon, and
        // device x 6 is logical 3, just inside the ring.
        const QImage image = draw("RadioIcon", 2.0, true, progress);
        // On the middle row, what differs from the fill just inside the ring.
        const QColor fill = image.pixelColor(6, 18);
        int first = -1;
        int last = -1;
        for (int x = 6; x < 30; ++x) {
            const QColor pixel = image.pixelColor(x, 18);
            if (qAbs(pixel.red() - fill.red()) + qAbs(pixel.green() - fill.green()) +
                        qAbs(pixel.blue() - fill.blue()) + qAbs(pixel.alpha() - fill.alpha()) >
                60) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // Halving turns device columns back into logical x: the full dot covers device columns
        // 10..25, giving (5, 13).
        return qMakePair(first / 2.0, (last + 1) / 2.0);
    };
    QCOMPARE(dot(1.0), qMakePair(5.0, 13.0));
    // Half way the dot is 4 wide instead of 8, still centred on 9.
    QCOMPARE(dot(0.5), qMakePair(7.0, 11.0));
    // At zero progress nothing differs from the fill, so first stays -1 and halves to -0.5, which
    // shows the dot is not drawn at all.
    QCOMPARE(dot(0.0).first, -0.5);
}

void TestAnimatedIcons::toggleKnobSlidesAndStretches_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // Knob 18 wide between x 3 and x 37; half way it is 28 wide around the middle (20).
    QTest::newRow("start") << 0.0 << 3.0 << 21.0;
    QTest::newRow("middle") << 0.5 << 6.0 << 34.0;
    QTest::newRow("end") << 1.0 << 19.0 << 37.0;
}

void TestAnimatedIcons::toggleKnobSlidesAndStretches()
{
    QFETCH(double, progress);
    QFETCH(double, left);
    QFETCH(double, right);
    const QPair<double, double> knob =
            span(draw("ToggleIcon", 2.0, progress > 0, progress), 24, Qt::white);
    // Within the one device pixel that antialiasing leaves at the knob's round ends.
    QVERIFY2(qAbs(knob.first - left) <= 0.5, qPrintable(QString::number(knob.first)));
    QVERIFY2(qAbs(knob.second - right) <= 0.5, qPrintable(QString::number(knob.second)));
}

void TestAnimatedIcons::outlineSnapsToDevicePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("size");
    // Fractional ratios are the hard cases: 18 logical pixels at 1.25 or 1.75 do not map to whole
    // device pixels.
    QTest::newRow("1.5, 18") << 1.5 << 18;
    QTest::newRow("1.25, 18") << 1.25 << 18;
    QTest::newRow("1.75, 18") << 1.75 << 18;
    QTest::newRow("2, 18") << 2.0 << 18;
}

void TestAnimatedIcons::outlineSnapsToDevicePixels()
{
    QFETCH(double, ratio);
    QFETCH(int, size);
    Indicator indicator(false, 0.0);
    const QImage image =
            iconsProvider()
                    ->icon("CheckBoxIcon")
                    ->animatedPixmap(ratio, QSize(size, size), QColor(), &indicator.animator)
                    .toImage();
    // Down the middle column the box's top and bottom edges cover whole device pixels: every
    // pixel is either outline or empty, none half covered.
    const int column = image.width() / 2;
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        const int alpha = image.pixelColor(column, y).alpha();
        QVERIFY2(alpha == 0 || alpha == 255,
                 qPrintable(QStringLiteral("row %1: %2").arg(y).arg(alpha)));
        covered += alpha == 255;
    }
    // Two edges of round(ratio) device pixels each.
    QCOMPARE(covered, 2 * qRound(ratio));
}

void TestAnimatedIcons::shots()
{
    for (const QString &theme : {QStringLiteral("DarkStyle"), QStringLiteral("LightStyle")}) {
        QVERIFY(styleManager()->setCurrentStyle(theme));
        const double ratio = 4.0;
        // Five cells of 48 by 32 logical pixels per icon row; at ratio 4 the sheet is 960 by 384
        // device pixels.
        QImage sheet(QSize(5 * 48, 3 * 32) * ratio, QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(ratio);
        sheet.fill(currentStyle()->color(OrbStyle::CL_Window_Base));
        QPainter painter(&sheet);
        const char *names[] = {"CheckBoxIcon", "RadioIcon", "ToggleIcon"};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                painter.drawPixmap(
                        QPointF(column * 48 + 4, row * 32 + 4),
                        QPixmap::fromImage(draw(names[row], ratio, column > 0, column / 4.0)));
        painter.end();
        // The loop ends with LightStyle current, since it does not switch back.
        saveScreenshot(sheet, QStringLiteral("indicators-") + theme);
    }
}

LUMOGRAPH_TEST_MAIN(TestAnimatedIcons)
#include "tst_animatedicons.moc"
