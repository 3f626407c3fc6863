/*
 * Checks the opacity and drop-shadow effects by painting a blue Swatch on a white Stage, grabbing
 * the stage to an image and reading single pixels back. Each test builds its own Stage and effect,
 * so widget state does not carry between tests. The shadow cache is the one exception: it lives on
 * the OrbUi instance and is shared by every test, so cache counts are compared with a value read
 * at the start. Several tests also count paint events to tell a fresh paint apart from a reused
 * picture.
 */
#include "painting/orbgraphicsdropshadoweffect.h"
#include "painting/orbgraphicsopacityeffect.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>

#include "orbui.h"
#include "painting/orbpixmapcache.h"
#include "painting/orbpmcache.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

namespace {

// A widget filled with one colour, optionally doing something inside its paint event.
class Swatch : public QWidget
{
public:
    explicit Swatch(const QColor &color, QWidget *parent = nullptr)
        : QWidget(parent)
        , color(color)
    {}

    // Read on every paint, so a change shows at the next paint unless the effect is replaying a
    // stored picture.
    QColor color;
    // Runs inside the paint event before the fill, letting a test act in the middle of a paint;
    // the test clears it itself when it should fire only once.
    std::function<void()> duringPaint;
    // Counts paint events, so a test can tell whether a grab asked the widget to paint or reused
    // something already drawn.
    int paints = 0;

protected:
    // The count rises before the callback runs, so a paint that changes the effect from inside is
    // still counted.
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        if (duringPaint)
            duringPaint();
        QPainter(this).fillRect(rect(), color);
    }
};

// A white stage with the swatch at (20, 20).
struct Stage
{
    // The white auto-filled background makes every pixel outside the swatch read pure white, which
    // is what most assertions compare against; the swatch's centre is (40, 35).
    Stage()
    {
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, Qt::white);
        stage.setPalette(palette);
        stage.resize(120, 100);
        swatch->setGeometry(20, 20, 40, 30);
    }

    // Renders the stage, its children and their effects into an image without the stage ever being
    // shown.
    QImage grab() { return stage.grab().toImage(); }

    QWidget stage;
    // Parented to the stage, so it is deleted with it unless a test deletes it first.
    Swatch *swatch = new Swatch(Qt::blue, &stage);
};

// Takes logical coordinates and scales them by the image's ratio before truncating; at ratio 2,
// (40, 35) reads pixel (80, 70).
QColor pixelAt(const QImage &image, double x, double y)
{
    const double ratio = image.devicePixelRatioF();
    return image.pixelColor(int(x * ratio), int(y * ratio));
}

// Counts entries in the OrbPMCache found under OrbUi's shadow cache; the cache is process-wide, so
// callers compare against an earlier count.
int cachedShadows()
{
    return OrbUi::instance()->shadowCache()->findChild<OrbPMCache *>()->count();
}

} // namespace

class TestOrbGraphicsEffects : public QObject
{
    Q_OBJECT

private slots:
    void opacityIsHeldInRange_data();
    void opacityIsHeldInRange();
    void nearlyEqualOpacityChangesNothing();
    void zeroOpacityInsidePaintIsReported();
    void fadedWidgetIsBlended();
    void slideMovesTowardTheEdge_data();
    void slideMovesTowardTheEdge();
    void autoDisable();
    void sourceCachingFreezesTheWidget();
    void forceRepaintEffectsOnScrollAreas();
    void widgetDeletedWhileFrozen();
    void shadowBoundingRect();
    void shadowSettersAndSignals();
    void shadowWithoutBlurOrOffsetIsPlainOpacity();
    void shadowIsDrawnBelowAndBeside();
    void opaqueShadowsAreCachedPerColour();
    void hostileShadowSettings_data();
    void hostileShadowSettings();
    void saveShadowShots();
};

