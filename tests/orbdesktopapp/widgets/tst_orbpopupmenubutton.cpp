// Buttons that open their popup menu beside themselves on click, on hover or when asked, and
// show checked while it is open.
#include "widgets/orbpopupmenubutton.h"

#include <QBoxLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "orbui.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "utils/orbgeometryutils.h"
#include "windows/orbpopupmenu.h"

namespace {

// aboutToShowPopup vetoes opening through *allow while refuse is set, and popupHidden counts
// closes so tests can check that it runs exactly once per close.
class RefusingButton : public OrbPopupMenuButton
{
public:
    using OrbPopupMenuButton::OrbPopupMenuButton;
    bool refuse = false;
    int hiddenCalls = 0;

protected:
    void aboutToShowPopup(bool *allow) override { *allow = !refuse; }
    void popupHidden() override { ++hiddenCalls; }
};

// A theme whose popup buttons keep their menus further away.
class WideOffsetStyle : public OrbStyle
{
public:
    using OrbStyle::OrbStyle;
    QString id() const override { return QStringLiteral("WideOffset"); }
    // Only the popup offset differs, at 20; every other metric comes from OrbStyle.
    int metric(int id) const override
    {
        return id == MT_PopupMenu_Offset ? 20 : OrbStyle::metric(id);
    }
};

// A 400x300 window with a 120x36 push button at (40, 40) that opens downward, aligned left. The
// popup holds one 160x30 item, so it has a known, non-zero size.
struct Stage
{
    explicit Stage(int mode = OrbPopupMenuButton::OpenOnClick)
        : button(OrbStyle::WT_Button_Push, mode, Qt::BottomEdge, Qt::AlignLeft, &window)
    {
        window.setGeometry(100, 100, 400, 300);
        button.setText(QStringLiteral("Menu"));
        button.setGeometry(40, 40, 120, 36);
        OrbButton *item = button.popupMenu()->addButton(OrbStyle::WT_Button_MenuItem, QString());
        item->setText(QStringLiteral("Item"));
        item->setFixedSize(160, 30);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    RefusingButton button;
    bool exposed = false;
};

// An Enter event first gives the button the hover state a real pointer would give it, then a
// synthetic left click follows.
void click(OrbButton *button)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestOrbPopupMenuButton : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void openAndCloseByClicks();
    void neverOpens_data();
    void neverOpens();
    void refusedOpeningStillToggles();
    void modesWithoutClicks_data();
    void modesWithoutClicks();
    void outsideCloseUnchecksSilently();
    void followsTheButton();
    void offsetFollowsTheTheme();
};

// Runs after each test function. It closes every popup and waits until none is active, so the next
// test starts without a popup holding the pointer.
void TestOrbPopupMenuButton::cleanup()
{
    OrbPopup::closeAllPopups();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // No test's pointer rests where the next one's button will be.
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
    QCursor::setPos(corner);
    QTRY_COMPARE(QCursor::pos(), corner);
}

void TestOrbPopupMenuButton::openAndCloseByClicks()
{
    Stage stage;
    QVERIFY(stage.exposed);
    OrbPopupMenu *popup = stage.button.popupMenu();
    click(&stage.button);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(stage.button.isChecked());
    // Waiting for full opacity ensures the screenshots capture the finished popup.
    QTRY_COMPARE(popup->windowOpacity(), 1.0);
    // Below the button, overlapping it by the theme's offset, at every scale.
    const QRect anchor = OrbUtils::globalRect(&stage.button).marginsRemoved(stage.button.margins());
    const int offset = currentStyle()->metric(OrbStyle::MT_PopupMenu_Offset);
    // Example: with an offset of 4 and an anchor bottom of 175, the popup top must be 176 - 4 =
    // 172 and its left anchor.left() + 4. Each is allowed one pixel of rounding, since the screen
    // scale may be fractional.
    QVERIFY2(qAbs(popup->geometry().top() - (anchor.bottom() + 1 - offset)) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(popup->y()).arg(anchor.bottom())));
    QVERIFY(qAbs(popup->geometry().left() - (anchor.left() + offset)) <= 1);
    saveScreenshot(stage.window.grab().toImage(), QStringLiteral("popupbutton"));
    saveScreenshot(popup->grab().toImage(), QStringLiteral("popupbutton-popup"));

    // The second click reaches the button through the popup, which has the pointer while it is
    // open, and closes it.
    RealInput::click(RealInput::centreOf(&stage.button));
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!stage.button.isChecked());
    // popupHidden must run exactly once for a close caused by a click.
    QCOMPARE(stage.button.hiddenCalls, 1);
}

void TestOrbPopupMenuButton::neverOpens_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("disabled") << QStringLiteral("disabled");
    QTest::newRow("hidden") << QStringLiteral("hidden");
    QTest::newRow("refused") << QStringLiteral("refused");
}

// Each row blocks opening in a different way. qWait(0) lets queued events run, and after that
// neither the popup nor the checked state may appear.
void TestOrbPopupMenuButton::neverOpens()
{
    QFETCH(QString, state);
    Stage stage;
    QVERIFY(stage.exposed);
    if (state == QLatin1String("disabled"))
        stage.button.setEnabled(false);
    else if (state == QLatin1String("hidden"))
        stage.button.hide();
    else
        stage.button.refuse = true;
    stage.button.showPopup();
    QTest::qWait(0);
    QVERIFY(!stage.button.isPopupVisible());
    QVERIFY(!stage.button.isChecked());
}

