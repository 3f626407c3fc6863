/*
 * Checks OrbStyle's lookup tables and derived colours through its public virtual functions.
 * answer() reduces every lookup family to one string, so a single data table can list all base
 * answers, including the zero, empty or invalid defaults for ids outside each table.
 * OverridingStyle replaces single metrics, single colours or the dark flag. Its rows show which
 * other entries the base derives from those through its own virtual calls. The remaining tests
 * cover the overlay and text colours chosen for a background, and the OrbStateColors,
 * OrbArrowParams, OrbAnimationParams and OrbMargins value types.
 */
#include "styles/orbstyle.h"

#include <QEasingCurve>
#include <QtTest>
#include <climits>

#include "support/testenvironment.h"

namespace {

// Colours print as r,g,b,a, or as invalid, so an invalid colour differs from transparent black
// 0,0,0,0.
QString describe(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("invalid");
    return QStringLiteral("%1,%2,%3,%4")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.alpha());
}

QString describe(const QMargins &margins)
{
    // Margins print in left, top, right, bottom order.
    return QStringLiteral("%1,%2,%3,%4")
            .arg(margins.left())
            .arg(margins.top())
            .arg(margins.right())
            .arg(margins.bottom());
}

QString describe(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString describe(const QVariant &value)
{
    // An invalid QVariant prints as invalid, distinct from any value's text.
    return value.isValid() ? value.toString() : QStringLiteral("invalid");
}

// One answer of a family as text, so that every family fits one table.
QString answer(const OrbStyle &style, const QString &family, int id)
{
    if (family == QLatin1String("metric"))
        return QString::number(style.metric(id));
    if (family == QLatin1String("opacity"))
        return QString::number(style.opacity(id));
    if (family == QLatin1String("minimumSize"))
        return describe(style.minimumSize(id));
    if (family == QLatin1String("margins"))
        return describe(style.margins(id));
    if (family == QLatin1String("color"))
        return describe(style.color(id));
    if (family == QLatin1String("stateColors")) {
        const OrbStateColors colors = style.stateColors(id);
        QStringList entries;
        // All Count entries in index order, the four unchecked states then the four checked ones,
        // as stateColorConstructors indexes them.
        for (int index = 0; index < OrbStateColors::Count; ++index)
            entries << describe(colors[index]);
        return entries.join(QLatin1Char(' '));
    }
    if (family == QLatin1String("arrowParams")) {
        const OrbArrowParams arrow = style.arrowParams(id);
        return QStringLiteral("%1 %2 %3 %4")
                .arg(describe(arrow.size), describe(arrow.margins))
                .arg(arrow.type)
                .arg(arrow.penWidth);
    }
    if (family == QLatin1String("animationParams")) {
        const OrbAnimationParams params = style.animationParams(id);
        return QStringLiteral("%1,%2,%3,%4 %5..%6")
                .arg(params.forwardEasing)
                .arg(params.forwardDuration)
                .arg(params.backwardEasing)
                .arg(params.backwardDuration)
                .arg(describe(params.startValue), describe(params.endValue));
    }
    if (family == QLatin1String("iconPath")) {
        const QString path = style.iconPath(id);
        // A null path prints as null and an empty one as two quotes, so the rows can tell the two
        // apart.
        return path.isNull() ? QStringLiteral("null") : QLatin1Char('"') + path + QLatin1Char('"');
    }
    // An unknown family name yields a marker that no expected value matches, so a typo in a data
    // row fails instead of passing.
    return QStringLiteral("unknown family");
}

// A theme that changes only what a test names; everything else is the base's.
class OverridingStyle : public OrbStyle
{
public:
    // Returned by isDarkTheme(), so a test can flip the theme.
    bool dark = false;
    // Per-id replacements. Ids not present go to the base implementation.
    QHash<int, int> metrics;
    QHash<int, QColor> colors;

    bool isDarkTheme() const override { return dark; }
    int metric(int id) const override { return metrics.value(id, OrbStyle::metric(id)); }
    QColor color(int role) const override
    {
        // contains() is checked first because value() would return an invalid QColor for a missing
        // role instead of the base answer.
        return colors.contains(role) ? colors.value(role) : OrbStyle::color(role);
    }
};

// Light-theme overlays as describe() prints them: hover is black at alpha 24, pressed is black at
// alpha 46.
const QString hover = QStringLiteral("0,0,0,24");
const QString pressed = QStringLiteral("0,0,0,46");
const QString transparent = QStringLiteral("0,0,0,0");
const QString invalid = QStringLiteral("invalid");

} // namespace

