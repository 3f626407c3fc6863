// A frameless window's drop shadow under a real window manager, driven by real input: with a
// compositor the shadow stays directly below the manager's frame of its window wherever the
// manager stacks that frame or other windows, and hides and shows with the window; while no
// compositor runs no shadow window is mapped, and shadows come and go with the compositor.
#include "windows/orbwindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <xcb/xfixes.h>

#include "orbsettings.h"
#include "platform/orbx11.h"
#include "platform/orbx11watcher.h"
#include "support/compositorswitch.h"
#include "support/otherprogram.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "support/windowmanager.h"
#include "support/xcbconnection.h"
#include "windows/orbdialog.h"
#include "windows/orbwindowframe.h"

namespace {

const QLatin1String shadowName("OrbCustomShadowWindow");
const QColor mainColour(170, 200, 230);
const QColor otherColour(250, 250, 250);
// A compositor on the software renderer may take seconds to draw a change.
const int drawTimeout = 20000;

// The shadow windows of the program, visible or not.
QList<QWidget *> shadowWindows()
{
    QList<QWidget *> shadows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == shadowName)
            shadows.append(widget);
    }
    return shadows;
}

// The shadow window of a framed window: the one that surrounds it by the frame's shadow size.
QWidget *shadowOf(QWidget *window)
{
    const OrbWindowFrame *frame = OrbWindow::windowFrame(window);
    if (!frame)
        return nullptr;
    const int size = frame->shadowSize();
    const QRect around = window->geometry().adjusted(-size, -size, size, size);
    for (QWidget *shadow : shadowWindows()) {
        if (shadow->geometry() == around)
            return shadow;
    }
    return nullptr;
}

// Where the window is among the children of the root window, bottom first; -1 when it is none.
int rootIndex(quint32 window)
{
    return WindowManager::rootStacking().indexOf(window);
}

bool isDirectlyBelow(quint32 lower, quint32 upper)
{
    const QVector<quint32> stacking = WindowManager::rootStacking();
    const int index = stacking.indexOf(lower);
    return index >= 0 && index + 1 < stacking.size() && stacking.at(index + 1) == upper;
}

bool anyShadowMapped()
{
    const QList<QWidget *> shadows = shadowWindows();
    return std::any_of(shadows.cbegin(), shadows.cend(), [](QWidget *shadow) {
        return shadow->testAttribute(Qt::WA_WState_Created) &&
               WindowManager::isViewable(WindowManager::xid(shadow));
    });
}

// Whether the shadow is mapped directly below the frame of its window, and that frame is mapped.
bool shadowFollows(QWidget *window)
{
    QWidget *shadow = shadowOf(window);
    const quint32 frame = OrbX11::topLevelOf(WindowManager::xid(window));
    return shadow && WindowManager::isViewable(frame) &&
           WindowManager::isViewable(WindowManager::xid(shadow)) &&
           isDirectlyBelow(WindowManager::xid(shadow), frame);
}

// Whether the window manager draws our shadows with their windows: kwin takes them
// (_KDE_NET_WM_SHADOW), and no shadow window of ours is there to stack.
bool managerDrawsShadows()
{
    return WindowManager::name() == QLatin1String("kwin");
}

// Whether the window's shadow is there: handed to the manager while no shadow window of ours is
// mapped, or in a shadow window mapped directly below the window's frame.
bool shadowShown(QWidget *window)
{
    if (!managerDrawsShadows())
        return shadowFollows(window);
    const XcbConnection x;
    return !x.property32(WindowManager::xid(window), "_KDE_NET_WM_SHADOW", XCB_ATOM_CARDINAL)
                    .isEmpty() &&
           !anyShadowMapped();
}

// The children of the root window, bottom first, with the test's windows named, for failures.
QByteArray describeStacking(const QList<QWidget *> &windows)
{
    QByteArrayList names;
    for (quint32 child : WindowManager::rootStacking()) {
        QByteArray name;
        for (QWidget *window : windows) {
            const QByteArray title = window->windowTitle().toLatin1();
            if (OrbX11::topLevelOf(WindowManager::xid(window)) == child)
                name = "frame of " + title;
            else if (QWidget *shadow = shadowOf(window);
                     shadow && WindowManager::xid(shadow) == child)
                name = "shadow of " + title;
        }
        if (!name.isEmpty() || WindowManager::isViewable(child))
            names.append(name.isEmpty() ? QByteArray::number(child, 16) : name);
    }
    return names.join(", ");
}

