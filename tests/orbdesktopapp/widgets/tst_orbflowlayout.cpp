/*
 * Checks a flow layout that places items at their own sizes from left to right and starts a new
 * row when the next item would cross the right margin, with separate horizontal and vertical
 * spacing. Tiles are fixed-size spacer items that count how often their size is asked for, which
 * lets the tests see whether heightForWidth reuses a cached result. The tests cover row breaks at
 * exact limits, margins, empty and zero-width layouts, minimum size and takeAt, spacing borrowed
 * from a parent, hidden widgets, a 10000-item run against a time limit, and a screenshot of
 * labels.
 */
#include "layouts/orbflowlayout.h"

#include <QLabel>
#include <QWidgetItem>
#include <QtTest>

#include "support/cpuclock.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

namespace {

// A layout item of a fixed size that counts how often it was asked for its size.
class Tile : public QSpacerItem
{
public:
    // Fixed in both directions, so a layout can neither stretch nor shrink it.
    explicit Tile(const QSize &size)
        : QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed)
    {}

    // Counts each call, so cachedHeight can see whether a height was recomputed or served from a
    // cache.
    QSize sizeHint() const override
    {
        ++asked;
        return QSpacerItem::sizeHint();
    }

    mutable int asked = 0;
};

// Adds one Tile per size, in order, and returns the tiles so their geometry and call counts can be
// read after layout.
QList<Tile *> fill(OrbFlowLayout &layout, const QList<QSize> &sizes)
{
    QList<Tile *> tiles;
    for (const QSize &size : sizes) {
        tiles << new Tile(size);
        layout.addItem(tiles.last());
    }
    return tiles;
}

} // namespace

// Registers QMargins so it can be a column of test data.
Q_DECLARE_METATYPE(QMargins)

class TestOrbFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void cachedHeight();
    void minimumSizeAndTake();
    void spacingFallback();
    void hiddenAndMany();
    void screenshot();
};

// Every row uses 16 pixels of spacing both ways. width is the width laid out, positions holds the
// expected top-left of each item, and height is the expected height for that width.
void TestOrbFlowLayout::rows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<int>("height");

    const QSize tile(120, 50);
    // With 120-wide tiles, x runs 0, 136, 272. The fourth tile would start at 408 and end past
    // 400, so it wraps to y 50 + 16 = 66, and the height is 66 + 50 = 116.
    QTest::newRow("three fit, fourth wraps")
            << 400 << QMargins() << QList<QSize>{tile, tile, tile, tile}
            << QList<QPoint>{{0, 0}, {136, 0}, {272, 0}, {0, 66}} << 116;
    // The third tile ends at 272 + 120 = 392, which fits when the width is exactly 392; at 391 it
    // wraps.
    QTest::newRow("ends exactly at the limit")
            << 392 << QMargins() << QList<QSize>{tile, tile, tile}
            << QList<QPoint>{{0, 0}, {136, 0}, {272, 0}} << 50;
    QTest::newRow("one pixel more wraps") << 391 << QMargins() << QList<QSize>{tile, tile, tile}
                                          << QList<QPoint>{{0, 0}, {136, 0}, {0, 66}} << 116;
    // An item wider than the layout still takes a row of its own at x 0. The next item starts at y
    // 20 + 16 = 36.
    QTest::newRow("wider than the layout")
            << 100 << QMargins() << QList<QSize>{QSize(300, 20), QSize(50, 40)}
            << QList<QPoint>{{0, 0}, {0, 36}} << 76;
    // Inside the margins the right limit is 300 - 20 = 280. The second tile ends at 226 and the
    // third would end at 342, so it wraps below the 60-high row to 5 + 60 + 16 = 81.
    QTest::newRow("margins and tall rows")
            << 300 << QMargins(10, 5, 20, 7)
            << QList<QSize>{QSize(100, 30), QSize(100, 60), QSize(100, 10)}
            << QList<QPoint>{{10, 5}, {126, 5}, {10, 81}} << 5 + 60 + 16 + 10 + 7;
    // With no items, only the top and bottom margins remain: 6 + 9.
    QTest::newRow("empty") << 300 << QMargins(4, 6, 4, 9) << QList<QSize>() << QList<QPoint>()
                           << 15;
    // At zero or negative width, every item gets its own row: 10 + 16 + 10 = 36.
    QTest::newRow("width 0") << 0 << QMargins() << QList<QSize>{QSize(10, 10), QSize(10, 10)}
                             << QList<QPoint>{{0, 0}, {0, 26}} << 36;
    QTest::newRow("negative width")
            << -50 << QMargins() << QList<QSize>{QSize(10, 10), QSize(10, 10)}
            << QList<QPoint>{{0, 0}, {0, 26}} << 36;
}

