/*
 * Tests OrbPaintContext, which paints on a device or on an existing painter with a device scale, a
 * logical rect and snapping to device pixels. The tests cover devices with no pixels, the scale
 * and rect of images and pixmaps at several ratios, and the shift that puts a painter's origin on
 * whole device pixels at fractional ratios, undone when the context ends. They also cover the
 * warning for a context opened inside another on the same device, and the debug overlays drawn
 * into images. Widget tests paint through PaintedWidget's callback, grab the window to check that
 * edges cover whole device pixels, and save screenshots.
 */
#include "painting/orbpaintcontext.h"

#include <QPainter>
#include <QStyleOption>
#include <QtTest>
#include <cmath>
#include <functional>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

namespace {

// True when value lies within 1e-6 of an integer, i.e. on a device pixel boundary. The tolerance
// absorbs floating error: 10.3 shifted by -0.2 * 1.5 is 10.0 only up to rounding.
bool onDevicePixel(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// A widget that paints whatever the test hands it, through its paint event.
class PaintedWidget : public QWidget
{
public:
    using QWidget::QWidget;
    // Called from paintEvent with the widget itself; while it is unset the widget paints nothing.
    std::function<void(PaintedWidget *)> paint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (paint)
            paint(this);
    }
};

// Framed tiles in each widget state, painted as the framework's painters paint frames.
class StateTiles : public QWidget
{
public:
    // Background and border colours for each state; the checked and checked-disabled backgrounds
    // are set separately. The width, 6 * 52 + 10 = 322, leaves room for six tiles.
    StateTiles()
    {
        m_background = OrbStateColors(QColor(250, 250, 250), QColor(0, 0, 0, 24),
                                      QColor(0, 0, 0, 46), QColor(235, 235, 235));
        m_background.setColor(OrbStateColors::Checked, QColor(69, 139, 207));
        m_background.setColor(OrbStateColors::CheckedDisabled, QColor(160, 190, 220));
        m_border = OrbStateColors(QColor(190, 190, 190), QColor(0, 0, 0, 60), QColor(0, 0, 0, 90),
                                  QColor());
        m_border.setColor(OrbStateColors::Checked, QColor(40, 90, 150));
        resize(6 * tileWidth + 10, 50);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Each state holds a checked flag plus hover, press and disabled progress, which are put
        // straight into an animator so that colorForState derives that state's colours.
        struct State
        {
            bool checked;
            double hovered, pressed, disabled;
        };
        const State states[] = {{false, 0, 0, 0}, {false, 1, 0, 0}, {false, 1, 1, 0},
                                {true, 0, 0, 0},  {true, 1, 0, 0},  {false, 0, 0, 1}};
        OrbPaintContext context(this);
        QPainter *painter = context.painter();
        painter->fillRect(context.rect(), Qt::white);
        for (int i = 0; i < 6; ++i) {
            // A fresh animator for each tile keeps one tile's state from carrying into the next.
            OrbWidgetStateAnimator animator(0);
            animator.setChecked(states[i].checked, false);
            animator.setHoveredProgress(states[i].hovered);
            animator.setPressedProgress(states[i].pressed);
            animator.setDisabledProgress(states[i].disabled);
            painter->setPen(QPen(colorForState(m_border, animator), 1, Qt::SolidLine, Qt::SquareCap,
                                 Qt::MiterJoin));
            painter->setBrush(colorForState(m_background, animator));
            // Tile edges are fractional, e.g. 5.5 and 7.25, so snapRect has to move them onto
            // device pixels before the frame is drawn.
            const QRectF tile(5.5 + i * tileWidth, 7.25, tileWidth - 6.0, 35.5);
            OrbPainting::drawRoundedRect(painter, context.snapRect(tile), 5,
                                         OrbPainting::Overlapping);
        }
    }

private:
    static constexpr int tileWidth = 52;
    OrbStateColors m_background;
    OrbStateColors m_border;
};

} // namespace

class TestOrbPaintContext : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void devicesWithoutPixels();
    void coversTheLogicalDevice_data();
    void coversTheLogicalDevice();
    void alignsTheOriginOnFractionalScales_data();
    void alignsTheOriginOnFractionalScales();
    void nestedContextsAreCounted();
    void widgetEdgesLandOnDevicePixels();
    void contextOverlay();
    void debugOverlays();
    void saveStateTiles();
};

