/*
 * Tests the tab widget, its sliding tab indicator and the stacked page widget it uses. Each test
 * builds an OrbTabWidget with Page children, or an IndicatorFixture row of three grouped buttons.
 * It then drives them through addTab, setCurrentIndex, mouse clicks or the button group's silent
 * setters, and checks geometry, checked states, animations, signals or painted pixels. Switches
 * that go through tabToggleRequest can be refused by the handler setting its bool argument, and
 * refused switches must leave everything unchanged. The define must come before QtTest is
 * included, because the test header reads it.
 */
#define QTEST_QPA_MOUSE_HANDLING

#include "widgets/orbtabwidget.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtTest>

#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orbframe.h"
#include "widgets/orbstackedwidget.h"
#include "widgets/orbtabindicator.h"

namespace {

// A page that asks for its size, half of it at least.
class Page : public QWidget
{
public:
    explicit Page(const QSize &hint)
        : hint(hint)
    {}

    QSize sizeHint() const override { return hint; }
    // Half the hint. For example, the 100x300 page in stackedSizes gives the 50x150 minimum that
    // test expects.
    QSize minimumSizeHint() const override { return hint / 2; }

    QSize hint;
};

// The page has no parent when returned. addTab checks that a refused page stays that way.
QWidget *page(const QSize &hint)
{
    return new Page(hint);
}

// A row of three buttons in a group, the indicator over them.
class IndicatorFixture
{
public:
    // The bar is 320x40 with 10 px side margins and 4 px top and bottom margins. It holds buttons
    // with ids 0, 1 and 2, each at least 60x28 so that their geometry does not depend on the text.
    explicit IndicatorFixture(int mode = OrbTabIndicator::Underline)
    {
        bar.resize(320, 40);
        auto *layout = new QHBoxLayout(&bar);
        layout->setContentsMargins(10, 4, 10, 4);
        for (int i = 0; i < 3; ++i) {
            auto *button = new OrbButton(-1);
            button->setText(QStringLiteral("Page %1").arg(i + 1));
            button->setTextColors(OrbStateColors(Qt::black));
            button->setMinimumSize(60, 28);
            layout->addWidget(group.addButton(button, i));
        }
        // Button 0 is chosen before the indicator exists, so indicatorSlides can expect the bar on
        // button 0 from the start without any slide.
        group.setCurrentUserDataSilently(0);
        indicator = new OrbTabIndicator(&bar, &group, mode);
        indicator->setColor(QColor(40, 120, 220));
        bar.show();
        // Kept as a flag for each test to verify before it reads geometry or pixels.
        exposed = QTest::qWaitForWindowExposed(&bar);
    }

    // Index i is the position in the group's button list, which here matches the order the buttons
    // were added.
    OrbButton *button(int i) const { return group.buttons().at(i); }
    QImage grab()
    {
        // Converted so that pixelColor reads one known format whatever grab returns.
        return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    QWidget bar;
    OrbExclusiveButtonGroup group{-1};
    OrbTabIndicator *indicator;
    bool exposed = false;
};

// Whether the bar's colour shows at the logical point.
bool barAt(const QImage &image, const QPoint &logical)
{
    // The image has device pixels. With a ratio of 2, the logical point (160, 38) reads pixel
    // (320, 76).
    const QPoint device = logical * image.devicePixelRatio();
    const QColor color = image.pixelColor(device);
    // The indicator colour (40, 120, 220) passes, with blue 220 and red 40. Black text at blue 0
    // fails, as does any pixel without strong blue.
    return color.blue() > 150 && color.red() < 120;
}

} // namespace

class TestOrbTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void layoutByEdge_data();
    void layoutByEdge();
    void addTab();
    void switching_data();
    void switching();
    void clickRefused();
    void indicatorSlides();
    void indicatorFollowsASilentSwitch();
    void indicatorPaints();
    void stackedSizes();
};

