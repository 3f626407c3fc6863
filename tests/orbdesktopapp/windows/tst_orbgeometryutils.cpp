/*
 * Checks the OrbUtils geometry and font helpers against expected values. It covers placing a
 * rectangle beside an anchor, aligning a size inside an outer rectangle, fitting a rectangle into
 * bounds or a screen's available area, and finding the screen under a point. It also covers
 * mapping between widget, global and device coordinates, and building and applying fonts. Each
 * data-driven slot pairs a _data function that fills named columns with a test function that
 * fetches them row by row. Screen-dependent cases read the primary screen at run time and build
 * their expectations from its geometry. FontChangeCounter watches a widget so applyFont can be
 * checked for sending no font change when nothing differs.
 */
#include "utils/orbgeometryutils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "support/testenvironment.h"

namespace {

// Counts font changes of the widget it watches.
class FontChangeCounter : public QObject
{
public:
    // Watches from construction on, so font changes made before the counter exists are not
    // counted.
    explicit FontChangeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        // Returning false lets every event, font changes included, go on to the widget unchanged;
        // the filter only observes.
        return false;
    }
};

} // namespace

class TestOrbGeometryUtils : public QObject
{
    Q_OBJECT

private slots:
    void alignedRect_data();
    void alignedRect();
    void alignRect_data();
    void alignRect();
    void alignRectF();
    void fitRect_data();
    void fitRect();
    void fitRectToScreenEdges_data();
    void fitRectToScreenEdges();
    void fitRectToScreenClipsAndSteps();
    void screenAt();
    void widgetMapping();
    void makeFont_data();
    void makeFont();
    void applyFontSetsOnlyDifferences();
};

void TestOrbGeometryUtils::alignedRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");

    // In these rows the offset's x is the gap away from the anchor and its y the shift along the
    // edge. BottomEdge with (4, 0) gives y = 130 + 4 = 134. RightEdge with (2, 3) gives x = 180 +
    // 2 = 182 and y = 100 + 3 = 103.
    const QRect popup(0, 0, 50, 20);
    // The anchor spans x 100..179 and y 100..129.
    QTest::newRow("below, left edges aligned, 4 apart")
            << popup << int(Qt::BottomEdge) << int(Qt::AlignLeft) << QPoint(4, 0)
            << QRect(100, 134, 50, 20);
    // TopEdge ends the rectangle just above the anchor, at y = 100 - 20 = 80. AlignRight puts x at
    // 180 - 50 = 130, so both right edges end on column 179.
    QTest::newRow("above, right edges aligned") << popup << int(Qt::TopEdge) << int(Qt::AlignRight)
                                                << QPoint(0, 0) << QRect(130, 80, 50, 20);
    QTest::newRow("right of it, shifted down") << popup << int(Qt::RightEdge) << int(Qt::AlignTop)
                                               << QPoint(2, 3) << QRect(182, 103, 50, 20);
    // LeftEdge gives x = 100 - 50 = 50, and vertical centring gives y = 100 + (30 - 20) / 2 = 105.
    QTest::newRow("left of it, centred") << popup << int(Qt::LeftEdge) << int(Qt::AlignVCenter)
                                         << QPoint(0, 0) << QRect(50, 105, 50, 20);
    // Centring alone would give x = 100 + (80 - 50) / 2 = 115; the offset's y of 5 moves it along
    // the edge to 120.
    QTest::newRow("below, centred, shifted")
            << popup << int(Qt::BottomEdge) << int(Qt::AlignHCenter) << QPoint(0, 5)
            << QRect(120, 130, 50, 20);
    QTest::newRow("right of it, bottoms aligned")
            << popup << int(Qt::RightEdge) << int(Qt::AlignBottom) << QPoint(0, 0)
            << QRect(180, 110, 50, 20);
    // With AlignJustify the rectangle starts at x 150 and would end at 199, past the anchor's 179;
    // it is expected at the anchor's left, 100.
    QTest::newRow("kept within, moved left")
            << popup.translated(150, 0) << int(Qt::BottomEdge) << int(Qt::AlignJustify)
            << QPoint(0, 0) << QRect(100, 130, 50, 20);
    // Starting at x 20, left of the anchor, it is expected at 130, so its last column is 179, the
    // same as the anchor's.
    QTest::newRow("kept within, right edge short of the anchor's")
            << popup.translated(20, 0) << int(Qt::BottomEdge) << int(Qt::AlignJustify)
            << QPoint(0, 0) << QRect(130, 130, 50, 20);
    // Starting at y 300, below the anchor, it is expected at the anchor's top, 100, while LeftEdge
    // still gives x 50.
    QTest::newRow("kept within vertically")
            << popup.translated(0, 300) << int(Qt::LeftEdge) << int(Qt::AlignJustify)
            << QPoint(0, 0) << QRect(50, 100, 50, 20);
    // A flag that combines two alignments keeps the rectangle's own x of 0 and only applies the
    // edge, giving y 130. It also logs the warning that the test function expects.
    QTest::newRow("combined alignment is not placed")
            << popup << int(Qt::BottomEdge) << int(Qt::AlignLeft | Qt::AlignTop) << QPoint(0, 0)
            << QRect(0, 130, 50, 20);
    // Edge 0 applies no edge step, so y stays at the rectangle's 0, while AlignLeft still moves x
    // to the anchor's 100.
    QTest::newRow("no edge") << popup << 0 << int(Qt::AlignLeft) << QPoint(0, 0)
                             << QRect(100, 0, 50, 20);
}

