/*
 * Checks the look the style manager gives widgets built with a given kind number, across windows,
 * frames, labels, delimiters, spin boxes, sliders and scroll areas. initTestCase registers the
 * light and dark styles once, and init switches back to dark before every test, so a test that
 * changes the style does not leak into the next. Data-driven tests pair a kind with the colours,
 * sizes and radii expected under each theme. The balloon tests trace arrow tips through the
 * frame's shape provider. The message box tests arm a polling timer that acts on the modal box
 * once it shows and then closes it, so the blocking call returns.
 */
#include "support/testenvironment.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"
#include "widgets/orbabstractscrollareashadows.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbframe.h"
#include "widgets/orblabel.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orbscrollarea.h"
#include "widgets/orbscrollbar.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindowframe.h"

namespace {

// Gives the style id passed to setCurrentStyle for the dark or light theme.
const char *themeId(bool dark)
{
    return dark ? "DarkStyle" : "LightStyle";
}

// The arrow's tip: the outline's point furthest from the body, on the top edge or, mirrored,
// on the bottom one.
QPointF arrowTip(const QPainterPath &path, bool bottom)
{
    // Starts from the first element and replaces it only on a strictly further point, so among
    // equally far points the earliest in the path wins; bottom false seeks the smallest y, bottom
    // true the largest.
    QPointF tip = path.elementAt(0);
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPointF point = path.elementAt(index);
        if (bottom ? point.y() > tip.y() : point.y() < tip.y())
            tip = point;
    }
    return tip;
}

