/*
 * Tests that an OrbButton or OrbIconLabel built with a numeric style kind takes the colours,
 * sizes, corner radii, icons and shadow that the current theme gives that kind. initTestCase
 * registers both themes once, and init puts the dark theme back before each test, so a test that
 * switches to light cannot affect the next one. Data-driven tests pass a kind number, a colour set
 * and a state entry, then read that entry back from the painter's colour table. Other tests check
 * that a theme switch reapplies the kind to widgets that already exist. They also check that kinds
 * the theme does not handle look the same as the result of the base OrbStyle::applyButtonStyle,
 * and that repeated theme switches stay fast while state animations keep running.
 */
#include "support/cpuclock.h"
#include "support/testenvironment.h"

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbicon.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "theme/animatedicons.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"

namespace {

// Shorthand for the expected colour of flat or outline states that paint no background.
const QColor T(Qt::transparent);
// Hover overlays: translucent white on the dark theme and translucent black on the light theme, as
// the 1012 hovered rows expect.
const QColor darkHover(255, 255, 255, 30);
const QColor lightHover(0, 0, 0, 24);

// Role 1003 over role 2, as each theme writes them.
const QColor darkGreen = blendColors(QColor(29, 29, 30), QColor(140, 228, 52, 38));
// These constants are built during static initialisation, before main runs, so blendColors cannot
// rely on the test application existing yet.
const QColor lightGreen = blendColors(QColor(255, 255, 255), QColor(100, 185, 17, 38));

// The values are stored as int in the data columns and turned back into a table choice by
// colorsOf.
enum Set { Background, Text, Border };

// Background and Text pick their own tables; any other value, not only Border, returns the border
// colours.
OrbStateColors colorsOf(const OrbButtonPainter &painter, int set)
{
    switch (set) {
    case Background:
        return painter.backgroundColors();
    case Text:
        return painter.textColors();
    default:
        return painter.borderColors();
    }
}

// The returned names must match the names the styles are registered under, because setCurrentStyle
// looks the theme up by this string.
const char *themeId(bool dark)
{
    return dark ? "DarkStyle" : "LightStyle";
}

} // namespace

// Every test builds its widgets after the theme is chosen. Widgets built earlier are expected to
// follow later setCurrentStyle calls on their own.
class TestButtonKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void colours_data();
    void colours();
    void geometry_data();
    void geometry();
    void greenOutlineTakesThePushButtonsColours();
    void themeSwitchReappliesTheKind();
    void folderSelectorHasNoArrow();
    void indicatorKindsNameTheAnimatedIcons_data();
    void indicatorKindsNameTheAnimatedIcons();
    void iconLabelsTakeOnlyPainterSettings();
    void foreignAndUnknownKindsLeaveTheFrameworkLook_data();
    void foreignAndUnknownKindsLeaveTheFrameworkLook();
    void shadowIsAddedOnlyOnce();
    void twentySwitchesWithRunningAnimations();

private:
    // Both styles are members, so they live as long as the test object and stay valid after
    // initTestCase registers them by address.
    DarkStyle m_dark;
    LightStyle m_light;
};

void TestButtonKinds::initTestCase()
{
    styleManager()->registerStyle(&m_light);
    styleManager()->registerStyle(&m_dark);
    // The icons must be registered before any indicator button is built, because
    // indicatorKindsNameTheAnimatedIcons checks that the named icon is valid.
    AnimatedIcons::registerIcons();
}

void TestButtonKinds::init()
{
    // init runs before every test function and before every data row, so each row starts on the
    // dark theme.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("DarkStyle")));
}