// tabsFirst means the tabs container comes before the page stack along the layout direction.
// vertical means the tab buttons are stacked top to bottom.
void TestOrbTabWidget::layoutByEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("tabsFirst");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("top") << int(Qt::TopEdge) << true << false;
    QTest::newRow("left") << int(Qt::LeftEdge) << true << true;
    QTest::newRow("right") << int(Qt::RightEdge) << false << true;
    QTest::newRow("bottom") << int(Qt::BottomEdge) << false << false;
}

void TestOrbTabWidget::layoutByEdge()
{
    QFETCH(int, edge);
    QFETCH(bool, tabsFirst);
    QFETCH(bool, vertical);
    OrbTabWidget tabs(Qt::Edge(edge), -1);
    QVERIFY(tabs.addTab(0, page(QSize(100, 80)), ""));
    QVERIFY(tabs.addTab(1, page(QSize(100, 80)), ""));
    // Without a minimum size, the empty-text buttons could collapse, and their positions could not
    // be compared.
    tabs.tabButton(0)->setMinimumSize(40, 20);
    tabs.tabButton(1)->setMinimumSize(40, 20);
    tabs.resize(300, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    // These are the object names of the inner parts. Other tests look up "OrbTabsStack" by its
    // name.
    QCOMPARE(tabs.findChild<QLayout *>("OrbTabWidgetLayout"), tabs.layout());
    QVERIFY(tabs.findChild<OrbFrame *>("OrbTabsContainer"));
    QCOMPARE(tabs.findChild<QBoxLayout *>("OrbTabsLayout"), tabs.tabsLayout());
    QVERIFY(tabs.findChild<QLayout *>("OrbTabsStackLayout"));
    const QRect container = tabs.tabsContainer()->geometry();
    const QRect stack = tabs.findChild<OrbStackedWidget *>("OrbTabsStack")->geometry();
    const QPoint first = tabs.tabButton(0)->pos();
    const QPoint second = tabs.tabButton(1)->pos();
    if (vertical) {
        // For Qt::LeftEdge the container must be left of the stack; for Qt::RightEdge it must be
        // right of it.
        QCOMPARE(container.left() < stack.left(), tabsFirst);
        QCOMPARE(first.x(), second.x());
        QVERIFY(second.y() > first.y());
    } else {
        QCOMPARE(container.top() < stack.top(), tabsFirst);
        QCOMPARE(first.y(), second.y());
        QVERIFY(second.x() > first.x());
    }
}

void TestOrbTabWidget::addTab()
{
    OrbTabWidget tabs(Qt::TopEdge, -1);
    QSignalSpy changed(&tabs, &OrbTabWidget::currentChanged);
    // With no tabs there is no current index.
    QCOMPARE(tabs.currentIndex(), -1);
    QWidget *first = page(QSize(10, 10));
    QVERIFY(tabs.addTab(0, first, ""));
    // The first tab is current at once, silently.
    QCOMPARE(tabs.currentIndex(), 0);
    QVERIFY(tabs.tabButton(0)->isChecked());
    QCOMPARE(tabs.pages()->currentWidget(), first);
    QVERIFY(tabs.addTab(1, page(QSize(10, 10)), ""));
    // Index 1 is already taken, 3 would leave a gap after 0 and 1, and -1 is negative. Each is
    // refused with a warning, and the page is not reparented.
    for (int index : {1, 3, -1}) {
        MessageCapture capture;
        QWidget refused;
        QVERIFY(!tabs.addTab(index, &refused, ""));
        QVERIFY(capture.contains(QtWarningMsg, "Ignore adding tab"));
        QCOMPARE(refused.parent(), nullptr);
    }
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabsLayout()->count(), 2);
    tabs.setTabText(1, QStringLiteral("Second"));
    // No tab has index 7; the call must leave tab 1 as it is.
    tabs.setTabText(7, QStringLiteral("Nowhere"));
    QCOMPARE(tabs.tabButton(1)->text(), QStringLiteral("Second"));
    // Lets any queued currentChanged arrive. Neither adding the first tab nor setting text may
    // emit it.
    QTest::qWait(10);
    QCOMPARE(changed.count(), 0);
}