void TestOrbFlowLayout::rows()
{
    QFETCH(int, width);
    QFETCH(QMargins, margins);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<QPoint>, positions);
    QFETCH(int, height);

    OrbFlowLayout layout(nullptr, margins, 16, 16);
    const QList<Tile *> tiles = fill(layout, sizes);
    // heightForWidth and minimumHeightForWidth agree, both giving the full wrapped height.
    QCOMPARE(layout.heightForWidth(width), height);
    QCOMPARE(layout.minimumHeightForWidth(width), height);
    layout.setGeometry(QRect(0, 0, width, height));
    for (int i = 0; i < tiles.size(); ++i) {
        // Items keep their size: not stretched, not shrunk.
        QCOMPARE(tiles[i]->geometry(), QRect(positions[i], sizes[i]));
    }
    QVERIFY(layout.hasHeightForWidth());
    // The items are fixed, and the layout expands in neither direction.
    QCOMPARE(layout.expandingDirections(), Qt::Orientations());
}

void TestOrbFlowLayout::cachedHeight()
{
    OrbFlowLayout layout(nullptr, QMargins(), 16, 16);
    const QList<Tile *> tiles = fill(layout, {QSize(50, 20), QSize(50, 20)});
    // 50 + 16 + 50 is more than 100, so there are two rows: 20 + 16 + 20 = 56.
    QCOMPARE(layout.heightForWidth(100), 56);
    const int asked = tiles[0]->asked;
    // Asking for the same width again asks no item for its size.
    QCOMPARE(layout.heightForWidth(100), 56);
    QCOMPARE(tiles[0]->asked, asked);
    // With no spacing, 50 + 50 fits 100 on one row, and the changed spacing forces a new
    // computation.
    layout.setHorizontalSpacing(0);
    QCOMPARE(layout.heightForWidth(100), 20);
    QVERIFY(tiles[0]->asked > asked);
    // Setting the same spacing keeps the cache.
    const int again = tiles[0]->asked;
    layout.setHorizontalSpacing(0);
    QCOMPARE(layout.heightForWidth(100), 20);
    QCOMPARE(tiles[0]->asked, again);
}

void TestOrbFlowLayout::minimumSizeAndTake()
{
    OrbFlowLayout layout(nullptr, QMargins(1, 2, 3, 4), 16, 16);
    // With no items, the minimum is just the margins: 1 + 3 by 2 + 4.
    QCOMPARE(layout.minimumSize(), QSize(4, 6));
    fill(layout, {QSize(120, 10), QSize(30, 80), QSize(50, 50)});
    // The largest item plus the margins, not a row's width.
    QCOMPARE(layout.minimumSize(), QSize(124, 86));
    QCOMPARE(layout.sizeHint(), layout.minimumSize());
    // Out-of-range indexes return null and remove nothing.
    QCOMPARE(layout.takeAt(3), nullptr);
    QCOMPARE(layout.takeAt(-1), nullptr);
    QCOMPARE(layout.count(), 3);
    QCOMPARE(layout.itemAt(5), nullptr);
    // takeAt hands the item to the caller, here held by a unique_ptr.
    std::unique_ptr<QLayoutItem> taken(layout.takeAt(1));
    QCOMPARE(taken->sizeHint(), QSize(30, 80));
    QCOMPARE(layout.count(), 2);
    // Without the 80-high item the tallest is 50, so 50 + 6.
    QCOMPARE(layout.minimumSize(), QSize(124, 56));
}

