// The frameless window with its title bar, frame and native window handling, without a window
// manager: hit zones, moves and resizes by hand, remembered geometry, placement, the developer
// key sequence and painting.
#include "widgets/orblabel.h"
#include "windows/orbwindow.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <private/qhighdpiscaling_p.h>

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "platform/orbcustomshadow.h"
#include "platform/orbmanagershadow.h"
#include "platform/orbnativewindowutils.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "toolpanels/findsidebar.h"
#include "toolpanels/sidebar.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindowframe.h"

using Hit = OrbNativeWindowUtils::HitCode;

namespace {

const OrbWindow::WindowParams mainParams = OrbWindow::Movable | OrbWindow::Resizable |
                                           OrbWindow::MinimizeButton | OrbWindow::MaximizeButton |
                                           OrbWindow::TitleBar;

// A device pixel of the window, from window-local logical coordinates; negative values count
// from the right or bottom edge in device pixels.
QPoint devicePoint(QWidget *window, int x, int y)
{
    // Edges are rounded one by one from the logical geometry, and right and bottom are built as
    // the rounded left or top plus the rounded size, so the far edge is exclusive. At a ratio of
    // 1.5 with x 200 and width 400, left is 300 and right is 300 + 600 = 900. An x of -1 then
    // gives 899, the last device column, and 0 gives the first. Offsets are added as they are,
    // without scaling.
    const double dpr = window->devicePixelRatioF();
    const QRect g = window->geometry();
    const int left = qRound(g.x() * dpr);
    const int top = qRound(g.y() * dpr);
    const int right = left + qRound(g.width() * dpr);
    const int bottom = top + qRound(g.height() * dpr);
    return QPoint(x >= 0 ? left + x : right + x, y >= 0 ? top + y : bottom + y);
}

// Sends to the QWindow rather than the widget, so the event enters through the native window as
// platform input would. The changing button is NoButton for moves and LeftButton for presses and
// releases, while buttons carries what is still held.
void sendMouse(QWindow *window, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    // The global point is mapped into the window, and that local point serves as both the local
    // and the window position of the event.
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // sendEvent is synchronous, so callers can check the move or resize state on the very next
    // line.
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

// init and cleanup give each test function a fresh settings file in a new temporary directory, so
// geometry and screen values never leak from one test or data row into the next.
class TestOrbWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hitZones_data();
    void hitZones();
    void captionAndButtons();
    void manualMoveAndResize_data();
    void manualMoveAndResize();
    void backgroundDragThreshold();
    void captionDoubleClick();
    void titleBarButtons();
    void titleCentring();
    void titleIconFitsFixedBar();
    void titleIconFollowsThePixelRatio();
    void windowFlagOperations();
    void savedGeometry_data();
    void savedGeometry();
    void lastScreenPlacement_data();
    void lastScreenPlacement();
    void showWithStrategyRestoresParent();
    void showNextToRectFlips();
    void effectiveSizeHintAtFirstShow();
    void developerKeys_data();
    void developerKeys();
    void frameSetters();
    void paintsBorderAndBackground();
    void managerShadowTilesKeepThePicture_data();
    void managerShadowTilesKeepThePicture();
    void findsSideBar();

private:
    // Returns null when the window is never exposed, so every caller checks the pointer with
    // QVERIFY before using it.
    std::unique_ptr<OrbWindow> makeShown(OrbWindow::WindowParams params, const QSize &size);
    // The icon file's path, empty when it could not be written.
    QString writeIcon(const char *name, const QByteArray &svg) const;

    // Holds the settings file and any icons written by writeIcon; it is recreated for each test
    // function.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

void TestOrbWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // An INI file inside the temporary directory, so nothing is written to the user's real
    // settings.
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("s.ini")),
                                               QSettings::IniFormat);
    // From here OrbWindow's geometry saving and OrbSettings::lastScreen go to this test file.
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestOrbWindow::cleanup()
{
    // Cleared before the settings object is destroyed, so the application is not left holding the
    // pointer handed to it in init.
    OrbApplication::instance()->setSettings(nullptr);
    // The settings object goes before the directory that holds its file.
    m_settings.reset();
    m_dir.reset();
}

QString TestOrbWindow::writeIcon(const char *name, const QByteArray &svg) const
{
    const QString path = m_dir->filePath(QString::fromLatin1(name));
    QFile file(path);
    // The && short-circuits, so the write is tried only after a successful open. A failed open or
    // a short write gives an empty path, which callers check with isEmpty.
    return file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size() ? path : QString();
}

