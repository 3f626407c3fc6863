#include "animators/orbwheelanimator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// Records the wheel events that reach a scroll bar, and can act on each one.
class BarRecorder : public QObject
{
public:
    explicit BarRecorder(QScrollBar *bar)
        : m_bar(bar)
    {
        bar->installEventFilter(this);
    }

    QList<int> deltas;
    // Called after recording; returning true consumes the event.
    std::function<bool()> onWheel;

    int total() const { return std::accumulate(deltas.begin(), deltas.end(), 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_bar || event->type() != QEvent::Wheel)
            return false;
        const QPoint angle = static_cast<QWheelEvent *>(event)->angleDelta();
        deltas.append(angle.x() + angle.y());
        return onWheel ? onWheel() : false;
    }

private:
    QScrollBar *m_bar;
};

// A shown scroll area over content of the given size, with an animator and recorders on both
// bars.
struct Area
{
    explicit Area(const QSize &contentSize)
        : area(new QScrollArea)
    {
        auto *content = new QWidget;
        content->setFixedSize(contentSize);
        area->setWidget(content);
        area->resize(300, 300);
        area->show();
        animator = new OrbWheelAnimator(area);
        vertical = std::make_unique<BarRecorder>(area->verticalScrollBar());
        horizontal = std::make_unique<BarRecorder>(area->horizontalScrollBar());
    }
    ~Area() { delete area; }

    void wheel(const QPoint &angle, const QPoint &pixel = QPoint())
    {
        const QPoint pos = area->viewport()->rect().center();
        QWheelEvent event(pos, area->viewport()->mapToGlobal(pos), pixel, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &event);
    }

    QPointer<QScrollArea> area;
    OrbWheelAnimator *animator;
    std::unique_ptr<BarRecorder> vertical;
    std::unique_ptr<BarRecorder> horizontal;
};

const QSize tallContent(200, 40000);

// Runs the event loop until the condition holds. Unlike QTRY_*, which sleeps between its
// checks, the loop waits in the event dispatcher, so the animator's ticks come on time.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(2);
    loop.exec();
    return condition();
}

bool waitUntilIdle(const OrbWheelAnimator *animator, int timeoutMs = 5000)
{
    return waitUntil([animator] { return !animator->isScrolling(); }, timeoutMs);
}

void blockEventLoop(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

// The delta one notch of the angle adds when it is the count-th within half a second.
double notchDelta(int angle, int count)
{
    const double delta = angle / double(QApplication::wheelScrollLines());
    return delta + 2.5 * delta * qMin(count / 15.0, 1.0);
}

} // namespace

class TestOrbWheelAnimator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notchesAreSpreadAndAccelerated_data();
    void notchesAreSpreadAndAccelerated();
    void oneNotchHasACosineProfile();
    void lateTicksCatchUp_data();
    void lateTicksCatchUp();
    void eventsWithoutAngleAreLeftToQt_data();
    void eventsWithoutAngleAreLeftToQt();
    void barsThatCannotScrollGetNothing();
    void orientationChoosesTheBar_data();
    void orientationChoosesTheBar();
    void areaDeletedWhileScrolling_data();
    void areaDeletedWhileScrolling();
};

void TestOrbWheelAnimator::initTestCase()
{
    QApplication::setWheelScrollLines(3);
    Area area(tallContent);
    QVERIFY(QTest::qWaitForWindowExposed(area.area));
}

void TestOrbWheelAnimator::notchesAreSpreadAndAccelerated_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("notches");

    QTest::newRow("one notch down") << QPoint(0, -120) << 1;
    QTest::newRow("fifteen notches: the last at full acceleration") << QPoint(0, -120) << 15;
    QTest::newRow("twenty notches") << QPoint(0, -120) << 20;
    QTest::newRow("1000 notches") << QPoint(0, -120) << 1000;
    QTest::newRow("angle +32767") << QPoint(0, 32767) << 1;
    QTest::newRow("angle -32767, five times") << QPoint(0, -32767) << 5;
    QTest::newRow("horizontal notch") << QPoint(-120, 0) << 1;
}