class TestOrbStyle : public QObject
{
    Q_OBJECT

private slots:
    void baseAnswers_data();
    void baseAnswers();
    void answersGoThroughOverrides_data();
    void answersGoThroughOverrides();
    void overlaysFollowTheBackground_data();
    void overlaysFollowTheBackground();
    void textColorsFollowTheTheme();
    void stateColorConstructors();
    void valueTypeEquality();
};

void TestOrbStyle::baseAnswers_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    // Defaults expected for ids with no entry: an empty size and margins with type 2 and pen width
    // 0 for arrows, and no easing, no duration and invalid values for animations.
    const QString arrowOutside = QStringLiteral("0x0 0,0,0,0 2 0");
    const QString animationOutside = QStringLiteral("0,0,0,0 invalid..invalid");
    // The set made from one invalid colour.
    const QString stateOutside = QStringList{invalid, transparent, transparent, invalid,
                                             invalid, transparent, transparent, invalid}
                                         .join(QLatin1Char(' '));
    // Negative ids, ids well past the tables and both int extremes must all fall back to the
    // defaults.
    for (const int outside : {-1, 1000, INT_MAX, INT_MIN}) {
        const QByteArray tag = " " + QByteArray::number(outside);
        QTest::newRow(("metric" + tag).constData()) << "metric" << outside << "0";
        QTest::newRow(("opacity" + tag).constData()) << "opacity" << outside << "0";
        QTest::newRow(("minimumSize" + tag).constData()) << "minimumSize" << outside << "0x0";
        QTest::newRow(("margins" + tag).constData()) << "margins" << outside << "0,0,0,0";
        QTest::newRow(("color" + tag).constData()) << "color" << outside << invalid;
        QTest::newRow(("stateColors" + tag).constData())
                << "stateColors" << outside << stateOutside;
        QTest::newRow(("arrowParams" + tag).constData())
                << "arrowParams" << outside << arrowOutside;
        QTest::newRow(("animationParams" + tag).constData())
                << "animationParams" << outside << animationOutside;
        QTest::newRow(("iconPath" + tag).constData()) << "iconPath" << outside << "null";
    }
    // The first id past each table.
    QTest::newRow("metric 36") << "metric" << 36 << "0";
    // Each of these ids is one past the last one the rows below or the overrides test use for that
    // family.
    QTest::newRow("opacity 2") << "opacity" << 2 << "0";
    QTest::newRow("minimumSize 2") << "minimumSize" << 2 << "0x0";
    QTest::newRow("margins 8") << "margins" << 8 << "0,0,0,0";
    QTest::newRow("color 22") << "color" << 22 << invalid;
    QTest::newRow("stateColors 10") << "stateColors" << 10 << stateOutside;
    QTest::newRow("arrowParams 4") << "arrowParams" << 4 << arrowOutside;
    QTest::newRow("animationParams 5") << "animationParams" << 5 << animationOutside;
    QTest::newRow("iconPath 13") << "iconPath" << 13 << "null";

    // Some entries are defined through others. Metric 4 equals the window shadow's 20, and metric
    // 13 reaches metric 0 through the popup border. answersGoThroughOverrides proves these links.
    QTest::newRow("window border width") << "metric" << 0 << "1";
    QTest::newRow("dialog shadow size as window") << "metric" << 4 << "20";
    QTest::newRow("combo popup border as popup as window") << "metric" << 13 << "1";
    QTest::newRow("message box orientation") << "metric" << 6 << "1";
    QTest::newRow("popup hover delay") << "metric" << 11 << "150";
    QTest::newRow("line edit button width as input height") << "metric" << 27 << "24";
    QTest::newRow("application font size") << "metric" << 35 << "14";
    QTest::newRow("disabled opacity") << "opacity" << 0 << "0.6";
    QTest::newRow("secondary text opacity") << "opacity" << 1 << "0.57";
    QTest::newRow("push button") << "minimumSize" << 0 << "92x36";
    QTest::newRow("notification content") << "margins" << 1 << "16,8,8,16";
    QTest::newRow("input padding") << "margins" << 7 << "8,0,8,0";
    // Colour 0 is the accent, invalid in the base style, and the entries that depend on it stay
    // invalid too.
    QTest::newRow("no accent") << "color" << 0 << invalid;
    QTest::newRow("delimiter is the pressed overlay") << "color" << 1 << pressed;
    QTest::newRow("window border") << "color" << 3 << "0,0,0,56";
    QTest::newRow("combo shadow through popup and window") << "color" << 15 << "0,0,0,56";
    QTest::newRow("blocked overlay, light") << "color" << 5 << "0,0,0,64";
    QTest::newRow("popup disabled as delimiter") << "color" << 12 << pressed;
    QTest::newRow("dark text") << "color" << 16 << "44,43,48,255";
    QTest::newRow("push button base") << "color" << 21 << "101,101,101,255";
    // Transparent normally, with overlays on hover and press, the pressed overlay for every
    // checked state and no disabled colour.
    QTest::newRow("flat background")
            << "stateColors" << 0
            << QStringList{transparent, hover, pressed, invalid, pressed, pressed, pressed, invalid}
                       .join(QLatin1Char(' '));
    // Without an accent the accent entries are absent, so pressing shows the overlay alone.
    QTest::newRow("flat button text") << "stateColors" << 3
                                      << QStringList{"101,101,101,255", invalid, pressed, invalid,
                                                     invalid,           hover,   pressed, invalid}
                                                 .join(QLatin1Char(' '));
    // Solid greys for the normal and disabled states, overlays for the rest.
    QTest::newRow("arrow as input border")
            << "stateColors" << 6
            << QStringList{"226,226,226,255", hover,   pressed, "241,241,241,255",
                           pressed,           pressed, pressed, "241,241,241,255"}
                       .join(QLatin1Char(' '));
    QTest::newRow("close button background")
            << "stateColors" << 8
            << QStringList{transparent, "232,17,35,255", "169,40,49,255", invalid,
                           transparent, "232,17,35,255", "169,40,49,255", invalid}
                       .join(QLatin1Char(' '));
    // The text colour for normal in both halves, transparent hover and press, and no disabled
    // colour.
    QTest::newRow("title bar text")
            << "stateColors" << 9
            << QStringList{"44,43,48,255", transparent, transparent, invalid,
                           "44,43,48,255", transparent, transparent, invalid}
                       .join(QLatin1Char(' '));
    QTest::newRow("combo arrow") << "arrowParams" << 0 << "8x5 0,1,0,0 2 0";
    QTest::newRow("submenu arrow") << "arrowParams" << 1 << "5x8 0,1,0,0 4 0";
    QTest::newRow("spin box up") << "arrowParams" << 2 << "8x5 8,4,8,2 1 0";
    // Easing types compare as their QEasingCurve numbers, so the strings are built from the enum
    // values.
    QTest::newRow("hovered") << "animationParams" << 1
                             << QStringLiteral("%1,200,%2,500 0..1")
                                        .arg(QEasingCurve::OutCubic)
                                        .arg(QEasingCurve::InCubic);
    QTest::newRow("pressed") << "animationParams" << 2
                             << QStringLiteral("%1,200,%1,200 0..1").arg(QEasingCurve::OutCubic);
    QTest::newRow("blocked overlay") << "animationParams" << 4
                                     << QStringLiteral("%1,150,%2,350 0..1")
                                                .arg(QEasingCurve::OutCubic)
                                                .arg(QEasingCurve::InCubic);
    // Ids with no icon give an empty string, not null, unlike ids outside the table.
    QTest::newRow("no icon") << "iconPath" << 0 << "\"\"";
    QTest::newRow("message box icon is empty") << "iconPath" << 5 << "\"\"";
    QTest::newRow("check box") << "iconPath" << 1 << "\":/orbui/checkbox.svg\"";
    QTest::newRow("notification close") << "iconPath" << 4 << "\":/orbui/close-10.svg\"";
    QTest::newRow("title bar close") << "iconPath" << 12 << "\":/orbui/titlebar-close.svg\"";
}