// Runs action on the first message box that shows, then closes it.
void whenBoxShown(std::function<void(OrbMessageBox *)> action)
{
    // The timer has no parent and frees itself through deleteLater once a box is found. Callers
    // then make a blocking box call. They read its result right after, so the action must run from
    // the event loop that call spins while the box is open.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<OrbMessageBox *>(widget);
            if (box && box->isVisible()) {
                // deleteLater defers the deletion to the event loop, so the lambda still runs to
                // its end. Stopping keeps the timer from firing again while action or done spins a
                // nested loop.
                timer->deleteLater();
                timer->stop();
                action(box);
                // Closing the box is what lets the caller's blocking call return; the result code
                // is not looked at.
                box->done(0);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

// Test fixture whose two style objects are members, so the addresses handed to registerStyle stay
// valid for the whole run.
class TestWidgetKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void balloonArrowsAgreeAtEveryScale_data();
    void balloonArrowsAgreeAtEveryScale();
    void dropDownArrowFollowsTheAnchor();
    void windowKinds();
    void dialogCloseButtonFollowsTheWidth();
    void messageBoxShowsTheTitleOnlyWithoutIcon_data();
    void messageBoxShowsTheTitleOnlyWithoutIcon();
    void messageBoxScreenshots_data();
    void messageBoxScreenshots();
    void frames_data();
    void frames();
    void labels_data();
    void labels();
    void delimiters_data();
    void delimiters();
    void spinBoxes();
    void sliders_data();
    void sliders();
    void scrollAreaGetsShadowsAndOverlayBars();
    void foreignAndUnknownKindsLeaveTheFrameworkLook();

private:
    DarkStyle m_dark;
    LightStyle m_light;
};

void TestWidgetKinds::initTestCase()
{
    styleManager()->registerStyle(&m_light);
    styleManager()->registerStyle(&m_dark);
}

void TestWidgetKinds::init()
{
    // Every test starts under the dark style, whatever the previous test switched to.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

void TestWidgetKinds::balloonArrowsAgreeAtEveryScale_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("tipX");
    // 200 wide, no border: the tooltip's tip in the middle, the error tip's 20 from the left.
    for (double scale : {1.0, 1.25, 1.5, 2.0}) {
        // %g puts the scale into the row name, giving rows such as "tooltip at 1.25"; each kind is
        // repeated for every ratio.
        QTest::addRow("tooltip at %g", scale) << 1002 << scale << 100.0;
        QTest::addRow("error tip at %g", scale) << 1003 << scale << 20.0;
    }
}

void TestWidgetKinds::balloonArrowsAgreeAtEveryScale()
{
    QFETCH(int, type);
    QFETCH(double, scale);
    QFETCH(double, tipX);
    OrbWindow window(type, OrbWindow::Popup);
    const OrbWindowFrame *frame = OrbWindow::windowFrame(&window);
    // Fails at once if this kind leaves the frame without a shape provider, since both paths below
    // come from it.
    QVERIFY(frame && frame->shapeProvider());
    QCOMPARE(frame->effectiveBorderWidth(), 0);
    QCOMPARE(frame->cornerRadii(), OrbMargins(4));
    // The window paints at scale 1 in logical units, the shadow at the ratio in device pixels.
    const QPainterPath painted = frame->shapeProvider()(frame, QSizeF(200, 60), 1.0);
    // At scale 1.5 the shadow path is asked for 300 by 90. Dividing its tip by 1.5 must land on
    // the painted tip, e.g. 150 / 1.5 = 100 for the tooltip.
    const QPainterPath shadow = frame->shapeProvider()(frame, QSizeF(200, 60) * scale, scale);
    QCOMPARE(arrowTip(painted, false), QPointF(tipX, 0));
    QCOMPARE(arrowTip(shadow, false) / scale, QPointF(tipX, 0));
    // The body must scale with the arrow: a 300-wide bounding box at 1.5 gives back 200.
    QCOMPARE(shadow.boundingRect().width() / scale, 200.0);
}

void TestWidgetKinds::dropDownArrowFollowsTheAnchor()
{
    QWidget top;
    top.move(100, 100);
    top.resize(300, 200);
    QWidget anchor(&top);
    anchor.setGeometry(50, 10, 40, 30);
    OrbWindow popup(Style::WT_Window_DropDown, OrbWindow::Popup, &anchor);
    // The popup's left edge is at global x 150, the point the 20 below is measured from.
    popup.move(150, 140);
    OrbWindowFrame *frame = OrbWindow::windowFrame(&popup);
    QVERIFY(frame && frame->shapeProvider());
    // Anchor centre 100 + 50 + 20 = 170 globally, 20 into the popup.
    QCOMPARE(arrowTip(frame->shapeProvider()(frame, QSizeF(200, 100), 1.0), false).x(), 20.0);
    // At ratio 2 the path is in device pixels, so the same anchor gives 20 * 2 = 40.
    QCOMPARE(arrowTip(frame->shapeProvider()(frame, QSizeF(400, 200), 2.0), false).x(), 40.0);

    // With the top edge attached, the arrow is sought on the bottom edge as the largest y. It must
    // sit at the full height 100, still 20 in from the left.
    frame->setAttachedEdge(Qt::TopEdge, Qt::AlignLeft);
    QCOMPARE(arrowTip(frame->shapeProvider()(frame, QSizeF(200, 100), 1.0), true),
             QPointF(20, 100));
}

void TestWidgetKinds::windowKinds()
{
    OrbWindow pill(Style::WT_Window_Pill, OrbWindow::Popup);
    // Equal minimum and maximum pin the pill's height at 32.
    QCOMPARE(pill.minimumHeight(), 32);
    QCOMPARE(pill.maximumHeight(), 32);
    QCOMPARE(OrbWindow::windowFrame(&pill)->background().color(), QColor(243, 243, 243));

    OrbWindow round(Style::WT_Window_Round, OrbWindow::Popup);
    // A 176 square with radius 88, half the side, rounds the window into a circle.
    QCOMPARE(round.size(), QSize(176, 176));
    QCOMPARE(OrbWindow::windowFrame(&round)->cornerRadii(), OrbMargins(88));

    OrbWindow tip(Style::WT_Window_Tooltip, OrbWindow::Popup);
    QCOMPARE(OrbWindow::windowFrame(&tip)->background().color(), QColor(255, 255, 255));
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("LightStyle")));
    // The colour is read again after the switch with no applyStyle call, so the frame must follow
    // the current style by itself: white under dark, near-black under light.
    QCOMPARE(OrbWindow::windowFrame(&tip)->background().color(), QColor(29, 29, 30));
    QCOMPARE(tip.contentsMargins(), QMargins(8, 10, 8, 12));
}