void TestOrbTabWidget::switching_data()
{
    // target goes to setCurrentIndex, accept is the handler's answer, current is the expected
    // index afterwards, and requests is how often the handler must be asked.
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("requests");
    QTest::newRow("accepted") << 2 << true << 2 << 1;
    QTest::newRow("refused") << 2 << false << 0 << 1;
    // The current tab, a negative index and an unknown one all return before any request, so the
    // handler is never called.
    QTest::newRow("current") << 0 << true << 0 << 0;
    QTest::newRow("-1") << -1 << true << 0 << 0;
    QTest::newRow("unknown") << 5 << true << 0 << 0;
}

void TestOrbTabWidget::switching()
{
    QFETCH(int, target);
    QFETCH(bool, accept);
    QFETCH(int, current);
    QFETCH(int, requests);
    OrbTabWidget tabs(Qt::TopEdge, -1);
    for (int i = 0; i < 3; ++i)
        tabs.addTab(i, page(QSize(10, 10)), "");
    QSignalSpy changed(&tabs, &OrbTabWidget::currentChanged);
    int asked = 0;
    // The handler answers through the bool reference. from is always 0 because the first added tab
    // is current.
    connect(&tabs, &OrbTabWidget::tabToggleRequest, this, [&](int from, int to, bool &ok) {
        ++asked;
        QCOMPARE(from, 0);
        QCOMPARE(to, target);
        ok = accept;
    });
    tabs.setCurrentIndex(target);
    QCOMPARE(asked, requests);
    QCOMPARE(tabs.currentIndex(), current);
    QCOMPARE(tabs.pages()->currentIndex(), current);
    // Only the accepted row moves away from tab 0, so only it emits currentChanged, once.
    QCOMPARE(changed.count(), current != 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tabs.tabButton(i)->isChecked(), i == current);
}