// Gives the window a visible shadow and a plain background of the colour.
void dress(OrbWindow *window, const QString &title, const QColor &colour)
{
    window->setTitle(title);
    window->setWindowTitle(title);
    OrbWindowFrame *frame = OrbWindow::windowFrame(window);
    frame->setShadowColor(QColor(0, 0, 0, 160));
    frame->setShadowSize(24);
    frame->setShadowOffset(6);
    window->centralWidget()->setAutoFillBackground(true);
    QPalette palette = window->centralWidget()->palette();
    palette.setColor(QPalette::Window, colour);
    window->centralWidget()->setPalette(palette);
}

// A global point of the window, from its left or top edge, or from its right or bottom one when
// negative.
QPoint inside(const QWidget *window, int x, int y)
{
    const QRect g = window->geometry();
    return QPoint(x >= 0 ? g.left() + x : g.right() + x, y >= 0 ? g.top() + y : g.bottom() + y);
}

// What a user sees at a global position, as the compositor drew the screen.
QColor seenAt(const QPoint &global)
{
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, global.x(), global.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
}

// Runs xrandr with the arguments; true when it succeeded.
bool xrandr(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(TestEnvironment::desktopProgramEnvironment());
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Sets the size of the virtual server's only output, as a user picks a screen resolution; the
// server learns the mode first when it does not know it.
bool setScreenSize(const QSize &size)
{
    const QString output = QStringLiteral("screen");
    const QString mode = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QStringList timings{QString::number(size.width()),  QString::number(size.width()),
                              QString::number(size.width()),  QString::number(size.width()),
                              QString::number(size.height()), QString::number(size.height()),
                              QString::number(size.height()), QString::number(size.height())};
    xrandr(QStringList{QStringLiteral("--newmode"), mode, QStringLiteral("0")} + timings);
    xrandr({QStringLiteral("--addmode"), output, mode});
    return xrandr({QStringLiteral("--output"), output, QStringLiteral("--mode"), mode});
}

// XFixes' report that the selection changed hands, as the program's native event filters get it.
void reportSelectionOwner(const XcbConnection &x, const QByteArray &selection, quint32 owner)
{
    const char name[] = "XFIXES";
    const XcbReply<xcb_query_extension_reply_t> extension(xcb_query_extension_reply(
            x.get(), xcb_query_extension(x.get(), sizeof name - 1, name), nullptr));
    QVERIFY(extension && extension->present);
    xcb_xfixes_selection_notify_event_t event = {};
    event.response_type = quint8(extension->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    event.selection = x.atom(selection.constData());
    event.owner = owner;
    long result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent(
            QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

// The whole screen as a user sees it.
QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void saveScreen(const QString &name)
{
    saveScreenshot(screenImage(), name);
}

// The points of the area, every few pixels, that lie within the reach of the windows' shadows
// (their outlines grown by the shadow size), and the first of them where the screen does not show
// the colour: a shadow on something above it. Empty when there is none.
QString shadowOn(const QRect &area, const QList<QWidget *> &windows, const QColor &colour)
{
    const QImage screen = screenImage();
    const double dpr = screen.devicePixelRatio();
    const int step = 4;
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            const QPoint point(x, y);
            const bool reached = std::any_of(windows.cbegin(), windows.cend(), [&](QWidget *w) {
                const int size = OrbWindow::windowFrame(w)->shadowSize();
                return w->geometry().adjusted(-size, -size, size, size).contains(point);
            });
            const QColor seen = screen.pixelColor(QPointF(point * dpr).toPoint());
            if (reached && seen != colour)
                return QStringLiteral("(%1, %2) shows %3").arg(x).arg(y).arg(seen.name());
        }
    }
    return QString();
}

} // namespace

class TestOrbShadowStacking : public QObject
{
    Q_OBJECT

public:
    // How the window leaves the screen for a while.
    enum class Away { Minimised, Hidden, OnOtherDesktop };
    Q_ENUM(Away)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shadowFollowsTheCompositor();
    void shadowsStayWithTheirWindowsOverAnotherProgram_data();
    void shadowsStayWithTheirWindowsOverAnotherProgram();
    void shadowFollowsRaise();
    void windowPushedBehindTakesItsShadow();
    void shadowHidesWithWindow_data();
    void shadowHidesWithWindow();
    void noShadowOnWhatIsAbove();
    void compositorFollowsItsOwnSelection_data();
    void compositorFollowsItsOwnSelection();
    // Last: the display's own screen changes size.
    void screenSizeChangeReachesQt();

private:
    // A themed-looking frameless window with a title bar and a visible shadow, shown at the
    // geometry and mapped by the manager.
    std::unique_ptr<OrbWindow> showWindow(const QString &title, const QRect &geometry,
                                          const QColor &colour);
    // A plain window of another program, as the manager frames it.
    std::unique_ptr<QWidget> showOtherProgram(const QRect &geometry);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

void TestOrbShadowStacking::initTestCase()
{
    QVERIFY2(WindowManager::waitUntilReady(), "no window manager took the display");
}

void TestOrbShadowStacking::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("s.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestOrbShadowStacking::cleanup()
{
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
    m_dir.reset();
}

std::unique_ptr<OrbWindow>
TestOrbShadowStacking::showWindow(const QString &title, const QRect &geometry, const QColor &colour)
{
    auto window = std::make_unique<OrbWindow>(OrbWindow::Movable | OrbWindow::Resizable |
                                              OrbWindow::MinimizeButton | OrbWindow::TitleBar);
    dress(window.get(), title, colour);
    window->setGeometry(geometry);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([&window] {
            return OrbX11::topLevelOf(WindowManager::xid(window.get())) !=
                   WindowManager::xid(window.get());
        }))
        return nullptr;
    return window;
}

std::unique_ptr<QWidget> TestOrbShadowStacking::showOtherProgram(const QRect &geometry)
{
    auto other = std::make_unique<QWidget>();
    other->setWindowTitle(QStringLiteral("other program"));
    other->setAutoFillBackground(true);
    QPalette palette = other->palette();
    palette.setColor(QPalette::Window, otherColour);
    other->setPalette(palette);
    other->setGeometry(geometry);
    other->show();
    if (!QTest::qWaitForWindowExposed(other.get()))
        return nullptr;
    return other;
}

void TestOrbShadowStacking::shadowFollowsTheCompositor()
{
    if (managerDrawsShadows())
        QSKIP("kwin's compositor is not switched by the test's rig");
    CompositorSwitch compositor;
    auto other = showOtherProgram(QRect(450, 300, 500, 350));
    QVERIFY(other);
    QVERIFY(compositor.turnOff());
    // Made while no compositor runs.
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 500, 350), mainColour);
    QVERIFY(main);
    const QList<QWidget *> named{main.get(), other.get()};
    const QPoint underShadow = inside(main.get(), -40, -1) + QPoint(0, 8);
    QVERIFY(other->geometry().contains(underShadow));
    // A translucent window shows black without a compositor.
    QVERIFY(!anyShadowMapped());
    QTRY_COMPARE(seenAt(underShadow), otherColour);

    QVERIFY(compositor.turnOn());
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    QTRY_VERIFY(qGray(seenAt(underShadow).rgb()) < qGray(otherColour.rgb()) - 20);
    saveScreen(QStringLiteral("shadow-compositor-started"));

    QVERIFY(compositor.turnOff());
    QTRY_VERIFY2(!anyShadowMapped(), describeStacking(named));
    QTRY_COMPARE(seenAt(underShadow), otherColour);
    saveScreen(QStringLiteral("shadow-compositor-stopped"));

    QVERIFY(compositor.turnOn());
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
}