void TestWidgetKinds::dialogCloseButtonFollowsTheWidth()
{
    OrbDialog dialog(OrbStyle::WT_Window_Dialog, OrbWindow::TitleBar);
    OrbButton *close = dialog.titleBar()->button(OrbTitleBar::Close);
    QVERIFY(close);
    QCOMPARE(close->styleType(), int(Style::WT_Button_SmallClose));
    QCOMPARE(close->parentWidget(), dialog.titleBar());
    QCOMPARE(dialog.footerLayout()->contentsMargins(), QMargins(32, 16, 32, 24));
    dialog.resize(500, 300);
    dialog.show();
    // QTRY waits for the resize to be laid out. At 500 wide the button sits at x 452, and at 640
    // at 592; both are width minus 48, so it keeps a fixed offset from the right edge while y
    // stays 24.
    QTRY_COMPARE(close->pos(), QPoint(452, 24));
    dialog.resize(640, 300);
    QTRY_COMPARE(close->pos(), QPoint(592, 24));
    // Applying the kind again neither re-parents nor adds a second follower.
    dialog.applyStyle();
    // Compared at once, without waiting: the position must hold with no event processing in
    // between.
    QCOMPARE(close->pos(), QPoint(592, 24));
}

void TestWidgetKinds::messageBoxShowsTheTitleOnlyWithoutIcon_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("iconChild");
    QTest::addColumn<bool>("titleVisible");
    QTest::newRow("icon shown") << QStringLiteral(":/svg/search.svg") << true << false;
    // An empty icon path with the icon child kept is the only row in which the title bar must
    // show.
    QTest::newRow("icon hidden") << QString() << true << true;
    QTest::newRow("no icon child") << QString() << false << false;
}

void TestWidgetKinds::messageBoxShowsTheTitleOnlyWithoutIcon()
{
    QFETCH(QString, icon);
    QFETCH(bool, iconChild);
    QFETCH(bool, titleVisible);
    OrbMessageBox box(nullptr, true);
    box.setMessage(QStringLiteral("Replace the picture?"));
    box.setIcon(icon);
    if (!iconChild)
        box.findChild<QWidget *>(QStringLiteral("OrbIcon"))->setObjectName(QString());
    box.applyStyle();
    // The assertions below must hold after a repeated apply just as after a single one.
    box.applyStyle();

    OrbButton *close = box.titleBar()->button(OrbTitleBar::Close);
    QVERIFY(close);
    // Unlike the dialog, the message box's close button is parented to the box itself, so it stays
    // visible while the title bar is hidden.
    QCOMPARE(close->parentWidget(), &box);
    QVERIFY(box.titleBar()->isHidden());
    QCOMPARE(box.contentWidget()->layout()->contentsMargins(), QMargins(24, 24, 24, 19));
    auto *message = box.findChild<QBoxLayout *>(QStringLiteral("OrbMessageLayout"));
    QVERIFY(message);
    QCOMPARE(message->spacing(), 24);

    QSignalSpy showed(&box, &OrbWidget::showed);
    box.resize(500, 300);
    box.show();
    // Title bar visibility is read only after showed has fired once.
    QTRY_COMPARE(showed.count(), 1);
    QCOMPARE(box.titleBar()->isVisible(), titleVisible);
    // The button sits one width down from the top and two widths in from the right; a 24-pixel
    // button at width 500 gives (452, 24).
    QTRY_COMPARE(close->pos(), QPoint(500 - 2 * close->width(), close->width()));
    QVERIFY(close->isVisible());
}