void TestOrbGraphicsEffects::opacityIsHeldInRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("enabled");

    // At full opacity the effect turns itself off, so values clamped to 1 come out disabled while
    // every value clamped to 0 stays enabled.
    QTest::newRow("above 1") << 1.7 << 1.0 << false;
    QTest::newRow("negative") << -0.3 << 0.0 << true;
    QTest::newRow("NaN") << std::nan("") << 0.0 << true;
    QTest::newRow("zero") << 0.0 << 0.0 << true;
    QTest::newRow("between") << 0.4 << 0.4 << true;
    QTest::newRow("infinity") << HUGE_VAL << 1.0 << false;
}

void TestOrbGraphicsEffects::opacityIsHeldInRange()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    QFETCH(bool, enabled);

    QWidget widget;
    auto *effect = new OrbGraphicsOpacityEffect(&widget);
    QCOMPARE(widget.graphicsEffect(), effect);
    QVERIFY(!effect->isEnabled());
    MessageCapture messages;
    // Setting 0.5 first makes each row a real change away from a known value, including the zero
    // row.
    effect->setOpacity(0.5);
    effect->setOpacity(value);
    QCOMPARE(effect->opacity(), stored);
    QCOMPARE(effect->isEnabled(), enabled);
    // Only a zero inside the paint event is worth a warning.
    QVERIFY(!messages.contains(QtCriticalMsg, "DONT SET GRAPHICS OPACITY TO 0"));
}

// A difference of 1e-15 counts as no change: no enabledChanged signal, and the stored value stays
// exactly 0.5.
void TestOrbGraphicsEffects::nearlyEqualOpacityChangesNothing()
{
    Stage stage;
    auto *effect = new OrbGraphicsOpacityEffect(stage.swatch);
    effect->setOpacity(0.5);
    QSignalSpy enabled(effect, &QGraphicsEffect::enabledChanged);
    // The effect is already enabled at 0.5, so turning auto-disable off changes nothing and emits
    // nothing.
    effect->setAutoDisable(false);
    QCOMPARE(enabled.count(), 0);
    effect->setAutoDisable(true);
    effect->setOpacity(0.5 + 1e-15);
    QCOMPARE(enabled.count(), 0);
    QCOMPARE(effect->opacity(), 0.5);
}

void TestOrbGraphicsEffects::zeroOpacityInsidePaintIsReported()
{
    Stage stage;
    auto *effect = new OrbGraphicsOpacityEffect(stage.swatch);
    effect->setOpacity(0.5);
    // Sets opacity to 0 from inside the paint, then clears itself so only the first grab triggers
    // it.
    stage.swatch->duringPaint = [&] {
        effect->setOpacity(0.0);
        stage.swatch->duringPaint = nullptr;
    };
    MessageCapture messages;
    stage.grab();
    QVERIFY(messages.contains(QtCriticalMsg, "WARNING! DONT SET GRAPHICS OPACITY TO 0 INSIDE PAINT "
                                             "EVENT\nOrbGraphicsOpacityEffect::draw() will call"));
    QCOMPARE(effect->opacity(), 0.0);

    // From now on the widget is neither drawn nor asked to paint.
    const int paints = stage.swatch->paints;
    // This second grab proves a zero opacity skips the widget entirely: the centre is white and
    // the paint count does not move.
    const QImage image = stage.grab();
    QCOMPARE(pixelAt(image, 40, 35), QColor(Qt::white));
    QCOMPARE(stage.swatch->paints, paints);
}

void TestOrbGraphicsEffects::fadedWidgetIsBlended()
{
    Stage stage;
    auto *effect = new OrbGraphicsOpacityEffect(stage.swatch);
    // Blue at 0.25 over white keeps blue at 255 and gives red 255 × 0.75 ≈ 191; the check allows 2
    // either way for rounding.
    effect->setOpacity(0.25);
    const QColor pixel = pixelAt(stage.grab(), 40, 35);
    QVERIFY2(qAbs(pixel.red() - 191) <= 2 && pixel.blue() == 255, qPrintable(pixel.name()));
}