void TestOrbShadowStacking::shadowsStayWithTheirWindowsOverAnotherProgram_data()
{
    QTest::addColumn<bool>("clickWindow");

    QTest::newRow("dialog opened") << false;
    QTest::newRow("blocked window clicked") << true;
}

void TestOrbShadowStacking::shadowsStayWithTheirWindowsOverAnotherProgram()
{
    QFETCH(bool, clickWindow);
    if (managerDrawsShadows())
        QSKIP("the manager draws the shadow with its window: no shadow window to stack");
    if (!OrbX11::isCompositorRunning())
        QSKIP("no compositor, no shadow window");
    // Another program lies under the main window, partly covered by it.
    OtherProgram other(QRect(450, 300, 600, 400));
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 600, 400), mainColour);
    QVERIFY(main);
    QVERIFY(other.window());
    RealInput::click(inside(main.get(), 60, 200));
    QTRY_VERIFY(WindowManager::activeWindow() == WindowManager::xid(main.get()) &&
                WindowManager::stackedInOrder({other.window(), WindowManager::xid(main.get())}));

    OrbDialog dialog(0, OrbWindow::WindowParams(), main.get());
    dress(&dialog, QStringLiteral("dialog"), QColor(230, 200, 170));
    dialog.resize(300, 200);
    dialog.open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<QWidget *> named{main.get(), &dialog};
    QTRY_VERIFY2(shadowFollows(main.get()) && shadowFollows(&dialog), describeStacking(named));
    if (clickWindow) {
        RealInput::click(inside(main.get(), 60, -60));
        QVERIFY(WindowManager::sync());
        QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(&dialog));
    }
    // The program's windows and their shadows stay together, above the other program.
    const int otherFrame = rootIndex(OrbX11::topLevelOf(other.window()));
    QTRY_VERIFY2(shadowFollows(main.get()) && shadowFollows(&dialog) &&
                         rootIndex(WindowManager::xid(shadowOf(main.get()))) > otherFrame,
                 describeStacking(named));
    saveScreen(clickWindow ? QStringLiteral("shadow-blocked-window-clicked")
                           : QStringLiteral("shadow-dialog-opened"));
}

