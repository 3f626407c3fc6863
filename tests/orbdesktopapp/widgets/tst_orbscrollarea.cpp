/*
 * Tests OrbScrollArea: scrolling to a child with or without kinetic motion, its visibility and
 * resize signals, auto sizing from its content, OrbScrollBar either bound to an area or on its
 * own, and the edge shadow strips. For the strips it checks when they show, where they sit, how
 * they paint and how their source pixmaps are cached. Fixture builds a 300x200 window whose area
 * holds a column of 40 px Row widgets with no spacing, so scroll positions are plain multiples of
 * rowHeight. Tests call show() before anything that needs real geometry. styleShadows gives each
 * existing strip a size and colour, and stripShown and shadeAt read visibility and darkness back.
 */
#include "widgets/orbscrollarea.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "orbui.h"
#include "painting/orbpixmapcache.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbabstractscrollareashadows.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orbscrollbar.h"

namespace {

// Every expected scroll value is built from this height, since the rows have no spacing or margins
// between them.
constexpr int rowHeight = 40;

// Rows of 40 px, alternately shaded, that count their clicks.
class Row : public QWidget
{
public:
    // Alternating row colours make scrolling visible in the screenshots.
    explicit Row(int index)
    {
        setFixedHeight(rowHeight);
        setMinimumWidth(200);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, index % 2 ? QColor(235, 240, 245) : Qt::white);
        setPalette(p);
    }

    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++clicks; }
};

// A 300 x 200 window holding an area of 50 rows.
class Fixture
{
public:
    // 50 rows give content 2000 px tall, so the maximum vertical value is 2000 minus the viewport
    // height.
    explicit Fixture(int rows = 50)
    {
        window.resize(300, 200);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new OrbScrollArea(-1, &window);
        layout->addWidget(area);
        content = new QWidget;
        auto *rowsLayout = new QVBoxLayout(content);
        rowsLayout->setContentsMargins(0, 0, 0, 0);
        rowsLayout->setSpacing(0);
        for (int i = 0; i < rows; ++i) {
            auto *row = new Row(i);
            rowsLayout->addWidget(row);
            this->rows << row;
        }
        area->setWidget(content);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    int v() const { return area->verticalScrollBar()->value(); }

    QWidget window;
    OrbScrollArea *area;
    QWidget *content;
    QList<Row *> rows;
};

// Gives the area's strips a look, as a theme would.
void styleShadows(OrbAbstractScrollAreaShadows *shadows, int size, const QColor &color)
{
    for (Qt::Edge edge : {Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge, Qt::BottomEdge}) {
        // shadowWidget returns null for edges without a strip, and those edges are skipped.
        if (OrbLinearShadowWidget *strip = shadows->shadowWidget(edge)) {
            strip->setShadowSize(size);
            strip->setColor(color);
        }
    }
}

bool stripShown(OrbAbstractScrollAreaShadows *shadows, Qt::Edge edge)
{
    OrbLinearShadowWidget *strip = shadows->shadowWidget(edge);
    return strip && strip->isVisible();
}

// How much darker than the window's background the picture is at the logical point.
int shadeAt(const QImage &image, const QPointF &logical)
{
    // Physical pixel (2, 2) is taken as the background. The logical point is scaled by
    // devicePixelRatio to a physical pixel, and only the red channel is compared, so a positive
    // result means darker.
    const QColor background = image.pixelColor(2, 2);
    return background.red() -
           image.pixelColor((logical * image.devicePixelRatio()).toPoint()).red();
}

} // namespace

class TestOrbScrollArea : public QObject
{
    Q_OBJECT

private slots:
    void scrollTo_data();
    void scrollTo();
    void scrollToAnimated();
    void visibleRectAndSignals();
    void autoSize();
    void boundScrollBar();
    void hideWhenUnavailable();
    void autoShadows();
    void shadowsFollowArea();
    void shadowPainting_data();
    void shadowPainting();
    void shadowCacheKeys();
    void shadowEdgesReplaced();
};

