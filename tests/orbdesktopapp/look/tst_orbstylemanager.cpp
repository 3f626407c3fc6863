/*
 * Exercises the style manager: registering themes, switching the current theme, restoring the
 * saved choice from settings and reapplying the look to live styled objects. Each test gets a
 * fresh temporary INI file and two test themes parented to one holder object. Cleanup deletes the
 * hub, so the next test gets a new hub and manager. TestTheme reports its own id and font size and
 * records menu style requests, while StyledProbe records when, and in what order, a styled object
 * is told to reapply, and can run code in the middle of a switch. Several tests check what happens
 * when themes, probes, the hub or the manager are deleted out of order.
 */
#include "styles/orbstylemanager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollerProperties>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "styles/orbqmenustyler.h"
#include "styles/orbqproxystyle.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"
#include "support/testenvironment.h"

namespace {

class TestTheme : public OrbStyle
{
public:
    // Only the id and the font size differ from the base theme; every other metric falls through
    // to OrbStyle.
    TestTheme(const QString &id, int fontSize, QObject *parent)
        : OrbStyle(parent)
        , m_id(id)
        , m_fontSize(fontSize)
    {}

    QString id() const override { return m_id; }
    int metric(int id) const override
    {
        return id == MT_App_FontSize ? m_fontSize : OrbStyle::metric(id);
    }
    // Records each request instead of styling, so a test can check which menu got which type and
    // how often.
    void applyMenuStyle(QWidget *menu, int type) override { menus.append({menu, type}); }

    QList<QPair<QWidget *, int>> menus;

private:
    QString m_id;
    int m_fontSize;
};

// A styled object that records when its look is applied and can act while it is.
class StyledProbe : public QObject, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit StyledProbe(QList<StyledProbe *> *log = nullptr, int type = 0)
        : OrbStyleable(type)
        , m_log(log)
    {}

    // The probe counts first, then logs, then runs onApply, so a callback that deletes or creates
    // objects runs after this probe is already recorded.
    void applyStyle() override
    {
        ++applied;
        if (m_log)
            m_log->append(this);
        if (onApply)
            onApply();
    }

    int applied = 0;
    // Lets a test delete or create probes from inside a switch.
    std::function<void()> onApply;

private:
    QList<StyledProbe *> *m_log;
};

} // namespace

class TestOrbStyleManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void baseThemeAnswersUntilOneIsChosen();
    void unknownIdsChangeNothing_data();
    void unknownIdsChangeNothing();
    void switchingSavesAppliesAndSetsTheFont();
    void choosingTheCurrentThemeAgainChangesNothing();
    void unusableFontSizeKeepsAUsableFont_data();
    void unusableFontSizeKeepsAUsableFont();
    void restoreSavedStyle_data();
    void restoreSavedStyle();
    void deletedThemesDropOut();
    void objectsCreatedOrDestroyedDuringASwitch();
    void setStyleTypeAppliesOnlyAChange();
    void styleableOutlivingTheHubLeavesItAlone();
    void managerInstallsTheProxyStyleOnce();
    void menuStylerStylesQtMenusOnTheNextTurn();

private:
    // Replaces the application's settings with a fresh file that holds exactly ini.
    void useSettings(const QByteArray &ini);
    OrbStyleManager *manager() const { return styleManager(); }

    // Reassigned in each init, which removes the previous directory together with its INI file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
    // Owns both test themes, so resetting it deletes them.
    std::unique_ptr<QObject> m_themes;
    // Pointers to children of m_themes; deleting one directly is how a test removes a theme.
    TestTheme *m_a = nullptr;
    TestTheme *m_b = nullptr;
};

void TestOrbStyleManager::useSettings(const QByteArray &ini)
{
    const QString path = m_dir->filePath(QStringLiteral("lumograph.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    // The settings object is created only after the file is written and closed, so it reads the
    // new content.
    m_settings = std::make_unique<OrbSettings>(path, QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestOrbStyleManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Each test starts with an empty settings file, so no style id is saved.
    useSettings(QByteArray());
    m_themes = std::make_unique<QObject>();
    m_a = new TestTheme(QStringLiteral("A"), 13, m_themes.get());
    m_b = new TestTheme(QStringLiteral("B"), 17, m_themes.get());
}

void TestOrbStyleManager::cleanup()
{
    // Every test starts with a new hub and manager.
    delete OrbUi::instance();
    // Themes are reset after the hub is deleted, so the manager is already gone when the styles it
    // listed are deleted.
    m_themes.reset();
    m_settings.reset();
}

void TestOrbStyleManager::baseThemeAnswersUntilOneIsChosen()
{
    // Until a theme is chosen, the base OrbStyle answers, and registering themes does not change
    // that.
    QCOMPARE(currentStyle()->id(), QStringLiteral("OrbStyle"));
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    QCOMPARE(currentStyle()->id(), QStringLiteral("OrbStyle"));
    // styles() lists the themes in registration order.
    QCOMPARE(manager()->styles(), (QList<OrbStyle *>{m_a, m_b}));
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("B")));
    QCOMPARE(currentStyle(), m_b);
}

void TestOrbStyleManager::unknownIdsChangeNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("Nope");
    // "b" differs from "B" only in case, so a rejection here shows that ids match
    // case-sensitively.
    QTest::newRow("other case") << QStringLiteral("b");
}