void TestWidgetKinds::messageBoxScreenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("input");
    QTest::newRow("dark message") << true << false;
    QTest::newRow("dark input") << true << true;
    QTest::newRow("light message") << false << false;
    QTest::newRow("light input") << false << true;
}

void TestWidgetKinds::messageBoxScreenshots()
{
    QFETCH(bool, dark);
    QFETCH(bool, input);
    QVERIFY(styleManager()->setCurrentStyle(QString::fromLatin1(themeId(dark))));
    QImage shot;
    // The watcher is armed before the blocking call, since nothing after that call runs until the
    // box is closed.
    whenBoxShown([&shot](OrbMessageBox *box) {
        // If the box is never exposed, shot stays null and the check after the call fails.
        if (QTest::qWaitForWindowExposed(box))
            shot = box->grab().toImage();
    });
    const QString message = QStringLiteral("The picture has changes that are not saved yet.");
    OrbUi *ui = OrbUi::instance();
    if (input) {
        QString text = QStringLiteral("holiday-2026");
        ui->textInputBox(QStringLiteral("Name the new collection:"), QStringLiteral("Collection"),
                         text, OrbUi::NotEmptyTextInput, 6, QStringLiteral("Cancel"),
                         QStringLiteral("Create"));
    } else {
        ui->messageBox(message, QStringLiteral("Save changes"), 6, QStringLiteral("Discard"),
                       QStringLiteral("Cancel"), QStringLiteral("Save"));
    }
    QVERIFY(!shot.isNull());
    // File names come out as message-box-dark, input-box-light and so on.
    saveScreenshot(shot, QStringLiteral("%1-%2").arg(input ? "input-box" : "message-box",
                                                     dark ? "dark" : "light"));
}

void TestWidgetKinds::frames_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("borders");
    QTest::addColumn<int>("radius");
    // A fully transparent colour is the expected fill for the 1069 rows.
    const QColor none(Qt::transparent);
    QTest::newRow("1069 dark") << true << 1069 << none << QColor(41, 42, 44) << 0 << 0;
    QTest::newRow("1069 light") << false << 1069 << none << QColor(243, 243, 243) << 0 << 0;
    QTest::newRow("1007 dark") << true << 1007 << QColor(20, 20, 21) << QColor(41, 42, 44) << 0
                               << 0;
    QTest::newRow("1007 light") << false << 1007 << QColor(249, 249, 249) << QColor(243, 243, 243)
                                << 0 << 0;
    QTest::newRow("1008 dark") << true << 1008 << QColor(140, 228, 52, 38)
                               << QColor(140, 228, 52, 64) << 1 << 4;
    QTest::newRow("1008 light") << false << 1008 << QColor(100, 185, 17, 38)
                                << QColor(95, 174, 17, 59) << 1 << 4;
    // For 1009 the expected border is pure green in both themes, while only the fill changes with
    // the theme.
    QTest::newRow("1009 dark") << true << 1009 << QColor(255, 255, 255, 30) << QColor(Qt::green)
                               << 1 << 4;
    QTest::newRow("1009 light") << false << 1009 << QColor(0, 0, 0, 24) << QColor(Qt::green) << 1
                                << 4;
}

void TestWidgetKinds::frames()
{
    QFETCH(bool, dark);
    QFETCH(int, type);
    QFETCH(QColor, background);
    QFETCH(QColor, border);
    QFETCH(int, borders);
    QFETCH(int, radius);
    QVERIFY(styleManager()->setCurrentStyle(themeId(dark)));
    OrbFrame frame(type);
    // Only the Normal state entry of each colour set is compared.
    QCOMPARE(frame.backgroundColors()[OrbStateColors::Normal], background);
    QCOMPARE(frame.borderColors()[OrbStateColors::Normal], border);
    QCOMPARE(frame.borderWidths(), OrbMargins(borders));
    QCOMPARE(frame.cornerRadii(), OrbMargins(radius));
}

