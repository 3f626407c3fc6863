/*
 * Tests the expandable box, shrinkable button, progress bar, spin box and drag icon one behaviour
 * at a time, then lays them all out in one panel for a screenshot. initTestCase registers the
 * metatypes and makes the dark style current; the button test reads its sizes through
 * currentStyle(), so that call must come first. Each `_data` function feeds rows to the test of
 * the same name. The progress bar tests and the screenshot find out whether dots are drawn by
 * grabbing the bar and searching the image for the dot colour with `shows()`.
 */
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>

#include "app/metatypes.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "widgets/dragicon.h"
#include "widgets/expandablebox.h"
#include "widgets/lmspinbox.h"
#include "widgets/metroprogressbar.h"
#include "widgets/orblabel.h"
#include "widgets/shrinkablebutton.h"

namespace {

// A quiet NaN fed to setters that take doubles. For the dot radius it gives height 0; for the drag
// icon it leaves the previous scale in place.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Whether any pixel of the grab has the colour.
bool shows(const QImage &shot, const QColor &colour)
{
    // Converted to an opaque format so pixelColor returns colours with full alpha, which can equal
    // an opaque colour such as Qt::red. Only exact matches count; pixels blended with the
    // background do not.
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    // An image with zero width or height also ends here.
    return false;
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void expandableBoxFolds();
    void shrinkableButtonMovesItsText_data();
    void shrinkableButtonMovesItsText();
    void progressBarAnimatesOnlyWhileBusy();
    void progressBarDotsStartOffScreen();
    void progressBarHeightFollowsTheRadius_data();
    void progressBarHeightFollowsTheRadius();
    void spinBoxLetsGoOfTheFocus_data();
    void spinBoxLetsGoOfTheFocus();
    void spinBoxWithOneValue();
    void dragIconPlacesItsHotSpot_data();
    void dragIconPlacesItsHotSpot();
    void dragIconWithoutPicture();
    void screenshots();

private:
    // Owned by the test object so it outlives every test. It is registered and made current in
    // initTestCase.
    DarkStyle m_style;
};

void TestSmallWidgets::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    // ShrinkableButton's test compares against currentStyle()->minimumSize, so a style must be
    // current before any test runs.
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestSmallWidgets::expandableBoxFolds()
{
    ExpandableBox box;
    box.setTitle(QStringLiteral("Shadow"));
    auto *inside = new OrbLabel;
    inside->setText(QStringLiteral("Content"));
    box.addWidget(inside);
    box.show();
    // isVisible on the content is only true once every ancestor is shown, so the box is put on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    OrbButton *header = box.header();
    // A new box starts open: the header is checked and the content is shown.
    QVERIFY(header->isChecked());
    QVERIFY(inside->isVisible());

    header->setChecked(false);
    // Polled with QTRY because the content need not hide at once. The macro processes events until
    // the check passes or it times out.
    QTRY_VERIFY(!inside->isVisible());
    // Folded, the header stands alone and rounds all four corners at 4.
    QCOMPARE(header->cornerRadii(), OrbMargins(4));

    header->setChecked(true);
    QTRY_VERIFY(inside->isVisible());
    // Square bottom corners while the header sits on the open content.
    QCOMPARE(header->cornerRadii(), OrbMargins(4, 4, 0, 0));
}

void TestSmallWidgets::shrinkableButtonMovesItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("widened");

    QTest::newRow("word") << QStringLiteral("Rotate") << false;
    QTest::newRow("empty") << QString() << false;
    // Wider than the theme's button: shown whole, not cut off.
    QTest::newRow("two words") << QStringLiteral("Save collage") << true;
    // An extreme text length. The button must still widen, and textWidth must keep up with the
    // font's advance.
    QTest::newRow("100000 characters") << QString(100000, QLatin1Char('m')) << true;
}

void TestSmallWidgets::shrinkableButtonMovesItsText()
{
    QFETCH(QString, text);

    ShrinkableButton button(OrbStyle::WT_Button_Push, QStringLiteral(":/svg/crop.svg"));
    // The minimum size stays 1 x 1 whatever the text, so a layout can squeeze the button. Dropping
    // the text is left to setShrunk.
    QCOMPARE(button.minimumSize(), QSize(1, 1));
    button.setFullText(text);
    QVERIFY(!button.isShrunk());
    QCOMPARE(button.text(), text);
    QVERIFY(button.toolTip().isEmpty());
    // Holds for the empty row too, where the advance is 0.
    QVERIFY(button.textWidth() >= QFontMetrics(button.font()).horizontalAdvance(text));

    button.setShrunk(true);
    QVERIFY(button.isShrunk());
    // When shrunk, the label text moves into the tooltip and comes back from it on
    // setShrunk(false).
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.toolTip(), text);
    const QSize full = currentStyle()->minimumSize(OrbStyle::MS_Button_Push);
    // When shrunk, the button may be taller than the theme's push-button height but never lower.
    QVERIFY(button.sizeHint().height() >= full.height());

    button.setShrunk(false);
    QCOMPARE(button.text(), text);
    QVERIFY(button.toolTip().isEmpty());
    // The theme's size, wider only where the text needs it.
    QCOMPARE(button.sizeHint().height(), full.height());
    QFETCH(bool, widened);
    QCOMPARE(button.sizeHint().width() > full.width(), widened);
    // Whether widened or not, the hint always leaves room for the measured text.
    QVERIFY(button.sizeHint().width() >= button.textWidth());
}