void TestOrbFlowLayout::spacingFallback()
{
    // Without a parent a negative spacing stays -1: items overlap by a pixel.
    OrbFlowLayout lone(nullptr, QMargins(), -1, -5);
    QCOMPARE(lone.horizontalSpacing(), -1);
    QCOMPARE(lone.verticalSpacing(), -1);
    const QList<Tile *> tiles = fill(lone, {QSize(10, 10), QSize(10, 10), QSize(10, 10)});
    // At width 25 the second tile starts at 10 - 1 = 9 and ends at 19. The third would start at 18
    // and end at 28, so it wraps to y 9, which makes the height 19.
    QCOMPARE(lone.heightForWidth(25), 19);
    lone.setGeometry(QRect(0, 0, 25, 19));
    QCOMPARE(tiles[1]->geometry().topLeft(), QPoint(9, 0));
    QCOMPARE(tiles[2]->geometry().topLeft(), QPoint(0, 9));

    // A widget parent lends its style's spacing; a layout parent its own.
    QWidget widget;
    // Built with only a parent widget, so its spacing comes from that widget's style metric.
    auto *flow = new OrbFlowLayout(&widget);
    QCOMPARE(flow->horizontalSpacing(),
             widget.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &widget));
    QVBoxLayout outer;
    outer.setSpacing(7);
    // Nested in a layout with spacing 7, it takes 7 as its vertical spacing.
    auto *nested = new OrbFlowLayout;
    outer.addLayout(nested);
    QCOMPARE(nested->verticalSpacing(), 7);
}

void TestOrbFlowLayout::hiddenAndMany()
{
    QWidget window;
    auto *layout = new OrbFlowLayout(&window, QMargins(), 16, 16);
    auto *shown = new QWidget;
    shown->setFixedSize(40, 40);
    auto *hidden = new QWidget;
    hidden->setFixedSize(40, 40);
    auto *after = new QWidget;
    after->setFixedSize(40, 40);
    for (QWidget *w : {shown, hidden, after})
        layout->addWidget(w);
    // Hidden after being added, so the layout must skip it when placing items.
    hidden->hide();
    layout->setGeometry(QRect(0, 0, 300, 100));
    // A hidden widget takes no room but its spacing.
    QCOMPARE(after->x(), 40 + 16 + 16);

    OrbFlowLayout many(nullptr, QMargins(), 4, 4);
    QList<QSize> sizes;
    for (int i = 0; i < 10000; ++i)
        sizes << QSize(20, 20);
    fill(many, sizes);
    const CpuClock timer;
    // 24 per row of 572.
    QCOMPARE(many.heightForWidth(572), (10000 / 24 + 1) * 24 - 4);
    many.setGeometry(QRect(0, 0, 572, 10000));
    // Computing the height and placing all 10000 items must take under 2000 ms by CpuClock.
    QVERIFY(timer.elapsedMs() < 2000);
}

void TestOrbFlowLayout::screenshot()
{
    QWidget window;
    window.resize(420, 200);
    auto *layout = new OrbFlowLayout(&window, QMargins(16, 16, 16, 16), 16, 16);
    const QList<int> widths = {120, 60, 90, 150, 40, 110, 70, 130};
    for (int i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(QString::number(i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(widths[i], 40);
        label->setStyleSheet(QStringLiteral("background: #7aa7d8; color: white;"));
        layout->addWidget(label);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    saveScreenshot(window.grab().toImage(), QStringLiteral("flowlayout"));
    // Within margins of 16, the right limit is 404. Widths 120, 60 and 90 end at 318, and the
    // 150-wide fourth label would end at 484, so it wraps to x 16, y 16 + 40 + 16 = 72.
    QCOMPARE(layout->itemAt(3)->geometry().topLeft(), QPoint(16, 72));
}

LUMOGRAPH_TEST_MAIN(TestOrbFlowLayout)
#include "tst_orbflowlayout.moc"