void TestOrbGraphicsEffects::slideMovesTowardTheEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPointF>("covered");
    QTest::addColumn<QPointF>("uncovered");

    // The swatch spans (20, 20) to (60, 50). Distance 20 at opacity 0.25 moves it 15 pixels
    // toward the edge, and it stays clipped to its own place, so a band of 15 pixels on the
    // other side is left empty.
    QTest::newRow("bottom") << int(Qt::BottomEdge) << QPointF(40, 36) << QPointF(40, 34);
    // Moving up by 15 puts the swatch at y 5 to 35, clipped to 20 to 35, so y 34 is covered and y
    // 36 is white; left works the same way on x, giving 20 to 45.
    QTest::newRow("top") << int(Qt::TopEdge) << QPointF(40, 34) << QPointF(40, 36);
    QTest::newRow("left") << int(Qt::LeftEdge) << QPointF(44, 35) << QPointF(46, 35);
    QTest::newRow("right") << int(Qt::RightEdge) << QPointF(36, 35) << QPointF(34, 35);
    // 0x30 is no single Qt::Edge; the expected points show the swatch staying in place, covering
    // (21, 21) while (19, 21), just left of it, stays white.
    QTest::newRow("not an edge") << 0x30 << QPointF(21, 21) << QPointF(19, 21);
}

void TestOrbGraphicsEffects::slideMovesTowardTheEdge()
{
    QFETCH(int, edge);
    QFETCH(QPointF, covered);
    QFETCH(QPointF, uncovered);

    Stage stage;
    auto *effect = new OrbGraphicsOpacityEffect(stage.swatch);
    effect->setOpacity(0.25);
    // The int is cast straight to Qt::Edge, so the 0x30 row reaches setSlideParams unchanged.
    effect->setSlideParams(Qt::Edge(edge), 20);
    const QImage image = stage.grab();
    QVERIFY(pixelAt(image, covered.x(), covered.y()) != QColor(Qt::white));
    QCOMPARE(pixelAt(image, uncovered.x(), uncovered.y()), QColor(Qt::white));
}

void TestOrbGraphicsEffects::autoDisable()
{
    QWidget widget;
    auto *effect = new OrbGraphicsOpacityEffect(&widget);
    effect->setAutoDisable(false);
    QVERIFY(effect->isEnabled());
    effect->setAutoDisable(true);
    // With auto-disable back on and opacity still 1, the effect turns itself off again.
    QVERIFY(!effect->isEnabled());
    effect->setOpacity(0.3);
    QVERIFY(effect->isEnabled());
    effect->setOpacity(1.0);
    QVERIFY(!effect->isEnabled());

    // The drop shadow stays on at opacity 1.
    auto *shadow = new OrbGraphicsDropShadowEffect(&widget);
    QVERIFY(shadow->isEnabled());
    shadow->setOpacity(1.0);
    QVERIFY(shadow->isEnabled());
}

void TestOrbGraphicsEffects::sourceCachingFreezesTheWidget()
{
    Stage stage;
    auto *effect = new OrbGraphicsOpacityEffect(stage.swatch);
    // Just below 1 keeps the effect enabled under auto-disable, so the grab passes through it,
    // while blue still reads 255.
    effect->setOpacity(0.999);
    effect->startSourceCaching();
    QCOMPARE(pixelAt(stage.grab(), 40, 35).blue(), 255);
    const int paints = stage.swatch->paints;

    // Frozen: a new colour does not show and the widget is not asked to paint.
    stage.swatch->color = Qt::red;
    const QColor frozen = pixelAt(stage.grab(), 40, 35);
    QCOMPARE(frozen.blue(), 255);
    QCOMPARE(stage.swatch->paints, paints);

    // A resize no longer fits the frozen picture: it is taken anew.
    stage.swatch->resize(41, 30);
    QCOMPARE(pixelAt(stage.grab(), 40, 35).red(), 255);

    // Green is set before caching stops, so the next grab must paint afresh to show it.
    stage.swatch->color = Qt::green;
    effect->stopSourceCaching();
    QCOMPARE(pixelAt(stage.grab(), 40, 35).green(), 255);
}

