/*
 * Tests OrbSlider's mapping between pixels and values, its mouse, key and animation behaviour, its
 * tick marks and a screenshot. Most tests build a Fixture, which parents a slider to a Surface,
 * gives it the look from applySliderLook, and waits until the window is shown and has stopped
 * moving, so that presses and dragTo moves land at known slider coordinates. With the 8 pixel
 * handle on a 208 wide slider, value v in 0..100 sits at centre 4 + 2v: 25 at 54, 30 at 64, 75 at
 * 154. Each _data method fills rows that the test of the same name fetches one by one.
 */
#include "widgets/orbslider.h"

#include <QApplication>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "animators/orbwidgetstateanimator.h"
#include "support/cpuclock.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"

namespace {

// The base theme's slider: an 8 x 24 handle over a 2 pixel groove.
void applySliderLook(OrbSlider *slider)
{
    OrbButton *handle = slider->positionHandle();
    // The handle is 8 long along the axis and 24 across, swapped for vertical, so in both
    // orientations the handle centre loses 4 pixels of travel at each end.
    handle->setFixedSize(slider->orientation() == Qt::Horizontal ? QSize(8, 24) : QSize(24, 8));
    handle->setBackgroundColors(OrbStateColors(QColor(0, 120, 215), QColor(255, 255, 255, 50),
                                               QColor(0, 0, 0, 50), QColor(180, 180, 180)));
    handle->setCornerRadii(OrbMargins(4));
    slider->setGrooveGeometry(2, 0);
    slider->setGrooveColors(QColor(190, 190, 190), QColor(0, 120, 215));
}

// A move with the left button held, sent straight to the widget: QTest::mouseMove would move the
// real X pointer, whose own motion carries no held button.
void dragTo(QWidget *widget, const QPoint &pos)
{
    // Qt move events carry NoButton as the button that caused them and list the left button only
    // among the held buttons; sendEvent delivers at once, so the caller can check the result on
    // the next line.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A parent that records the presses that reach it.
class Surface : public QWidget
{
public:
    // Counts presses that the slider ignored and Qt passed on to its parent;
    // pressesThatReachTheParent expects exactly one.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

class Fixture
{
public:
    explicit Fixture(Qt::Orientation orientation = Qt::Horizontal)
    {
        // The surface is large enough to hold the slider at (20, 20) in either orientation.
        surface.resize(260, 200);
        // The slider is a child of the surface, so the surface deletes it.
        slider = new OrbSlider(-1, orientation, &surface);
        applySliderLook(slider);
        slider->setRange(0, 100);
        // Horizontal gives 208 - 8 = 200 pixels for 0..100, 2 per step; vertical gives 108 - 8 =
        // 100 pixels, 1 per step, which verticalGrowsUpwards relies on.
        slider->setGeometry(orientation == Qt::Horizontal ? QRect(20, 20, 208, 24)
                                                          : QRect(20, 20, 24, 108));
        surface.show();
        // Stays false if the window never appears; tests that send real presses check it with
        // QVERIFY first.
        exposed = QTest::qWaitForWindowExposed(&surface);
        // A groove press keeps the slider's global rectangle, and a window that the X server
        // still moves would end the hand-over: wait until it has stayed put a few turns.
        QPoint last = surface.mapToGlobal(QPoint());
        // Counts polls in a row that found the same global position; any change resets it to 0. If
        // qWaitFor times out, exposed becomes false.
        int steady = 0;
        exposed = exposed && QTest::qWaitFor([&] {
                      const QPoint now = surface.mapToGlobal(QPoint());
                      steady = now == last ? steady + 1 : 0;
                      last = now;
                      return steady >= 5;
                  });
    }

    // The handle's centre along the axis, in slider coordinates.
    int handleCentre() const
    {
        const QRect r = slider->positionHandle()->geometry();
        // Integer halving: a handle with left 0 and width 8 has centre 4.
        return slider->orientation() == Qt::Horizontal ? r.left() + r.width() / 2
                                                       : r.top() + r.height() / 2;
    }

    Surface surface;
    OrbSlider *slider;
    bool exposed = false;
};

} // namespace

class TestOrbSlider : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void verticalGrowsUpwards();
    void grooveClick();
    void pressesThatReachTheParent_data();
    void pressesThatReachTheParent();
    void dragHandOver();
    void setValueSlides();
    void manySetValuesDuringAMove();
    void keysIgnoredDuringDrag();
    void tickModes_data();
    void tickModes();
    void screenshots();
};

void TestOrbSlider::mapping_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    // 208 wide with an 8 wide handle: the centre runs from 4 to 204.
    QTest::newRow("start") << 0 << 100 << 208 << 4 << 0 << 4;
    // 4 + 2 * 50 = 104.
    QTest::newRow("middle") << 0 << 100 << 208 << 104 << 50 << 104;
    QTest::newRow("end") << 0 << 100 << 208 << 204 << 100 << 204;
    // Points outside the travel clamp to the nearer end, both for the value and for the handle
    // position.
    QTest::newRow("before the start") << 0 << 100 << 208 << -50 << 0 << 4;
    QTest::newRow("past the end") << 0 << 100 << 208 << 500 << 100 << 204;
    // With no span every x gives the minimum, and the handle rests at the start.
    QTest::newRow("minimum == maximum") << 7 << 7 << 208 << 150 << 7 << 4;
    // The span from INT_MIN to INT_MAX is larger than an int can hold; these two rows check that
    // both ends still map exactly.
    QTest::newRow("full int range, start") << INT_MIN << INT_MAX << 208 << 4 << INT_MIN << 4;
    QTest::newRow("full int range, end") << INT_MIN << INT_MAX << 208 << 204 << INT_MAX << 204;
    // With an 8 long slider there is no travel, so the value is the minimum and the centre stays
    // at 4.
    QTest::newRow("handle as long as the slider") << 0 << 100 << 8 << 6 << 0 << 4;
    QTest::newRow("0x0 slider") << 0 << 100 << 0 << 3 << 0 << 4;
}