void TestButtonKinds::colours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("expected");

    // Each call adds two rows with the same kind, set and entry, one per theme. For example, the
    // first call adds "1013 normal background = 1011 dark", which expects (42, 43, 44), and the
    // matching light row, which expects (241, 241, 241).
    const auto both = [](const char *name, int type, int set, int entry, const QColor &dark,
                         const QColor &light) {
        QTest::addRow("%s dark", name) << true << type << set << entry << dark;
        QTest::addRow("%s light", name) << false << type << set << entry << light;
    };
    both("1013 normal background = 1011", 1013, Background, OrbStateColors::Normal,
         QColor(42, 43, 44), QColor(241, 241, 241));
    both("1013 checked background = G", 1013, Background, OrbStateColors::Checked, darkGreen,
         lightGreen);
    both("1013 checked text = 1001", 1013, Text, OrbStateColors::Checked, QColor(123, 207, 40),
         QColor(95, 174, 17));
    both("1012 hovered background = HO", 1012, Background, OrbStateColors::Hovered, darkHover,
         lightHover);
    both("1015 border = 1009", 1015, Border, OrbStateColors::Normal, QColor(88, 90, 94),
         QColor(196, 196, 196));
    both("1015 text = default text", 1015, Text, OrbStateColors::Normal, Qt::white, Qt::black);
    both("1016 background = 1015", 1016, Background, OrbStateColors::Normal, QColor(20, 20, 21),
         QColor(249, 249, 249));
    both("1021 hovered background = 1010", 1021, Background, OrbStateColors::Hovered,
         QColor(60, 61, 63), QColor(224, 224, 224));
    both("1025 takes 1021's background", 1025, Background, OrbStateColors::Normal,
         QColor(39, 39, 40), QColor(246, 246, 246));
    both("1030 text = 1006", 1030, Text, OrbStateColors::Normal, QColor(218, 222, 227),
         QColor(61, 61, 61));
    both("1034 flat background", 1034, Background, OrbStateColors::Normal, T, T);
    both("1033 checked border = 1001", 1033, Border, OrbStateColors::CheckedHovered,
         QColor(123, 207, 40), QColor(95, 174, 17));
    both("1044 hovered = G.4", 1044, Background, OrbStateColors::Hovered,
         colorWithAlpha(darkGreen, 0.4), colorWithAlpha(lightGreen, 0.4));
    both("1044 pressed border = A.5", 1044, Border, OrbStateColors::Pressed,
         colorWithAlpha(QColor(123, 207, 40), 0.5), colorWithAlpha(QColor(95, 174, 17), 0.5));
    both("1045 background = 1011", 1045, Background, OrbStateColors::Hovered, T, T);
    both("1055 bar button white", 1055, Background, OrbStateColors::Normal, Qt::white, Qt::white);
    both("1055 bar button hover", 1055, Background, OrbStateColors::Hovered, QColor(241, 241, 241),
         QColor(241, 241, 241));
    both("1055 bar button text", 1055, Text, OrbStateColors::Checked, Qt::black, Qt::black);
    both("1054 round canvas button", 1054, Background, OrbStateColors::Normal, Qt::white,
         Qt::white);
    both("1056 handle hover = X", 1056, Background, OrbStateColors::Hovered,
         QColor(140, 228, 52, 38), QColor(95, 174, 17, 59));
    both("1056 handle border = Y over 1", 1056, Border, OrbStateColors::Pressed,
         blendColors(QColor(41, 42, 44), QColor(140, 228, 52, 64)),
         blendColors(QColor(243, 243, 243), QColor(95, 174, 17)));
    both("1027 menu item", 1027, Background, OrbStateColors::Pressed, QColor(0, 0, 0, 46),
         QColor(0, 0, 0, 46));
    both("1042 apply hover", 1042, Background, OrbStateColors::Hovered, QColor(132, 204, 60),
         QColor(132, 204, 60));
    both("25 clear button", 25, Text, OrbStateColors::Pressed, QColor(131, 134, 138),
         QColor(161, 161, 161));
    both("11 push text = 17", 11, Text, OrbStateColors::Normal, Qt::white, Qt::white);
    both("19 is 1015", 19, Border, OrbStateColors::Normal, QColor(88, 90, 94),
         QColor(196, 196, 196));
}

void TestButtonKinds::colours()
{
    QFETCH(bool, dark);
    QFETCH(int, type);
    QFETCH(int, set);
    QFETCH(int, entry);
    QFETCH(QColor, expected);
    // The theme has to be current before the button is built, because the constructor applies the
    // kind using whichever theme is active at that moment.
    QVERIFY(styleManager()->setCurrentStyle(themeId(dark)));
    OrbButton button(type);
    // entry is an OrbStateColors index, so each row checks one state out of the chosen table.
    QCOMPARE(colorsOf(button, set)[entry], expected);
}

void TestButtonKinds::geometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("radius");

    // any is 0x0, and isEmpty() is true for it, so rows that use it skip the minimum check. none
    // is QWIDGETSIZE_MAX in both directions, which means no maximum constraint.
    const QSize any(0, 0);
    const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("18 list item") << 18 << any << QSize(QWIDGETSIZE_MAX, 40) << -1;
    QTest::newRow("21 title bar") << 21 << QSize(40, 40) << QSize(40, 40) << -1;
    QTest::newRow("1017 viewer bar") << 1017 << QSize(160, 40) << none << -1;
    QTest::newRow("1018 card") << 1018 << QSize(380, 96) << QSize(380, 96) << 4;
    QTest::newRow("1019 28px") << 1019 << any << QSize(QWIDGETSIZE_MAX, 28) << 3;
    QTest::newRow("1030 tool") << 1030 << QSize(40, 40) << QSize(40, 40) << 4;
    QTest::newRow("1031 round tool") << 1031 << QSize(40, 40) << QSize(40, 40) << 20;
    QTest::newRow("1035 colour with arrow") << 1035 << QSize(72, 40) << QSize(72, 40) << 20;
    QTest::newRow("1040 sticker") << 1040 << QSize(122, 122) << QSize(122, 122) << 10;
    QTest::newRow("1042 apply") << 1042 << QSize(96, 40) << none << 4;
    QTest::newRow("1048 main toolbar") << 1048 << QSize(48, 64) << QSize(48, 64) << -1;
    QTest::newRow("1049 small close") << 1049 << QSize(24, 24) << QSize(24, 24) << 3;
    QTest::newRow("1054 round canvas") << 1054 << QSize(34, 34) << QSize(34, 34) << 16;
    QTest::newRow("1055 canvas bar") << 1055 << QSize(40, 32) << QSize(40, 32) << -1;
}