// Runs after every test function, so contextOverlay's switch of the debug overlay never reaches
// later tests.
void TestOrbPaintContext::cleanup()
{
    OrbPainting::setDbgPaintOrbPaintContext(false);
}

// A null pointer, a null image, a null pixmap and a 0x0 widget must each give scale 1, a null rect
// and an inactive painter. The debug calls on them must not set off QPainter's own warnings; only
// the context's warning is expected.
void TestOrbPaintContext::devicesWithoutPixels()
{
    QImage empty;
    QPixmap nothing;
    QWidget flat;
    flat.resize(0, 0);
    const QList<QPaintDevice *> devices{nullptr, &empty, &nothing, &flat};
    for (QPaintDevice *device : devices) {
        MessageCapture messages;
        {
            OrbPaintContext context(device);
            QCOMPARE(context.scale(), 1.0);
            QVERIFY(context.rect().isNull());
            QVERIFY(!context.painter()->isActive());
            context.dbgPaintContext();
            context.dbgFillRect(QRectF(0, 0, 4, 4), Qt::red);
        }
        QVERIFY(messages.contains(QtWarningMsg,
                                  QStringLiteral("Trying to init null device painter!")));
        QVERIFY2(!messages.contains(QtWarningMsg, QStringLiteral("QPainter")),
                 qPrintable(messages.all()));
    }

    QTest::ignoreMessage(QtWarningMsg, "Trying to init null device painter!");
    // The form taking a painter and an option, given two null pointers, logs the same warning and
    // gives a null rect.
    OrbPaintContext noOption(nullptr, nullptr);
    QVERIFY(noOption.rect().isNull());
}