void TestOrbSlider::mapping()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, width);
    QFETCH(int, x);
    QFETCH(int, value);
    QFETCH(int, position);
    OrbSlider slider(-1, Qt::Horizontal);
    applySliderLook(&slider);
    slider.setRange(minimum, maximum);
    // A zero width also gets a zero height, so the "0x0" row has no area at all.
    slider.resize(width, width ? 24 : 0);
    QCOMPARE(slider.valueFromPosition(QPoint(x, 12)), value);
    QCOMPARE(slider.positionFromValue(value).x(), width > 8 ? position : width == 8 ? 4 : 4);
    // The same hint is expected in every row, whatever the range or size.
    QCOMPARE(slider.minimumSizeHint(), QSize(60, 24));
}

void TestOrbSlider::verticalGrowsUpwards()
{
    Fixture f(Qt::Vertical);
    f.slider->setValue(0);
    // Value 0 sits at the bottom, 4 above the end; QTRY because setValue slides the handle rather
    // than jumping.
    QTRY_COMPARE(f.handleCentre(), 108 - 4);
    f.slider->setValue(100);
    QTRY_COMPARE(f.handleCentre(), 108 - 104);
    // y 54 is 50 pixels above the minimum centre of 104, at 1 pixel per step, so 50.
    QCOMPARE(f.slider->valueFromPosition(QPoint(12, 108 - 54)), 50);
}

void TestOrbSlider::grooveClick()
{
    Fixture f;
    QVERIFY(f.exposed);
    QStringList log;
    connect(f.slider, &QAbstractSlider::sliderPressed, this, [&log] { log << "pressed"; });
    connect(f.slider, &QAbstractSlider::valueChanged, this,
            [&log](int v) { log << QString::number(v); });
    connect(f.slider, &QAbstractSlider::sliderReleased, this, [&log] { log << "released"; });
    // x 104 = 4 + 2 * 50, so the press selects 50.
    QTest::mousePress(f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(104, 12));
    // At once and without animation.
    QCOMPARE(f.slider->value(), 50);
    QCOMPARE(f.handleCentre(), 104);
    QTest::mouseRelease(f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(104, 12));
    // sliderPressed comes before the value change and sliderReleased after it.
    QCOMPARE(log, QStringList({"pressed", "50", "released"}));

    // A press at exactly the current value does nothing.
    log.clear();
    QTest::mousePress(f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(104, 12));
    dragTo(f.slider, QPoint(150, 12));
    QTest::mouseRelease(f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    QCOMPARE(log, QStringList());
    QCOMPARE(f.slider->value(), 50);
}

void TestOrbSlider::pressesThatReachTheParent_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("emptyRange");
    QTest::newRow("right button") << int(Qt::RightButton) << true << false;
    QTest::newRow("disabled") << int(Qt::LeftButton) << false << false;
    QTest::newRow("minimum == maximum") << int(Qt::LeftButton) << true << true;
}