void TestOrbGeometryUtils::alignedRect()
{
    QFETCH(QRect, rect);
    QFETCH(int, edge);
    QFETCH(int, alignment);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);

    // Every row is placed against this anchor, and the data rows' expected values are computed
    // from it.
    const QRect anchor(100, 100, 80, 30);
    // Only the combined-alignment row logs a warning. ignoreMessage must come before the call, and
    // QTest fails the row if an announced message never arrives.
    if (alignment == (Qt::AlignLeft | Qt::AlignTop))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^NOT IMPLEMENTED")));
    QCOMPARE(OrbUtils::alignedRect(rect, anchor, Qt::Edge(edge), Qt::AlignmentFlag(alignment),
                                   offset),
             expected);
}

void TestOrbGeometryUtils::alignRect_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<QRect>("expected");

    // Outer is (10, 20) to (109, 69).
    QTest::newRow("right only keeps outer's top")
            << int(Qt::AlignRight) << QSize(30, 10) << false << QRect(80, 20, 30, 10);
    // Odd differences round down: x = 10 + (100 - 31) / 2 = 10 + 34 = 44, and y = 20 + (50 - 11) /
    // 2 = 20 + 19 = 39.
    QTest::newRow("centred, odd difference")
            << int(Qt::AlignCenter) << QSize(31, 11) << false << QRect(44, 39, 31, 11);
    // Bottom alignment ends the rectangle on outer's last row: y = 70 - 10 = 60.
    QTest::newRow("bottom left") << int(Qt::AlignBottom | Qt::AlignLeft) << QSize(30, 10) << false
                                 << QRect(10, 60, 30, 10);
    QTest::newRow("same size is outer")
            << int(Qt::AlignRight) << QSize(100, 50) << false << QRect(10, 20, 100, 50);
    // With clip set, a size larger than outer in both directions comes back as outer itself.
    QTest::newRow("larger, clipped")
            << int(Qt::AlignRight) << QSize(150, 80) << true << QRect(10, 20, 100, 50);
    // Without clipping the full size is kept, and AlignRight ends it on outer's right: x = 110 -
    // 150 = -40, with y still at outer's top.
    QTest::newRow("larger, not clipped")
            << int(Qt::AlignRight) << QSize(150, 80) << false << QRect(-40, 20, 150, 80);
}

void TestOrbGeometryUtils::alignRect()
{
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    QFETCH(bool, clip);
    QFETCH(QRect, expected);

    const QRect outer(10, 20, 100, 50);
    QCOMPARE(OrbUtils::alignRect(Qt::Alignment(alignment), outer, size, clip), expected);
}