void TestWidgetKinds::labels_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("colour");
    const auto both = [](const char *name, int type, int size, int weight, const QColor &dark,
                         const QColor &light) {
        QTest::addRow("%s dark", name) << true << type << size << weight << dark;
        QTest::addRow("%s light", name) << false << type << size << weight << light;
    };
    both("1073", 1073, 16, QFont::Bold, Qt::white, Qt::black);
    both("1075", 1075, 20, QFont::Normal, Qt::white, Qt::black);
    both("1076", 1076, 16, QFont::Normal, QColor(183, 186, 191), QColor(102, 102, 102));
    both("1078", 1078, 20, QFont::Normal, QColor(131, 134, 138), QColor(161, 161, 161));
    both("1081", 1081, 14, QFont::Normal, QColor(119, 193, 45), QColor(119, 193, 45));
    both("1084", 1084, 12, QFont::Normal, Qt::white, Qt::black);
    // 1085 swaps the usual colours: black text under dark, white under light.
    both("1085 inverted", 1085, 12, QFont::Normal, Qt::black, Qt::white);
    both("1087", 1087, 12, QFont::Normal, QColor(131, 134, 138), QColor(161, 161, 161));
    // 1088 keeps white text in both themes.
    both("1088 shadowed", 1088, 14, QFont::Normal, Qt::white, Qt::white);
}

void TestWidgetKinds::labels()
{
    QFETCH(bool, dark);
    QFETCH(int, type);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(QColor, colour);
    QVERIFY(styleManager()->setCurrentStyle(themeId(dark)));
    OrbLabel label(type);
    QCOMPARE(label.font().pixelSize(), pixelSize);
    QCOMPARE(label.font().weight(), weight);
    // Every kind in the table must use the same font family.
    QCOMPARE(label.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText), colour);
    if (type == 1088) {
        // Always a fresh shadow, also over an effect the label had.
        QGraphicsEffect *first = label.graphicsEffect();
        QVERIFY(first);
        label.applyStyle();
        QVERIFY(label.graphicsEffect());
    }
}

void TestWidgetKinds::delimiters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("thickness");
    QTest::newRow("1070") << 1070 << QColor(41, 42, 44) << 1;
    QTest::newRow("1071 menu") << 1071 << QColor(243, 243, 243) << 9;
    QTest::newRow("1072 canvas bar") << 1072 << QColor(243, 243, 243) << 1;
}

void TestWidgetKinds::delimiters()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(int, thickness);
    // No style is switched here, so colours are checked only under the dark style set by init.
    OrbDelimiter delimiter(type, Qt::Vertical);
    QCOMPARE(delimiter.color(), colour);
    QCOMPARE(delimiter.thickness(), thickness);
}