// Row 2 spans 80 to 120; with its margins it spans 48 to 152, which is inside 0 to 200, so nothing
// moves. Row 10 spans 400 to 440: scrolling down puts 440 + 32 = 472 at the bottom, giving 272,
// and scrolling up from 800 puts 400 - 32 = 368 at the top. A row of -1 passes null and -2 passes
// a widget outside the area; both leave the value unchanged.
void TestOrbScrollArea::scrollTo_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    // The viewport is 200 high; margins 32 above and below.
    QTest::newRow("visible with margins") << 0 << 2 << 0;
    QTest::newRow("down") << 0 << 10 << 10 * rowHeight + rowHeight + 32 - 200;
    QTest::newRow("up") << 800 << 10 << 10 * rowHeight - 32;
    QTest::newRow("null") << 120 << -1 << 120;
    QTest::newRow("outside") << 120 << -2 << 120;
}

void TestOrbScrollArea::scrollTo()
{
    QFETCH(int, start);
    QFETCH(int, row);
    QFETCH(int, expected);
    Fixture fixture;
    QVERIFY(fixture.show());
    fixture.area->setScrollToMargins(QMargins(0, 32, 0, 32));
    fixture.area->verticalScrollBar()->setValue(start);
    QWidget stranger;
    MessageCapture capture;
    QWidget *target = row >= 0 ? fixture.rows[row] : row == -1 ? nullptr : &stranger;
    fixture.area->scrollTo(target);
    QCOMPARE(fixture.v(), expected);
    // Only the widget outside the area may produce the warning.
    QCOMPARE(capture.contains(QtWarningMsg, "which is not ancestor of scroll area"), row == -2);
    if (row >= 0) {
        // The row and its margins lie inside the viewport.
        const QRect rect(fixture.rows[row]->mapTo(fixture.area->viewport(), QPoint(0, 0)),
                         fixture.rows[row]->size());
        QVERIFY(fixture.area->viewport()->rect().contains(rect + QMargins(0, 32, 0, 32)));
    }
}

void TestOrbScrollArea::scrollToAnimated()
{
    Fixture fixture;
    QVERIFY(fixture.show());
    QScroller *scroller = QScroller::scroller(fixture.area->viewport());
    fixture.area->scrollTo(fixture.rows[30], true);
    // Only the end of the kinetic move reaches the value.
    QVERIFY(fixture.v() < 30 * rowHeight + rowHeight - 200);
    QTRY_COMPARE_WITH_TIMEOUT(scroller->state(), QScroller::Inactive, 5000);
    QCOMPARE(fixture.v(), 30 * rowHeight + rowHeight - 200);

    // Larger than the viewport, both ways: aligned by the top and left edges.
    auto *big = new QWidget(fixture.rows[5]);
    big->setGeometry(0, 0, 600, 500);
    fixture.content->setMinimumWidth(700);
    QTRY_VERIFY(fixture.area->horizontalScrollBar()->maximum() > 0);
    fixture.area->scrollTo(big);
    QCOMPARE(fixture.v(), 5 * rowHeight);
    QCOMPARE(fixture.area->horizontalScrollBar()->value(), 0);
    // A hidden target still has a place in the content.
    big->hide();
    // Scrolling away first makes sure the second call really has to move.
    fixture.area->scrollTo(fixture.rows[0]);
    fixture.area->scrollTo(big);
    QCOMPARE(fixture.v(), 5 * rowHeight);
}

void TestOrbScrollArea::visibleRectAndSignals()
{
    Fixture fixture;
    QSignalSpy rects(fixture.area, &OrbScrollArea::visibleWidgetRectChanged);
    QSignalSpy visibility(fixture.area, &OrbScrollArea::visibilityChanged);
    QSignalSpy resized(fixture.area, &OrbScrollArea::resized);
    QVERIFY(fixture.show());
    QVERIFY(resized.count() > 0);
    fixture.area->verticalScrollBar()->setValue(100);
    const QSize view = fixture.area->viewport()->size();
    QCOMPARE(fixture.area->visibleWidgetRect(), QRect(QPoint(0, 100), view));
    rects.clear();
    fixture.area->hide();
    // Hiding must emit exactly one change carrying a null rect; showing again must emit the real
    // visible rect.
    QCOMPARE(rects.count(), 1);
    QVERIFY(rects.last().first().toRect().isNull());
    fixture.area->show();
    QCOMPARE(rects.last().first().toRect(), QRect(QPoint(0, 100), view));
    // Three visibility changes in order: shown true, hidden false, shown true.
    QCOMPARE(visibility.count(), 3);
    QCOMPARE(visibility.last().first().toBool(), true);
}

