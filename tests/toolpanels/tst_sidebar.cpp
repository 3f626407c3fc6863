/*
 * Drives SideBar with ProbeTool panels that log each retranslate, entry and exit as "text N", "in
 * N" and "out N", where N is the tool's numeric type. init builds a fresh bar with five probes for
 * every test, and each test compares the log with the order of calls it expects. Other tests check
 * that the objects list shows or hides with the tool, that a panel switching tools from its own
 * entry is handled, and that splitter sizes written by one bar are restored by the next. The
 * screenshot test saves an image of the bar.
 */
#include <QSplitter>
#include <QtTest>

#include "app/metatypes.h"
#include "core/settingsprovider.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "theme/darkstyle.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/layerview.h"
#include "toolpanels/sidebar.h"
#include "widgets/orbstackedwidget.h"

namespace {

// Records what the side bar asks of it; may switch the tool again while it is being selected,
// as a panel does that gives up at once.
class ProbeTool : public AbstractTool
{
public:
    // The log is borrowed from the test fixture and must outlive the probe.
    ProbeTool(Enums::Tool type, QStringList *log)
        : AbstractTool(type)
        , m_log(log)
    {}

    void retranslate() override { *m_log << QStringLiteral("text %1").arg(type()); }
    QString title() const override { return QString(); }
    // switchBack is one-shot. It is cleared before setTool is called, so the nested switch cannot
    // re-enter this branch and recurse.
    void onSelectedTool() override
    {
        AbstractTool::onSelectedTool();
        *m_log << QStringLiteral("in %1").arg(type());
        if (switchBack) {
            SideBar *bar = switchBack;
            switchBack = nullptr;
            bar->setTool(switchTo);
        }
    }
    void onUnselectedTool() override
    {
        AbstractTool::onUnselectedTool();
        *m_log << QStringLiteral("out %1").arg(type());
    }

    // When set, the next entry into this panel immediately switches the given bar to switchTo.
    SideBar *switchBack = nullptr;
    int switchTo = 0;

private:
    QStringList *m_log;
};

// Five probe types. Their numbers, as seen in the logs, are Select 1, Hand 2, Draw 8, Blur 16384
// and Pen 131072.
const Enums::Tool probeTools[] = {Enums::Tool::Select, Enums::Tool::Hand, Enums::Tool::Draw,
                                  Enums::Tool::Blur, Enums::Tool::Pen};

} // namespace

class TestSideBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsPanelAndObjectsList_data();
    void showsPanelAndObjectsList();
    void leavesBeforeEntering();
    void panelThatSwitchesBackFromItsEntry();
    void retranslatesListFirstThenPanelsInOrder();
    void splitterSizesSurviveARun();
    void screenshots();

private:
    ProbeTool *probe(Enums::Tool type) const { return m_probes.value(int(type)); }
    QWidget *currentPage() const { return m_bar->findChild<OrbStackedWidget *>()->currentWidget(); }
    LayerView *objectsView() const { return m_bar->findChild<LayerView *>(); }

    DarkStyle m_style;
    QStringList m_log;
    std::unique_ptr<SideBar> m_bar;
    QMap<int, ProbeTool *> m_probes;
};

void TestSideBar::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestSideBar::init()
{
    m_bar = std::make_unique<SideBar>();
    // The bar was just replaced, so the old probes are gone and the map must be rebuilt.
    m_probes.clear();
    // Registered out of order: the map, not the order of adding, decides.
    for (Enums::Tool type :
         {probeTools[4], probeTools[1], probeTools[0], probeTools[3], probeTools[2]}) {
        auto *tool = new ProbeTool(type, &m_log);
        m_probes.insert(int(type), tool);
        m_bar->addTool(tool);
    }
    m_bar->resize(320, 600);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    // Cleared so only calls made by the test itself are compared.
    m_log.clear();
}

void TestSideBar::cleanup()
{
    m_bar.reset();
}

// Hand and Blur hide the objects list, and Draw and Select show it. Tool 0 shows neither panel nor
// list; -1 shows only the list. Text has no probe, so it shows the list with no panel, and the
// current type reads 0.
void TestSideBar::showsPanelAndObjectsList_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("hasPanel");
    QTest::addColumn<bool>("listShown");

    QTest::newRow("hand") << int(Enums::Tool::Hand) << true << false;
    QTest::newRow("draw") << int(Enums::Tool::Draw) << true << true;
    QTest::newRow("select") << int(Enums::Tool::Select) << true << true;
    QTest::newRow("blur") << int(Enums::Tool::Blur) << true << false;
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("all") << -1 << false << true;
    QTest::newRow("text without panel") << int(Enums::Tool::Text) << false << true;
}