std::unique_ptr<OrbWindow> TestOrbWindow::makeShown(OrbWindow::WindowParams params,
                                                    const QSize &size)
{
    auto window = std::make_unique<OrbWindow>(params);
    // The geometry is set before show, so the window is first exposed at 200,150 with the
    // requested size.
    window->setGeometry(QRect(QPoint(200, 150), size));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestOrbWindow::hitZones_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("size");
    // Offsets of at most 2 stay raw device pixels in hitZones, so they stay inside the border at
    // any ratio. Larger offsets are scaled by the ratio first.
    QTest::addColumn<QPoint>("point"); // device pixels from the corners, see devicePoint
    QTest::addColumn<int>("expected");

    // A minimum of 0x0 together with the QWIDGETSIZE_MAX maximum leaves the size unconstrained, so
    // every resize zone is live.
    const QSize any(0, 0);
    const QSize big(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize s(400, 300);
    QTest::newRow("left") << any << big << s << QPoint(0, 150) << int(Hit::HitLeft);
    QTest::newRow("right last pixel") << any << big << s << QPoint(-1, 150) << int(Hit::HitRight);
    QTest::newRow("top") << any << big << s << QPoint(200, 0) << int(Hit::HitTop);
    QTest::newRow("bottom") << any << big << s << QPoint(200, -1) << int(Hit::HitBottom);
    // One device pixel in from both the left and the top edge, inside both borders, so the corner
    // code must win over either side.
    QTest::newRow("top left") << any << big << s << QPoint(1, 1) << int(Hit::HitTopLeft);
    QTest::newRow("top right") << any << big << s << QPoint(-1, 0) << int(Hit::HitTopRight);
    QTest::newRow("bottom left") << any << big << s << QPoint(0, -1) << int(Hit::HitBottomLeft);
    QTest::newRow("bottom right") << any << big << s << QPoint(-2, -2) << int(Hit::HitBottomRight);
    QTest::newRow("client") << any << big << s << QPoint(200, 200) << int(Hit::HitClient);
    // Minimum, maximum and size are all equal, so the window cannot resize and even a point inside
    // the left border is client area.
    QTest::newRow("fixed size: no zones") << s << s << s << QPoint(1, 150) << int(Hit::HitClient);
    // Only the width is fixed, so the left and right zones disappear while the top and bottom ones
    // stay.
    QTest::newRow("fixed width: no side zone") << QSize(400, 0) << QSize(400, QWIDGETSIZE_MAX) << s
                                               << QPoint(1, 150) << int(Hit::HitClient);
    // Point (0,-1) would be the bottom-left corner. With the width fixed, only the vertical part
    // survives and the code is HitBottom.
    QTest::newRow("fixed width: bottom zone") << QSize(400, 0) << QSize(400, QWIDGETSIZE_MAX) << s
                                              << QPoint(0, -1) << int(Hit::HitBottom);
    // Narrower than two borders: left and right overlap, right wins; top right beats the rest.
    QTest::newRow("narrow: right wins")
            << any << big << QSize(10, 300) << QPoint(-5, 150) << int(Hit::HitRight);
    // At a ratio of 1 the border is 8 pixels. In a 10x10 window the point at 5,5 lies in the left
    // range 0 to 7 and the right range 2 to 9, and the same holds vertically.
    QTest::newRow("tiny: top right wins")
            << any << big << QSize(10, 10) << QPoint(-5, -5) << int(Hit::HitTopRight);
}

void TestOrbWindow::hitZones()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(int, expected);

    // The window is shown at the row's size first. The constraints are applied afterwards and
    // resize restores the row's size under them.
    auto window = makeShown(OrbWindow::Resizable, size);
    QVERIFY(window);
    window->setMinimumSize(minimum);
    window->setMaximumSize(maximum);
    window->resize(size);
    const double dpr = window->devicePixelRatioF();
    const int b = OrbNativeWindowUtils::borderWidth(dpr);
    // The border width grows with the ratio: 8 device pixels at a ratio of 1 and 12 at a ratio of
    // 2.
    QCOMPARE(b, qRound(4 + 4 * dpr));
    // Offsets scale with the window except the ones inside the border.
    const QPoint p(qAbs(point.x()) <= 2 ? point.x() : qRound(point.x() * dpr),
                   qAbs(point.y()) <= 2 ? point.y() : qRound(point.y() * dpr));
    const QPoint device = devicePoint(window.get(), p.x(), p.y());
    // hitTest takes screen coordinates in device pixels and returns a plain int, so the expected
    // HitCode is stored as an int in the data rows.
    QCOMPARE(window->nativeWindowUtils()->hitTest(device.x(), device.y()), expected);

    // Maximised windows have no zones.
    if (expected >= Hit::HitLeft) {
        // Reached only for rows whose expected code is at or above HitLeft, the resize codes in
        // the enum order this test relies on. Once maximised, the left edge at y 150 must report a
        // code below HitLeft.
        window->setWindowState(Qt::WindowMaximized);
        // QTRY waits because the maximised state may arrive after the call returns.
        QTRY_VERIFY(window->isMaximized());
        const QPoint edge = devicePoint(window.get(), 0, 150);
        QVERIFY(window->nativeWindowUtils()->hitTest(edge.x(), edge.y()) < Hit::HitLeft);
    }
}

void TestOrbWindow::captionAndButtons()
{
    // Not resizable: the buttons sit inside what would be the top resize border.
    auto window = makeShown(OrbWindow::Movable | OrbWindow::TitleBar | OrbWindow::MinimizeButton,
                            QSize(600, 400));
    QVERIFY(window);
    // hitTest is reached through the window's native utilities object, and all points below go
    // through deviceOf first.
    OrbNativeWindowUtils *utils = window->nativeWindowUtils();
    OrbTitleBar *bar = window->titleBar();
    const double dpr = window->devicePixelRatioF();
    // Maps a widget-local point to global logical coordinates and scales both by the ratio. This
    // gives the device-pixel screen position hitTest expects, without devicePoint's corner
    // offsets.
    const auto deviceOf = [dpr](QWidget *widget, const QPoint &local) {
        const QPoint global = widget->mapToGlobal(local);
        return QPoint(qRound(global.x() * dpr), qRound(global.y() * dpr));
    };
    // Below the top resize border.
    const QPoint empty = deviceOf(bar, QPoint(bar->width() / 3, bar->height() - 2));
    // The window is Movable, so the empty part of the bar is caption. The point sits two pixels
    // above the bar's bottom, clear of the top resize border.
    QCOMPARE(utils->hitTest(empty.x(), empty.y()), int(Hit::HitCaption));
    OrbButton *minimize = bar->button(OrbTitleBar::Minimize);
    const QPoint onButton = deviceOf(minimize, minimize->rect().center());
    // A title-bar button reports client area so that it receives clicks instead of starting a
    // window move.
    QCOMPARE(utils->hitTest(onButton.x(), onButton.y()), int(Hit::HitClient));
    // A point far from any window gets HitNowhere rather than a resize or caption code.
    QCOMPARE(utils->hitTest(-100000, -100000), int(Hit::HitNowhere));

    // Resizable but not movable: the title bar is client area.
    OrbWindow fixed(OrbWindow::Resizable | OrbWindow::TitleBar);
    fixed.setGeometry(100, 100, 400, 300);
    fixed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixed));
    const QPoint bare = deviceOf(fixed.titleBar(), QPoint(fixed.titleBar()->width() / 3,
                                                          fixed.titleBar()->height() - 2));
    // The same spot on the title bar is plain client area here, because the window is not Movable.
    QCOMPARE(fixed.nativeWindowUtils()->hitTest(bare.x(), bare.y()), int(Hit::HitClient));
}