void TestOrbWheelAnimator::notchesAreSpreadAndAccelerated()
{
    QFETCH(QPoint, angle);
    QFETCH(int, notches);

    Area area(QSize(40000, 40000));
    QScrollBar *bar = angle.x() ? area.area->horizontalScrollBar() : area.area->verticalScrollBar();
    BarRecorder *recorder = angle.x() ? area.horizontal.get() : area.vertical.get();
    bar->setValue(bar->maximum() / 2);
    const int start = bar->value();

    double expected = 0.0;
    for (int i = 1; i <= notches; ++i) {
        area.wheel(angle);
        expected += notchDelta(angle.x() + angle.y(), i);
    }
    QVERIFY(area.animator->isScrolling());
    QVERIFY(waitUntilIdle(area.animator, 10000));

    const QList<int> &deltas = recorder->deltas;
    QVERIFY(!deltas.isEmpty());
    // Every notch has 24 steps, all of them taken by then; late ticks take several at once.
    QVERIFY(deltas.size() <= 24);
    // The first step of every notch is empty.
    QCOMPARE(deltas.first(), 0);
    // Each tick rounds its own sum, so the total is off by at most half a unit per tick.
    QVERIFY2(qAbs(recorder->total() - expected) <= deltas.size() / 2.0 + 1e-6,
             qPrintable(QStringLiteral("%1 vs %2").arg(recorder->total()).arg(expected)));
    // A wheel turned towards the user scrolls down (or right).
    QVERIFY(angle.x() + angle.y() < 0 ? bar->value() > start : bar->value() < start);
    QVERIFY(area.horizontal->deltas.isEmpty() || area.vertical->deltas.isEmpty());
}

void TestOrbWheelAnimator::oneNotchHasACosineProfile()
{
    Area area(tallContent);
    area.wheel(QPoint(0, -120));
    QVERIFY(waitUntilIdle(area.animator));
    const QList<int> &deltas = area.vertical->deltas;
    if (deltas.size() < 24)
        QSKIP("Ticks came late and were merged; the profile cannot be seen step by step");
    QCOMPARE(deltas.size(), 24);
    // 46.67 spread over 24 steps: the largest part is in the middle, the profile symmetric.
    QCOMPARE(deltas.at(12), -4);
    for (int i = 1; i < 12; ++i)
        QCOMPARE(deltas.at(12 - i), deltas.at(12 + i));
    for (int i = 1; i <= 12; ++i)
        QVERIFY(qAbs(deltas.at(i)) >= qAbs(deltas.at(i - 1)));
}

void TestOrbWheelAnimator::lateTicksCatchUp_data()
{
    QTest::addColumn<int>("blockMs");
    QTest::addColumn<int>("lateTicks");

    // One long block: the next tick takes every remaining step.
    QTest::newRow("one block of 500 ms") << 500 << 1;
    QTest::newRow("one block of 100 ms") << 100 << 1;
    // A slow loop under a wheel that keeps turning: every tick is late, for a long time.
    QTest::newRow("40 ms late, 40 ticks in a row") << 40 << 40;
}

void TestOrbWheelAnimator::lateTicksCatchUp()
{
    QFETCH(int, blockMs);
    QFETCH(int, lateTicks);

    Area area(tallContent);
    int notches = 1;
    int blocked = 0;
    int eventsBeforeLastBlock = -1;
    int eventsAfterBlocks = -1;
    area.vertical->onWheel = [&] {
        if (area.vertical->deltas.size() < 3 || blocked >= lateTicks)
            return false;
        ++blocked;
        if (lateTicks > 1) {
            area.wheel(QPoint(0, -120));
            ++notches;
        }
        // The loop is blocked between ticks, as a slow handler elsewhere would block it.
        QTimer::singleShot(0, [&] {
            if (blocked == lateTicks)
                eventsBeforeLastBlock = area.vertical->deltas.size();
            blockEventLoop(blockMs);
            if (blocked == lateTicks)
                eventsAfterBlocks = area.vertical->deltas.size();
        });
        return false;
    };
    area.wheel(QPoint(0, -120));
    QVERIFY(waitUntil([&] { return eventsAfterBlocks >= 0; }, 20000));
    QVERIFY(waitUntilIdle(area.animator));

    const QList<int> &deltas = area.vertical->deltas;
    if (lateTicks == 1) {
        // The late tick takes every step that fell due during the block, so the notch ends no
        // later than it would have without the block.
        const int stepsLeft = 24 - eventsBeforeLastBlock;
        QVERIFY2(deltas.size() - eventsAfterBlocks <= 1 + qMax(0, stepsLeft - blockMs / 8),
                 qPrintable(QString::number(deltas.size() - eventsAfterBlocks)));
        QVERIFY(qAbs(area.vertical->total() - notchDelta(-120, 1)) <= deltas.size() / 2.0);
    } else {
        // Every notch arrived and was scrolled in full: at least 40 units each, less the
        // rounding of every tick (the acceleration depends on how late the ticks came).
        QVERIFY2(area.vertical->total() <= -40 * notches + deltas.size() / 2.0,
                 qPrintable(QString::number(area.vertical->total())));
    }
}