void TestOrbStyle::baseAnswers()
{
    QFETCH(QString, family);
    QFETCH(int, id);
    QFETCH(QString, expected);

    const OrbStyle style;
    QCOMPARE(answer(style, family, id), expected);
}

void TestOrbStyle::answersGoThroughOverrides_data()
{
    // Each row replaces at most one metric, with 7, or one colour role, with 200,100,0. A value of
    // -1 means no override.
    QTest::addColumn<int>("overriddenMetric");
    QTest::addColumn<int>("overriddenRole");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    // With metric 0 overridden, the dialog, popup and combo popup borders follow it while the
    // window shadow stays 20. So the base resolves these entries through its own virtual metric().
    QTest::newRow("dialog border width") << 0 << -1 << false << "metric" << 3 << "7";
    QTest::newRow("popup border width") << 0 << -1 << false << "metric" << 7 << "7";
    QTest::newRow("combo popup border width") << 0 << -1 << false << "metric" << 13 << "7";
    QTest::newRow("window shadow unchanged") << 0 << -1 << false << "metric" << 1 << "20";
    // Metric 27 follows metric 25.
    QTest::newRow("line edit button width") << 25 << -1 << false << "metric" << 27 << "7";
    // Overriding colour 3 moves colours 4, 14 and 15 with it.
    QTest::newRow("shadow follows border") << -1 << 3 << false << "color" << 4 << "200,100,0,255";
    QTest::newRow("combo border follows") << -1 << 3 << false << "color" << 14 << "200,100,0,255";
    QTest::newRow("combo shadow follows") << -1 << 3 << false << "color" << 15 << "200,100,0,255";
    QTest::newRow("combo base follows popup")
            << -1 << 9 << false << "color" << 13 << "200,100,0,255";
    QTest::newRow("popup disabled follows delimiter")
            << -1 << 1 << false << "color" << 12 << "200,100,0,255";
    // With accent 200,100,0, the pressed entries become 164,82,0, about 82% of each channel, and
    // the checked normal entry is the accent itself.
    QTest::newRow("flat button text takes the accent")
            << -1 << 0 << false << "stateColors" << 3
            << QStringList{"101,101,101,255", "200,100,0,255", "164,82,0,255", invalid,
                           "200,100,0,255",   hover,           "164,82,0,255", invalid}
                       .join(QLatin1Char(' '));
    // In the dark theme the delimiter becomes white at alpha 60, and the blocked overlay deepens
    // from alpha 64 to 128.
    QTest::newRow("dark delimiter") << -1 << -1 << true << "color" << 1 << "255,255,255,60";
    QTest::newRow("dark blocked overlay") << -1 << -1 << true << "color" << 5 << "0,0,0,128";
    QTest::newRow("dark title bar text")
            << -1 << -1 << true << "stateColors" << 9
            << QStringList{"244,244,244,255", transparent, transparent, invalid,
                           "244,244,244,255", transparent, transparent, invalid}
                       .join(QLatin1Char(' '));
}