void TestOrbShadowStacking::shadowFollowsRaise()
{
    if (managerDrawsShadows())
        QSKIP("the manager draws the shadow with its window: no shadow window to stack");
    if (!OrbX11::isCompositorRunning())
        QSKIP("no compositor, no shadow window");
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 500, 350), mainColour);
    QVERIFY(main);
    auto other = showOtherProgram(QRect(450, 300, 500, 350));
    QVERIFY(other);
    const QList<QWidget *> named{main.get(), other.get()};
    const quint32 mainFrame = OrbX11::topLevelOf(WindowManager::xid(main.get()));
    const quint32 otherFrame = OrbX11::topLevelOf(WindowManager::xid(other.get()));
    // Where the main window's shadow falls on the other program.
    const QPoint underShadow = inside(main.get(), -40, -1) + QPoint(0, 8);
    QVERIFY(other->geometry().contains(underShadow));

    // Clicking the main window raises it: its shadow comes up with it, over the other program.
    RealInput::click(inside(main.get(), 100, 200));
    QTRY_VERIFY2(rootIndex(mainFrame) > rootIndex(otherFrame), describeStacking(named));
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    QTRY_VERIFY(qGray(seenAt(underShadow).rgb()) < qGray(otherColour.rgb()) - 20);
    saveScreen(QStringLiteral("shadow-window-raised"));

    // Clicking the other program raises it over both the window and the shadow.
    RealInput::click(inside(other.get(), -60, -60));
    QTRY_VERIFY2(rootIndex(otherFrame) > rootIndex(mainFrame), describeStacking(named));
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    QVERIFY2(rootIndex(otherFrame) > rootIndex(WindowManager::xid(shadowOf(main.get()))),
             describeStacking(named));
    QTRY_COMPARE(seenAt(underShadow), otherColour);
    saveScreen(QStringLiteral("shadow-other-program-raised"));
}

void TestOrbShadowStacking::windowPushedBehindTakesItsShadow()
{
    if (managerDrawsShadows())
        QSKIP("the manager draws the shadow with its window: no shadow window to stack");
    if (!OrbX11::isCompositorRunning())
        QSKIP("no compositor, no shadow window");
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 500, 350), mainColour);
    QVERIFY(main);
    auto dialog =
            showWindow(QStringLiteral("dialog"), QRect(400, 250, 400, 300), QColor(230, 200, 170));
    QVERIFY(dialog);
    const QList<QWidget *> named{main.get(), dialog.get()};
    const quint32 mainFrame = OrbX11::topLevelOf(WindowManager::xid(main.get()));
    const quint32 dialogFrame = OrbX11::topLevelOf(WindowManager::xid(dialog.get()));
    QTRY_VERIFY2(shadowFollows(dialog.get()), describeStacking(named));

    // Raising the main window pushes the dialog behind it, and the dialog's shadow with it.
    RealInput::click(inside(main.get(), 100, 200));
    QTRY_VERIFY2(rootIndex(mainFrame) > rootIndex(dialogFrame), describeStacking(named));
    QTRY_VERIFY2(shadowFollows(dialog.get()), describeStacking(named));
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    for (QWidget *shadow : shadowWindows())
        QVERIFY2(rootIndex(WindowManager::xid(shadow)) < rootIndex(mainFrame),
                 describeStacking(named));
    // No ghost of the dialog's shadow over the main window.
    const QPoint besideDialog(dialog->geometry().left() - 8, dialog->geometry().top() + 100);
    QVERIFY(main->geometry().contains(besideDialog));
    QTRY_COMPARE(seenAt(besideDialog), mainColour);
    saveScreen(QStringLiteral("shadow-dialog-pushed-behind"));
}