void TestOrbWheelAnimator::eventsWithoutAngleAreLeftToQt_data()
{
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("pixel delta only") << QPoint(0, -30);
    QTest::newRow("no delta at all") << QPoint();
}

void TestOrbWheelAnimator::eventsWithoutAngleAreLeftToQt()
{
    QFETCH(QPoint, pixel);

    Area area(tallContent);
    area.wheel(QPoint(), pixel);
    QVERIFY(!area.animator->isScrolling());
    // The event went on to the area, which hands wheel events to its bar.
    QCOMPARE(area.vertical->deltas, QList<int>{0});
}

void TestOrbWheelAnimator::barsThatCannotScrollGetNothing()
{
    Area area(QSize(50, 50));
    QCOMPARE(area.area->verticalScrollBar()->maximum(), 0);
    QCOMPARE(area.area->horizontalScrollBar()->maximum(), 0);
    area.wheel(QPoint(0, -120));
    area.wheel(QPoint(0, -120));
    QVERIFY(area.animator->isScrolling());
    QVERIFY(waitUntilIdle(area.animator));
    QVERIFY(area.vertical->deltas.isEmpty());
    QVERIFY(area.horizontal->deltas.isEmpty());
}

void TestOrbWheelAnimator::orientationChoosesTheBar_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<bool>("expectHorizontal");

    const QSize both(2000, 2000);
    const QSize wide(2000, 50);
    const QSize tall(50, 2000);
    QTest::newRow("vertical wheel, both bars") << both << QPoint(0, -120) << false << false;
    QTest::newRow("vertical wheel, only horizontal") << wide << QPoint(0, -120) << false << true;
    QTest::newRow("horizontal wheel, both bars") << both << QPoint(-120, 0) << false << true;
    QTest::newRow("horizontal wheel, only vertical") << tall << QPoint(-120, 0) << false << false;
    QTest::newRow("swapped, vertical wheel, both bars") << both << QPoint(0, -120) << true << true;
    QTest::newRow("swapped, vertical wheel, only vertical")
            << tall << QPoint(0, -120) << true << false;
    QTest::newRow("swapped, horizontal wheel, both bars")
            << both << QPoint(-120, 0) << true << false;
}

void TestOrbWheelAnimator::orientationChoosesTheBar()
{
    QFETCH(QSize, content);
    QFETCH(QPoint, angle);
    QFETCH(bool, swapped);
    QFETCH(bool, expectHorizontal);

    Area area(content);
    area.animator->setOrientationSwapped(swapped);
    area.wheel(angle);
    QVERIFY(waitUntilIdle(area.animator));
    QScrollBar *used =
            expectHorizontal ? area.area->horizontalScrollBar() : area.area->verticalScrollBar();
    QScrollBar *unused =
            expectHorizontal ? area.area->verticalScrollBar() : area.area->horizontalScrollBar();
    QVERIFY(used->value() > 0);
    QCOMPARE(unused->value(), 0);
    QVERIFY((expectHorizontal ? area.vertical : area.horizontal)->deltas.isEmpty());
}

void TestOrbWheelAnimator::areaDeletedWhileScrolling_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("deleted by a timer between steps") << "timer";
    QTest::newRow("deleted later") << "later";
    QTest::newRow("deleted by the receiver of a step") << "receiver";
}

void TestOrbWheelAnimator::areaDeletedWhileScrolling()
{
    QFETCH(QString, how);

    MessageCapture messages;
    Area area(tallContent);
    area.vertical->onWheel = [&] {
        if (area.vertical->deltas.size() != 3)
            return false;
        if (how == QLatin1String("timer")) {
            QTimer::singleShot(0, [&] { delete area.area.data(); });
        } else if (how == QLatin1String("later")) {
            area.area->deleteLater();
        } else {
            // Consumed, so that the bar itself never sees the event of its deleted area.
            delete area.area.data();
            return true;
        }
        return false;
    };
    area.wheel(QPoint(0, -120));
    area.wheel(QPoint(0, -120));
    QVERIFY(waitUntil([&] { return !area.area; }, 5000));
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("STOP SCROLL")));
}

LUMOGRAPH_TEST_MAIN(TestOrbWheelAnimator)
#include "tst_orbwheelanimator.moc"