void TestButtonKinds::geometry()
{
    QFETCH(int, type);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, radius);
    OrbButton button(type);
    // For rows such as 1019, only the maximum height of 28 is compared, because the kind leaves
    // the minimum open.
    if (!minimum.isEmpty())
        QCOMPARE(button.minimumSize(), minimum);
    QCOMPARE(button.maximumSize(), maximum);
    // A radius of -1 means the kind's radii are not checked. Any other value must appear on all
    // four corners, as OrbMargins(radius).
    if (radius >= 0)
        QCOMPARE(button.cornerRadii(), OrbMargins(radius));
}

void TestButtonKinds::greenOutlineTakesThePushButtonsColours()
{
    OrbButton push(OrbStyle::WT_Button_Push);
    OrbButton outline(Style::WT_Button_Push_Green_Outline);
    // Whole tables are compared, so every state's border colour and text colour must equal the
    // push button's background colour for the same state.
    QCOMPARE(outline.borderColors(), push.backgroundColors());
    QCOMPARE(outline.textColors(), push.backgroundColors());
    QCOMPARE(outline.backgroundColors()[OrbStateColors::Normal], T);
    QCOMPARE(outline.backgroundColors()[OrbStateColors::Hovered], QColor(140, 228, 52, 38));
    // A one-pixel border on every side.
    QCOMPARE(outline.borderWidths(), OrbMargins(1));
}

void TestButtonKinds::themeSwitchReappliesTheKind()
{
    // The button is built under the dark theme set by init. After the switch it must show the
    // light values, the same ones the light colours rows expect for kind 1013.
    OrbButton button(Style::WT_Button_Push_Gray_Filled);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("LightStyle")));
    QCOMPARE(button.backgroundColors()[OrbStateColors::Normal], QColor(241, 241, 241));
    QCOMPARE(button.backgroundColors()[OrbStateColors::Checked], lightGreen);
}

void TestButtonKinds::folderSelectorHasNoArrow()
{
    // The combo box gives a baseline: once it has been shown and exposed, its arrow rectangle is
    // non-empty. This proves that an empty rectangle on the folder selector reflects the kind and
    // not a layout that has not happened yet.
    OrbButton combo(OrbStyle::WT_Button_ComboBox);
    combo.setText(QStringLiteral("Folder"));
    combo.resize(300, 40);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QVERIFY(!combo.arrowRect().isEmpty());

    OrbButton folder(Style::WT_Button_FolderSelector);
    folder.setText(QStringLiteral("Folder"));
    folder.resize(300, 40);
    folder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&folder));
    QVERIFY(folder.arrowRect().isEmpty());
    QCOMPARE(folder.minimumWidth(), 300);
    // The kind sets a resource icon by path, and isValid confirms that the resource actually
    // loaded.
    QCOMPARE(folder.icon()->name(), QStringLiteral(":/svg/folder.svg"));
    QVERIFY(folder.icon()->isValid());
}

void TestButtonKinds::indicatorKindsNameTheAnimatedIcons_data()
{
    // The icon names have to match the names that AnimatedIcons::registerIcons registers.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("check box") << 13 << "CheckBoxIcon";
    QTest::newRow("radio") << 14 << "RadioIcon";
    QTest::newRow("toggle") << 1000 << "ToggleIcon";
}

void TestButtonKinds::indicatorKindsNameTheAnimatedIcons()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    {
        // The framework's check box takes the icon it is given.
        OrbButton probe(-1);
        // The qualified call turns off virtual dispatch, so only the base OrbStyle handling runs
        // and the theme's override is bypassed. If the base does not pass the icon name through,
        // the row is skipped instead of failing.
        currentStyle()->OrbStyle::applyButtonStyle(&probe, 13, icon);
        if (!probe.icon() || probe.icon()->name() != icon)
            QSKIP("the framework's check box kind does not set its icon yet");
    }
    // This button goes through the current theme's handling of the kind.
    OrbButton button(type);
    QCOMPARE(button.icon()->name(), icon);
    QVERIFY(button.icon()->isValid());
}