void TestOrbPopupMenuButton::refusedOpeningStillToggles()
{
    Stage stage;
    QVERIFY(stage.exposed);
    stage.button.refuse = true;
    QSignalSpy toggled(&stage.button, &OrbButton::toggled);
    click(&stage.button);
    // Even with the veto, a click must still toggle the checked state; wait() spins the event loop
    // until toggled arrives or times out.
    QVERIFY(toggled.wait());
    QVERIFY(stage.button.isChecked());
    QVERIFY(!stage.button.isPopupVisible());
    click(&stage.button);
    QVERIFY(toggled.wait());
    QVERIFY(!stage.button.isChecked());
    QVERIFY(!stage.button.isPopupVisible());

    // Opened once: a second showPopup changes nothing.
    stage.button.refuse = false;
    stage.button.showPopup();
    QTRY_VERIFY(stage.button.isPopupVisible());
    const QRect geometry = stage.button.popupMenu()->geometry();
    // A second showPopup while the popup is visible must not move it.
    stage.button.showPopup();
    QCOMPARE(stage.button.popupMenu()->geometry(), geometry);
}

void TestOrbPopupMenuButton::modesWithoutClicks_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("on hover") << int(OrbPopupMenuButton::OpenOnHover);
    QTest::newRow("by owner") << int(OrbPopupMenuButton::OpenByOwner);
}

// In hover and owner modes a click neither emits clicked nor checks the button. Enter opens the
// popup only in hover mode, while showPopup opens it in both modes and checks the button.
void TestOrbPopupMenuButton::modesWithoutClicks()
{
    QFETCH(int, mode);
    Stage stage(mode);
    QVERIFY(stage.exposed);
    QSignalSpy clicked(&stage.button, &OrbButton::clicked);
    QTest::mouseClick(&stage.button, Qt::LeftButton);
    QTest::qWait(0);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!stage.button.isChecked());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&stage.button, &enter);
    QCOMPARE(stage.button.isPopupVisible(), mode == OrbPopupMenuButton::OpenOnHover);
    stage.button.showPopup();
    QTRY_VERIFY(stage.button.isPopupVisible());
    QVERIFY(stage.button.isChecked());
}

void TestOrbPopupMenuButton::outsideCloseUnchecksSilently()
{
    Stage stage;
    QVERIFY(stage.exposed);
    QSignalSpy toggled(&stage.button, &OrbButton::toggled);
    stage.button.showPopup();
    QTRY_VERIFY(stage.button.isChecked());
    // A close from outside must uncheck the button synchronously yet emit no toggled, even after
    // the event loop has run.
    OrbPopup::closeAllPopups();
    QVERIFY(!stage.button.isChecked());
    QTest::qWait(0);
    QCOMPARE(toggled.count(), 0);
}

void TestOrbPopupMenuButton::followsTheButton()
{
    Stage stage;
    QVERIFY(stage.exposed);
    stage.button.setObjectName(QStringLiteral("FileMenu"));
    // The popup's name follows the button's, with " Popup" appended.
    QCOMPARE(stage.button.popupMenu()->objectName(), QStringLiteral("FileMenu Popup"));
    stage.button.showPopup();
    QTRY_VERIFY(stage.button.isPopupVisible());
    // Hiding the button must close its popup and uncheck it.
    stage.button.hide();
    QVERIFY(!stage.button.isPopupVisible());
    QVERIFY(!stage.button.isChecked());

    // Cleared while open: closed and emptied.
    stage.button.show();
    stage.button.showPopup();
    QTRY_VERIFY(stage.button.isPopupVisible());
    // clearPopup must both close the popup and remove every item from its layout.
    stage.button.clearPopup();
    QVERIFY(!stage.button.isPopupVisible());
    QCOMPARE(stage.button.popupMenu()->itemsLayout()->count(), 0);
}

// Registers the base theme and one with a popup offset of 20. A button whose offset was fixed at
// (0, 0) must keep its gap across theme switches, while the plain button's gap must change and
// then return when the base theme is current again.
void TestOrbPopupMenuButton::offsetFollowsTheTheme()
{
    OrbStyleManager *manager = styleManager();
    QVERIFY(manager);
    auto *base = new OrbStyle(manager);
    auto *wide = new WideOffsetStyle(manager);
    manager->registerStyle(base);
    manager->registerStyle(wide);
    QVERIFY(manager->setCurrentStyle(base->id()));

    Stage plain;
    Stage fixed;
    QVERIFY(plain.exposed && fixed.exposed);
    fixed.button.setPopupOffset(0, 0);
    // Returns the vertical distance in global coordinates from the button's bottom edge to the
    // popup's top. QTRY_VERIFY sits in its own void lambda because on failure it expands to a bare
    // return, which an int-returning lambda cannot hold.
    const auto popupTop = [](Stage &stage) {
        stage.button.showPopup();
        [&] {
            QTRY_VERIFY(stage.button.isPopupVisible());
        }();
        const int gap = stage.button.popupMenu()->y() -
                        stage.button.mapToGlobal(QPoint(0, stage.button.height())).y();
        // Closing here means each call opens a fresh popup that is placed under the current theme.
        OrbPopup::closeAllPopups();
        return gap;
    };
    const int plainBefore = popupTop(plain);
    const int fixedBefore = popupTop(fixed);
    QVERIFY(manager->setCurrentStyle(wide->id()));
    QCOMPARE(popupTop(fixed), fixedBefore);
    QVERIFY(popupTop(plain) != plainBefore);
    QVERIFY(manager->setCurrentStyle(base->id()));
    QCOMPARE(popupTop(plain), plainBefore);
}

LUMOGRAPH_TEST_MAIN(TestOrbPopupMenuButton)
#include "tst_orbpopupmenubutton.moc"