void TestOrbGeometryUtils::alignRectF()
{
    const QRectF outer(10, 20, 100, 50);
    QCOMPARE(OrbUtils::alignRectF(Qt::AlignRight, outer, QSizeF(30, 10), false),
             QRectF(80, 0, 30, 10));
    // Halves are kept here: x = 10 + 69 / 2 = 44.5 and y = 20 + 39 / 2 = 39.5, where alignRect
    // gives 44 and 39.
    QCOMPARE(OrbUtils::alignRectF(Qt::AlignCenter, outer, QSizeF(31, 11), false),
             QRectF(44.5, 39.5, 31, 11));
    QCOMPARE(OrbUtils::alignRectF(Qt::AlignLeft, outer, QSizeF(100, 50), false), outer);
    // Clipping cuts only the width, from 200 down to outer's 100; the height of 10 already fits.
    QCOMPARE(OrbUtils::alignRectF(Qt::AlignLeft | Qt::AlignTop, outer, QSizeF(200, 10), true),
             QRectF(10, 20, 100, 10));
}

void TestOrbGeometryUtils::fitRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("expected");

    // Bounds are (0, 0) to (199, 99).
    QTest::newRow("inside stays") << QRect(10, 10, 50, 20) << int(Qt::KeepAspectRatio)
                                  << QRect(10, 10, 50, 20);
    // The rectangle moves left just enough to end on the bounds: x = 200 - 50 = 150, with its size
    // and y kept.
    QTest::newRow("sticking out right moves in")
            << QRect(180, 10, 50, 20) << int(Qt::KeepAspectRatio) << QRect(150, 10, 50, 20);
    // Both coordinates clamp to the bounds' start; the size already fits, so it is kept.
    QTest::newRow("above and left moves in")
            << QRect(-30, -5, 50, 20) << int(Qt::KeepAspectRatio) << QRect(0, 0, 50, 20);
    // 400 x 100 scaled down to fit 200 x 100 while keeping its 4:1 shape becomes 200 x 50. x then
    // moves to 0, and y of 50 still fits because 50 + 50 = 100.
    QTest::newRow("too large shrinks keeping its shape")
            << QRect(50, 50, 400, 100) << int(Qt::KeepAspectRatio) << QRect(0, 50, 200, 50);
    // IgnoreAspectRatio cuts the rectangle at the bounds instead of moving it. 150..249 by
    // 50..149, intersected with 0..199 by 0..99, leaves 150, 50, 50 x 50.
    QTest::newRow("ignoring the shape intersects")
            << QRect(150, 50, 100, 100) << int(Qt::IgnoreAspectRatio) << QRect(150, 50, 50, 50);
}

void TestOrbGeometryUtils::fitRect()
{
    QFETCH(QRect, rect);
    QFETCH(int, mode);
    QFETCH(QRect, expected);
    QCOMPARE(OrbUtils::fitRect(rect, QRect(0, 0, 200, 100), Qt::AspectRatioMode(mode)), expected);
}

void TestOrbGeometryUtils::fitRectToScreenEdges_data()
{
    // Where an 80 x 50 rectangle ends (right, bottom) before and after fitting, counted from the
    // limits: one past the available area's last column and row. A rectangle may end on them.
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("expectedEnd");
    // A rectangle ending one column and row inside the limits already fits, so nothing moves.
    QTest::newRow("on the area's last column and row") << QPoint(-1, -1) << QPoint(-1, -1);
    QTest::newRow("on the limits") << QPoint(0, 0) << QPoint(0, 0);
    // One past the limits, the rectangle is pulled back by one in each direction.
    QTest::newRow("one past the limits") << QPoint(1, 1) << QPoint(0, 0);
    QTest::newRow("far past the limits") << QPoint(300, 200) << QPoint(0, 0);
    // Only the axis that crosses its limit moves: x is pulled back by 5, while y stays 20 inside.
    QTest::newRow("past the right limit only") << QPoint(5, -20) << QPoint(0, -20);
}