void TestOrbStyleManager::unknownIdsChangeNothing()
{
    QFETCH(QString, id);
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    // The probe is created after the switch to A, so its count reflects only the rejected switch.
    StyledProbe probe;
    QSignalSpy saved(m_settings.get(), &OrbSettings::lastStyleIdChanged);
    const QFont font = QApplication::font();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Can't find style")));
    QVERIFY(!manager()->setCurrentStyle(id));
    QCOMPARE(currentStyle(), m_a);
    QCOMPARE(probe.applied, 0);
    QCOMPARE(saved.count(), 0);
    // The stored id, the current theme, the probe and the app font all stay as they were.
    QCOMPARE(m_settings->value(QStringLiteral("lastStyleId")).toString(), QStringLiteral("A"));
    QCOMPARE(QApplication::font(), font);
}

void TestOrbStyleManager::switchingSavesAppliesAndSetsTheFont()
{
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    QList<StyledProbe *> order;
    StyledProbe first(&order);
    StyledProbe second(&order);
    StyledProbe third(&order);
    QSignalSpy saved(m_settings.get(), &OrbSettings::lastStyleIdChanged);

    QTest::ignoreMessage(QtInfoMsg, "Set current style: \"B\"");
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("B")));
    // Each probe is reapplied once, in the order the probes were created.
    QCOMPARE(order, (QList<StyledProbe *>{&first, &second, &third}));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toString(), QStringLiteral("B"));
    QCOMPARE(m_settings->value(QStringLiteral("lastStyleId")).toString(), QStringLiteral("B"));
    QCOMPARE(QApplication::font().family(), QStringLiteral("Segoe UI"));
    // The pixel size 17 is theme B's MT_App_FontSize.
    QCOMPARE(QApplication::font().pixelSize(), 17);
    QCOMPARE(QApplication::font().weight(), 50);

    // The stored id already names the theme: nothing is rewritten.
    m_settings->setValue(QStringLiteral("lastStyleId"), QStringLiteral("A"));
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    QCOMPARE(saved.count(), 1);
    // 13 is theme A's font size.
    QCOMPARE(QApplication::font().pixelSize(), 13);
}

void TestOrbStyleManager::choosingTheCurrentThemeAgainChangesNothing()
{
    manager()->registerStyle(m_a);
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    StyledProbe probe;
    QSignalSpy saved(m_settings.get(), &OrbSettings::lastStyleIdChanged);
    // The settings and the app font are changed by hand first, so any rewrite by the repeated
    // switch would show.
    m_settings->remove(QStringLiteral("lastStyleId"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 30));

    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    QCOMPARE(probe.applied, 0);
    QCOMPARE(saved.count(), 0);
    QVERIFY(!m_settings->contains(QStringLiteral("lastStyleId")));
    // The hand-set font family survives, so the font was not reset.
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
}

void TestOrbStyleManager::unusableFontSizeKeepsAUsableFont_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -12;
    // Zero, a negative size and the most negative int must each be treated as unusable.
    QTest::newRow("most negative") << INT_MIN;
}

void TestOrbStyleManager::unusableFontSizeKeepsAUsableFont()
{
    QFETCH(int, size);
    // Parented to m_themes, so cleanup deletes it with the other themes.
    auto *broken = new TestTheme(QStringLiteral("Broken"), size, m_themes.get());
    manager()->registerStyle(broken);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("no usable application font size")));
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("Broken")));
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), QStringLiteral("Segoe UI"));
    // The font must still have a positive pixel or point size and a positive line height.
    QVERIFY(font.pixelSize() > 0 || font.pointSizeF() > 0);
    QVERIFY(QFontMetrics(font).height() > 0);
}

