/*
 * Checks that OrbQProxyStyle, placed in front of a platform style, answers a fixed set of hints
 * and metrics itself. These answers come either from the current OrbStyle theme or from fixed
 * values, while other queries pass through to the platform style. initTestCase must run first: it
 * registers a Theme with recognisable metric values and makes it current, and the hintsAndMetrics
 * rows depend on that. PlatformStyle gives conflicting answers for exactly the overridden queries,
 * so a proxy that fell through to it would fail.
 */
#include "styles/orbqproxystyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtTest>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"

namespace {

// A theme with two recognisable metrics: 7 for the popup menu offset and 750 for the password mask
// delay. All other ids fall back to OrbStyle.
class Theme : public OrbStyle
{
public:
    using OrbStyle::OrbStyle;

    QString id() const override { return QStringLiteral("ProxyTheme"); }
    int metric(int id) const override
    {
        switch (id) {
        case MT_PopupMenu_Offset:
            return 7;
        case MT_LineEdit_PasswordMaskDelay:
            return 750;
        default:
            return OrbStyle::metric(id);
        }
    }
};

// A platform style with its own opinions about the hints the proxy answers.
class PlatformStyle : public QProxyStyle
{
public:
    // Built on Fusion so that queries it does not override answer exactly as a plain Fusion style
    // does, which the platform rows compare against.
    PlatformStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_ToolTip_WakeUpDelay:
            return 50;
        case SH_EtchDisabledText:
        case SH_DitherDisabledText:
        case SH_MenuBar_AltKeyNavigation:
            return 1;
        case SH_LineEdit_PasswordMaskDelay:
            return 10;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // -11 differs from the theme's 7, so the submenu overlap row can tell which side answered.
        return metric == PM_SubMenuOverlap ? -11 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

std::unique_ptr<QStyle> fusion()
{
    // Each call makes its own Fusion style, and the unique_ptr deletes it once the row's value has
    // been read.
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

} // namespace

class TestOrbQProxyStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hintsAndMetrics_data();
    void hintsAndMetrics();
    void applicationStyleIsTheProxy();

private:
    // Owned by the test object through the QObject parent given in initTestCase.
    Theme *m_theme = nullptr;
};

void TestOrbQProxyStyle::initTestCase()
{
    m_theme = new Theme(this);
    styleManager()->registerStyle(m_theme);
    QVERIFY(styleManager()->setCurrentStyle(m_theme->id()));
}

void TestOrbQProxyStyle::hintsAndMetrics_data()
{
    QTest::addColumn<bool>("isHint");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("expected");

    // The proxy answers 1000 here although the platform style says 50.
    QTest::newRow("tooltip delay") << true << int(QStyle::SH_ToolTip_WakeUpDelay) << 1000;
    // These three hints are 0 from the proxy, where the platform style returns 1.
    QTest::newRow("etched disabled text") << true << int(QStyle::SH_EtchDisabledText) << 0;
    QTest::newRow("dithered disabled text") << true << int(QStyle::SH_DitherDisabledText) << 0;
    QTest::newRow("menu bar Alt navigation")
            << true << int(QStyle::SH_MenuBar_AltKeyNavigation) << 0;
    // Taken from the theme's MT_LineEdit_PasswordMaskDelay (750), not from the platform's 10.
    QTest::newRow("password mask delay from the theme")
            << true << int(QStyle::SH_LineEdit_PasswordMaskDelay) << 750;
    QTest::newRow("other hints from the platform")
            << true << int(QStyle::SH_Menu_SubMenuPopupDelay)
            << fusion()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay);
    // PM_SubMenuOverlap is answered with the theme's MT_PopupMenu_Offset, 7, not the platform's
    // -11.
    QTest::newRow("submenu overlap from the theme") << false << int(QStyle::PM_SubMenuOverlap) << 7;
    QTest::newRow("other metrics from the platform")
            << false << int(QStyle::PM_ButtonMargin)
            << fusion()->pixelMetric(QStyle::PM_ButtonMargin);
}

void TestOrbQProxyStyle::hintsAndMetrics()
{
    QFETCH(bool, isHint);
    QFETCH(int, which);
    QFETCH(int, expected);

    // Each row builds a fresh proxy over a new PlatformStyle.
    OrbQProxyStyle style(new PlatformStyle);
    const int answer = isHint ? style.styleHint(QStyle::StyleHint(which))
                              : style.pixelMetric(QStyle::PixelMetric(which));
    QCOMPARE(answer, expected);
}

void TestOrbQProxyStyle::applicationStyleIsTheProxy()
{
    // Expects the application-wide style to already be the proxy, answering with the current
    // theme's values.
    QVERIFY(qobject_cast<OrbQProxyStyle *>(QApplication::style()));
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_SubMenuOverlap), 7);
}

LUMOGRAPH_TEST_MAIN(TestOrbQProxyStyle)
#include "tst_orbqproxystyle.moc"