void TestOrbGeometryUtils::fitRectToScreenEdges()
{
    QFETCH(QPoint, end);
    QFETCH(QPoint, expectedEnd);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Limits are one past the area's last column and row, unlike QRect::bottomRight, which is the
    // last pixel inside.
    const QPoint limits(area.x() + area.width(), area.y() + area.height());
    QRect rect(QPoint(0, 0), QSize(80, 50));
    // bottomRight counts the last pixel, so an end of (0, 0) puts the rectangle's last column and
    // row on the limits, one beyond the area.
    rect.moveBottomRight(limits + end);
    // A probe on no screen takes the primary one.
    for (const QRect &probe : {QRect(area.center(), QSize(1, 1)), QRect(-100000, -100000, 1, 1)}) {
        const QRect fitted = OrbUtils::fitRectToScreen(probe, rect, 0, 0);
        QCOMPARE(fitted.bottomRight(), limits + expectedEnd);
        // Only the position may change; a rectangle that had also been resized would still pass
        // the bottom-right check above.
        QCOMPARE(fitted.size(), rect.size());
    }
}

void TestOrbGeometryUtils::fitRectToScreenClipsAndSteps()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect area = screen->availableGeometry();
    const QRect probe(area.center(), QSize(1, 1));
    const int rightLimit = area.x() + area.width();
    const int bottomLimit = area.y() + area.height();

    // Before the area: moved in, not resized.
    const QRect before(area.x() - 30, area.y() - 20, 50, 40);
    QCOMPARE(OrbUtils::fitRectToScreen(probe, before, 0, 0), QRect(area.topLeft(), QSize(50, 40)));
    // Wider and taller than the area: clipped at its left and top, ending on the limits.
    const QRect wide(area.x() - 10, area.y() - 10, area.width() + 40, area.height() + 40);
    // A QRect built from two points includes both corners. This expected rectangle is therefore
    // one wider and one taller than the area and ends on the limits.
    QCOMPARE(OrbUtils::fitRectToScreen(probe, wide, 0, 0),
             QRect(area.topLeft(), QPoint(rightLimit, bottomLimit)));

    // atTop starts 40 above the area and is 20 high. The calls below vary the third and fourth
    // arguments and check only the resulting top.
    const QRect atTop(area.x() + 5, area.y() - 40, 20, 20);
    // A third argument of 1, 0 or a negative value leaves the top on the area's first row.
    QCOMPARE(OrbUtils::fitRectToScreen(probe, atTop, 1, 0).top(), area.y());
    QCOMPARE(OrbUtils::fitRectToScreen(probe, atTop, 0, 0).top(), area.y());
    QCOMPARE(OrbUtils::fitRectToScreen(probe, atTop, -7, 0).top(), area.y());
    // With 7 and 10, the expected top is offset by the remainder of (area height - 20) divided by
    // 7. An area 1040 high gives 1020 % 7 = 5, so the top is area.y() + 5.
    QCOMPARE(OrbUtils::fitRectToScreen(probe, atTop, 7, 10).top(),
             area.y() + (area.height() - 20) % 7);
    // A margin larger than the area never lifts the top above it.
    const int lowered = OrbUtils::fitRectToScreen(probe, atTop, 7, area.height() * 3).top();
    // lowered is only bounded, not fixed: it stays within 7 rows of the area's top.
    QVERIFY(lowered >= area.y() && lowered < area.y() + 7);
}

void TestOrbGeometryUtils::screenAt()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen->geometry();
    QCOMPARE(OrbUtils::screenAt(geometry.center()), screen);
    QCOMPARE(OrbUtils::screenAt(geometry.topLeft()), screen);
    // One past the last column and row still counts.
    QCOMPARE(OrbUtils::screenAt(QPoint(geometry.x() + geometry.width(), geometry.y())), screen);
    // bottomRight is the last pixel inside, so +1 reaches the one-past row and column, which still
    // count; +2 lies outside.
    QCOMPARE(OrbUtils::screenAt(geometry.bottomRight() + QPoint(1, 1)), screen);
    // Off-screen points are checked only with a single screen, since with more screens another one
    // could lie there.
    if (QGuiApplication::screens().size() == 1) {
        QVERIFY(!OrbUtils::screenAt(geometry.bottomRight() + QPoint(2, 2)));
        QVERIFY(!OrbUtils::screenAt(QPoint(-100000, 5)));
    }
}

