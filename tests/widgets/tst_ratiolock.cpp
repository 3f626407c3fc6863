// The ratio lock shared by the crop and resize panels and the new-image dialog, on bare spin
// boxes: the cases they cannot reach with their own ranges.
#include <QtTest>

#include "support/testenvironment.h"
#include "widgets/orbspinbox.h"
#include "widgets/ratiolock.h"

class TestRatioLock : public QObject
{
    Q_OBJECT

private slots:
    void followsTheEditedSide_data();
    void followsTheEditedSide();
};

void TestRatioLock::followsTheEditedSide_data()
{
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("floor");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("editWidth");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QSize>("spins");

    QTest::newRow("no ratio leaves the other side")
            << QSize(100, 100) << QSize(1, 1) << 0.0 << true << 40 << false << QSize(40, 50);
    QTest::newRow("a half rounds up, width to height")
            << QSize(100, 100) << QSize(1, 1) << 2.0 << true << 5 << true << QSize(5, 3);
    QTest::newRow("a half rounds up, height to width")
            << QSize(100, 100) << QSize(1, 1) << 0.5 << false << 5 << true << QSize(3, 5);
    // One pixel high, below the floor of 2: the height keeps its 1 and the width follows that,
    // not the floor it could not take.
    QTest::newRow("floor above the other's maximum")
            << QSize(10, 1) << QSize(2, 2) << 3.0 << true << 4 << true << QSize(3, 1);
    QTest::newRow("floor above the other's maximum, height edited")
            << QSize(1, 10) << QSize(2, 2) << 1.0 / 3 << false << 4 << true << QSize(1, 3);
}

void TestRatioLock::followsTheEditedSide()
{
    QFETCH(QSize, maximum);
    QFETCH(QSize, floor);
    QFETCH(double, ratio);
    QFETCH(bool, editWidth);
    QFETCH(int, typed);
    QFETCH(bool, kept);
    QFETCH(QSize, spins);

    OrbSpinBox width(0);
    OrbSpinBox height(0);
    width.setRange(0, maximum.width());
    height.setRange(0, maximum.height());
    width.setValue(std::min(50, maximum.width()));
    height.setValue(std::min(50, maximum.height()));
    QSignalSpy widthSpy(&width, &OrbSpinBox::intValueChanged);
    QSignalSpy heightSpy(&height, &OrbSpinBox::intValueChanged);

    const RatioLock lock(&width, &height, floor);
    OrbSpinBox &edited = editWidth ? width : height;
    edited.setValueSilently(typed);
    QCOMPARE(editWidth ? lock.widthEdited(typed, ratio) : lock.heightEdited(typed, ratio), kept);
    QCOMPARE(QSize(width.value(), height.value()), spins);
    QCOMPARE(widthSpy.count() + heightSpy.count(), 0);
}

LUMOGRAPH_TEST_MAIN(TestRatioLock)
#include "tst_ratiolock.moc"