void TestOrbGraphicsEffects::forceRepaintEffectsOnScrollAreas()
{
    QWidget widget;
    auto *both = new QScrollArea(&widget);
    auto *verticalOnly = new QScrollArea(&widget);
    verticalOnly->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *hidden = new QScrollArea(&widget);
    hidden->hide();
    // Counts descendants whose effect carries the object name ForceRepaintEffect.
    const auto forceEffects = [&] {
        int count = 0;
        for (QWidget *child : widget.findChildren<QWidget *>())
            if (child->graphicsEffect() &&
                child->graphicsEffect()->objectName() == QLatin1String("ForceRepaintEffect"))
                ++count;
        return count;
    };

    auto *effect = new OrbGraphicsOpacityEffect(&widget);
    // Stopping before any start must add or remove nothing.
    effect->stopSourceCaching();
    QCOMPARE(forceEffects(), 0);
    effect->startSourceCaching();
    // A second start must not add more effects: the count stays 5, not 10.
    effect->startSourceCaching();
    QCOMPARE(forceEffects(), 3 + 2);
    effect->stopSourceCaching();
    QCOMPARE(forceEffects(), 0);

    // An effect that replaced a force-repaint effect meanwhile is left alone.
    effect->startSourceCaching();
    // Replacing a viewport's effect while caching deletes the force-repaint effect there; stopping
    // must then leave the replacement in place.
    auto *replacement = new QGraphicsOpacityEffect;
    both->viewport()->setGraphicsEffect(replacement);
    effect->stopSourceCaching();
    QCOMPARE(both->viewport()->graphicsEffect(), replacement);
    QCOMPARE(forceEffects(), 0);
}

void TestOrbGraphicsEffects::widgetDeletedWhileFrozen()
{
    // The stage is on the heap so the swatch can be deleted first, with the stage still alive.
    auto *stage = new Stage;
    auto *area = new QScrollArea(stage->swatch);
    area->resize(20, 20);
    auto *effect = new OrbGraphicsOpacityEffect(stage->swatch);
    effect->setOpacity(0.5);
    effect->startSourceCaching();
    stage->grab();
    const QPointer<OrbGraphicsOpacityEffect> guard(effect);
    // The effect is a child of the swatch, so deleting the swatch deletes the effect too, which
    // the guard confirms; the grab after it must still succeed.
    delete stage->swatch;
    QVERIFY(!guard);
    stage->grab();
    delete stage;
}

void TestOrbGraphicsEffects::shadowBoundingRect()
{
    QWidget widget;
    auto *shadow = new OrbGraphicsDropShadowEffect(&widget);
    QCOMPARE(shadow->offset(), QPointF(8, 8));
    QCOMPARE(shadow->blurRadius(), 1.0);
    QCOMPARE(shadow->color(), QColor(63, 63, 63, 180));
    // The expected rects are the source joined with a copy shifted by the offset and grown by
    // twice the blur: offset (8, 8), blur 1 gives (6, 6) to (110, 60), joined with (0, 0, 100, 50)
    // as 110 by 60.
    QCOMPARE(shadow->boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(0, 0, 110, 60));
    shadow->setOffset(QPointF(-4, 2));
    shadow->setBlurRadius(3);
    // Offset (−4, 2), blur 3 gives (−10, −4) to (102, 58), so the joined rect is 112 by 62.
    QCOMPARE(shadow->boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(-10, -4, 112, 62));
}

