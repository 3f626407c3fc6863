// Flow layout against a grid of the same tiles, and scrolling an area with edge shadows against a
// plain QScrollArea of the same rows (shadow source cached, and rebuilt every frame).
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtTest>

#include <cstdio>
#include <functional>

#include "layouts/orbflowlayout.h"
#include "orbui.h"
#include "painting/orbpixmapcache.h"
#include "widgets/orbabstractscrollareashadows.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orbscrollarea.h"

namespace {

constexpr int tileCount = 2000;
constexpr int tileSide = 64;
constexpr int spacing = 16;
constexpr int rounds = 20;

// Runs work rounds times and returns the mean milliseconds per round: with rounds at 20, a total
// of 40 ms gives 2.0.
double millis(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return timer.nsecsElapsed() / 1e6 / rounds;
}

// A fixed 64 x 64 spacer, so both layouts place identical items without any widget painting; each
// one belongs to the layout it is added to.
QSpacerItem *tile()
{
    return new QSpacerItem(tileSide, tileSide, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void benchLayouts()
{
    std::printf("flow layout, %d tiles of %d px: heightForWidth + setGeometry, ms\n", tileCount,
                tileSide);
    std::printf("%6s %10s %12s %10s %8s\n", "width", "cached", "invalidated", "grid", "ratio");
    for (int width : {400, 800, 1600}) {
        OrbFlowLayout flow(nullptr, QMargins(), spacing, spacing);
        for (int i = 0; i < tileCount; ++i)
            flow.addItem(tile());
        // The number of tiles that fit across the width with spacing between them, so the grid
        // matches the flow's rows: at 800 px, (800 + 16) / (64 + 16) gives 10 columns, 10 * 64 + 9
        // * 16 = 784 px. qMax keeps at least one column when the width is narrower than a tile.
        const int columns = qMax(1, (width + spacing) / (tileSide + spacing));
        QGridLayout grid;
        grid.setSpacing(spacing);
        grid.setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < tileCount; ++i)
            grid.addItem(tile(), i / columns, i % columns);
        // All three timed loops share this counter; its parity moves the rect between y 0 and 1,
        // so no setGeometry call repeats the previous rect.
        int alternate = 0;
        const double cached = millis([&] {
            const int h = flow.heightForWidth(width);
            // A new rect each round, so the layout really places the tiles.
            flow.setGeometry(QRect(0, ++alternate % 2, width, h));
        });
        // Drops the flow layout's cached results every round, the same work the grid does after
        // its own invalidate.
        const double invalidated = millis([&] {
            flow.invalidate();
            const int h = flow.heightForWidth(width);
            flow.setGeometry(QRect(0, ++alternate % 2, width, h));
        });
        const double reference = millis([&] {
            grid.invalidate();
            // heightForWidth is not positive when the grid does not report a height for a width,
            // and then its size hint's height is used instead.
            const int h = grid.heightForWidth(width) > 0 ? grid.heightForWidth(width)
                                                         : grid.sizeHint().height();
            grid.setGeometry(QRect(0, ++alternate % 2, width, h));
        });
        // The ratio compares the invalidated flow layout with the grid; the cached figure is
        // printed for reading alone.
        std::printf("%6d %10.3f %12.3f %10.3f %8.2f\n", width, cached, invalidated, reference,
                    invalidated / reference);
    }
}

class Rows : public QWidget
{
public:
    // 500 rows of 24 px, 12000 px in all, so the scroll area always has far more to scroll than
    // its 400 px view.
    Rows() { setFixedSize(400, 500 * 24); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // Only the rows inside the exposed rect are painted; last is capped at row 499, so a rect
        // reaching past the end draws nothing beyond the last row.
        const int first = event->rect().top() / 24;
        const int last = qMin(499, event->rect().bottom() / 24);
        for (int row = first; row <= last; ++row) {
            const QRect rect(0, row * 24, width(), 24);
            painter.fillRect(rect, row % 2 ? QColor(245, 245, 245) : Qt::white);
            painter.drawText(rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter,
                             QStringLiteral("Row %1").arg(row));
        }
    }
};

// Milliseconds per frame of scrolling by 40 px, painted at once.
double scrollFrame(QAbstractScrollArea *area, QWidget *window, const std::function<void()> &before)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(0);
    const int frames = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        before();
        // Steps 40 px per frame and wraps inside [40, maximum - 40), so the view never rests at
        // either end. This needs a maximum above 80.
        bar->setValue(40 + (i * 40) % (bar->maximum() - 80));
        // repaint paints at once instead of queueing an update, so each timed frame includes its
        // paint.
        window->repaint();
    }
    return timer.nsecsElapsed() / 1e6 / frames;
}

void benchScrolling()
{
    QWidget plainWindow;
    plainWindow.resize(420, 400);
    auto *plain = new QScrollArea(&plainWindow);
    plain->setGeometry(0, 0, 420, 400);
    plain->setWidget(new Rows);
    plainWindow.show();

    QWidget orbWindow;
    orbWindow.resize(420, 400);
    auto *area = new OrbScrollArea(-1, &orbWindow);
    area->setGeometry(0, 0, 420, 400);
    area->setWidget(new Rows);
    area->shadows()->setShadowEdges(Qt::TopEdge | Qt::BottomEdge, -1, Qt::TopEdge | Qt::BottomEdge);
    for (Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge}) {
        area->shadows()->shadowWidget(edge)->setShadowSize(12);
        area->shadows()->shadowWidget(edge)->setColor(QColor(0, 0, 0, 90));
    }
    orbWindow.show();
    if (!QTest::qWaitForWindowExposed(&plainWindow) || !QTest::qWaitForWindowExposed(&orbWindow))
        std::printf("windows not exposed\n");
    // Animated fades would make frames unequal: switch the shadows at once.
    area->verticalScrollBar()->setValue(100);
    area->shadows()->updateShadowsVisibility(false);

    OrbPixmapCache *cache = OrbUi::instance()->shadowCache();
    const double reference = scrollFrame(plain, &plainWindow, [] {});
    // Calls updateShadowsVisibility every frame, like the rebuilt run does, so the two timings
    // differ only by the cache reset.
    const double cached =
            scrollFrame(area, &orbWindow, [&] { area->shadows()->updateShadowsVisibility(false); });
    const double missed = scrollFrame(area, &orbWindow, [&] {
        area->shadows()->updateShadowsVisibility(false);
        // Setting the limit to 0 and back to 50 empties the shadow cache, so the next frame has to
        // rebuild the shadow source.
        cache->setCacheLimit(0);
        cache->setCacheLimit(50);
    });
    std::printf("\nscrolling 500 rows, ms per frame\n");
    std::printf("QScrollArea %.3f\nOrbScrollArea, shadows cached %.3f (ratio %.2f)\n"
                "OrbScrollArea, shadow source rebuilt %.3f (ratio %.2f)\n",
                reference, cached, cached / reference, missed, missed / reference);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before any layout or widget is created.
    QApplication app(argc, argv);
    benchLayouts();
    benchScrolling();
    return 0;
}