void TestOrbTabWidget::clickRefused()
{
    OrbTabWidget tabs(Qt::TopEdge, -1);
    for (int i = 0; i < 2; ++i) {
        tabs.addTab(i, page(QSize(100, 60)), "");
        tabs.tabButton(i)->setMinimumSize(60, 24);
    }
    tabs.resize(300, 200);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QSignalSpy changed(&tabs, &OrbTabWidget::currentChanged);
    // The window must know it holds the pointer before a button can be entered.
    QTest::mouseMove(&tabs, QPoint(tabs.width() - 2, tabs.height() - 2));
    // The pointer is moved onto the button first, so the click lands on a hovered button as a real
    // one would.
    QTest::mouseMove(tabs.tabButton(1), QPoint(6, 6));
    bool refuse = true;
    int asked = 0;
    connect(&tabs, &OrbTabWidget::tabToggleRequest, this, [&](int, int, bool &ok) {
        ++asked;
        // refuse is read on each request, so the same handler first refuses and later accepts.
        ok = !refuse;
    });
    QTest::mouseClick(tabs.tabButton(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    // Waits because the request may come after mouseClick returns.
    QTRY_COMPARE(asked, 1);
    // The refused click must not leave the clicked button checked, even for a moment's state that
    // stays.
    QVERIFY(!tabs.tabButton(1)->isChecked());
    QVERIFY(tabs.tabButton(0)->isChecked());
    QCOMPARE(tabs.pages()->currentIndex(), 0);
    QCOMPARE(changed.count(), 0);

    refuse = false;
    QTest::mouseMove(tabs.tabButton(1), QPoint(5, 5));
    QTest::mouseClick(tabs.tabButton(1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_COMPARE(changed.count(), 1);
    // The first argument of the first emission is the new index, 1.
    QCOMPARE(changed.first().first().toInt(), 1);
    QVERIFY(!tabs.tabButton(0)->isChecked());
    QCOMPARE(tabs.pages()->currentIndex(), 1);
    // Clicking the current tab toggles nothing.
    QTest::mouseClick(tabs.tabButton(1), Qt::LeftButton);
    // Gives a late signal time to arrive before the count is checked.
    QTest::qWait(20);
    QCOMPARE(changed.count(), 1);
}

void TestOrbTabWidget::indicatorSlides()
{
    IndicatorFixture fixture;
    QVERIFY(fixture.exposed);
    OrbTabIndicator *indicator = fixture.indicator;
    // The indicator covers the whole parent and draws the bar inside it.
    QCOMPARE(indicator->geometry(), fixture.bar.rect());
    const QRect first = fixture.button(0)->geometry();
    QCOMPARE(indicator->barLeft(), first.left());
    // barRight is exclusive. A button at x 10 with width 60 gives barLeft 10 and barRight 70.
    QCOMPARE(indicator->barRight(), first.left() + first.width());

    // To the right: the right end leads.
    const auto animations =
            indicator->findChildren<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    // The duration checks show that animation 0 moves the left end and animation 1 moves the right
    // end. The leading end gets 150 ms and the trailing end gets 400 ms.
    QCOMPARE(animations.size(), 2);
    fixture.group.setCurrentUserData(2);
    QTRY_VERIFY(animations[0]->state() == QAbstractAnimation::Running);
    QCOMPARE(animations[0]->duration(), 400);
    QCOMPARE(animations[1]->duration(), 150);
    // When the fast right end has stopped, it is already on button 2, while the slow left end may
    // still be moving, hence the wait on the next check.
    QTRY_COMPARE(animations[1]->state(), QAbstractAnimation::Stopped);
    const QRect third = fixture.button(2)->geometry();
    QCOMPARE(indicator->barRight(), third.left() + third.width());
    QTRY_COMPARE(indicator->barLeft(), third.left());

    // Back to the left: the left end leads.
    fixture.group.setCurrentUserData(0);
    QTRY_VERIFY(animations[0]->state() == QAbstractAnimation::Running);
    QCOMPARE(animations[0]->duration(), 150);
    QCOMPARE(animations[1]->duration(), 400);
    QTRY_COMPARE(indicator->barRight(), first.left() + first.width());

    // Resizing the parent keeps the bar on the checked button, at once.
    fixture.bar.resize(500, 50);
    QTRY_COMPARE(indicator->size(), QSize(500, 50));
    // The bar jumps to button 0's new geometry without a slide. geometry().right() + 1 equals left
    // plus width.
    QCOMPARE(indicator->barLeft(), fixture.button(0)->x());
    QCOMPARE(indicator->barRight(), fixture.button(0)->geometry().right() + 1);
    QCOMPARE(animations[0]->state(), QAbstractAnimation::Stopped);
}

// An owner that shows a choice made elsewhere checks the button silently; the bar goes there as
// for a click, and the same choice again starts no slide.
void TestOrbTabWidget::indicatorFollowsASilentSwitch()
{
    IndicatorFixture fixture;
    QVERIFY(fixture.exposed);
    OrbTabIndicator *indicator = fixture.indicator;
    const auto animations =
            indicator->findChildren<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);

    // A silent check still moves the bar; the test only waits for it to arrive and for both
    // animations to stop.
    QVERIFY(fixture.group.setCurrentUserDataSilently(2));
    const QRect third = fixture.button(2)->geometry();
    QTRY_COMPARE(indicator->barLeft(), third.left());
    QTRY_COMPARE(indicator->barRight(), third.left() + third.width());
    QTRY_VERIFY(animations[0]->state() == QAbstractAnimation::Stopped &&
                animations[1]->state() == QAbstractAnimation::Stopped);

    // Choosing button 2 again still reports success but must start neither animation.
    QVERIFY(fixture.group.setCurrentUserDataSilently(2));
    QCOMPARE(animations[0]->state(), QAbstractAnimation::Stopped);
    QCOMPARE(animations[1]->state(), QAbstractAnimation::Stopped);
    QCOMPARE(indicator->barLeft(), third.left());
}

void TestOrbTabWidget::indicatorPaints()
{
    for (int mode : {int(OrbTabIndicator::Underline), int(OrbTabIndicator::Highlight)}) {
        IndicatorFixture fixture(mode);
        QVERIFY(fixture.exposed);
        fixture.group.setCurrentUserDataSilently(1);
        // Puts the bar on button 1 before the image is taken.
        fixture.indicator->updatePosition(false);
        const QRect button = fixture.button(1)->geometry();
        // Under the button, or over its middle.
        const int y = mode ? button.center().y() : fixture.bar.height() - 2;
        QImage image = fixture.grab();
        saveScreenshot(image, mode ? QStringLiteral("tabindicator_highlight")
                                   : QStringLiteral("tabindicator_underline"));
        QVERIFY(barAt(image, QPoint(button.center().x(), y)));
        // Four pixels left of the button lies outside it, so the bar colour must not show there.
        QVERIFY(!barAt(image, QPoint(button.left() - 4, y)));
        // Near the button's top only the highlight covers the button; the underline does not.
        QCOMPARE(barAt(image, QPoint(button.center().x(), button.top() + 2)), mode != 0);

        // Disabled: painted at the disabled opacity.
        fixture.indicator->setEnabled(false);
        // At the reduced opacity, the colour no longer passes barAt's thresholds.
        QTRY_VERIFY(!barAt(fixture.grab(), QPoint(button.center().x(), y)));

        // No checked button: nothing.
        fixture.indicator->setEnabled(true);
        // Unchecking must be allowed before the group can be left with no current button.
        fixture.group.setUncheckAllowed(true);
        fixture.group.clearCurrentSilently();
        fixture.indicator->update();
        QTRY_VERIFY(!barAt(fixture.grab(), QPoint(button.center().x(), y)));
    }
    // A 0x0 parent.
    QWidget empty;
    empty.resize(0, 0);
    OrbExclusiveButtonGroup group(-1);
    OrbTabIndicator indicator(&empty, &group);
    QCOMPARE(indicator.size(), QSize(0, 0));
    indicator.repaint();
}

void TestOrbTabWidget::stackedSizes()
{
    OrbStackedWidget stack;
    // With no changes, the hint matches a plain QStackedWidget.
    QCOMPARE(stack.sizeHint(), QStackedWidget().sizeHint());
    stack.setUseAllPagesSize(Qt::Vertical, false);
    // With no pages and the height taken from the current page only, there is no valid hint.
    QVERIFY(!stack.sizeHint().isValid());
    auto *tall = new Page(QSize(100, 300));
    auto *wide = new Page(QSize(200, 50));
    stack.addWidget(tall);
    stack.addWidget(wide);
    // The tall page is current. The width is the widest of all pages, max(100, 200) = 200, and the
    // height is the current page's 300.
    QCOMPARE(stack.sizeHint(), QSize(200, 300));
    stack.setCurrentIndex(1);
    // With the wide page current, the height becomes its 50, and the width stays 200 from all
    // pages.
    QCOMPARE(stack.sizeHint(), QSize(200, 50));
    stack.setUseAllPagesSize(Qt::Horizontal, false);
    stack.setCurrentIndex(0);
    QCOMPARE(stack.sizeHint(), QSize(100, 300));
    // Both dimensions now come from the current page alone, and the minimum is Page's half,
    // 50x150.
    QCOMPARE(stack.minimumSizeHint(), QSize(50, 150));
    stack.setUseAllPagesSize(Qt::Horizontal, true);
    stack.setUseAllPagesSize(Qt::Vertical, true);
    // Both dimensions come from all pages again, giving max widths and heights: 200x300.
    QCOMPARE(stack.sizeHint(), QSize(200, 300));
}

LUMOGRAPH_TEST_MAIN(TestOrbTabWidget)
#include "tst_orbtabwidget.moc"