void TestOrbScrollArea::autoSize()
{
    OrbScrollArea area;
    QSignalSpy spy(&area, &OrbScrollArea::autoSizeEnabledChanged);
    const QSize plainHint = area.sizeHint();
    // Without content it keeps the plain hints and scrolls nowhere.
    area.setAutoSizeEnabled(true);
    QCOMPARE(area.sizeHint(), plainHint);
    area.scrollTo(&area);
    // A repeated enable must not emit again, so the count stays 1. The later disable and enable
    // bring it to 3.
    area.setAutoSizeEnabled(true);
    QCOMPARE(spy.count(), 1);
    area.setAutoSizeEnabled(false);

    auto *content = new QWidget;
    content->setMinimumSize(300, 500);
    auto *layout = new QVBoxLayout(content);
    auto *inner = new QWidget;
    // inner is sized so that it plus the layout's margins comes to 300x500 when opposite margins
    // are equal.
    inner->setMinimumSize(300 - 2 * layout->contentsMargins().left(),
                          500 - 2 * layout->contentsMargins().top());
    layout->addWidget(inner);
    area.setWidget(content);
    area.setAutoSizeEnabled(true);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(area.sizeHint(), content->sizeHint());
    QCOMPARE(area.minimumSizeHint(), QSize(content->sizeHint().width(), 32));
    // A content resize asks the area's owner for a new layout.
    QWidget holder;
    auto *holderLayout = new QVBoxLayout(&holder);
    holderLayout->addWidget(&area);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    inner->setMinimumHeight(700);
    QTRY_COMPARE(area.sizeHint(), content->sizeHint());
    QVERIFY(area.sizeHint().height() >= 700);
    // The area lives on the stack and holder is destroyed first, so the area is taken out of
    // holder. Otherwise holder would delete it as a child, and the area would be destroyed a
    // second time.
    holderLayout->removeWidget(&area);
    area.setParent(nullptr);
}

void TestOrbScrollArea::boundScrollBar()
{
    // Two rows, 80 px in all, fit in the viewport, so the bound bar starts with nothing to scroll.
    Fixture fixture(2);
    auto *bar = new OrbScrollBar(-1, fixture.area, Qt::Vertical, OrbScrollBar::KeepVisible,
                                 &fixture.window);
    QVERIFY(fixture.show());
    QCOMPARE(bar->objectName(), QStringLiteral("OrbVerticalScrollBar"));
    // Binding the bar turns off the area's own vertical bar.
    QCOMPARE(fixture.area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!bar->isScrollAvailable());
    QSignalSpy available(bar, &OrbScrollBar::scrollAvailableChanged);
    // Content added: the bar follows the range; moving it scrolls the area.
    for (int i = 0; i < 20; ++i)
        fixture.content->layout()->addWidget(new Row(i));
    QTRY_VERIFY(bar->isScrollAvailable());
    QCOMPARE(bar->maximum(), fixture.area->verticalScrollBar()->maximum());
    QVERIFY(available.count() > 0);
    QVERIFY(available.last().first().toBool());
    // Values must flow both ways between the bound bar and the area's own bar.
    bar->setValue(150);
    QCOMPARE(fixture.v(), 150);
    fixture.area->verticalScrollBar()->setValue(60);
    QCOMPARE(bar->value(), 60);
    QCOMPARE(bar->pageStep(), fixture.area->verticalScrollBar()->pageStep());

    // The area gone: the bar keeps working on its own.
    delete fixture.area;
    QCOMPARE(bar->areaBar(), nullptr);
    bar->setValue(10);
    bar->hide();
    bar->show();
    QCOMPARE(bar->value(), 10);
}