void TestOrbStyle::answersGoThroughOverrides()
{
    QFETCH(int, overriddenMetric);
    QFETCH(int, overriddenRole);
    QFETCH(bool, dark);
    QFETCH(QString, family);
    QFETCH(int, id);
    QFETCH(QString, expected);

    OverridingStyle style;
    style.dark = dark;
    // Inserting only for ids of 0 or more leaves every other id on its base answer.
    if (overriddenMetric >= 0)
        style.metrics.insert(overriddenMetric, 7);
    if (overriddenRole >= 0)
        style.colors.insert(overriddenRole, QColor(200, 100, 0));
    QCOMPARE(answer(style, family, id), expected);
}

void TestOrbStyle::overlaysFollowTheBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("hover");
    QTest::addColumn<QColor>("pressed");
    QTest::addColumn<QColor>("text");

    const QColor lightHover(0, 0, 0, 24);
    const QColor lightPressed(0, 0, 0, 46);
    const QColor darkHover(255, 255, 255, 30);
    const QColor darkPressed(255, 255, 255, 60);
    const QColor darkText(44, 43, 48);
    const QColor lightText(244, 244, 244);

    // Transparent and invalid backgrounds follow the theme's flag. An opaque background picks the
    // overlays and text by whether it is dark, so near black gets the dark-theme set even on a
    // light theme.
    QTest::newRow("transparent, light theme")
            << QColor(Qt::transparent) << false << lightHover << lightPressed << darkText;
    QTest::newRow("transparent, dark theme")
            << QColor(Qt::transparent) << true << darkHover << darkPressed << lightText;
    QTest::newRow("invalid, light theme")
            << QColor() << false << lightHover << lightPressed << darkText;
    QTest::newRow("invalid, dark theme")
            << QColor() << true << darkHover << darkPressed << lightText;
    QTest::newRow("near black on a light theme")
            << QColor(16, 16, 16) << false << darkHover << darkPressed << lightText;
    QTest::newRow("white on a dark theme")
            << QColor(Qt::white) << true << lightHover << lightPressed << darkText;
    // Only alpha 0 hands the decision to the theme; a faint dark colour still counts as dark.
    QTest::newRow("faint black on a light theme")
            << QColor(0, 0, 0, 1) << false << darkHover << darkPressed << lightText;
}