void TestOrbWindow::manualMoveAndResize_data()
{
    // Unlike devicePoint, negative values here count logical pixels from the right or bottom,
    // resolved against the start size in manualMoveAndResize.
    QTest::addColumn<QPoint>("from"); // logical, window-local; negative from right/bottom
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected"); // relative to the start geometry: dx, dy, dw, dh
    QTest::addColumn<bool>("resize");

    // Dragging the caption shifts the origin by the whole delta and leaves the size as it was.
    QTest::newRow("caption move") << QPoint(150, 10) << QPoint(40, 30) << QRect(40, 30, 0, 0)
                                  << false;
    QTest::newRow("right edge") << QPoint(-1, 200) << QPoint(50, 0) << QRect(0, 0, 50, 0) << true;
    // Dragging the top-left corner by -20,-10 moves the origin that much and grows the size by the
    // same amount, keeping the bottom-right corner fixed.
    QTest::newRow("top left") << QPoint(1, 1) << QPoint(-20, -10) << QRect(-20, -10, 20, 10)
                              << true;
    // The minimum size stops a shrinking left edge without moving the right one.
    QTest::newRow("left edge to minimum")
            << QPoint(1, 200) << QPoint(500, 0) << QRect(300, 0, -300, 0) << true;
}

void TestOrbWindow::manualMoveAndResize()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QFETCH(bool, resize);

    auto window = makeShown(mainParams, QSize(500, 400));
    QVERIFY(window);
    // With a start width of 500 and a minimum of 200, the left edge has 300 pixels of travel. The
    // 'left edge to minimum' row therefore expects dx 300 and dw -300 even though it drags 500.
    window->setMinimumSize(200, 150);
    const QRect start = window->geometry();
    QSignalSpy moveStarted(window.get(), &OrbWindow::moveByUserStarted);
    QSignalSpy moveFinished(window.get(), &OrbWindow::moveByUserFinished);
    QSignalSpy resizeStarted(window.get(), &OrbWindow::resizeByUserStarted);
    QSignalSpy resizeFinished(window.get(), &OrbWindow::resizeByUserFinished);

    // A negative offset is resolved against the start size: (-1,200) at a width of 500 becomes
    // (499,200), the last logical column.
    const QPoint local(from.x() >= 0 ? from.x() : start.width() + from.x(),
                       from.y() >= 0 ? from.y() : start.height() + from.y());
    const QPoint global = window->mapToGlobal(local);
    QWindow *handle = window->windowHandle();
    sendMouse(handle, QEvent::MouseButtonPress, global, Qt::LeftButton);
    // The press alone must start the user move or resize, before any motion arrives.
    QVERIFY(window->isMovingOrResizingByUser());
    // Both moves give absolute positions, the second ending at global + delta, so the expected
    // geometry reflects the total delta once and not the sum of the two moves.
    sendMouse(handle, QEvent::MouseMove, global + delta / 2, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseMove, global + delta, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, global + delta, Qt::NoButton);
    // The release with no buttons held must end the operation.
    QVERIFY(!window->isMovingOrResizingByUser());

    // expected holds differences from the start geometry, added field by field.
    const QRect want(start.x() + expected.x(), start.y() + expected.y(),
                     start.width() + expected.width(), start.height() + expected.height());
    QCOMPARE(window->geometry(), want);
    // Exactly one started and one finished signal of the matching kind, and none of the other
    // kind.
    QCOMPARE(moveStarted.count(), resize ? 0 : 1);
    QCOMPARE(moveFinished.count(), resize ? 0 : 1);
    QCOMPARE(resizeStarted.count(), resize ? 1 : 0);
    QCOMPARE(resizeFinished.count(), resize ? 1 : 0);
}