void TestWidgetKinds::spinBoxes()
{
    // All three kinds are checked under the dark style set by init.
    OrbSpinBox integer(Style::WT_SpinBox_Integer);
    QCOMPARE(integer.buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(integer.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(integer.height(), 26);
    // The width must fit the text "000%" plus 16 pixels.
    QVERIFY(integer.width() >=
            integer.fontMetrics().horizontalAdvance(QStringLiteral("000%")) + 16);

    OrbSpinBox panel(Style::WT_SpinBox_ToolPanel);
    QCOMPARE(panel.focusPolicy(), Qt::ClickFocus);
    QCOMPARE(panel.alignment(), Qt::AlignCenter);

    OrbSpinBox dialog(Style::WT_SpinBox_ColorDialog);
    QCOMPARE(dialog.maximumHeight(), 26);
    QCOMPARE(dialog.alignment(), Qt::AlignLeft);
}

void TestWidgetKinds::sliders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QColor>("handleBackground");
    QTest::newRow("36") << 36 << 18 << QColor(Qt::white);
    // The colour ring is the only kind in the table with a smaller, transparent handle.
    QTest::newRow("1066 colour ring") << 1066 << 16 << QColor(Qt::transparent);
    QTest::newRow("1067 filter") << 1067 << 18 << QColor(Qt::white);
    QTest::newRow("1068 canvas control") << 1068 << 20 << QColor(Qt::white);
}

void TestWidgetKinds::sliders()
{
    QFETCH(int, type);
    QFETCH(int, handle);
    QFETCH(QColor, handleBackground);
    OrbSlider slider(type, Qt::Horizontal);
    OrbButton *knob = slider.positionHandle();
    QCOMPARE(knob->size(), QSize(handle, handle));
    // The radius is half the side by integer division, 18 giving 9 and 16 giving 8, so every
    // handle is round.
    QCOMPARE(knob->cornerRadii(), OrbMargins(handle / 2));
    QCOMPARE(knob->backgroundColors()[OrbStateColors::Normal], handleBackground);
    QVERIFY(knob->graphicsEffect());
    // Only the canvas control kind gets a fixed 120 by 32 size and a filled white background.
    if (type == 1068) {
        QCOMPARE(slider.size(), QSize(120, 32));
        QVERIFY(slider.autoFillBackground());
        QCOMPARE(slider.palette().color(QPalette::Window), QColor(Qt::white));
    }
}

void TestWidgetKinds::scrollAreaGetsShadowsAndOverlayBars()
{
    OrbScrollArea area(OrbStyle::WT_ScrollArea_Default);
    QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The horizontal bar is both turned off by policy and disabled.
    QVERIFY(!area.horizontalScrollBar()->isEnabled());
    QCOMPARE(area.shadows()->shadowEdges(), int(Qt::TopEdge | Qt::BottomEdge));
    OrbLinearShadowWidget *top = area.shadows()->shadowWidget(Qt::TopEdge);
    QVERIFY(top);
    QCOMPARE(top->shadowSize(), 48);
    // Black at 90 percent opacity.
    QCOMPARE(top->color(), QColor::fromRgbF(0, 0, 0, 0.9));
    // One vertical overlay bar; a second apply adds none.
    QCOMPARE(area.findChildren<OrbScrollBar *>().size(), 1);
    area.applyStyle();
    QCOMPARE(area.findChildren<OrbScrollBar *>().size(), 1);
}

void TestWidgetKinds::foreignAndUnknownKindsLeaveTheFrameworkLook()
{
    // A button kind given to a frame, a window kind to a label, unknown numbers elsewhere.
    OrbFrame plain(-1);
    OrbFrame frame(Style::WT_Button_Tool);
    // A frame given a button kind must match one given -1 in fill, border and radii.
    QCOMPARE(frame.backgroundColors(), plain.backgroundColors());
    QCOMPARE(frame.borderColors(), plain.borderColors());
    QCOMPARE(frame.cornerRadii(), plain.cornerRadii());

    // What the framework gives any label type it has no rule for.
    OrbLabel reference(999);
    // The tooltip window kind on a label must fall back to the same font and text colour as the
    // unknown kind 999.
    OrbLabel label(Style::WT_Window_Tooltip);
    QCOMPARE(label.font(), reference.font());
    QCOMPARE(label.palette().color(QPalette::WindowText),
             reference.palette().color(QPalette::WindowText));

    OrbDelimiter delimiter(999, Qt::Horizontal);
    OrbDelimiter framework(-1, Qt::Horizontal);
    QCOMPARE(delimiter.color(), framework.color());
    QCOMPARE(delimiter.thickness(), framework.thickness());

    // 1068 is the canvas control slider kind above; given to a spin box it must keep the
    // framework's up and down arrows.
    OrbSpinBox spinBox(1068);
    QCOMPARE(spinBox.buttonSymbols(), QAbstractSpinBox::UpDownArrows);

    OrbWindow window(1030, OrbWindow::Popup);
    // Unlike the balloon and drop-down kinds above, 1030 must leave the frame with no shape
    // provider.
    QVERIFY(!OrbWindow::windowFrame(&window)->shapeProvider());
}

LUMOGRAPH_TEST_MAIN(TestWidgetKinds)
#include "tst_widgetkinds.moc"