void TestOrbPaintContext::coversTheLogicalDevice_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// At each ratio, images and pixmaps of 40x24 times the ratio report that ratio as the scale and a
// 40x24 logical rect.
void TestOrbPaintContext::coversTheLogicalDevice()
{
    QFETCH(double, ratio);
    QImage image(QSize(40, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPixmap pixmap(QSize(40, 24) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    for (QPaintDevice *device :
         {static_cast<QPaintDevice *>(&image), static_cast<QPaintDevice *>(&pixmap)}) {
        OrbPaintContext context(device);
        QCOMPARE(context.scale(), ratio);
        QCOMPARE(context.rect(), QRectF(0, 0, 40, 24));
    }
}

// Rows give the ratio, the painter's device x offset, the option rect and the logical shift
// expected of the context. At 1.5 and 10.3 the shift is -0.2 logical, i.e. -0.3 device pixels,
// taking 10.3 to 10.0. At 10.5 it is 0.5/1.5, taking it up to 11. The whole ratios 1 and 2 are not
// moved.
void TestOrbPaintContext::alignsTheOriginOnFractionalScales_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("dx");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("shift");

    QTest::newRow("1.5 at 10.3") << 1.5 << 10.3 << QRect(0, 0, 20, 10) << -0.2;
    QTest::newRow("1.5 at 10.5") << 1.5 << 10.5 << QRect(3, 1, 7, 9) << 0.5 / 1.5;
    QTest::newRow("1.25 at 3.7") << 1.25 << 3.7 << QRect(1, 2, 11, 5) << 0.3 / 1.25;
    QTest::newRow("1.75 at 0.9") << 1.75 << 0.9 << QRect(0, 0, 9, 9) << 0.1 / 1.75;
    QTest::newRow("1 is left alone") << 1.0 << 10.3 << QRect(0, 0, 20, 10) << 0.0;
    QTest::newRow("2 is left alone") << 2.0 << 10.3 << QRect(0, 0, 20, 10) << 0.0;
}

void TestOrbPaintContext::alignsTheOriginOnFractionalScales()
{
    QFETCH(double, ratio);
    QFETCH(double, dx);
    QFETCH(QRect, rect);
    QFETCH(double, shift);

    QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // Translating by dx/ratio and 0.7/ratio logical units puts the device origin at dx and 0.7,
    // both off the device pixel grid.
    painter.translate(dx / ratio, 0.7 / ratio);
    const QTransform before = painter.deviceTransform();
    QCOMPARE(before.dx(), dx);
    QStyleOption option;
    option.rect = rect;
    {
        // Built on an existing painter, the context must reuse that painter and report its ratio.
        OrbPaintContext context(&painter, &option);
        QCOMPARE(context.painter(), &painter);
        QCOMPARE(context.scale(), ratio);
        const QTransform aligned = painter.deviceTransform();
        // Shift is logical, so the device x offset moves by exactly shift times ratio.
        QVERIFY(qAbs(aligned.dx() - (dx + shift * ratio)) < 1e-9);
        if (shift == 0.0) {
            QCOMPARE(aligned, before);
            QCOMPARE(context.rect(), QRectF(rect));
        } else {
            // At a fractional ratio, the origin and all four edges of the context rect land on
            // whole device pixels, and each checked edge stays within one device pixel of the
            // option rect.
            QVERIFY(onDevicePixel(aligned.dx()) && onDevicePixel(aligned.dy()));
            const QRectF area = context.rect();
            for (const double x : {area.left(), area.left() + area.width()})
                QVERIFY(onDevicePixel(x * ratio + aligned.dx()));
            for (const double y : {area.top(), area.top() + area.height()})
                QVERIFY(onDevicePixel(y * ratio + aligned.dy()));
            // Every edge moves by less than a device pixel.
            QVERIFY(qAbs(area.left() - rect.left()) < 1.0 / ratio);
            QVERIFY(qAbs(area.right() - (rect.left() + rect.width())) < 1.0 / ratio);
        }
        // snapRect agrees with the free function snapRectToScale at the same ratio.
        QCOMPARE(context.snapRect(QRectF(0.1, 0.1, 1, 1)),
                 snapRectToScale(QRectF(0.1, 0.1, 1, 1), ratio));
    }
    // Closing the context restores the painter's transform.
    QCOMPARE(painter.deviceTransform(), before);
}

void TestOrbPaintContext::nestedContextsAreCounted()
{
    PaintedWidget widget;
    widget.setObjectName(QStringLiteral("OrbNestedProbe"));
    widget.resize(40, 30);
    int painted = 0;
    // Inside the paint event, each context opened on the painter of an outer context on the same
    // widget warns with the widget's object name, once per nested context.
    widget.paint = [&painted](PaintedWidget *self) {
        OrbPaintContext outer(self);
        QStyleOption option;
        option.rect = self->rect();
        {
            QTest::ignoreMessage(QtWarningMsg,
                                 "OrbPaintContext: Recursive context creation detected for "
                                 "\"OrbNestedProbe\"");
            OrbPaintContext inner(outer.painter(), &option);
            QTest::ignoreMessage(QtWarningMsg,
                                 "OrbPaintContext: Recursive context creation detected for "
                                 "\"OrbNestedProbe\"");
            OrbPaintContext innermost(outer.painter(), &option);
            innermost.painter()->fillRect(innermost.rect(), Qt::green);
        }
        // The count went back down: a further context inside is a second one again.
        QTest::ignoreMessage(QtWarningMsg,
                             "OrbPaintContext: Recursive context creation detected for "
                             "\"OrbNestedProbe\"");
        OrbPaintContext again(outer.painter(), &option);
        ++painted;
    };
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(painted > 0);

    // Closed contexts leave nothing behind: a new one on the device is no nesting.
    MessageCapture messages;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        OrbPaintContext first(&image);
    }
    {
        OrbPaintContext second(&image);
        QStyleOption option;
        option.rect = QRect(0, 0, 10, 10);
        OrbPaintContext nested(second.painter(), &option);
    }
    // Only the one nested context on the image warns; the first context, already closed, counts
    // for nothing.
    QCOMPARE(messages.all().count(QStringLiteral("Recursive")), 1);
    // An image has no object name, so the warning names it by a hexadecimal address of at least
    // eight digits.
    const QRegularExpression unnamed(
            QStringLiteral("Recursive context creation detected for \"0x[0-9a-f]{8,}\""));
    QVERIFY2(unnamed.match(messages.all()).hasMatch(), qPrintable(messages.all()));
}

void TestOrbPaintContext::widgetEdgesLandOnDevicePixels()
{
    QWidget window;
    window.resize(60, 40);
    auto *child = new PaintedWidget(&window);
    // Odd logical positions fall between device pixels at 1.5.
    child->setGeometry(7, 3, 31, 21);
    child->paint = [](PaintedWidget *self) {
        OrbPaintContext context(self);
        // Two logical pixels are whole device pixels at 1, 1.5 and 2.
        context.painter()->setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        context.painter()->setBrush(Qt::NoBrush);
        OrbPainting::drawRect(context.painter(), context.rect(), false);
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The grab is in device pixels; converting it to ARGB32 lets pixelColor read plain colours.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double ratio = window.devicePixelRatioF();
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Every device pixel is either the window's background or the child's blue: no
            // edge pixel is half covered.
            if (pixel == QColor(Qt::blue))
                ++blue;
            else
                QVERIFY2(pixel.blue() < 200 || pixel.red() > 200,
                         qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(pixel.name())));
        }
    }
    // A band two logical pixels wide along the child's edges.
    const double border = (2 * 2 * (31 + 21) - 4 * 2 * 2) * ratio * ratio;
    // The band counts 2 * 2 * 52 - 16 = 192 pixels at ratio 1, counting each corner square once,
    // and scales by ratio squared, e.g. 432 at 1.5. The tolerance is one device pixel along half
    // the perimeter.
    QVERIFY2(qAbs(blue - border) <= (31 + 21) * ratio, qPrintable(QString::number(blue)));
    saveScreenshot(shot, QStringLiteral("aligned-child"));
}