void TestOrbStyle::overlaysFollowTheBackground()
{
    QFETCH(QColor, background);
    QFETCH(bool, dark);
    QFETCH(QColor, hover);
    QFETCH(QColor, pressed);
    QFETCH(QColor, text);

    OverridingStyle style;
    style.dark = dark;
    QCOMPARE(style.hoverOverlay(background), hover);
    QCOMPARE(style.pressedOverlay(background), pressed);
    QCOMPARE(style.textColorFor(background), text);
}

void TestOrbStyle::textColorsFollowTheTheme()
{
    OverridingStyle style;
    // CL_Text_Dark is replaced so the default text colour can be traced back to it.
    style.colors.insert(OrbStyle::CL_Text_Dark, QColor(10, 20, 30));
    QCOMPARE(style.defaultTextColor(), QColor(10, 20, 30));
    QCOMPARE(style.invertedTextColor(), QColor(244, 244, 244));
    // Secondary text keeps the text's rgb and takes alpha 0.57, the same figure as opacity 1. The
    // alpha is compared through fromRgbF so both sides round alike.
    QCOMPARE(style.defaultSecondTextColor().rgb(), QColor(10, 20, 30).rgb());
    QCOMPARE(style.defaultSecondTextColor().alphaF(), QColor::fromRgbF(0, 0, 0, 0.57).alphaF());

    // In the dark theme, the default and inverted text colours swap.
    style.dark = true;
    QCOMPARE(style.defaultTextColor(), QColor(244, 244, 244));
    QCOMPARE(style.invertedTextColor(), QColor(10, 20, 30));
}