void TestSmallWidgets::progressBarAnimatesOnlyWhileBusy()
{
    MetroProgressBar bar;
    // A range with both bounds at zero marks the bar as busy, which is the state in which it
    // animates.
    bar.setRange(0, 0);
    bar.resize(200, 8);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Polled, since the bar animates only once it has been shown and painted.
    QTRY_VERIFY(bar.isAnimating());

    bar.setRange(0, 100);
    bar.setValue(40);
    // A real range with a value stops the animation.
    QTRY_VERIFY(!bar.isAnimating());

    // Turned busy while hidden: nothing paints, so nothing animates.
    bar.hide();
    bar.setRange(0, 0);
    bar.update();
    QCoreApplication::processEvents();
    // Checked after one pass of the event loop, so the pending update has had its chance to paint
    // and start the animation.
    QVERIFY(!bar.isAnimating());
}

void TestSmallWidgets::progressBarDotsStartOffScreen()
{
    MetroProgressBar bar;
    bar.setRange(0, 0);
    bar.setColor(Qt::red);
    // Red dots of radius 3 give `shows()` an exact colour to look for.
    bar.setDotRadius(3);
    bar.resize(300, 6);
    // At the start of the cycle every dot is left of the visible area.
    QVERIFY(!shows(bar.grab().toImage(), Qt::red));
    // Soon after, the first dots cross.
    QTRY_VERIFY(shows(bar.grab().toImage(), Qt::red));
}

void TestSmallWidgets::progressBarHeightFollowsTheRadius_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("height");

    // The height is twice the radius, rounded up: 2.2 gives 4.4, which becomes 5.
    QTest::newRow("2.5") << 2.5 << 5;
    QTest::newRow("2.2 rounds up") << 2.2 << 5;
    // Zero, negative and NaN radii all give a height of 0, never a negative one.
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative") << -4.0 << 0;
    QTest::newRow("not a number") << notANumber << 0;
    // Twice 1e300 is far beyond the int range; the height is capped at 2000.
    QTest::newRow("huge") << 1e300 << 2000;
}

void TestSmallWidgets::progressBarHeightFollowsTheRadius()
{
    QFETCH(double, radius);
    QFETCH(int, height);

    MetroProgressBar bar;
    bar.setRange(0, 0);
    bar.setDotRadius(radius);
    QCOMPARE(bar.minimumHeight(), height);
    // The minimum and maximum heights are equal, so the derived height is fixed.
    QCOMPARE(bar.maximumHeight(), height);
    bar.resize(120, height);
    // Paints once at that size, including zero height and the capped height.
    bar.grab();
}

void TestSmallWidgets::spinBoxLetsGoOfTheFocus_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestSmallWidgets::spinBoxLetsGoOfTheFocus()
{
    QFETCH(int, key);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *spin = new LMSpinBox(-1);
    layout->addWidget(spin);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus only goes to widgets in the active window, so the window is activated before setFocus.
    QApplication::setActiveWindow(&window);
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    // Both spies must stay at zero. Return and Escape end editing by dropping focus and emit
    // neither signal.
    QSignalSpy enter(spin, &OrbSpinBox::enterPressed);
    QSignalSpy escape(spin, &OrbSpinBox::escPressed);

    QTest::keyClick(spin, Qt::Key(key));
    QTRY_VERIFY(!spin->hasFocus());
    QCOMPARE(enter.count(), 0);
    QCOMPARE(escape.count(), 0);
}

void TestSmallWidgets::spinBoxWithOneValue()
{
    LMSpinBox spin(-1);
    // A range with a single value. Stepping by three either way must stay on the only allowed
    // value.
    spin.setRange(5, 5);
    spin.stepBy(3);
    QCOMPARE(spin.value(), 5);
    spin.stepBy(-3);
    QCOMPARE(spin.value(), 5);
}