void TestOrbPaintContext::contextOverlay()
{
    // With the debug overlay switched on, closing a context on a plain 20x16 image draws the
    // overlay. The probed pixels fix its colours at the corners and edges, and pixel (6, 0) must
    // stay white.
    OrbPainting::setDbgPaintOrbPaintContext(true);
    QImage image(20, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        OrbPaintContext context(&image);
    }
    const QColor blue(0, 162, 232);
    const QColor green(13, 255, 78);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(image.pixelColor(5, 0), blue);
    QCOMPARE(image.pixelColor(0, 5), blue);
    QCOMPARE(image.pixelColor(14, 0), green);
    QCOMPARE(image.pixelColor(19, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 10), green);
    QCOMPARE(image.pixelColor(19, 15), QColor(Qt::red));
    QCOMPARE(image.pixelColor(19, 10), blue);
    QCOMPARE(image.pixelColor(6, 0), QColor(Qt::white));
    // The diagonals are faint.
    const QColor middle = image.pixelColor(10, 8);
    // The centre lies on the diagonals, which are drawn faintly: red stays full while green is
    // only partly reduced.
    QVERIFY(middle.red() == 255 && middle.green() < 255 && middle.green() > 100);
}

void TestOrbPaintContext::debugOverlays()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        OrbPaintContext context(&image);
        // The three debug helpers draw black over white, and the checks below expect exact colour
        // levels where each helper's own blending lands, with the gap at (5, 5) left white.
        context.dbgMarkRect(QRectF(2, 2, 10, 10), Qt::black, false, false);
        context.dbgFillFrameArea(QRectF(0, 0, 20, 20), QRectF(4, 4, 12, 12), Qt::black);
        context.dbgFillRect(QRectF(6, 6, 8, 8), Qt::black);
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(2, 10).red(), 204);
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10, 10).red(), 178);

    PaintedWidget widget;
    // Margins of 3 on every side: a pixel in the margin band must differ from one in the contents,
    // and the contents are painted too.
    widget.setContentsMargins(3, 3, 3, 3);
    widget.resize(20, 20);
    QImage margins(20, 20, QImage::Format_ARGB32);
    margins.fill(Qt::white);
    {
        OrbPaintContext context(&margins);
        context.dbgPaintContentsMargins(&widget);
    }
    QVERIFY(margins.pixelColor(1, 10) != margins.pixelColor(10, 10));
    QVERIFY(margins.pixelColor(10, 10) != QColor(Qt::white));
}

void TestOrbPaintContext::saveStateTiles()
{
    StateTiles tiles;
    tiles.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tiles));
    const QImage shot = tiles.grab().toImage();
    // The grab has the widget's size times its ratio.
    QCOMPARE(shot.size(), tiles.size() * tiles.devicePixelRatioF());
    // The unchecked tile at rest is light, the checked one blue.
    const double ratio = tiles.devicePixelRatioF();
    // Logical x 30 and 30 + 3 * 52 = 186 fall inside tile 0 (5.5 to 51.5) and tile 3 (161.5 to
    // 207.5), the unchecked and checked tiles at rest. The checked background must match exactly,
    // so neither the border nor the rounded corners may reach that point.
    QVERIFY(shot.pixelColor(QPoint(30 * ratio, 25 * ratio)).red() > 240);
    QCOMPARE(shot.pixelColor(QPoint((30 + 3 * 52) * ratio, 25 * ratio)), QColor(69, 139, 207));
    saveScreenshot(shot, QStringLiteral("state-tiles"));
}

LUMOGRAPH_TEST_MAIN(TestOrbPaintContext)
#include "tst_orbpaintcontext.moc"