void TestButtonKinds::iconLabelsTakeOnlyPainterSettings()
{
    // A label kind sets the height limit, the radius and the padding: 6 horizontally and 2
    // vertically.
    OrbIconLabel badge(Style::WT_IconLabel_KeyBadge);
    QCOMPARE(badge.maximumHeight(), 24);
    QCOMPARE(badge.cornerRadii(), OrbMargins(3));
    QCOMPARE(badge.padding(), OrbMargins(6, 2, 6, 2));

    // A button kind with a fixed size changes only the painter of a label.
    OrbIconLabel tool(Style::WT_Button_Tool);
    // The maximum size stays unconstrained, even though the tool button kind fixes 40x40 on a
    // button. The text colour still comes through and matches the dark 1030 row.
    QCOMPARE(tool.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(tool.textColors()[OrbStateColors::Normal], QColor(218, 222, 227));

    OrbIconLabel left(Style::WT_IconLabel_SideNote_Left);
    // The side note kind keeps Preferred size policies in both directions.
    QCOMPARE(left.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(left.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

void TestButtonKinds::foreignAndUnknownKindsLeaveTheFrameworkLook_data()
{
    QTest::addColumn<int>("type");
    // Each kind here, whether it belongs to another widget family or is not known at all, must
    // fall through to the base style without any change from the theme.
    QTest::newRow("window kind 1001") << 1001;
    QTest::newRow("spin box kind 1063") << 1063;
    QTest::newRow("label kind 1088") << 1088;
    QTest::newRow("unknown 999") << 999;
    QTest::newRow("unknown 5000") << 5000;
}

void TestButtonKinds::foreignAndUnknownKindsLeaveTheFrameworkLook()
{
    QFETCH(int, type);
    // The baseline is built with -1 and then given the kind through the base applyButtonStyle
    // only, with an empty icon name.
    OrbButton framework(-1);
    currentStyle()->OrbStyle::applyButtonStyle(&framework, type, QString());
    OrbButton button(type);
    QCOMPARE(button.backgroundColors(), framework.backgroundColors());
    QCOMPARE(button.textColors(), framework.textColors());
    QCOMPARE(button.borderColors(), framework.borderColors());
    QCOMPARE(button.borderWidths(), framework.borderWidths());
    QCOMPARE(button.cornerRadii(), framework.cornerRadii());
    QCOMPARE(button.minimumSize(), framework.minimumSize());
    QCOMPARE(button.maximumSize(), framework.maximumSize());
    // No graphics effect means the theme added no shadow to a kind it does not handle.
    QVERIFY(!button.graphicsEffect());
}

void TestButtonKinds::shadowIsAddedOnlyOnce()
{
    // This kind gets a shadow effect at construction.
    OrbButton button(Style::WT_Button_FilterApply);
    QGraphicsEffect *effect = button.graphicsEffect();
    QVERIFY(effect);
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("LightStyle")));
    // A pointer comparison: the theme switch must keep the same effect object rather than put a
    // new one in its place.
    QCOMPARE(button.graphicsEffect(), effect);
}

void TestButtonKinds::twentySwitchesWithRunningAnimations()
{
    // The shown parent window lets both buttons be exposed, so their animations and grabs run
    // against real windows.
    QWidget window;
    window.resize(200, 100);
    OrbButton toggle(Style::WT_Button_Toggle, &window);
    toggle.setCheckable(true);
    OrbButton filled(Style::WT_Button_Push_Gray_Filled, &window);
    filled.setText(QStringLiteral("Filled"));
    filled.move(0, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    toggle.setChecked(true);
    // Starts hover on the filled button so that its hover progress is still moving toward 1 during
    // the switches below.
    filled.stateAnimator()->setHovered(true, true);

    // Times the twenty switches against a total budget of 1000 ms.
    const CpuClock clock;
    for (int turn = 0; turn < 20; ++turn) {
        // Odd turns pick the dark theme. The last turn is 19, which is odd, so the loop ends on
        // dark.
        QVERIFY(styleManager()->setCurrentStyle(themeId(turn % 2 == 1)));
        // Grabbing forces the toggle to paint in each theme while its checked animation is
        // running.
        toggle.grab();
        QCoreApplication::processEvents();
    }
    QVERIFY(clock.elapsedMs() < 1000);
    // The last switch went to the dark theme; the animations ran on through all of them.
    QCOMPARE(filled.backgroundColors()[OrbStateColors::Normal], QColor(42, 43, 44));
    // QTRY keeps polling until both animations reach 1.0, which shows that the theme switches
    // neither reset nor stalled them.
    QTRY_COMPARE(toggle.stateAnimator()->checkedProgress(), 1.0);
    QTRY_COMPARE(filled.stateAnimator()->hoveredProgress(), 1.0);
}

LUMOGRAPH_TEST_MAIN(TestButtonKinds)
#include "tst_buttonkinds.moc"