void TestSmallWidgets::dragIconPlacesItsHotSpot_data()
{
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("hotSpot");

    // A 100 x 80 picture with its target hot spot at (10, 10).
    QTest::newRow("smallest") << 0.5 << 1.0 << 0.5 << QSize(50, 40) << QPoint(25, 16);
    // At the largest scale the hot spot is the target itself.
    QTest::newRow("largest") << 0.5 << 1.0 << 1.0 << QSize(100, 80) << QPoint(10, 10);
    // Half way between the scales, 0.75 times the 100 x 80 picture gives 75 x 60.
    QTest::newRow("half way") << 0.5 << 1.0 << 0.75 << QSize(75, 60) << QPoint(24, 13);
    // No range between the scales: always at the target.
    QTest::newRow("equal scales") << 0.8 << 0.8 << 0.5 << QSize(50, 40) << QPoint(10, 10);
}

void TestSmallWidgets::dragIconPlacesItsHotSpot()
{
    QFETCH(double, smallest);
    QFETCH(double, largest);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QPoint, hotSpot);

    QPixmap picture(200, 160);
    // With a device pixel ratio of 2, the icon sizes from the 100 x 80 logical size, not from the
    // 200 x 160 pixels.
    picture.setDevicePixelRatio(2.0);
    picture.fill(Qt::green);
    DragIcon icon(picture, QPoint(10, 10), smallest, largest);
    // QObject::setProperty returns true only for a declared property, so this proves that scale is
    // a Q_PROPERTY and not a dynamic one.
    QVERIFY(icon.setProperty("scale", scale));
    QCOMPARE(icon.property("scale").toDouble(), scale);
    QCOMPARE(icon.size(), size);
    // The icon is placed so that its hot spot sits under the cursor.
    QCOMPARE(icon.pos(), QCursor::pos() - hotSpot);

    // Not a number changes nothing.
    icon.setScale(notANumber);
    QCOMPARE(icon.scale(), scale);
    QCOMPARE(icon.size(), size);
}

void TestSmallWidgets::dragIconWithoutPicture()
{
    QWidget host;
    // A null pixmap, with equal smallest and largest scales.
    auto *icon = new DragIcon(QPixmap(), QPoint(4, 4), 0.5, 0.5, &host);
    host.show();
    QVERIFY(icon->isHidden());
    icon->show();
    icon->setScale(0.7);
    // Without a picture, the icon stays hidden despite show() and a scale change.
    QVERIFY(icon->isHidden());
    // The drop progress property still stores and returns its value.
    QVERIFY(icon->setProperty("dropAllowedProgress", 0.4));
    QCOMPARE(icon->dropAllowedProgress(), 0.4);
}

void TestSmallWidgets::screenshots()
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&panel);
    auto *open = new ExpandableBox;
    open->setTitle(QStringLiteral("Open section"));
    auto *content = new OrbLabel;
    content->setText(QStringLiteral("Content of the section"));
    open->addWidget(content);
    auto *closed = new ExpandableBox;
    closed->setTitle(QStringLiteral("Folded section"));
    closed->addWidget(new OrbLabel);
    // One box folded and one open, so the shot shows both header shapes.
    closed->header()->setChecked(false);
    auto *full = new ShrinkableButton(OrbStyle::WT_Button_Push, QStringLiteral(":/svg/crop.svg"));
    full->setFullText(QStringLiteral("Crop"));
    auto *shrunk = new ShrinkableButton(OrbStyle::WT_Button_Push, QStringLiteral(":/svg/crop.svg"));
    shrunk->setFullText(QStringLiteral("Crop"));
    // One button with its label and one shrunk to its icon.
    shrunk->setShrunk(true);
    auto *bar = new MetroProgressBar;
    bar->setRange(0, 0);
    bar->setColor(Qt::red);
    bar->setDotRadius(3);
    auto *spin = new LMSpinBox(-1);
    spin->setRange(0, 100);
    spin->setValue(42);
    // Each pointer is cast to QWidget so the initializer list has a single element type.
    for (QWidget *widget : {static_cast<QWidget *>(open), static_cast<QWidget *>(closed),
                            static_cast<QWidget *>(full), static_cast<QWidget *>(shrunk),
                            static_cast<QWidget *>(bar), static_cast<QWidget *>(spin)})
        layout->addWidget(widget);
    panel.resize(320, 420);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Waits until the open box's content and the folded box's header are both shown.
    QTRY_VERIFY(!content->isHidden() && closed->header()->isVisible());
    // A frame with the dots in sight.
    QTRY_VERIFY(shows(bar->grab().toImage(), Qt::red));
    // Taken only after the dots are in sight, so the busy bar is not saved as an empty strip.
    saveScreenshot(panel.grab().toImage(), QStringLiteral("small-widgets"));
}

LUMOGRAPH_TEST_MAIN(TestSmallWidgets)

#include "tst_smallwidgets.moc"