void TestOrbStyleManager::restoreSavedStyle_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("defaultId");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("current");

    // Columns: the settings content, the default id, the expected return value and the id that is
    // current afterwards.
    QTest::newRow("saved and registered")
            << QByteArray("[General]\nlastStyleId=B\n") << "A" << true << "B";
    // If nothing is saved, or the saved id is empty, the default is used.
    QTest::newRow("nothing saved") << QByteArray() << "B" << true << "B";
    QTest::newRow("saved empty") << QByteArray("[General]\nlastStyleId=\n") << "B" << true << "B";
    QTest::newRow("no longer registered")
            << QByteArray("[General]\nlastStyleId=Gone\n") << "A" << true << "A";
    // An unparseable value, a list and a byte array are not string ids, so each falls back to the
    // default.
    QTest::newRow("garbage") << QByteArray("[General]\nlastStyleId=\"\\x1\\0\\xff\n") << "A" << true
                             << "A";
    QTest::newRow("a list, not a string")
            << QByteArray("[General]\nlastStyleId=B, A\n") << "A" << true << "A";
    QTest::newRow("bytes, not a string")
            << QByteArray("[General]\nlastStyleId=@ByteArray(B)\n") << "A" << true << "A";
    // Only when neither the saved id nor the default is registered does restore return false,
    // which leaves the base theme current.
    QTest::newRow("unregistered default")
            << QByteArray("[General]\nlastStyleId=Gone\n") << "Missing" << false << "OrbStyle";
}

void TestOrbStyleManager::restoreSavedStyle()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, defaultId);
    QFETCH(bool, restored);
    QFETCH(QString, current);

    useSettings(ini);
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    // Only the failing row expects the warning.
    if (!restored)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Can't find style")));
    QCOMPARE(manager()->restoreSavedStyle(defaultId), restored);
    QCOMPARE(currentStyle()->id(), current);
}

void TestOrbStyleManager::deletedThemesDropOut()
{
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    // Deleting the current theme drops back to the base theme, whose font size is 14, and removes
    // the theme from styles().
    delete m_a;
    QCOMPARE(currentStyle()->id(), QStringLiteral("OrbStyle"));
    QCOMPARE(currentStyle()->metric(OrbStyle::MT_App_FontSize), 14);
    QCOMPARE(manager()->styles(), QList<OrbStyle *>{m_b});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Can't find style")));
    // A deleted theme can no longer be chosen by its id.
    QVERIFY(!manager()->setCurrentStyle(QStringLiteral("A")));
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("B")));
    delete m_b;
    QCOMPARE(currentStyle()->id(), QStringLiteral("OrbStyle"));
    QVERIFY(manager()->styles().isEmpty());
}

void TestOrbStyleManager::objectsCreatedOrDestroyedDuringASwitch()
{
    manager()->registerStyle(m_a);
    manager()->registerStyle(m_b);
    QList<StyledProbe *> order;
    // The probes are on the heap so the callbacks can delete them during the switch.
    auto *first = new StyledProbe(&order);
    auto *second = new StyledProbe(&order);
    auto *doomed = new StyledProbe(&order);
    StyledProbe *latecomer = nullptr;
    // During the switch, first deletes doomed before doomed's turn and creates latecomer; the null
    // check limits it to one.
    first->onApply = [&] {
        delete doomed;
        doomed = nullptr;
        if (!latecomer)
            latecomer = new StyledProbe(&order);
    };
    // second deletes first after first has already been applied.
    second->onApply = [&] {
        delete first;
        first = nullptr;
    };

    QVERIFY(manager()->setCurrentStyle(QStringLiteral("B")));
    // Only first and second are logged: doomed is gone before its turn, and latecomer, created
    // during the switch, is not applied.
    QCOMPARE(order.size(), 2);
    QVERIFY(latecomer);
    QCOMPARE(latecomer->applied, 0);

    order.clear();
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    // The next switch reaches the two survivors in creation order; they are deleted by hand
    // because nothing else owns them.
    QCOMPARE(order, (QList<StyledProbe *>{second, latecomer}));
    delete second;
    delete latecomer;
}

void TestOrbStyleManager::setStyleTypeAppliesOnlyAChange()
{
    StyledProbe probe(nullptr, OrbStyle::WT_Button_Push);
    QVERIFY(probe.isStyled());
    // Setting the same type applies nothing; a changed type applies once.
    probe.setStyleType(OrbStyle::WT_Button_Push);
    QCOMPARE(probe.applied, 0);
    probe.setStyleType(-1);
    QCOMPARE(probe.applied, 1);
    // Type -1 marks the object as unstyled.
    QVERIFY(!probe.isStyled());
}