void TestOrbSlider::pressesThatReachTheParent()
{
    QFETCH(int, button);
    QFETCH(bool, enabled);
    QFETCH(bool, emptyRange);
    Fixture f;
    f.slider->setEnabled(enabled);
    if (emptyRange)
        f.slider->setRange(5, 5);
    const int before = f.slider->value();
    QTest::mousePress(f.slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(150, 12));
    // The press was not handled, so it went on to the parent Surface and the value stayed the
    // same.
    QCOMPARE(f.surface.presses, 1);
    QCOMPARE(f.slider->value(), before);
}

void TestOrbSlider::dragHandOver()
{
    Fixture f;
    QVERIFY(f.exposed);
    QSignalSpy moved(f.slider, &QAbstractSlider::sliderMoved);
    // x 54 = 4 + 2 * 25.
    QTest::mousePress(f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(54, 12));
    QCOMPARE(f.slider->value(), 25);
    // The move goes to the handle, which takes the mouse and follows in value steps without
    // jumping: the grip point stays under the pointer.
    dragTo(f.slider, QPoint(64, 12));
    OrbButton *handle = f.slider->positionHandle();
    // Once the handle holds the grab, the test sends events to the handle itself, with positions
    // mapped into handle coordinates.
    QCOMPARE(QWidget::mouseGrabber(), handle);
    QCOMPARE(f.slider->value(), 30);
    QCOMPARE(f.handleCentre(), 64);
    QMouseEvent move(
            QEvent::MouseMove, handle->mapFromGlobal(f.slider->mapToGlobal(QPoint(154, 12))),
            f.slider->mapToGlobal(QPoint(154, 12)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    // Slider x 154 gives (154 - 4) / 2 = 75.
    QCOMPARE(f.slider->value(), 75);
    QCOMPARE(f.handleCentre(), 154);
    QVERIFY(f.slider->isSliderDown());
    // The release keeps the move's positions, with the left button as the cause and no buttons
    // held after it.
    QMouseEvent release(QEvent::MouseButtonRelease, move.localPos(), move.screenPos(),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
    QVERIFY(!f.slider->isSliderDown());
    QVERIFY(!QWidget::mouseGrabber());
    // At least one sliderMoved for each of the two moves.
    QVERIFY(moved.count() >= 2);
}

void TestOrbSlider::setValueSlides()
{
    Fixture f;
    QVERIFY(f.exposed);
    QSignalSpy changed(f.slider, &QAbstractSlider::valueChanged);
    // Sets the value without emitting valueChanged, yet the handle still slides.
    f.slider->setValueSilently(100);
    QCOMPARE(changed.count(), 0);
    // It slides rather than jumps, and arrives.
    QVERIFY(f.handleCentre() < 204);
    QTRY_COMPARE(f.handleCentre(), 204);
    f.slider->setValue(0);
    // setValue emits exactly once, even while the earlier slide may still be running.
    QCOMPARE(changed.count(), 1);
    QTRY_COMPARE(f.handleCentre(), 4);
}

void TestOrbSlider::manySetValuesDuringAMove()
{
    Fixture f;
    QVERIFY(f.exposed);
    f.slider->setValue(100);
    // A thousand new targets while a slide is running; only the last one, 50, counts, at centre
    // 104.
    for (int i = 0; i < 1000; ++i)
        f.slider->setValue(i % 101);
    f.slider->setValue(50);
    QTRY_COMPARE(f.handleCentre(), 104);
    // The handle keeps its 8 x 24 size through all of these calls.
    QCOMPARE(f.slider->positionHandle()->size(), QSize(8, 24));
}

void TestOrbSlider::keysIgnoredDuringDrag()
{
    Fixture f;
    QVERIFY(f.exposed);
    // A press on the handle starts the drag.
    QTest::mousePress(f.slider->positionHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 12));
    QVERIFY(f.slider->isSliderDown());
    const int value = f.slider->value();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(f.slider, &key);
    // Left unaccepted during the drag, so the key passes on and the value stays the same.
    QVERIFY(!key.isAccepted());
    QCOMPARE(f.slider->value(), value);
    QTest::mouseRelease(f.slider->positionHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 12));
    QVERIFY(!f.slider->isSliderDown());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(f.slider, &again);
    // After the release, Right raises the value by one step.
    QCOMPARE(f.slider->value(), value + 1);
}

void TestOrbSlider::tickModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("marks");
    // The mode is the number of marks, with 0 for none and -1 for the two ends of the filled part;
    // a marks value of -1 asks only for at least one red run.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("five") << 5 << 5;
    QTest::newRow("centre") << 1 << 1;
    QTest::newRow("ends of the filled part") << -1 << 2;
    // An unknown negative mode draws no marks.
    QTest::newRow("unknown negative") << -7 << 0;
    QTest::newRow("a million") << 1000000 << -1;
}