void TestOrbStyle::stateColorConstructors()
{
    const OrbStateColors none;
    const OrbStateColors one(Qt::red);
    const OrbStateColors four(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    // The checks run twice, with base 0 for the unchecked half and base 4 for the checked half.
    for (int half = 0; half < 2; ++half) {
        const int base = half * 4;
        QCOMPARE(none[base + OrbStateColors::Normal], QColor(Qt::transparent));
        QCOMPARE(none[base + OrbStateColors::Hovered], QColor(Qt::transparent));
        QVERIFY(!none[base + OrbStateColors::Disabled].isValid());
        QCOMPARE(one[base + OrbStateColors::Normal], QColor(Qt::red));
        QCOMPARE(one[base + OrbStateColors::Pressed], QColor(Qt::transparent));
        QVERIFY(!one[base + OrbStateColors::Disabled].isValid());
        QCOMPARE(four[base + OrbStateColors::Hovered], QColor(Qt::green));
        QCOMPARE(four[base + OrbStateColors::Disabled], QColor(Qt::yellow));
    }

    OrbStateColors edited = one;
    // Out-of-range indexes are ignored by setColor and read back as invalid colours.
    edited.setColor(-1, Qt::blue);
    edited.setColor(OrbStateColors::Count, Qt::blue);
    QCOMPARE(edited, one);
    QVERIFY(!edited[-1].isValid());
    QVERIFY(!edited[INT_MAX].isValid());
    // A checked entry changes on its own and leaves its unchecked counterpart as it was.
    edited.setColor(OrbStateColors::CheckedHovered, Qt::blue);
    QVERIFY(edited != one);
    QCOMPARE(edited[OrbStateColors::CheckedHovered], QColor(Qt::blue));
    QCOMPARE(edited[OrbStateColors::Hovered], QColor(Qt::transparent));
}

void TestOrbStyle::valueTypeEquality()
{
    // Arrow equality ignores the pen width: 1.5 and 0.0 compare equal, while type and margins
    // count.
    const OrbArrowParams chevron(QSize(8, 5), OrbMargins(1), Qt::DownArrow, 1.5);
    QCOMPARE(chevron, OrbArrowParams(QSize(8, 5), OrbMargins(1), Qt::DownArrow, 0.0));
    QVERIFY(chevron != OrbArrowParams(QSize(8, 5), OrbMargins(1), Qt::UpArrow, 1.5));
    QVERIFY(chevron != OrbArrowParams(QSize(8, 5), OrbMargins(1, 1, 1, 2), Qt::DownArrow, 1.5));

    const OrbAnimationParams params(QEasingCurve::OutCubic, 200, QEasingCurve::InCubic, 500, 0.0,
                                    1.0);
    OrbAnimationParams other = params;
    QCOMPARE(other, params);
    other.endValue = 2.0;
    QVERIFY(other != params);
    other = params;
    other.backwardDuration = 501;
    QVERIFY(other != params);
    // A default OrbAnimationParams equals all zeros with invalid start and end values.
    QCOMPARE(OrbAnimationParams(), OrbAnimationParams(0, 0, 0, 0, QVariant(), QVariant()));

    QCOMPARE(OrbMargins(3), OrbMargins(3, 3, 3, 3));
    // Margins go left, top, right, bottom: starting from (1,2), the width is 10 - 1 - 3 = 6 and
    // the height is 10 - 2 - 4 = 4.
    QCOMPARE(QRect(0, 0, 10, 10).marginsRemoved(OrbMargins(1, 2, 3, 4)), QRect(1, 2, 6, 4));
}

LUMOGRAPH_TEST_MAIN(TestOrbStyle)
#include "tst_orbstyle.moc"