void TestOrbGeometryUtils::widgetMapping()
{
    // Null widgets give an empty rectangle and the origin instead of failing.
    QCOMPARE(OrbUtils::globalRect(nullptr), QRect());
    QCOMPARE(OrbUtils::mapDeviceToWidget(nullptr, QPoint(5, 5)), QPoint(0, 0));

    QWidget window;
    window.resize(120, 80);
    auto *child = new QWidget(&window);
    child->setGeometry(10, 15, 40, 30);
    // Before the window is shown, the child has no native window. mapDeviceToWidget then logs a
    // critical message, which is announced to QTest here, and returns the origin.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Native window is not created for")));
    QCOMPARE(OrbUtils::mapDeviceToWidget(child, QPoint(5, 5)), QPoint(0, 0));

    window.move(30, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint origin = child->mapToGlobal(QPoint(0, 0));
    QCOMPARE(OrbUtils::globalRect(child), QRect(origin, QSize(40, 30)));
    const double ratio = window.devicePixelRatioF();
    const QPoint global = child->mapToGlobal(QPoint(3, 4));
    // Device pixels are global coordinates times the device pixel ratio, rounded. At ratio 1.5 the
    // global point (100, 200) becomes (150, 300), and mapping it back must land on the child's (3,
    // 4).
    const QPoint device(qRound(global.x() * ratio), qRound(global.y() * ratio));
    QCOMPARE(OrbUtils::mapDeviceToWidget(child, device), QPoint(3, 4));
}

void TestOrbGeometryUtils::makeFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("expectedWeight");

    // Weight uses a scale from 0 to 99, so 50 and 75 pass through unchanged.
    QTest::newRow("normal") << 14 << 50 << 50;
    QTest::newRow("bold") << 12 << 75 << 75;
    // A size of 0 or less sets no pixel size and leaves the default point size, which the test
    // function checks is positive.
    QTest::newRow("no size keeps the default") << 0 << 50 << 50;
    QTest::newRow("negative size keeps the default") << -3 << 50 << 50;
    // Weights outside 0..99 are clamped: 500 becomes 99 and -1 becomes 0.
    QTest::newRow("weight above the scale") << 14 << 500 << 99;
    QTest::newRow("negative weight") << 14 << -1 << 0;
}

void TestOrbGeometryUtils::makeFont()
{
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(int, expectedWeight);

    const QFont font = OrbUtils::makeFont(pixelSize, weight, QStringLiteral("Segoe UI"));
    // QFont::family() reports the requested family even when the system substitutes another, so
    // this holds whether or not Segoe UI is installed.
    QCOMPARE(font.family(), QStringLiteral("Segoe UI"));
    QCOMPARE(font.weight(), expectedWeight);
    QVERIFY(!font.italic());
    if (pixelSize > 0)
        QCOMPARE(font.pixelSize(), pixelSize);
    else
        QVERIFY(font.pointSizeF() > 0);
    // Whatever family is actually used, the font must measure a positive line height.
    QVERIFY(QFontMetrics(font).height() > 0);
}

void TestOrbGeometryUtils::applyFontSetsOnlyDifferences()
{
    // A null widget is accepted without effect.
    OrbUtils::applyFont(nullptr, 12, 50, QStringLiteral("Segoe UI"));

    QWidget widget;
    widget.setFont(OrbUtils::makeFont(13, 50, QStringLiteral("Segoe UI")));
    FontChangeCounter changes(&widget);
    // Size, weight and family all match the font already set, so no FontChange event may reach the
    // widget.
    OrbUtils::applyFont(&widget, 13, 50, QStringLiteral("Segoe UI"));
    QCOMPARE(changes.count, 0);

    // Three attributes change at once, yet exactly one FontChange arrives, so the new font is set
    // in a single step.
    OrbUtils::applyFont(&widget, 16, 75, QStringLiteral("Roboto"));
    QCOMPARE(changes.count, 1);
    QCOMPARE(widget.font().family(), QStringLiteral("Roboto"));
    QCOMPARE(widget.font().pixelSize(), 16);
    QCOMPARE(widget.font().weight(), 75);

    // Only the family differs here; the size of 16 is kept from the previous call.
    OrbUtils::applyFont(&widget, 16, 75, QStringLiteral("Segoe UI"));
    QCOMPARE(changes.count, 2);
    QCOMPARE(widget.font().pixelSize(), 16);
}

LUMOGRAPH_TEST_MAIN(TestOrbGeometryUtils)
#include "tst_orbgeometryutils.moc"