void TestOrbShadowStacking::shadowHidesWithWindow_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("minimised and restored") << Away::Minimised;
    QTest::newRow("hidden and shown") << Away::Hidden;
    // Nothing in the window's own state changes: only its frame is unmapped.
    QTest::newRow("on a desktop left and shown again") << Away::OnOtherDesktop;
}

void TestOrbShadowStacking::shadowHidesWithWindow()
{
    QFETCH(Away, away);
    if (managerDrawsShadows())
        QSKIP("the manager draws the shadow with its window: no shadow window to stack");
    if (!OrbX11::isCompositorRunning())
        QSKIP("no compositor, no shadow window");
    if (away == Away::OnOtherDesktop && WindowManager::desktopCount() < 2)
        QSKIP("the manager keeps one desktop");
    auto other = showOtherProgram(QRect(450, 300, 500, 350));
    QVERIFY(other);
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 500, 350), mainColour);
    QVERIFY(main);
    const QList<QWidget *> named{main.get(), other.get()};
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    QWidget *shadow = shadowOf(main.get());
    const QPoint underShadow = inside(main.get(), -40, -1) + QPoint(0, 8);

    switch (away) {
    case Away::Minimised:
        main->showMinimized();
        // The manager iconifies the window: it unmaps it and says so in WM_STATE.
        QTRY_VERIFY(main->isMinimized());
        break;
    case Away::Hidden:
        main->hide();
        break;
    case Away::OnOtherDesktop:
        WindowManager::showDesktop(1);
        QTRY_COMPARE(WindowManager::currentDesktop(), 1u);
        break;
    }
    QTRY_VERIFY(!WindowManager::isViewable(WindowManager::xid(main.get())));
    QTRY_VERIFY2(!WindowManager::isViewable(WindowManager::xid(shadow)), describeStacking(named));
    QVERIFY(!shadow->isVisible());
    if (away != Away::OnOtherDesktop) {
        // The other program stays on screen, with no trace of the shadow on it.
        QTRY_COMPARE(seenAt(underShadow), otherColour);
    }

    // Showing it again brings the shadow back below it, and the shadow stays there when the
    // other program is raised over both.
    switch (away) {
    case Away::Minimised:
        main->showNormal();
        break;
    case Away::Hidden:
        main->show();
        break;
    case Away::OnOtherDesktop:
        WindowManager::showDesktop(0);
        break;
    }
    QTRY_VERIFY(WindowManager::isViewable(WindowManager::xid(main.get())));
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
    RealInput::click(inside(other.get(), -60, -60));
    QTRY_VERIFY2(rootIndex(OrbX11::topLevelOf(WindowManager::xid(other.get()))) >
                         rootIndex(OrbX11::topLevelOf(WindowManager::xid(main.get()))),
                 describeStacking(named));
    QTRY_VERIFY2(shadowFollows(main.get()), describeStacking(named));
}

void TestOrbShadowStacking::compositorFollowsItsOwnSelection_data()
{
    QTest::addColumn<QByteArray>("selection");
    QTest::addColumn<bool>("compositors");

    // Any program copying text changes it.
    QTest::newRow("clipboard") << QByteArrayLiteral("CLIPBOARD") << false;
    QTest::newRow("compositor's selection") << QByteArrayLiteral("_NET_WM_CM_S0") << true;
}

void TestOrbShadowStacking::compositorFollowsItsOwnSelection()
{
    QFETCH(QByteArray, selection);
    QFETCH(bool, compositors);
    OrbX11Watcher *watcher = OrbX11Watcher::instance();
    // The watcher hears of a compositor an earlier test stopped once the events come in.
    QTRY_COMPARE(watcher->isCompositorRunning(), WindowManager::isCompositing());
    const bool running = watcher->isCompositorRunning();
    QSignalSpy changed(watcher, &OrbX11Watcher::compositorChanged);
    const XcbConnection x;
    // The report alone tells: a running compositor's selection now has no owner, a stopped
    // one's has. No request goes to the server for it, nor for any other selection.
    const quint32 owner = running ? quint32(XCB_WINDOW_NONE) : x.root();
    const quint32 before = WindowManager::nextProgramRequest();
    reportSelectionOwner(x, selection, owner);
    QCOMPARE(WindowManager::nextProgramRequest(), before + 1);
    if (!compositors) {
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), !running);
    reportSelectionOwner(x, selection, running ? x.root() : quint32(XCB_WINDOW_NONE));
    QCOMPARE(watcher->isCompositorRunning(), running);
}