void TestOrbStyleManager::styleableOutlivingTheHubLeavesItAlone()
{
    auto *probe = new StyledProbe;
    QVERIFY(manager());
    QPointer<OrbStyleManager> guard = manager();
    // Deleting the hub also deletes its manager, which the guard observes.
    delete OrbUi::instance();
    QVERIFY(!guard);
    // Deleting a styleable after its hub is gone must not create a new hub, so no OrbUi child of
    // qApp may remain.
    delete probe;
    QVERIFY(qApp->findChildren<OrbUi *>().isEmpty());

    // A hub deleted while its manager is kept elsewhere answers null.
    OrbUi *ui = OrbUi::instance();
    // Once the manager is deleted, the hub's accessor, the free styleManager() and currentStyle()
    // all return null.
    delete ui->styleManager();
    QVERIFY(!ui->styleManager());
    QVERIFY(!styleManager());
    QVERIFY(!currentStyle());
    // A probe created while no manager exists is never applied.
    StyledProbe orphan;
    QCOMPARE(orphan.applied, 0);
}

void TestOrbStyleManager::managerInstallsTheProxyStyleOnce()
{
    QVERIFY(manager());
    auto *proxy = qobject_cast<OrbQProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    // The proxy wraps a base style that is not itself a proxy, so proxies are not nested.
    QVERIFY(!qobject_cast<OrbQProxyStyle *>(proxy->baseStyle()));
    QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
    // A default-constructed QScrollerProperties reads Qt's app-wide defaults, so this checks the
    // overshoot policy the manager installed.
    const QScrollerProperties scrolling;
    for (const auto metric : {QScrollerProperties::HorizontalOvershootPolicy,
                              QScrollerProperties::VerticalOvershootPolicy}) {
        QCOMPARE(scrolling.scrollMetric(metric).value<QScrollerProperties::OvershootPolicy>(),
                 QScrollerProperties::OvershootAlwaysOff);
    }

    // A second hub (after the first one is gone) keeps the one proxy.
    delete OrbUi::instance();
    QVERIFY(manager());
    // The same proxy stays installed; the second manager does not add a new one.
    QCOMPARE(QApplication::style(), proxy);
}

void TestOrbStyleManager::menuStylerStylesQtMenusOnTheNextTurn()
{
    manager()->registerStyle(m_a);
    QVERIFY(manager()->setCurrentStyle(QStringLiteral("A")));
    QLineEdit edit;
    // The styler is parented to the edit and handles the menus created as the edit's children.
    auto *styler = new OrbQMenuStyler(&edit, OrbStyle::WT_Menu_Default);
    QCOMPARE(styler->parent(), &edit);

    QMenu *menu = edit.createStandardContextMenu();
    // The drop-shadow flag is already set when the menu is created, but the theme's style call has
    // not happened yet.
    QVERIFY(menu->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(m_a->menus.isEmpty());
    const QPair<QWidget *, int> styled(menu, OrbStyle::WT_Menu_Default);
    // QTRY_VERIFY runs the event loop until the deferred style call reaches the theme, and the
    // menu must be styled exactly once.
    QTRY_VERIFY(m_a->menus.contains(styled));
    QCOMPARE(m_a->menus.count(styled), 1);
    const int styledCount = m_a->menus.size();

    // A menu gone before the next turn and a child that is not a menu are skipped.
    delete new QMenu(&edit);
    new QWidget(&edit);
    // The type change affects only menus styled after it.
    styler->setStyleType(OrbStyle::WT_Spare);
    auto *later = new QMenu(&edit);
    // Exactly one more entry means the deleted menu and the plain widget were skipped and the new
    // menu got WT_Spare.
    QTRY_COMPARE(m_a->menus.size(), styledCount + 1);
    QCOMPARE(m_a->menus.last().first, later);
    QCOMPARE(m_a->menus.last().second, int(OrbStyle::WT_Spare));

    // Without a target nothing is watched.
    OrbQMenuStyler orphan(nullptr, OrbStyle::WT_Menu_Default);
    // A styler built without a target has no parent.
    QVERIFY(!orphan.parent());
}

// Runs the tests inside an OrbApplication, whose instance the settings calls above use.
LUMOGRAPH_TEST_MAIN_APP(TestOrbStyleManager, OrbApplication)
#include "tst_orbstylemanager.moc"