void TestOrbSlider::tickModes()
{
    QFETCH(int, mode);
    QFETCH(int, marks);
    OrbSlider slider(-1, Qt::Horizontal);
    applySliderLook(&slider);
    // The handle is hidden so that only the groove and the marks are painted.
    slider.positionHandle()->hide();
    slider.setRange(0, 100);
    slider.setValue(25);
    slider.setTickMode(mode);
    slider.setTickSize(QSize(2, 8), 0);
    slider.setTickColor(Qt::red);
    slider.resize(208, 24);
    // The image is sized in device pixels and tagged with the ratio, so render paints in logical
    // coordinates.
    const double ratio = qApp->devicePixelRatio();
    QImage image(slider.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // Rendering must finish within 2000 ms, even with a million marks.
    const CpuClock timer;
    slider.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QVERIFY(timer.elapsedMs() < 2000);
    // Count red runs in a row above the groove, where only marks reach.
    const int y = int(9 * ratio);
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        // Red above 200 and green below 80 excludes the grey groove (190, 190, 190), the blue fill
        // (0, 120, 215) and transparent pixels.
        const bool red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
        // A new run begins each time red follows a pixel that is not red.
        if (red && !inRun)
            ++runs;
        inRun = red;
    }
    if (marks >= 0)
        QCOMPARE(runs, marks);
    else
        QVERIFY(runs >= 1);
    if (mode == 5) {
        // The outer two sit under the handle's centre at minimum and maximum.
        QVERIFY(qRed(image.pixel(int(4 * ratio), y)) > 200);
        QVERIFY(qRed(image.pixel(int(203.5 * ratio), y)) > 200);
    }
}

void TestOrbSlider::screenshots()
{
    // The window owns every slider through its layout and deletes them when it goes out of scope.
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(245, 245, 245)));
    auto *layout = new QVBoxLayout(&window);
    auto *plain = new OrbSlider(-1, Qt::Horizontal);
    applySliderLook(plain);
    plain->setRange(0, 100);
    plain->setValue(30);
    auto *centred = new OrbSlider(-1, Qt::Horizontal);
    applySliderLook(centred);
    // A range centred on zero with tick mode 1 gives a single mark at the centre.
    centred->setGrooveGeometry(4, 2);
    centred->setRange(-50, 50);
    centred->setValue(-20);
    centred->setTickMode(1);
    centred->setTickSize(QSize(2, 10), 1);
    auto *ticks = new OrbSlider(-1, Qt::Horizontal);
    applySliderLook(ticks);
    ticks->setRange(0, 4);
    ticks->setValue(3);
    ticks->setTickMode(5);
    ticks->setTickSize(QSize(2, 8), 1);
    auto *disabled = new OrbSlider(-1, Qt::Horizontal);
    applySliderLook(disabled);
    disabled->setRange(0, 100);
    disabled->setValue(60);
    disabled->setEnabled(false);
    auto *vertical = new OrbSlider(-1, Qt::Vertical);
    applySliderLook(vertical);
    vertical->setRange(0, 100);
    vertical->setValue(70);
    // Gives the vertical slider room for travel in the column layout.
    vertical->setMinimumHeight(80);
    for (QWidget *widget : {static_cast<QWidget *>(plain), static_cast<QWidget *>(centred),
                            static_cast<QWidget *>(ticks), static_cast<QWidget *>(disabled),
                            static_cast<QWidget *>(vertical)})
        layout->addWidget(widget);
    window.resize(220, 260);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives the handles time to settle before the grab.
    QTest::qWait(400);
    saveScreenshot(window.grab().toImage(), QStringLiteral("sliders"));
}

LUMOGRAPH_TEST_MAIN(TestOrbSlider)
#include "tst_orbslider.moc"