void TestOrbScrollArea::hideWhenUnavailable()
{
    QWidget window;
    auto *bar = new OrbScrollBar(-1, Qt::Horizontal, OrbScrollBar::HideWhenUnavailable, &window);
    window.show();
    QSignalSpy spy(bar, &OrbScrollBar::scrollAvailableChanged);
    for (int i = 0; i < 1000; ++i) {
        bar->setRange(0, 100);
        QVERIFY(bar->isVisible());
        bar->setRange(0, 0);
        QVERIFY(bar->isHidden());
    }
    // 1000 cycles of two transitions must give exactly 2000 signals, one per change and none
    // repeated.
    QCOMPARE(spy.count(), 2000);
    // Blank mode shows but paints nothing while unavailable.
    OrbScrollBar blank(-1, Qt::Horizontal, OrbScrollBar::BlankWhenUnavailable);
    blank.resize(100, 16);
    blank.setRange(0, 0);
    QImage image(blank.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    blank.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The rendered bar is compared with a fresh transparent image of the same size and format.
    QCOMPARE(image, [&] {
        QImage empty(image.size(), image.format());
        empty.fill(Qt::transparent);
        return empty;
    }());
    // A parentless bar never opens as a window.
    OrbScrollBar lone(-1, Qt::Vertical, OrbScrollBar::HideWhenUnavailable);
    lone.setRange(0, 50);
    QVERIFY(!lone.isVisible());
}

void TestOrbScrollArea::autoShadows()
{
    Fixture fixture;
    OrbAbstractScrollAreaShadows *shadows = fixture.area->shadows();
    shadows->setShadowEdges(Qt::TopEdge | Qt::BottomEdge, -1, Qt::TopEdge | Qt::BottomEdge);
    styleShadows(shadows, 12, QColor(0, 0, 0, 160));
    QCOMPARE(shadows->shadowEdges(), Qt::TopEdge | Qt::BottomEdge);
    QVERIFY(fixture.show());
    // At the top only the bottom one shows, switched at once.
    QVERIFY(!stripShown(shadows, Qt::TopEdge));
    QVERIFY(stripShown(shadows, Qt::BottomEdge));
    fixture.area->verticalScrollBar()->setValue(300);
    QTRY_VERIFY(stripShown(shadows, Qt::TopEdge));
    QVERIFY(stripShown(shadows, Qt::BottomEdge));
    // The picture shows the end of the fades.
    shadows->updateShadowsVisibility(false);
    saveScreenshot(fixture.window.grab().toImage(), QStringLiteral("scrollarea_shadows"));
    fixture.area->verticalScrollBar()->setValue(fixture.area->verticalScrollBar()->maximum());
    QTRY_VERIFY(!stripShown(shadows, Qt::BottomEdge));
    QVERIFY(stripShown(shadows, Qt::TopEdge));

    // Shadows take no clicks.
    Row *row = fixture.rows[20];
    // The point is taken before scrolling; the strip stays at the area's top edge, so the same
    // point still lies under it.
    const QPoint underShadow = shadows->shadowWidget(Qt::TopEdge)->geometry().center();
    fixture.area->verticalScrollBar()->setValue(row->y());
    QTRY_VERIFY(stripShown(shadows, Qt::TopEdge));
    // childAt must return the row beneath the strip, so the strip itself takes no clicks.
    QWidget *hit = fixture.window.childAt(underShadow);
    QCOMPARE(hit, row);

    // Content that fits: neither.
    for (int i = 5; i < fixture.rows.size(); ++i)
        fixture.rows[i]->hide();
    QTRY_COMPARE(fixture.area->verticalScrollBar()->maximum(), 0);
    QTRY_VERIFY(!stripShown(shadows, Qt::TopEdge));
    QTRY_VERIFY(!stripShown(shadows, Qt::BottomEdge));
}

void TestOrbScrollArea::shadowsFollowArea()
{
    Fixture fixture;
    fixture.window.layout()->setContentsMargins(20, 10, 20, 10);
    OrbAbstractScrollAreaShadows *shadows = fixture.area->shadows();
    shadows->setShadowEdges(Qt::LeftEdge | Qt::BottomEdge, -1, 0);
    styleShadows(shadows, 8, Qt::black);
    QVERIFY(fixture.show());
    OrbLinearShadowWidget *bottom = shadows->shadowWidget(Qt::BottomEdge);
    OrbLinearShadowWidget *left = shadows->shadowWidget(Qt::LeftEdge);
    // The strips are placed in the area's parent coordinates. The bottom strip is 8 px high along
    // the area's bottom edge, and the left strip is 8 px wide down its left edge.
    const auto check = [&] {
        const QRect r = fixture.area->geometry();
        return bottom->geometry() == QRect(r.left(), r.bottom() + 1 - 8, r.width(), 8) &&
               left->geometry() == QRect(r.left(), r.top(), 8, r.height());
    };
    QVERIFY(check());
    QVERIFY(bottom->isVisible());
    fixture.window.resize(400, 260);
    QTRY_VERIFY(check());
    fixture.area->hide();
    QVERIFY(!bottom->isVisible());
    fixture.area->show();
    QVERIFY(bottom->isVisible());
    QWidget other;
    // Reparenting the area must move its strips to the new parent.
    fixture.area->setParent(&other);
    QCOMPARE(bottom->parentWidget(), &other);
    fixture.area->setParent(&fixture.window);
    fixture.window.layout()->addWidget(fixture.area);
    fixture.area->show();
    QTRY_VERIFY(check());
    QCOMPARE(bottom->parentWidget(), &fixture.window);
    // The same size again changes nothing.
    const QRect before = left->geometry();
    left->setShadowSize(8);
    QCOMPARE(left->geometry(), before);

    // An area that is a window of its own keeps its strips inside.
    OrbScrollArea lone;
    lone.shadows()->setShadowEdges(Qt::TopEdge, -1, 0);
    styleShadows(lone.shadows(), 8, Qt::black);
    lone.resize(120, 80);
    // Shown as a window of its own, the area must open no extra top-level window. Its top strip
    // becomes its own child at (0, 0, 120, 8).
    const int windows = QApplication::topLevelWidgets().size();
    lone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(lone.shadows()->shadowWidget(Qt::TopEdge)->parentWidget(), &lone);
    QCOMPARE(lone.shadows()->shadowWidget(Qt::TopEdge)->geometry(), QRect(0, 0, 120, 8));
}

void TestOrbScrollArea::shadowPainting_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("paints");
    // A zero size, an invalid colour or a transparent colour paint nothing. A size of 150 on a 160
    // px target must still paint.
    QTest::newRow("shadow") << 10 << QColor(0, 0, 0, 200) << true;
    QTest::newRow("size 0") << 0 << QColor(Qt::black) << false;
    QTest::newRow("invalid colour") << 10 << QColor() << false;
    QTest::newRow("transparent") << 10 << QColor(Qt::transparent) << false;
    QTest::newRow("deeper than half") << 150 << QColor(Qt::black) << true;
}