void TestSideBar::showsPanelAndObjectsList()
{
    QFETCH(int, tool);
    QFETCH(bool, hasPanel);
    QFETCH(bool, listShown);

    // Starting from Hand makes the first log entry "out 2" in every row. Rows without a panel log
    // nothing else.
    m_bar->setTool(int(Enums::Tool::Hand));
    m_log.clear();
    m_bar->setTool(tool);
    QCOMPARE(objectsView()->isVisible(), listShown);
    QCOMPARE(m_bar->currentToolType(), hasPanel ? tool : 0);
    if (hasPanel) {
        QCOMPARE(currentPage(), probe(Enums::Tool(tool)));
        QCOMPARE(m_log.first(), QStringLiteral("out 2"));
    } else {
        for (ProbeTool *panel : qAsConst(m_probes))
            QVERIFY(static_cast<QWidget *>(panel) != currentPage());
        QCOMPARE(m_log, QStringList{QStringLiteral("out 2")});
    }
}

// Each switch logs the exit before the entry. Selecting Blur while Blur is current still leaves
// and re-enters it, giving the five entries below.
void TestSideBar::leavesBeforeEntering()
{
    m_bar->setTool(int(Enums::Tool::Draw));
    m_bar->setTool(int(Enums::Tool::Blur));
    m_bar->setTool(int(Enums::Tool::Blur));
    const QStringList expected{"in 8", "out 8", "in 16384", "out 16384", "in 16384"};
    QCOMPARE(m_log, expected);
    // The incoming panel is already the visible page when it is told.
    QVERIFY(probe(Enums::Tool::Blur)->isVisible());
}

// Blur's entry switches the bar to Pen, so the bar ends on Pen with Pen's page shown.
void TestSideBar::panelThatSwitchesBackFromItsEntry()
{
    m_bar->setTool(int(Enums::Tool::Pen));
    probe(Enums::Tool::Blur)->switchBack = m_bar.get();
    probe(Enums::Tool::Blur)->switchTo = int(Enums::Tool::Pen);
    m_log.clear();

    m_bar->setTool(int(Enums::Tool::Blur));
    QCOMPARE(m_bar->currentToolType(), int(Enums::Tool::Pen));
    QCOMPARE(currentPage(), probe(Enums::Tool::Pen));
    // The next switch leaves the pen, not the blur panel that already gave up.
    m_log.clear();
    m_bar->setTool(int(Enums::Tool::Hand));
    const QStringList expected{"out 131072", "in 2"};
    QCOMPARE(m_log, expected);
}

// Panels are retranslated in ascending tool number, matching the keys of tools(), not the order in
// which init added them.
void TestSideBar::retranslatesListFirstThenPanelsInOrder()
{
    m_bar->retranslate();
    const QStringList expected{"text 1", "text 2", "text 8", "text 16384", "text 131072"};
    QCOMPARE(m_log, expected);
    QCOMPARE(m_bar->tools().keys(), QList<int>({1, 2, 8, 16384, 131072}));
}

void TestSideBar::splitterSizesSurviveARun()
{
    // Without settings the side bar starts from its defaults and writes nothing.
    m_bar.reset();

    // Settings go to an ini file in a temporary folder, so the run starts with no stored splitter
    // sizes.
    auto *app = qobject_cast<OrbApplication *>(QCoreApplication::instance());
    QTemporaryDir folder;
    auto *settings = new SettingsProvider(folder.filePath(QStringLiteral("s.ini")),
                                          QSettings::IniFormat, app);
    app->setSettings(settings);
    QVERIFY(settings->splitterSettings().isNull());
    QSignalSpy written(settings, &SettingsProvider::SplitterSettingsChanged);
    QList<int> sizes;
    {
        SideBar bar;
        bar.addTool(new ProbeTool(Enums::Tool::Select, &m_log));
        bar.setTool(int(Enums::Tool::Select));
        bar.resize(320, 600);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *splitter = bar.findChild<QSplitter *>();
        splitter->setSizes({400, 200});
        sizes = splitter->sizes();
    }
    // The first bar writes the splitter settings exactly once.
    QCOMPARE(written.count(), 1);
    QVERIFY(!settings->splitterSettings().isEmpty());
    {
        SideBar bar;
        bar.addTool(new ProbeTool(Enums::Tool::Select, &m_log));
        bar.setTool(int(Enums::Tool::Select));
        bar.resize(320, 600);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // A new bar reads those settings and restores the same sizes.
        QCOMPARE(bar.findChild<QSplitter *>()->sizes(), sizes);
    }
    // The settings are detached from the application before being deleted.
    app->setSettings(nullptr);
    delete settings;
}

void TestSideBar::screenshots()
{
    // Select shows the objects list, which is empty here, as the screenshot's name says.
    m_bar->setTool(int(Enums::Tool::Select));
    saveScreenshot(m_bar->grab().toImage(), QStringLiteral("sidebar-empty-list"));
}

LUMOGRAPH_TEST_MAIN_APP(TestSideBar, TestUiApplication)
#include "tst_sidebar.moc"