void TestOrbGraphicsEffects::shadowSettersAndSignals()
{
    QWidget widget;
    auto *shadow = new OrbGraphicsDropShadowEffect(&widget);
    QSignalSpy offsets(shadow, &OrbGraphicsDropShadowEffect::offsetChanged);
    QSignalSpy radii(shadow, &OrbGraphicsDropShadowEffect::blurRadiusChanged);
    QSignalSpy colors(shadow, &OrbGraphicsDropShadowEffect::colorChanged);

    // The xOffset and yOffset properties each change one coordinate and keep the other.
    QVERIFY(shadow->setProperty("xOffset", 3.0));
    QCOMPARE(shadow->offset(), QPointF(3, 8));
    QVERIFY(shadow->setProperty("yOffset", -1.0));
    QCOMPARE(shadow->offset(), QPointF(3, -1));
    // Setting the same offset again emits nothing, so only the two property changes are counted.
    shadow->setOffset(QPointF(3, -1));
    QCOMPARE(offsets.count(), 2);
    QCOMPARE(offsets.last().first().toPointF(), QPointF(3, -1));

    // Like opacity, a blur radius 1e-15 away from the current one counts as unchanged.
    shadow->setBlurRadius(1.0 + 1e-15);
    QCOMPARE(radii.count(), 0);
    QVERIFY(shadow->setProperty("blurRadius", 4.0));
    QCOMPARE(radii.count(), 1);

    // This colour equals the default, so no colorChanged signal.
    shadow->setColor(QColor(63, 63, 63, 180));
    QCOMPARE(colors.count(), 0);
    shadow->setColor(Qt::red);
    QCOMPARE(colors.count(), 1);
}

void TestOrbGraphicsEffects::shadowWithoutBlurOrOffsetIsPlainOpacity()
{
    Stage plain;
    auto *opacity = new OrbGraphicsOpacityEffect(plain.swatch);
    opacity->setOpacity(0.5);
    Stage shadowed;
    auto *shadow = new OrbGraphicsDropShadowEffect(shadowed.swatch);
    shadow->setBlurRadius(0);
    shadow->setOffset(QPointF());
    shadow->setOpacity(0.5);
    // With no blur and no offset the shadow must paint exactly like the plain opacity effect, down
    // to every pixel.
    QCOMPARE(shadowed.grab(), plain.grab());
}

void TestOrbGraphicsEffects::shadowIsDrawnBelowAndBeside()
{
    Stage stage;
    auto *shadow = new OrbGraphicsDropShadowEffect(stage.swatch);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(2);
    const QImage image = stage.grab();
    // The widget itself is unchanged; its shadow darkens what lies below and to the right.
    QCOMPARE(pixelAt(image, 40, 35), QColor(Qt::blue));
    // (45, 55) lies 5 pixels below the swatch's bottom edge, inside the shadow moved down by the
    // default offset of 8; a grey shadow keeps red equal to blue.
    const QColor below = pixelAt(image, 45, 55);
    QVERIFY2(below.red() < 200 && below.red() == below.blue(), qPrintable(below.name()));
    // The offset points right and down, so nothing is drawn to the left of the swatch.
    QCOMPARE(pixelAt(image, 10, 35), QColor(Qt::white));

    // Faded, widget and shadow fade together.
    shadow->setOpacity(0.5);
    const QImage faded = stage.grab();
    QVERIFY(pixelAt(faded, 40, 35).red() > 100);
    QVERIFY(pixelAt(faded, 45, 55).red() > below.red());
}

void TestOrbGraphicsEffects::opaqueShadowsAreCachedPerColour()
{
    Stage red;
    Stage green;
    for (Stage *stage : {&red, &green})
        stage->swatch->setAttribute(Qt::WA_OpaquePaintEvent);
    auto *redShadow = new OrbGraphicsDropShadowEffect(red.swatch);
    redShadow->setColor(Qt::red);
    auto *greenShadow = new OrbGraphicsDropShadowEffect(green.swatch);
    greenShadow->setColor(Qt::green);

    const int before = cachedShadows();
    const QColor redBelow = pixelAt(red.grab(), 45, 51);
    QCOMPARE(cachedShadows(), before + 1);
    // The same widget grabbed again reuses its entry instead of adding one.
    red.grab();
    QCOMPARE(cachedShadows(), before + 1);
    // Same size, ratio, blur and offset, another colour: another shadow.
    const QColor greenBelow = pixelAt(green.grab(), 45, 51);
    QCOMPARE(cachedShadows(), before + 2);
    QVERIFY2(redBelow.red() > redBelow.green(), qPrintable(redBelow.name()));
    QVERIFY2(greenBelow.green() > greenBelow.red(), qPrintable(greenBelow.name()));

    // A widget that is not opaque blurs every time and caches nothing.
    Stage clear;
    new OrbGraphicsDropShadowEffect(clear.swatch);
    clear.grab();
    QCOMPARE(cachedShadows(), before + 2);
}