void TestOrbScrollArea::shadowPainting()
{
    QFETCH(int, size);
    QFETCH(QColor, color);
    QFETCH(bool, paints);
    QWidget window;
    window.resize(260, 200);
    auto *target = new QWidget(&window);
    target->setGeometry(20, 20, 220, 160);
    OrbLinearShadowWidget strip(-1, Qt::TopEdge, OrbLinearShadowWidget::Inside, target);
    strip.setShadowSize(size);
    strip.setColor(color);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    if (size == 10)
        saveScreenshot(image, QStringLiteral("linearshadow_top"));
    // Darkest on the target's edge, fading away from it; the strip's ends fade too.
    const int atEdge = shadeAt(image, QPointF(130, 20.5));
    QCOMPARE(atEdge > 0, paints);
    if (paints) {
        QVERIFY(atEdge > shadeAt(image, QPointF(130, 20 + qMin(size, 160) * 0.9)));
        QVERIFY(shadeAt(image, QPointF(21, 20.5)) < atEdge);
    }
    // Nothing outside the target.
    QCOMPARE(shadeAt(image, QPointF(130, 10)), 0);
}

void TestOrbScrollArea::shadowCacheKeys()
{
    QWidget window;
    window.resize(200, 200);
    auto *target = new QWidget(&window);
    target->setGeometry(20, 20, 160, 160);
    OrbLinearShadowWidget top(-1, Qt::TopEdge, OrbLinearShadowWidget::Inside, target);
    OrbLinearShadowWidget bottom(-1, Qt::BottomEdge, OrbLinearShadowWidget::Inside, target);
    OrbLinearShadowWidget other(-1, Qt::LeftEdge, OrbLinearShadowWidget::Outside, target);
    for (OrbLinearShadowWidget *strip : {&top, &bottom, &other}) {
        strip->setShadowSize(6);
        strip->setColor(QColor(10, 20, 30, 128));
    }
    other.setColor(QColor(10, 20, 31, 128));
    // The key holds the scale and the colour's rgba but neither the edge nor the placement. So top
    // and bottom share a key, while a blue change of one unit separates other.
    QCOMPARE(top.sourceKey(1.5), QStringLiteral("1.5-12-%1").arg(QColor(10, 20, 30, 128).rgba()));
    QCOMPARE(top.sourceKey(2), bottom.sourceKey(2));
    QVERIFY(top.sourceKey(2) != other.sourceKey(2));
    QVERIFY(top.sourceKey(1.5) != top.sourceKey(2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grab();
    const double scale = top.devicePixelRatioF();
    QPixmap cached;
    QVERIFY(OrbUi::instance()->shadowCache()->find(top.sourceKey(scale), &cached));
    QCOMPARE(cached.devicePixelRatioF(), scale);
    // For example, at scale 2 the cached pixmap must be 50 physical pixels wide.
    QCOMPARE(cached.width(), qRound(25 * scale));
    QVERIFY(OrbUi::instance()->shadowCache()->find(other.sourceKey(scale)));

    // The source: clear corners, the colour at the centre.
    const QImage source = shadowSourcePixmap(2, 12, 1, 6, QColor(255, 0, 0, 200)).toImage();
    // The source must be 50x50 with a clear corner pixel and the given colour, mostly opaque, at
    // its centre; zero arguments must give a null pixmap.
    QCOMPARE(source.size(), QSize(50, 50));
    QCOMPARE(source.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(source.pixelColor(25, 25).red(), 255);
    QVERIFY(source.pixelColor(25, 25).alpha() > 150);
    QVERIFY(shadowSourcePixmap(1, 0, 0, 0, Qt::black).isNull());
}

void TestOrbScrollArea::shadowEdgesReplaced()
{
    Fixture fixture;
    OrbAbstractScrollAreaShadows *shadows = fixture.area->shadows();
    QCOMPARE(shadows->shadowEdges(), 0);
    shadows->setShadowEdges(Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge, -1,
                            Qt::TopEdge);
    QPointer<OrbLinearShadowWidget> left = shadows->shadowWidget(Qt::LeftEdge);
    QVERIFY(left);
    shadows->setShadowEdges(Qt::TopEdge, -1, Qt::TopEdge);
    // Dropping an edge must delete its strip, which the QPointer observes as null.
    QVERIFY(!left);
    QCOMPARE(shadows->shadowEdges(), int(Qt::TopEdge));
    // The controller's strips go with the area.
    QPointer<OrbLinearShadowWidget> top = shadows->shadowWidget(Qt::TopEdge);
    // The strips must be deleted together with the area.
    delete fixture.area;
    QVERIFY(!top);
}

LUMOGRAPH_TEST_MAIN(TestOrbScrollArea)
#include "tst_orbscrollarea.moc"