void TestOrbShadowStacking::screenSizeChangeReachesQt()
{
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 500, 350), mainColour);
    QVERIFY(main);
    QTRY_VERIFY(shadowShown(main.get()) || !OrbX11::isCompositorRunning());
    // A window of another program that moves as the screen changes, as a manager moves its
    // frames or a panel follows the screen's edge.
    const XcbConnection x;
    const xcb_window_t other = xcb_generate_id(x.get());
    const quint32 overrideRedirect = 1;
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, other, x.root(), 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    xcb_map_window(x.get(), other);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize fullSize = screen->geometry().size() * screen->devicePixelRatio();
    for (const QSize &size : {QSize(1600, 900), fullSize}) {
        // The program handles no event until the other window has moved: the server's reports
        // of the screen and of the window wait in its queue together, as when it is busy.
        QVERIFY(setScreenSize(size));
        const quint32 place[] = {quint32(size.width() - 100), quint32(size.height() - 100)};
        xcb_configure_window(x.get(), other, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        const XcbReply<xcb_get_input_focus_reply_t> sync(
                xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
        QVERIFY(sync);
        QTRY_COMPARE(screen->geometry().size() * screen->devicePixelRatio(), size);
    }
    xcb_destroy_window(x.get(), other);
}

void TestOrbShadowStacking::noShadowOnWhatIsAbove()
{
    if (!OrbX11::isCompositorRunning())
        QSKIP("no compositor, no shadow");
    // Another program, partly under the main window; its text and button lie at its top, below
    // them it shows its plain background.
    OtherProgram other(QRect(450, 250, 700, 500));
    const QRect plain(500, 400, 600, 250);
    auto main = showWindow(QStringLiteral("main"), QRect(100, 100, 600, 400), mainColour);
    QVERIFY(main);
    QVERIFY(other.window());
    // xmessage's default background, once the program has drawn it over the black desktop.
    const QColor background(Qt::white);
    QTRY_COMPARE(seenAt(plain.bottomRight()), background);
    const QColor dialogColour(230, 200, 170);
    OrbDialog dialog(0, OrbWindow::WindowParams(), main.get());
    dress(&dialog, QStringLiteral("dialog"), dialogColour);
    dialog.resize(300, 200);
    dialog.open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_VERIFY(shadowShown(main.get()) && shadowShown(&dialog));
    // The shadows are there: the main window's darkens the other program below its bottom edge.
    const QPoint belowMain = inside(main.get(), 450, -1) + QPoint(0, 8);
    QVERIFY(plain.contains(belowMain));
    QTRY_VERIFY_WITH_TIMEOUT(qGray(seenAt(belowMain).rgb()) < qGray(background.rgb()) - 20,
                             drawTimeout);
    saveScreen(QStringLiteral("shadows-over-other-program"));

    // The dialog dragged past the main window's right edge lies above the main window's shadow.
    dialog.move(main->geometry().right() - 150, dialog.y());
    const QRect pastEdge(main->geometry().right() + 1, dialog.y() + 40, 120, dialog.height() - 80);
    QTRY_VERIFY(dialog.geometry().contains(pastEdge));
    QTRY_COMPARE_WITH_TIMEOUT(shadowOn(pastEdge, {main.get()}, dialogColour), QString(),
                              drawTimeout);
    saveScreen(QStringLiteral("shadow-dialog-past-edge"));

    // The other program raised over part of both windows shows none of their shadows.
    WindowManager::activate(other.window());
    const quint32 otherFrame = OrbX11::topLevelOf(other.window());
    QTRY_VERIFY(rootIndex(otherFrame) > rootIndex(OrbX11::topLevelOf(WindowManager::xid(&dialog))));
    QTRY_COMPARE_WITH_TIMEOUT(shadowOn(plain, {main.get(), &dialog}, background), QString(),
                              drawTimeout);
    saveScreen(QStringLiteral("shadow-other-program-above"));
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbShadowStacking, TestUiApplication)
#include "tst_orbshadowstacking.moc"