void TestOrbGraphicsEffects::hostileShadowSettings_data()
{
    QTest::addColumn<double>("blur");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("storedBlur");
    QTest::addColumn<QSize>("widgetSize");
    QTest::addColumn<bool>("widgetShows");

    // Negative and NaN blur radii are stored as 0.
    QTest::newRow("negative blur") << -5.0 << QPointF(8, 8) << 0.0 << QSize(40, 30) << true;
    QTest::newRow("NaN blur") << std::nan("") << QPointF(8, 8) << 0.0 << QSize(40, 30) << true;
    // Shadows too large to blur are left out; the widget is drawn as it is.
    QTest::newRow("blur 1000") << 1000.0 << QPointF(8, 8) << 1000.0 << QSize(40, 30) << true;
    QTest::newRow("offset 1e9") << 1.0 << QPointF(1e9, 1e9) << 1.0 << QSize(40, 30) << true;
    // A 0×0 swatch draws nothing, so the stage centre stays white.
    QTest::newRow("0x0 widget") << 3.0 << QPointF(8, 8) << 3.0 << QSize(0, 0) << false;
    QTest::newRow("large but drawable") << 60.0 << QPointF(0, 4) << 60.0 << QSize(40, 30) << true;
}

void TestOrbGraphicsEffects::hostileShadowSettings()
{
    QFETCH(double, blur);
    QFETCH(QPointF, offset);
    QFETCH(double, storedBlur);
    QFETCH(QSize, widgetSize);
    QFETCH(bool, widgetShows);

    Stage stage;
    stage.swatch->resize(widgetSize);
    auto *shadow = new OrbGraphicsDropShadowEffect(stage.swatch);
    shadow->setBlurRadius(blur);
    shadow->setOffset(offset);
    QCOMPARE(shadow->blurRadius(), storedBlur);
    const QRectF bounds = shadow->boundingRectFor(QRectF(QPointF(), QSizeF(widgetSize)));
    // Even for an offset of 1e9 or a blur of 1000 the bounds must stay finite.
    QVERIFY(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
    // The stage still paints; the widget keeps its colour where it is.
    const QImage image = stage.grab();
    QCOMPARE(pixelAt(image, 40, 35), widgetShows ? QColor(Qt::blue) : QColor(Qt::white));
    // A wide blur reaches the corner faintly.
    if (storedBlur < 10)
        QCOMPARE(pixelAt(image, 5, 5), QColor(Qt::white));
}

// Places a shadowed swatch beside one faded to 0.5 and slid toward the bottom, then passes the
// grab to saveScreenshot; no pixel is checked here.
void TestOrbGraphicsEffects::saveShadowShots()
{
    Stage stage;
    stage.stage.resize(260, 110);
    stage.swatch->setGeometry(20, 20, 100, 40);
    auto *shadow = new OrbGraphicsDropShadowEffect(stage.swatch);
    shadow->setColor(QColor(0, 0, 0, 120));
    shadow->setBlurRadius(4);
    shadow->setOffset(QPointF(0, 4));
    auto *faded = new Swatch(QColor(69, 139, 207), &stage.stage);
    faded->setGeometry(140, 20, 100, 40);
    auto *fade = new OrbGraphicsOpacityEffect(faded);
    fade->setOpacity(0.5);
    fade->setSlideParams(Qt::BottomEdge, 20);
    saveScreenshot(stage.grab(), QStringLiteral("effects-shadow-and-fade"));
}

LUMOGRAPH_TEST_MAIN(TestOrbGraphicsEffects)
#include "tst_orbgraphicseffects.moc"