void TestOrbWindow::backgroundDragThreshold()
{
    auto window = makeShown(OrbWindow::Movable, QSize(300, 200));
    QVERIFY(window);
    QSignalSpy started(window.get(), &OrbWindow::moveByUserStarted);
    // Sends to the widget itself at widget-local points, unlike sendMouse, which goes through the
    // native window handle.
    const auto send = [&](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, window->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    // A move of 2,2 from the press stays below the drag threshold, so no move starts.
    send(QEvent::MouseMove, QPoint(102, 102), Qt::LeftButton);
    QCOMPARE(started.count(), 0);
    // One more pixel to the right, 3,2 in all, crosses the threshold and starts the move.
    send(QEvent::MouseMove, QPoint(103, 102), Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    // The release goes to the native window at the cursor's current position, and afterwards no
    // move or resize may be in progress.
    sendMouse(window->windowHandle(), QEvent::MouseButtonRelease, QCursor::pos(), Qt::NoButton);
    QVERIFY(!window->isMovingOrResizingByUser());
}

void TestOrbWindow::captionDoubleClick()
{
    // Only the mainParams window, which is Resizable and has a MaximizeButton, is expected to
    // maximise on a caption double click. The other must stay normal.
    for (const bool maximizable : {false, true}) {
        auto window = makeShown(maximizable ? mainParams : OrbWindow::Movable | OrbWindow::TitleBar,
                                QSize(400, 300));
        QVERIFY(window);
        // 80 pixels in and two pixels above the bar's bottom, which is caption area and clear of
        // the top resize border.
        const QPoint global =
                window->titleBar()->mapToGlobal(QPoint(80, window->titleBar()->height() - 2));
        const QPointF local = window->windowHandle()->mapFromGlobal(global);
        QMouseEvent click(QEvent::MouseButtonDblClick, local, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &click);
        QTRY_COMPARE(window->isMaximized(), maximizable);
    }
}

void TestOrbWindow::titleBarButtons()
{
    auto window = makeShown(mainParams, QSize(500, 300));
    QVERIFY(window);
    OrbTitleBar *bar = window->titleBar();
    // The restore button is not one of the ids button() serves, so it is looked up by object name.
    auto *restore = bar->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"));
    QVERIFY(bar->button(OrbTitleBar::Maximize)->isVisible());
    QVERIFY(!restore->isVisible());
    // An id that matches no title-bar button gives nullptr instead of failing.
    QCOMPARE(bar->button(8), nullptr);
    window->showMaximized();
    // Maximising swaps the maximize button for the restore button, and showNormal swaps them back.
    QTRY_VERIFY(restore->isVisible());
    QVERIFY(!bar->button(OrbTitleBar::Maximize)->isVisible());
    window->showNormal();
    QTRY_VERIFY(bar->button(OrbTitleBar::Maximize)->isVisible());

    // A window with TitleBar alone has no minimize or maximize parameter. Even when maximised it
    // shows neither maximize nor restore nor minimize, only close.
    OrbWindow plain(OrbWindow::TitleBar);
    plain.show();
    plain.showMaximized();
    QTRY_VERIFY(plain.isMaximized());
    QVERIFY(!plain.titleBar()->button(OrbTitleBar::Maximize)->isVisible());
    QVERIFY(!plain.titleBar()
                     ->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"))
                     ->isVisible());
    QVERIFY(!plain.titleBar()->button(OrbTitleBar::Minimize)->isVisible());
    QVERIFY(plain.titleBar()->button(OrbTitleBar::Close)->isVisible());
}

void TestOrbWindow::titleCentring()
{
    auto window = makeShown(mainParams, QSize(600, 300));
    QVERIFY(window);
    OrbTitleBar *bar = window->titleBar();
    // The label is added on the right so that the right side is wider than the left, and centring
    // then depends on the spacers.
    auto *extra = new QLabel(QStringLiteral("wide right side widget"));
    bar->rightWidgetsLayout()->addWidget(extra);
    QLabel *title = bar->titleLabel();
    for (const QString &text :
         {QString(), QString(10000, QLatin1Char('x')), QStringLiteral("Title")}) {
        window->setTitle(text);
        QTRY_COMPARE(bar->findChild<QWidget *>(QStringLiteral("OrbRightSpacer"))->width(), 0);
        QCOMPARE(title->text(), text);
    }
    // Centred on the bar: the title's centre is the bar's centre once the layout settled.
    QTRY_VERIFY(qAbs(title->geometry().center().x() - bar->rect().center().x()) <= 1);
    // The left spacer takes up the width difference with the wider right side, which is what puts
    // the title on the bar's centre.
    QVERIFY(bar->findChild<QWidget *>(QStringLiteral("OrbLeftSpacer"))->width() > 0);

    // Once the title is left-aligned, centring stops, and the left spacer collapses to zero even
    // after the right widget grows wider.
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    extra->setText(QStringLiteral("wider right side widget"));
    QTRY_COMPARE(bar->findChild<QWidget *>(QStringLiteral("OrbLeftSpacer"))->width(), 0);
}

void TestOrbWindow::titleIconFitsFixedBar()
{
    // A 64-pixel icon in a 40-pixel bar is shown at the bar's height instead of being cut.
    const QString iconPath = writeIcon("tall.svg", "<svg xmlns='http://www.w3.org/2000/svg' "
                                                   "width='64' height='64'><rect width='64' "
                                                   "height='64' fill='#3a3'/></svg>");
    // An empty path means the SVG could not be written, and the rest of the test would be
    // meaningless.
    QVERIFY(!iconPath.isEmpty());
    auto window = makeShown(mainParams, QSize(600, 300));
    QVERIFY(window);
    OrbTitleBar *bar = window->titleBar();
    // The height is fixed before the icon is set, so the icon is scaled to the 40-pixel bar.
    bar->setFixedHeight(40);
    window->setTitleIcon(iconPath);
    const QPixmap pixmap = bar->appIcon()->pixmap(Qt::ReturnByValue);
    QVERIFY(!pixmap.isNull());
    // The device height divided by the ratio gives logical pixels: at a ratio of 2 the pixmap is
    // 80 device pixels tall, which is 40 logical.
    QCOMPARE(qRound(pixmap.height() / pixmap.devicePixelRatio()), 40);
    // The title is a themed label, so it takes the theme's text colour.
    QVERIFY(qobject_cast<OrbLabel *>(bar->titleLabel()));
}

void TestOrbWindow::titleIconFollowsThePixelRatio()
{
    const QString iconPath = writeIcon("round.svg", "<svg xmlns='http://www.w3.org/2000/svg' "
                                                    "width='24' height='24'><circle cx='12' "
                                                    "cy='12' r='10' fill='#3a3'/></svg>");
    QVERIFY(!iconPath.isEmpty());
    auto window = makeShown(mainParams, QSize(600, 300));
    QVERIFY(window);
    window->setTitleIcon(iconPath);
    QLabel *icon = window->titleBar()->appIcon();
    const double startRatio = window->devicePixelRatioF();
    // The first pixmap is already rendered at the window's own ratio.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).devicePixelRatio(), startRatio);

    // The window arrives on a screen of twice the scale, and back.
    QScreen *screen = window->screen();
    // The spy counts ratio changes across both screen factors set below.
    QSignalSpy ratioChanges(window.get(), &OrbWindow::devicePixelRatioChanged);
    // The guard resets the screen factor even when a QCOMPARE returns early, so later tests do not
    // run on a doubled screen.
    const auto restore = qScopeGuard([screen] { QHighDpiScaling::setScreenFactor(screen, 1.0); });
    for (const double factor : {2.0, 1.0}) {
        QHighDpiScaling::setScreenFactor(screen, factor);
        // Emitted by hand after the factor change, so the window reacts as though it had moved to
        // a new screen.
        emit window->windowHandle()->screenChanged(screen);
        const double ratio = window->devicePixelRatioF();
        // With a start ratio of 1, this expects 2 and then 1.
        QCOMPARE(ratio, startRatio * factor);
        const QPixmap pixmap = icon->pixmap(Qt::ReturnByValue);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // The icon is re-rendered at the new ratio: 24x24 logical becomes 48x48 device pixels at a
        // ratio of 2.
        QCOMPARE(pixmap.size(), QSize(24, 24) * ratio);
        if (factor > 1.0) {
            // The screenshot waits until the label has taken its new size hint, so the layout has
            // caught up with the larger pixmap.
            QTRY_COMPARE(icon->width(), icon->sizeHint().width());
            saveScreenshot(window->titleBar()->grab().toImage(),
                           QStringLiteral("title-bar-after-screen-change"));
        }
    }
    // Exactly two changes: up to the doubled factor and back down.
    QCOMPARE(ratioChanges.count(), 2);
}

void TestOrbWindow::windowFlagOperations()
{
    auto window = makeShown(OrbWindow::Movable, QSize(300, 200));
    QVERIFY(window);
    // The raw flag value is compared as an int, so turning the taskbar option off and on again
    // must restore exactly the same flags.
    QCOMPARE(int(window->windowFlags()), 0x40000801);
    window->setShowInTaskbar(false);
    // Hidden from the taskbar, the window becomes a Tool window and stays frameless.
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    window->setShowInTaskbar(true);
    QCOMPARE(int(window->windowFlags()), 0x40000801);
    window->setStaysOnTop(true);
    // Staying on top is checked on the native QWindow's flags, not the widget's.
    QVERIFY(window->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    window->setShowWithoutActivating(true);
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    // Showing without activating sets both the widget attribute and WindowDoesNotAcceptFocus.
    QVERIFY(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // The window is still visible after these flag changes, although setWindowFlags on a QWidget
    // hides it.
    QVERIFY(window->isVisible());
    // With no window manager in the tests, composition is reported off, and the check for Windows
    // 10 or later is false.
    QVERIFY(!OrbNativeWindowUtils::isCompositionEnabled());
    QVERIFY(!isWindows10OrLater());
}

void TestOrbWindow::savedGeometry_data()
{
    // For "good", "far" and "big" the bytes come from a real save. "trunc" is half of such a save,
    // and every other row writes its own bytes in place of the value.
    QTest::addColumn<QByteArray>("saved"); // "good", "far" and "big" are made by the test
    QTest::addColumn<bool>("restored");
    // The window is built before the geometry is saved: restoreSavedGeometry restores it, not
    // the constructor.
    QTest::addColumn<bool>("builtBefore");

    QTest::newRow("good") << QByteArray("good") << true << false;
    // A window saved at 30000,30000 is still restored, and it is brought onto a screen.
    QTest::newRow("off every screen") << QByteArray("far") << true << false;
    // Empty, truncated and garbage values restore nothing. For these rows the test only checks
    // that the shown window overlaps some screen.
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("truncated") << QByteArray("trunc") << false << false;
    QTest::newRow("garbage") << QByteArray("\x01\xd9\xd0\xcb garbage", 12) << false << false;
    QTest::newRow("good, restored on request") << QByteArray("good") << true << true;
    // Saved on a larger screen, or while something had widened the window.
    QTest::newRow("larger than the screen") << QByteArray("big") << true << false;
    QTest::newRow("larger than the screen, restored on request")
            << QByteArray("big") << true << true;
}

void TestOrbWindow::savedGeometry()
{
    QFETCH(QByteArray, saved);
    QFETCH(bool, restored);
    QFETCH(bool, builtBefore);

    const QString name = QStringLiteral("TestWindow");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 420x310 at 120,130, which fits the primary screen's available area in the "good" row.
    QRect savedRect(120, 130, 420, 310);
    if (saved == "far")
        savedRect.moveTopLeft(QPoint(30000, 30000));
    else if (saved == "big")
        savedRect.setSize(area.size() + QSize(900, 400));
    // Built before the save only in the rows "restored on request". Otherwise it is built after
    // the value is written.
    std::unique_ptr<OrbWindow> window;
    if (builtBefore)
        window = std::make_unique<OrbWindow>(mainParams, nullptr, OrbWindow::Default, false, name);
    {
        // A window with the same name saves the geometry, inside its own scope so it is gone
        // before the value is read.
        OrbWindow source(mainParams, nullptr, OrbWindow::Default, false, name);
        source.setGeometry(savedRect);
        source.saveGeometryToSettings();
    }
    // The saved value is stored under the window's name followed by _Geometry.
    QByteArray value = m_settings->value(name + QStringLiteral("_Geometry")).toByteArray();
    // The real save must produce bytes before they can be truncated or replaced.
    QVERIFY(!value.isEmpty());
    if (saved == "trunc")
        value.truncate(value.size() / 2);
    else if (saved != "good" && saved != "far" && saved != "big")
        value = saved;
    m_settings->setValue(name + QStringLiteral("_Geometry"), value);

    if (!window)
        window = std::make_unique<OrbWindow>(mainParams, nullptr, OrbWindow::Default, false, name);
    // Restoring is asked for explicitly, after the value has been written.
    window->restoreSavedGeometry();
    if (restored) {
        // A window restored onto a screen fits it whole.
        QCOMPARE(window->size(), savedRect.size().boundedTo(area.size()));
        QVERIFY(area.contains(window->geometry()));
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Restored or not, the shown window must overlap at least one screen.
    bool onScreen = false;
    for (QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(window->geometry());
    QVERIFY(onScreen);

    // An unnamed window never touches the settings.
    const QStringList keys = m_settings->allKeys();
    // A window built without a name must add no keys to the settings when it saves.
    OrbWindow unnamed(mainParams);
    unnamed.saveGeometryToSettings();
    QCOMPARE(m_settings->allKeys(), keys);
}

void TestOrbWindow::lastScreenPlacement_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("absent") << QVariant() << 0;
    // A value that is not a number reads as 0.
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 0;
    QTest::newRow("negative") << QVariant(-3) << -3;
    // Negative and out-of-range screen numbers are returned as stored, without clamping.
    QTest::newRow("beyond the screens") << QVariant(7) << 7;
    QTest::newRow("first") << QVariant(0) << 0;
}

void TestOrbWindow::lastScreenPlacement()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    if (stored.isValid())
        m_settings->setValue(QStringLiteral("lastScreen"), stored);
    QCOMPARE(m_settings->lastScreen(), read);

    OrbWindow window(OrbWindow::Movable);
    window.resize(300, 200);
    OrbWindow::showWithStrategy(&window, OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no parent, CenteredOnParent centres on the primary screen's full geometry, not its
    // available area, for every stored value above.
    QCOMPARE(window.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}

void TestOrbWindow::showWithStrategyRestoresParent()
{
    OrbWindow parent(mainParams);
    parent.setGeometry(100, 100, 800, 600);
    OrbWindow child(OrbWindow::Movable, &parent);
    child.resize(200, 100);
    // The parent was never shown, yet afterwards both are visible. The child of 200x100 is centred
    // on the parent's centre, 499,399.
    OrbWindow::showWithStrategy(&child, OrbWindow::CenteredOnParent);
    QVERIFY(parent.isVisible());
    QVERIFY(child.isVisible());
    QCOMPARE(child.geometry().center(), parent.geometry().center());
}

void TestOrbWindow::showNextToRectFlips()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Braces rather than parentheses, because popup(OrbWindow::WindowParams()) would declare a
    // function under C++'s most vexing parse.
    OrbWindow popup{OrbWindow::WindowParams()};
    auto *content = new QWidget(popup.centralWidget());
    // The fixed content size gives the popup a definite size to place beside the anchor.
    content->setFixedSize(200, 150);
    (new QVBoxLayout(popup.centralWidget()))->addWidget(content);
    // Room below: stays at the bottom.
    const QRect anchor(area.center(), QSize(60, 20));
    // The return value is the edge actually used. Below the centre of the screen there is room, so
    // it stays BottomEdge.
    QCOMPARE(popup.showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, false), Qt::BottomEdge);
    QVERIFY(!popup.geometry().intersects(anchor));
    // The frame records the edge the popup is attached to, and hiding resets it to Edge(0).
    QCOMPARE(OrbWindow::windowFrame(&popup)->attachedEdge().first, Qt::BottomEdge);
    popup.hide();
    QCOMPARE(OrbWindow::windowFrame(&popup)->attachedEdge().first, Qt::Edge(0));
    // No room below: flips to the top.
    const QRect low(area.center().x(), area.bottom() - 30, 60, 20);
    // Only 30 pixels remain below the anchor, too little for the 150-pixel content, so the popup
    // flips to TopEdge.
    QCOMPARE(popup.showNextToRect(low, Qt::BottomEdge, Qt::AlignLeft, false), Qt::TopEdge);
    QTRY_VERIFY(!popup.geometry().intersects(low));
    QCOMPARE(OrbWindow::windowFrame(&popup)->attachedEdge().first, Qt::TopEdge);
}

void TestOrbWindow::effectiveSizeHintAtFirstShow()
{
    OrbWindow window(OrbWindow::TitleBar);
    auto *content = new QLabel(QStringLiteral("Some content"), window.centralWidget());
    content->setMinimumSize(260, 120);
    auto *layout = new QVBoxLayout(window.centralWidget());
    layout->addWidget(content);
    // The hint is taken before any show and must already cover the content's minimum size of
    // 260x120.
    const QSize hint = OrbWindow::effectiveSizeHint(&window);
    QVERIFY(hint.width() >= 260 && hint.height() >= 120);
    OrbWindow::showWithStrategy(&window, OrbWindow::NoChange);
    // NoChange shows the window at exactly the effective hint.
    QCOMPARE(window.size(), hint);
    // A null window gives an invalid QSize.
    QCOMPARE(OrbWindow::effectiveSizeHint(nullptr), QSize());
}

namespace {

// Where the keys of the developer test go: the window itself, or its focus widget.
enum class KeyTarget { Window, ChildKeepingKeys, ChildIgnoringKeys, InnerWindowChild };

// Counts the keys it gets, and keeps them or lets them travel on to its parent.
class KeyCatcher : public QWidget
{
public:
    // With keep false, keys are ignored, so Qt passes them on to the parent widget.
    explicit KeyCatcher(bool keep, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_keep(keep)
    {
        // StrongFocus lets setFocus make this widget the focus widget that typed keys are sent to.
        setFocusPolicy(Qt::StrongFocus);
    }
    // Counts every key press, whether kept or not.
    int count = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++count;
        event->setAccepted(m_keep);
    }

private:
    bool m_keep;
};

} // namespace

// Registers KeyTarget so it can be used as a data column type.
Q_DECLARE_METATYPE(KeyTarget)

void TestOrbWindow::developerKeys_data()
{
    QTest::addColumn<KeyTarget>("target");
    QTest::addColumn<QString>("keys"); // letters; ^ before a letter drops Ctrl+Alt, + adds Shift
    QTest::addColumn<bool>("toggled");
    QTest::addColumn<int>("passedOn"); // keys that reached the last widget in line

    // Each target gets the same three rows, named "<target>, <row>".
    const std::pair<const char *, KeyTarget> targets[] = {
            {"window", KeyTarget::Window},
            {"child keeping keys", KeyTarget::ChildKeepingKeys},
            {"child ignoring keys", KeyTarget::ChildIgnoringKeys},
            {"child of an inner window", KeyTarget::InnerWindowChild},
    };
    for (const auto &target : targets) {
        const auto row = [&target](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", target.first, name) << target.second;
        };
        // The code typed with Ctrl+Alt toggles maintenance mode, and no key travels on to the last
        // widget.
        row("code") << QStringLiteral("wynko") << true << 0;
        // A letter off the sequence cancels it, and the rows expect one key to travel on.
        row("wrong letter") << QStringLiteral("wyx") << false << 1;
        row("restart after wrong") << QStringLiteral("wqwynko") << true << 1;
    }
    // The key codes come from the lower-case letter and only the event text keeps upper case, so
    // mixed case still toggles.
    QTest::newRow("mixed case") << KeyTarget::Window << QStringLiteral("WyNkO") << true << 0;
    // Letters without Ctrl+Alt are not part of the code, and both travel on.
    QTest::newRow("plain keys") << KeyTarget::Window << QStringLiteral("^a^b") << false << 2;
    // Shift added to Ctrl+Alt on n breaks the sequence.
    QTest::newRow("shift held") << KeyTarget::Window << QStringLiteral("wy+n") << false << 1;
    QTest::newRow("plain keys to a child keeping keys")
            << KeyTarget::ChildKeepingKeys << QStringLiteral("^a^b") << false << 2;
}

void TestOrbWindow::developerKeys()
{
    QFETCH(KeyTarget, target);
    QFETCH(QString, keys);
    QFETCH(bool, toggled);
    QFETCH(int, passedOn);

    // Keys the window passes on reach its parent widget.
    KeyCatcher parent(false);
    auto *window = new OrbWindow(OrbWindow::WindowParams(), &parent);
    // QApplication stops passing ignored key events at a window. Turning both OrbWindows into
    // plain widgets lets passed-on keys reach the parent KeyCatcher.
    window->setWindowFlags(Qt::Widget);
    KeyCatcher *last = &parent;
    QWidget *receiver = window;
    if (target == KeyTarget::InnerWindowChild) {
        auto *inner = new OrbWindow(OrbWindow::WindowParams(), window->centralWidget());
        inner->setWindowFlags(Qt::Widget);
        // The receiver sits inside an inner OrbWindow and ignores its keys, so they travel through
        // the inner window to the outer one.
        receiver = new KeyCatcher(false, inner->centralWidget());
    } else if (target != KeyTarget::Window) {
        const bool keep = target == KeyTarget::ChildKeepingKeys;
        auto *child = new KeyCatcher(keep, window->centralWidget());
        receiver = child;
        // A child that keeps keys becomes the last widget in line. The code rows still expect it
        // to count none of the code letters, although it is the receiver.
        if (keep)
            last = child;
    }
    // Delivered as Qt delivers typed keys: to the focus widget, travelling up while ignored.
    if (receiver != window)
        receiver->setFocus();
    // When the window itself receives the keys, no child has focus and focusWidget is null.
    QCOMPARE(window->focusWidget(), receiver == window ? nullptr : receiver);

    OrbUi *ui = OrbUi::instance();
    // The state is recorded first, so a toggle is judged against it whichever way it started.
    const bool before = ui->maintenanceModeState();
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier;
    for (const QChar c : keys) {
        if (c == QLatin1Char('^')) {
            modifiers = Qt::NoModifier;
            continue;
        }
        if (c == QLatin1Char('+')) {
            modifiers |= Qt::ShiftModifier;
            continue;
        }
        // The key is computed from the lower-case letter, so both "W" and "w" give Qt::Key_W
        // (Key_A plus 22), while the text keeps the typed case.
        const Qt::Key key = Qt::Key(Qt::Key_A + (c.toLower().unicode() - 'a'));
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(c));
        QCoreApplication::sendEvent(receiver, &event);
        // Modifiers are reset after each letter, so ^ and + affect only the letter that follows
        // them.
        modifiers = Qt::ControlModifier | Qt::AltModifier;
    }
    QCOMPARE(ui->maintenanceModeState(), toggled ? !before : before);
    QCOMPARE(last->count, passedOn);
    // Maintenance mode is switched off so that the next row starts from the same state.
    ui->setMaintenanceModeState(false);
}

void TestOrbWindow::frameSetters()
{
    // Braces avoid the most vexing parse, as with popup above.
    OrbWindow window{OrbWindow::WindowParams()};
    OrbWindowFrame *frame = OrbWindow::windowFrame(&window);
    QVERIFY(frame);
    QCOMPARE(OrbWindow::windowFrame(nullptr), nullptr);
    QSignalSpy colorChanged(frame, &OrbWindowFrame::shadowColorChanged);
    frame->setShadowColor(QColor(1, 2, 3));
    // Setting the same colour again emits nothing, so the spy counts 1.
    frame->setShadowColor(QColor(1, 2, 3));
    QCOMPARE(colorChanged.count(), 1);
    frame->setBorderWidth(3);
    QCOMPARE(frame->effectiveBorderWidth(), 3);
    window.showMaximized();
    QTRY_VERIFY(window.isMaximized());
    // Maximised, the effective border width is 0 even though 3 was set.
    QCOMPARE(frame->effectiveBorderWidth(), 0);
    frame->setBackground(QBrush(Qt::red));
    QCOMPARE(frame->background().color(), QColor(Qt::red));
}

void TestOrbWindow::paintsBorderAndBackground()
{
    OrbWindow window(mainParams);
    window.setTitle(QStringLiteral("Frameless window"));
    OrbWindowFrame *frame = OrbWindow::windowFrame(&window);
    frame->setBackground(QBrush(QColor(240, 240, 240)));
    frame->setBorderColor(QColor(200, 30, 30));
    frame->setBorderWidth(2);
    frame->setShadowColor(QColor(0, 0, 0, 120));
    frame->setShadowSize(16);
    frame->setShadowOffset(4);
    auto *label = new QLabel(QStringLiteral("Content"), window.centralWidget());
    (new QVBoxLayout(window.centralWidget()))->addWidget(label);
    window.setGeometry(200, 200, 480, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    const QImage image = window.grab().toImage();
    // The grab carries the window's ratio, which the device-pixel positions below depend on.
    const double dpr = image.devicePixelRatio();
    // Border pixels on every side, the background inside, snapped to whole device pixels.
    const int y = image.height() / 2;
    // The border is lighter while the window is inactive (no window manager to activate it).
    const auto isBorder = [](QRgb pixel) {
        // The limits are loose because the inactive border is painted lighter than the 200,30,30
        // that was set.
        return qRed(pixel) >= 200 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
    };
    QVERIFY(isBorder(image.pixel(0, y)));
    QVERIFY(isBorder(image.pixel(image.width() - 1, y)));
    QVERIFY(isBorder(image.pixel(image.width() / 2, image.height() - 1)));
    // qRound(3 * dpr) + 1 lands just inside the 2-pixel border: column 4 at a ratio of 1 and 7 at
    // a ratio of 2.
    QCOMPARE(QColor(image.pixel(qRound(3 * dpr) + 1, y)), QColor(240, 240, 240));

    // A picture of the window with its shadow, as a compositor would show it.
    const int shadow = qRound(16 * dpr);
    // The window picture is enlarged by the shadow's width on every side, so the shadow fits
    // around it.
    QImage shot(image.size() + QSize(2 * shadow, 2 * shadow), QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(90, 110, 130));
    {
        QPainter painter(&shot);
        // The shadow is made at the full size of the shot and drawn at the origin, and the window
        // picture is drawn on top, offset by the shadow width.
        QImage shadowImage = OrbCustomShadow::makeShadowImage(shot.size(), frame, dpr);
        // A ratio of 1 makes drawImage copy device pixels one to one instead of shrinking them by
        // the window's ratio.
        shadowImage.setDevicePixelRatio(1.0);
        painter.drawImage(0, 0, shadowImage);
        QImage windowImage = image;
        windowImage.setDevicePixelRatio(1.0);
        painter.drawImage(shadow, shadow, windowImage);
    }
    saveScreenshot(shot, QStringLiteral("frameless-window"));
}

namespace {

// An outline of its own: a rectangle with a tip at the top, a quarter of the width in.
QPainterPath tippedOutline(const OrbWindowFrame *, const QSizeF &size, double scale)
{
    // The tip's height scales with the ratio, so it is 15 device pixels at a ratio of 1.5.
    const double tip = 10 * scale;
    QPainterPath path;
    // The rectangle starts below the tip, and the triangle then rises from its top edge.
    path.addRect(QRectF(0, tip, size.width(), size.height() - tip));
    path.moveTo(size.width() / 4 - tip, tip);
    path.lineTo(size.width() / 4, 0);
    path.lineTo(size.width() / 4 + tip, tip);
    path.closeSubpath();
    // simplified merges the triangle and the rectangle into a single outline without inner edges.
    return path.simplified();
}

// The shadow as the window manager lays the tiles out around a window: the corners at the
// corners, the edges stretched along the window between them.
QImage laidOut(const QImage &picture, const QSize &size)
{
    // The eight rects are read in this order: top, top right, right, bottom right, bottom, bottom
    // left, left, top left.
    const QVector<QRect> t = OrbManagerShadow::tileRects(picture.size());
    const QRect top = t[0], topRight = t[1], right = t[2], bottomRight = t[3], bottom = t[4],
                bottomLeft = t[5], left = t[6], topLeft = t[7];
    const int w = size.width();
    const int h = size.height();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source mode copies each tile's alpha exactly instead of blending it over the transparent
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The corners are copied at their own size, and the four edges below are stretched to fill the
    // space between them.
    painter.drawImage(QPoint(0, 0), picture, topLeft);
    painter.drawImage(QPoint(w - topRight.width(), 0), picture, topRight);
    painter.drawImage(QPoint(w - bottomRight.width(), h - bottomRight.height()), picture,
                      bottomRight);
    painter.drawImage(QPoint(0, h - bottomLeft.height()), picture, bottomLeft);
    painter.drawImage(
            QRect(topLeft.width(), 0, w - topLeft.width() - topRight.width(), top.height()),
            picture, top);
    painter.drawImage(QRect(w - right.width(), topRight.height(), right.width(),
                            h - topRight.height() - bottomRight.height()),
                      picture, right);
    painter.drawImage(QRect(bottomLeft.width(), h - bottom.height(),
                            w - bottomLeft.width() - bottomRight.width(), bottom.height()),
                      picture, bottom);
    painter.drawImage(
            QRect(0, topLeft.height(), left.width(), h - topLeft.height() - bottomLeft.height()),
            picture, left);
    return image;
}

// The largest difference of a channel between the pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    // Alpha is compared as well as colour. The loop runs over a's size, so b must be at least as
    // large.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

void TestOrbWindow::managerShadowTilesKeepThePicture_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<bool>("ownOutline");

    QTest::newRow("large window") << QSize(900, 600) << 1.0 << false;
    QTest::newRow("large window, double scale") << QSize(1800, 1200) << 2.0 << false;
    QTest::newRow("small window") << QSize(120, 80) << 1.0 << false;
    QTest::newRow("outline of its own") << QSize(300, 200) << 1.5 << true;
}

void TestOrbWindow::managerShadowTilesKeepThePicture()
{
    QFETCH(QSize, windowSize);
    QFETCH(double, dpr);
    QFETCH(bool, ownOutline);
    OrbWindow window(mainParams);
    OrbWindowFrame *frame = OrbWindow::windowFrame(&window);
    frame->setShadowColor(QColor(0, 0, 0, 160));
    frame->setShadowSize(24);
    frame->setShadowOffset(6);
    frame->setCornerRadii(8, 8, 8, 8);
    if (ownOutline)
        frame->setShapeProvider(&tippedOutline);
    // The expected shadow is padded by the shadow size on each side: 36 at a ratio of 1.5, which
    // makes 372x272 for a 300x200 window.
    const int padding = qRound(24 * dpr);
    const QSize shadowSize = windowSize + QSize(2 * padding, 2 * padding);

    // The picture handed to the manager may be smaller than the full shadow, and its tiles are
    // then stretched by laidOut.
    const QSize pictureSize = OrbManagerShadow::pictureSize(windowSize, frame, dpr);
    QVERIFY(pictureSize.width() <= shadowSize.width());
    QVERIFY(pictureSize.height() <= shadowSize.height());
    const QImage picture = OrbCustomShadow::makeShadowImage(pictureSize, frame, dpr);
    const QImage expected = OrbCustomShadow::makeShadowImage(shadowSize, frame, dpr);
    // Laying out the smaller picture must give the full-size shadow to within 2 in any channel.
    QVERIFY(largestDifference(laidOut(picture, shadowSize), expected) <= 2);
}

void TestOrbWindow::findsSideBar()
{
    // Cleared first, so the first check runs with no main window at all.
    TestUi::installMainWindow(nullptr);
    QCOMPARE(findSideBar(), nullptr);
    auto *window = new OrbWindow(mainParams);
    TestUi::installMainWindow(window);
    QCOMPARE(findSideBar(), nullptr);
    // A side bar placed anywhere in the main window's central widget is found once the window is
    // installed.
    auto *bar = new SideBar(window->centralWidget());
    QCOMPARE(findSideBar(), bar);
    // Removing the main window makes the side bar unreachable again.
    TestUi::installMainWindow(nullptr);
    QCOMPARE(findSideBar(), nullptr);
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbWindow, TestUiApplication)
#include "tst_orbwindow.moc"
