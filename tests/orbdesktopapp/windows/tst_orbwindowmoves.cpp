// Moves, resizes and maximising of a framework window under a real window manager, with input
// given through the X server as a person gives it: a click or drag on the title bar or a border
// ends cleanly and the next click on any button works, a double-click on the title bar toggles
// maximising, and the geometry remembered is always the normal one.
#include "windows/orbwindow.h"

#include <QBoxLayout>
#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "orbapplication.h"
#include "orbsettings.h"
#include "styles/orbstyle.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/stoppedwindowmanager.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "support/windowmanager.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"

namespace {

const OrbWindow::WindowParams mainParams = OrbWindow::Movable | OrbWindow::Resizable |
                                           OrbWindow::MinimizeButton | OrbWindow::MaximizeButton |
                                           OrbWindow::TitleBar;
const QString windowName = QStringLiteral("MovesWindow");

enum class Gesture {
    CaptionClick,
    CaptionDrag,
    EdgeResize,
    EdgeClick,
    // A click on a border while a busy desktop holds the manager up.
    HeldUpEdgeClick,
    BackgroundDrag
};
enum class Target { Maximize, BodyButton };
// Where the hand takes the window.
enum class Grip { Caption, Border, Background };
// What a busy desktop holds up while the hand drags: the manager from before the press (one that
// grabs presses on its windows holds the program's input too) or from after the program got it,
// or the program.
enum class HeldUp { Manager, ManagerAfterPress, Program };

// What QWidget::saveGeometry wrote: the normal geometry and whether the window was maximised.
struct SavedGeometry
{
    QRect normal;
    bool maximized = false;
};

SavedGeometry readSavedGeometry(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    SavedGeometry saved;
    qint32 screen = 0;
    quint8 maximized = 0;
    stream >> magic >> major >> minor >> frame >> saved.normal >> screen >> maximized;
    saved.maximized = maximized != 0;
    return saved;
}

// The window's native window as the window manager shows it: maximised on both axes or not.
bool managerShowsMaximized(const QWidget *window)
{
    const QByteArrayList states = WindowManager::states(quint32(window->winId()));
    return states.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
           states.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// kwin takes no move of the pointer while it waits for a window to show the size it gave it last,
// which the test's program does only between the hand's moves: a border there may stop short of
// the hand's last steps.
bool resizeMayStopShort()
{
    return WindowManager::name() == QLatin1String("kwin");
}

// The device pixel of the global position or one just before it on each axis that the nearest
// whole logical position does not name, where the display scale leaves such pixels (one in three
// at 1.5, one in two at 2): a press there, rounded to whole logical pixels, names a pixel beside
// it.
QPoint offGridPixel(const QPoint &global)
{
    const double dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    const auto pixel = [dpr](int logical) {
        const int onGrid = qRound(logical * dpr);
        // As far as five pixels: only one in five is such a pixel at 1.25.
        for (int candidate = onGrid; candidate > onGrid - 5; --candidate) {
            if (qRound(qRound(candidate / dpr) * dpr) != candidate)
                return candidate;
        }
        return onGrid;
    };
    return QPoint(pixel(global.x()), pixel(global.y()));
}

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Grip)
Q_DECLARE_METATYPE(HeldUp)

class TestOrbWindowMoves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickAfterGesture_data();
    void clickAfterGesture();
    void captionDoubleClick_data();
    void captionDoubleClick();
    void savedGeometryIsNormal_data();
    void savedGeometryIsNormal();
    // A maximised window stays put when its title bar is dragged.
    void maximizedCaptionDrag();
    // A move goes on while the person holds the button still, however long.
    void captionDragWithPause();
    // A mouse moves the pointer by steps from wherever it is: the window follows its whole way and
    // the pointer never goes back, also when the program comes to the drag late, and to the device
    // pixel from a press on any pixel at a fractional display scale.
    void relativeDrag_data();
    void relativeDrag();
    // A quick drag that is over before the manager or the program comes to it ends with the
    // button: the window does not follow the pointer afterwards, and the next click acts.
    void quickDragOnABusyDesktop_data();
    void quickDragOnABusyDesktop();

private:
    // Shows the test's window at a normal geometry, active and settled.
    bool showWindow();
    // A point of the title bar's empty area, the window's caption.
    QPoint captionPoint() const;
    // Where the hand takes the window: the caption, a point of the right border or of the
    // window's background.
    QPoint gripPoint(Grip grip) const;
    // Maximises through the title bar's Maximize button, as a person does.
    bool maximizeByButton();
    // Drags the window by its caption, background or border as a person does: the left button
    // goes down at from and the pointer sets off towards to; once the window has come loose, the
    // pointer goes on to to, and the button goes up there.
    void dragWindow(const QPoint &from, const QPoint &to);
    // Clicks with the manager stopped for about half a second around the click, as a busy
    // desktop holds it up: whatever the program asked of it during the click, it does after the
    // button is up. False when the manager could not be stopped.
    bool clickWithManagerHeldUp(const QPoint &at);
    bool waitUntilStill() const;
    // Saves the whole screen for a person to look at.
    void shoot(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
    std::unique_ptr<OrbWindow> m_window;
    OrbButton *m_bodyButton = nullptr;
    QRect m_normal;
};

void TestOrbWindowMoves::initTestCase()
{
    if (WindowManager::name().isEmpty())
        QSKIP("Runs under a window manager only (LUMOGRAPH_WINDOW_MANAGER)");
    QVERIFY(WindowManager::waitUntilReady());
}

void TestOrbWindowMoves::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("s.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
    QVERIFY(showWindow());
}

void TestOrbWindowMoves::cleanup()
{
    m_window.reset();
    m_bodyButton = nullptr;
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
    m_dir.reset();
    // The pointer rests away from where the next window opens.
    RealInput::moveTo(QPoint(5, 5));
}

bool TestOrbWindowMoves::showWindow()
{
    m_window =
            std::make_unique<OrbWindow>(mainParams, nullptr, OrbWindow::Default, false, windowName);
    m_window->setTitle(QStringLiteral("Moves"));
    m_window->setMinimumSize(300, 200);
    auto *layout = new QVBoxLayout(m_window->centralWidget());
    m_bodyButton = new OrbButton(OrbStyle::WT_Button_Push);
    m_bodyButton->setText(QStringLiteral("Body"));
    m_bodyButton->setFixedSize(120, 40);
    layout->addWidget(m_bodyButton, 0, Qt::AlignCenter);
    m_window->setGeometry(QRect(400, 250, 700, 450));
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()) || !waitUntilStill())
        return false;
    m_normal = m_window->geometry();
    return true;
}

QPoint TestOrbWindowMoves::captionPoint() const
{
    const OrbTitleBar *bar = m_window->titleBar();
    return bar->mapToGlobal(QPoint(bar->width() / 4, bar->height() / 2));
}

QPoint TestOrbWindowMoves::gripPoint(Grip grip) const
{
    const QSize size = m_window->size();
    switch (grip) {
    case Grip::Border:
        return m_window->mapToGlobal(QPoint(size.width() - 2, size.height() / 2));
    case Grip::Background:
        return m_window->mapToGlobal(QPoint(size.width() / 4, size.height() * 3 / 4));
    case Grip::Caption:
        break;
    }
    return captionPoint();
}

bool TestOrbWindowMoves::maximizeByButton()
{
    RealInput::click(RealInput::centreOf(m_window->titleBar()->button(OrbTitleBar::Maximize)));
    return QTest::qWaitFor([this] {
        return m_window->isMaximized() && managerShowsMaximized(m_window.get()) &&
               m_window->geometry().size() == m_window->screen()->availableGeometry().size();
    });
}

void TestOrbWindowMoves::dragWindow(const QPoint &from, const QPoint &to)
{
    RealInput::pressAndMove(from, from + (to - from) / 2);
    // The manager takes the window in its own time, and moves it only when the pointer moves
    // after that. A window that never comes loose shows in the test's checks.
    if (QTest::qWaitFor([this] { return m_window->isMovingOrResizingByUser(); }))
        WindowManager::sync();
    RealInput::moveHeld(to);
    RealInput::release();
}

bool TestOrbWindowMoves::clickWithManagerHeldUp(const QPoint &at)
{
    StoppedWindowManager manager;
    if (!manager.isStopped())
        return false;
    // With the click's own hold, about half a second.
    RealInput::click(at);
    RealInput::rest(400);
    return true;
}

bool TestOrbWindowMoves::waitUntilStill() const
{
    // The manager handles the hand's last moves and release in its own time, and only then puts
    // the window where they took it.
    if (!WindowManager::sync())
        return false;
    // Settled: no move or resize under way and the geometry Qt knows stays put for a while.
    QRect last;
    int stillRounds = 0;
    return QTest::qWaitFor(
            [&] {
                if (m_window->isMovingOrResizingByUser() || m_window->geometry() != last) {
                    last = m_window->geometry();
                    stillRounds = 0;
                    return false;
                }
                return ++stillRounds >= 5;
            },
            10000);
}

void TestOrbWindowMoves::shoot(const QString &name) const
{
    saveScreenshot(m_window->screen()->grabWindow(0).toImage(),
                   name + QLatin1Char('-') + WindowManager::name());
}

void TestOrbWindowMoves::clickAfterGesture_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Target>("target");

    const struct
    {
        const char *name;
        Gesture gesture;
    } gestures[] = {{"caption click", Gesture::CaptionClick},
                    {"caption drag", Gesture::CaptionDrag},
                    {"edge resize", Gesture::EdgeResize},
                    {"edge click", Gesture::EdgeClick},
                    {"edge click, manager held up", Gesture::HeldUpEdgeClick},
                    {"background drag", Gesture::BackgroundDrag}};
    for (const auto &gesture : gestures) {
        QTest::addRow("%s, maximize", gesture.name) << gesture.gesture << Target::Maximize;
        QTest::addRow("%s, body button", gesture.name) << gesture.gesture << Target::BodyButton;
    }
}

void TestOrbWindowMoves::clickAfterGesture()
{
    QFETCH(Gesture, gesture);
    QFETCH(Target, target);

    QSignalSpy moveStarted(m_window.get(), &OrbWindow::moveByUserStarted);
    QSignalSpy moveFinished(m_window.get(), &OrbWindow::moveByUserFinished);
    QSignalSpy resizeStarted(m_window.get(), &OrbWindow::resizeByUserStarted);
    QSignalSpy resizeFinished(m_window.get(), &OrbWindow::resizeByUserFinished);
    const QPoint delta(120, 80);
    const QPoint edge = gripPoint(Grip::Border);
    const QPoint background = gripPoint(Grip::Background);
    switch (gesture) {
    case Gesture::CaptionClick:
        RealInput::click(captionPoint());
        break;
    case Gesture::CaptionDrag:
        dragWindow(captionPoint(), captionPoint() + delta);
        break;
    case Gesture::EdgeResize:
        dragWindow(edge, edge + QPoint(delta.x(), 0));
        break;
    case Gesture::EdgeClick:
        RealInput::click(edge);
        break;
    case Gesture::HeldUpEdgeClick:
        QVERIFY(clickWithManagerHeldUp(edge));
        break;
    case Gesture::BackgroundDrag:
        dragWindow(background, background + delta);
        break;
    }
    QVERIFY(waitUntilStill());

    const bool moved = gesture == Gesture::CaptionDrag || gesture == Gesture::BackgroundDrag;
    const bool resized = gesture == Gesture::EdgeResize;
    const QRect now = m_window->geometry();
    // A drag moves or resizes the window by the pointer's whole way: the window keeps its place
    // under the pointer from the press on, however late the program started the move.
    if (moved) {
        QVERIFY2(now.topLeft() - m_normal.topLeft() == delta,
                 qPrintable(QStringLiteral("moved to %1,%2").arg(now.x()).arg(now.y())));
        QCOMPARE(now.size(), m_normal.size());
    } else if (resized) {
        QCOMPARE(now.topLeft(), m_normal.topLeft());
        if (resizeMayStopShort())
            QVERIFY(now.width() > m_normal.width() && now.width() <= m_normal.width() + delta.x());
        else
            QCOMPARE(now.width(), m_normal.width() + delta.x());
    } else if (gesture == Gesture::CaptionClick) {
        QCOMPARE(now, m_normal);
    }

    // The next click works: Qt knows the button went up, and a button lights up under the
    // pointer (a body button clicks only when released while lit).
    if (target == Target::Maximize) {
        QVERIFY(maximizeByButton());
        QVERIFY(m_window->titleBar()
                        ->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"))
                        ->isVisible());
    } else {
        QSignalSpy clicked(m_bodyButton, &OrbButton::clicked);
        RealInput::click(RealInput::centreOf(m_bodyButton));
        QTRY_COMPARE(clicked.count(), 1);
    }
    if (gesture == Gesture::CaptionDrag && target == Target::BodyButton)
        shoot(QStringLiteral("moves-after-caption-drag"));

    // Only a drag is a move; every move or resize that started has finished.
    QCOMPARE(moveStarted.count(), moved ? 1 : 0);
    QCOMPARE(moveFinished.count(), moveStarted.count());
    QCOMPARE(resizeFinished.count(), resizeStarted.count());
    if (resized)
        QCOMPARE(resizeStarted.count(), 1);
}

void TestOrbWindowMoves::captionDoubleClick_data()
{
    QTest::addColumn<bool>("maximizedBefore");

    QTest::newRow("normal window maximises") << false;
    QTest::newRow("maximised window restores") << true;
}

void TestOrbWindowMoves::captionDoubleClick()
{
    QFETCH(bool, maximizedBefore);

    if (maximizedBefore)
        QVERIFY(maximizeByButton());
    RealInput::doubleClick(captionPoint());
    if (maximizedBefore) {
        QTRY_VERIFY(!m_window->isMaximized() && !managerShowsMaximized(m_window.get()));
        QTRY_COMPARE(m_window->geometry(), m_normal);
    } else {
        QTRY_VERIFY(m_window->isMaximized() && managerShowsMaximized(m_window.get()));
        QTRY_COMPARE(m_window->geometry().size(), m_window->screen()->availableGeometry().size());
    }
    QVERIFY(waitUntilStill());
    shoot(maximizedBefore ? QStringLiteral("moves-double-click-restored")
                          : QStringLiteral("moves-double-click-maximized"));
    OrbTitleBar *bar = m_window->titleBar();
    auto *restore = bar->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"));
    OrbButton *maximize = bar->button(OrbTitleBar::Maximize);
    QCOMPARE(maximize->isVisible(), maximizedBefore);
    QCOMPARE(restore->isVisible(), !maximizedBefore);

    // The title bar's buttons take the next click.
    RealInput::click(RealInput::centreOf(maximizedBefore ? maximize : restore));
    QTRY_COMPARE(m_window->isMaximized(), maximizedBefore);
    if (!maximizedBefore)
        QTRY_COMPARE(m_window->geometry(), m_normal);
}

void TestOrbWindowMoves::savedGeometryIsNormal_data()
{
    QTest::addColumn<bool>("byDoubleClick");

    QTest::newRow("maximise and restore buttons") << false;
    QTest::newRow("caption double-clicks") << true;
}

void TestOrbWindowMoves::savedGeometryIsNormal()
{
    QFETCH(bool, byDoubleClick);

    // The geometry is saved at every step the window takes: whenever the program is left, the
    // saved normal geometry is the window's normal one.
    QVector<SavedGeometry> saves;
    const auto save = [&] {
        m_window->saveGeometryToSettings();
        saves.append(readSavedGeometry(m_window->savedGeometry()));
    };
    class Saver : public QObject
    {
    public:
        explicit Saver(std::function<void()> save)
            : m_save(std::move(save))
        {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            // On the next turn of the event loop, as the program may save at any time.
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                event->type() == QEvent::WindowStateChange)
                QMetaObject::invokeMethod(this, m_save, Qt::QueuedConnection);
            return false;
        }

    private:
        std::function<void()> m_save;
    } saver(save);
    m_window->installEventFilter(&saver);

    if (byDoubleClick) {
        RealInput::doubleClick(captionPoint());
        QTRY_VERIFY(m_window->isMaximized() && managerShowsMaximized(m_window.get()));
    } else {
        QVERIFY(maximizeByButton());
    }
    QVERIFY(waitUntilStill());
    save();
    QVERIFY(saves.last().maximized);
    QCOMPARE(saves.last().normal, m_normal);

    if (byDoubleClick) {
        RealInput::doubleClick(captionPoint());
    } else {
        RealInput::click(RealInput::centreOf(
                m_window->titleBar()->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"))));
    }
    QTRY_VERIFY(!m_window->isMaximized() && !managerShowsMaximized(m_window.get()));
    QTRY_COMPARE(m_window->geometry(), m_normal);
    QVERIFY(waitUntilStill());
    save();
    QVERIFY(!saves.last().maximized);
    for (const SavedGeometry &saved : qAsConst(saves))
        QCOMPARE(saved.normal, m_normal);

    // A window opened from what was saved has the normal geometry.
    m_window.reset();
    OrbWindow reopened(mainParams, nullptr, OrbWindow::Default, false, windowName);
    QVERIFY(!reopened.isMaximized());
    QCOMPARE(reopened.geometry(), m_normal);
}

void TestOrbWindowMoves::maximizedCaptionDrag()
{
    QVERIFY(maximizeByButton());
    QVERIFY(waitUntilStill());
    const QRect maximized = m_window->geometry();
    QSignalSpy moveStarted(m_window.get(), &OrbWindow::moveByUserStarted);
    RealInput::drag(captionPoint(), captionPoint() + QPoint(200, 150));
    QVERIFY(waitUntilStill());
    QCOMPARE(moveStarted.count(), 0);
    QVERIFY(m_window->isMaximized());
    QVERIFY(managerShowsMaximized(m_window.get()));
    QCOMPARE(m_window->geometry(), maximized);
    m_window->saveGeometryToSettings();
    const SavedGeometry saved = readSavedGeometry(m_window->savedGeometry());
    QVERIFY(saved.maximized);
    QCOMPARE(saved.normal, m_normal);

    RealInput::click(RealInput::centreOf(
            m_window->titleBar()->findChild<OrbButton *>(QStringLiteral("OrbRestoreButton"))));
    QTRY_VERIFY(!m_window->isMaximized() && !managerShowsMaximized(m_window.get()));
    QTRY_COMPARE(m_window->geometry(), m_normal);
}

void TestOrbWindowMoves::captionDragWithPause()
{
    QSignalSpy moveFinished(m_window.get(), &OrbWindow::moveByUserFinished);
    const QPoint start = captionPoint();
    RealInput::pressAndMove(start, start + QPoint(60, 40));
    QTRY_VERIFY(m_window->isMovingOrResizingByUser());
    // The manager has taken the window before the pointer moves on.
    QVERIFY(WindowManager::sync());
    // Longer than a window manager's loop may go without a move before it counts as over
    // where the button cannot be asked.
    RealInput::rest(600);
    QVERIFY(m_window->isMovingOrResizingByUser());
    QCOMPARE(moveFinished.count(), 0);

    RealInput::moveHeld(start + QPoint(120, 80));
    RealInput::release();
    QTRY_COMPARE(moveFinished.count(), 1);
    QVERIFY(waitUntilStill());
    const QPoint moved = m_window->geometry().topLeft() - m_normal.topLeft();
    QVERIFY2((moved - QPoint(120, 80)).manhattanLength() <= 20,
             qPrintable(QStringLiteral("moved by %1,%2").arg(moved.x()).arg(moved.y())));
}

void TestOrbWindowMoves::relativeDrag_data()
{
    QTest::addColumn<Grip>("grip");
    QTest::addColumn<int>("heldUpMoves");

    QTest::newRow("caption") << Grip::Caption << 0;
    QTest::newRow("caption, program held up") << Grip::Caption << 6;
    QTest::newRow("border") << Grip::Border << 0;
    QTest::newRow("border, program held up") << Grip::Border << 6;
    QTest::newRow("background") << Grip::Background << 0;
}

void TestOrbWindowMoves::relativeDrag()
{
    QFETCH(Grip, grip);
    QFETCH(int, heldUpMoves);

    // A mouse's steps, in device pixels, from a pixel that the program may learn only in fractions
    // of a logical pixel.
    const QPoint step(10, 4);
    const int steps = 15;
    const QPoint way = step * steps;
    const bool border = grip == Grip::Border;
    const QPoint start = offGridPixel(gripPoint(grip));
    const quint32 window = WindowManager::xid(m_window.get());
    const QRect before = WindowManager::deviceGeometry(window);
    const QRect expected = border ? before.adjusted(0, 0, way.x(), 0) : before.translated(way);
    RealInput::pressAtPixel(start);
    bool loose = false;
    // Where the pointer first went back to, from the press. A manager may hold the pointer's
    // moves back for a while after the press (a grab of its own), but never sends it back.
    std::optional<QPoint> back;
    QPoint last = start;
    for (int i = 1; i <= steps; ++i) {
        RealInput::moveByPixels(step);
        // The program handles nothing until the hand has made that many moves.
        if (i >= heldUpMoves) {
            // The manager takes the window in its own time once the program comes to the moves.
            if (!loose)
                loose = QTest::qWaitFor([this] { return m_window->isMovingOrResizingByUser(); }) &&
                        WindowManager::sync();
            else
                RealInput::rest(20);
        }
        const QPoint pointer = RealInput::pointerPixel();
        if (!back && (pointer.x() < last.x() || pointer.y() < last.y()))
            back = pointer - start;
        last = pointer;
    }
    // The hand lets go once the window has followed it, as a person does.
    static_cast<void>(
            QTest::qWaitFor([&] { return WindowManager::deviceGeometry(window) == expected; }));
    RealInput::release();
    QVERIFY(loose);
    QVERIFY(waitUntilStill());

    if (back) {
        QFAIL(qPrintable(QStringLiteral("the pointer went back to %1,%2 from the press")
                                 .arg(back->x())
                                 .arg(back->y())));
    }
    QCOMPARE(RealInput::pointerPixel() - start, way);
    const QRect now = WindowManager::deviceGeometry(window);
    if (border && resizeMayStopShort()) {
        QCOMPARE(now.topLeft(), before.topLeft());
        QVERIFY(now.width() > before.width() && now.width() <= expected.width());
        QCOMPARE(now.height(), before.height());
        return;
    }
    QVERIFY2(now == expected,
             qPrintable(QStringLiteral("moved by %1,%2, resized by %3,%4 device pixels")
                                .arg(now.x() - before.x())
                                .arg(now.y() - before.y())
                                .arg(now.width() - before.width())
                                .arg(now.height() - before.height())));
}

void TestOrbWindowMoves::quickDragOnABusyDesktop_data()
{
    QTest::addColumn<Grip>("grip");
    QTest::addColumn<HeldUp>("heldUp");

    const struct
    {
        const char *name;
        HeldUp heldUp;
    } holds[] = {{"manager held up", HeldUp::Manager},
                 {"manager held up after the press", HeldUp::ManagerAfterPress},
                 {"program held up", HeldUp::Program}};
    for (const auto &hold : holds) {
        QTest::addRow("caption, %s", hold.name) << Grip::Caption << hold.heldUp;
        QTest::addRow("border, %s", hold.name) << Grip::Border << hold.heldUp;
    }
}

void TestOrbWindowMoves::quickDragOnABusyDesktop()
{
    QFETCH(Grip, grip);
    QFETCH(HeldUp, heldUp);

    QSignalSpy moveStarted(m_window.get(), &OrbWindow::moveByUserStarted);
    QSignalSpy moveFinished(m_window.get(), &OrbWindow::moveByUserFinished);
    QSignalSpy resizeStarted(m_window.get(), &OrbWindow::resizeByUserStarted);
    QSignalSpy resizeFinished(m_window.get(), &OrbWindow::resizeByUserFinished);
    // A mouse's steps, in device pixels.
    const QPoint step(10, 4);
    const int steps = 5;
    const QPoint way = step * steps;
    const bool border = grip == Grip::Border;
    const quint32 window = WindowManager::xid(m_window.get());
    const QRect before = WindowManager::deviceGeometry(window);
    const QRect dragged = border ? before.adjusted(0, 0, way.x(), 0) : before.translated(way);
    {
        std::optional<StoppedWindowManager> manager;
        if (heldUp == HeldUp::Manager) {
            manager.emplace();
            QVERIFY(manager->isStopped());
        }
        RealInput::press(gripPoint(grip));
        // Unless held up, the program comes to each step of the hand at once.
        const auto runProgram = [heldUp] {
            if (heldUp != HeldUp::Program)
                RealInput::rest(20);
        };
        runProgram();
        // A manager that looks at presses on a window (openbox) holds the pointer's events until
        // it has: on a busy machine it would hold up the drag too, which the rows above try.
        if (heldUp == HeldUp::Program)
            QVERIFY(WindowManager::catchUp());
        if (heldUp == HeldUp::ManagerAfterPress) {
            manager.emplace();
            QVERIFY(manager->isStopped());
        }
        for (int i = 0; i < steps; ++i) {
            RealInput::moveByPixels(step);
            runProgram();
        }
        RealInput::release();
        // The manager goes on a while after the hand let go.
        if (manager)
            RealInput::rest(400);
    }
    // The hand moves on with no button down, as a mouse does: the window stays. It does so once
    // the program and the manager have come to the drag: a manager that held the pointer up replays the moves with the
    // release only once it has gone on, by when the program may learn of the drag's end only where
    // the pointer has gone since, and a move it takes and is told to withdraw in one go (xfwm4)
    // may still carry the window along with the pointer's moves that came with them.
    const auto moveOn = [] {
        RealInput::moveByPixels(QPoint(-60, 40));
        RealInput::moveByPixels(QPoint(-60, 40));
    };
    QVERIFY(waitUntilStill());
    moveOn();
    QVERIFY(waitUntilStill());

    const QRect settled = WindowManager::deviceGeometry(window);
    const auto describe = [&before](const QRect &now) {
        return QStringLiteral("moved by %1,%2, resized by %3,%4 device pixels")
                .arg(now.x() - before.x())
                .arg(now.y() - before.y())
                .arg(now.width() - before.width())
                .arg(now.height() - before.height());
    };
    if (heldUp == HeldUp::Program) {
        // The program finishes by hand a drag that was over before it came to it.
        QVERIFY2(settled == dragged, qPrintable(describe(settled)));
    } else {
        // Whatever the manager was asked before it went on, the window went no further than the
        // hand.
        const bool kept = border ? settled.topLeft() == before.topLeft() &&
                                           settled.height() == before.height()
                                 : settled.size() == before.size();
        QVERIFY2(kept && before.united(dragged).contains(settled), qPrintable(describe(settled)));
    }

    moveOn();
    QVERIFY(WindowManager::sync());
    QVERIFY2(WindowManager::deviceGeometry(window) == settled,
             qPrintable(describe(WindowManager::deviceGeometry(window))));

    // The next click acts, and drops nothing.
    QSignalSpy clicked(m_bodyButton, &OrbButton::clicked);
    RealInput::click(RealInput::centreOf(m_bodyButton));
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(waitUntilStill());
    QVERIFY2(WindowManager::deviceGeometry(window) == settled,
             qPrintable(describe(WindowManager::deviceGeometry(window))));
    QCOMPARE(moveStarted.count(), border ? 0 : 1);
    QCOMPARE(resizeStarted.count(), border ? 1 : 0);
    QCOMPARE(moveFinished.count(), moveStarted.count());
    QCOMPARE(resizeFinished.count(), resizeStarted.count());
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbWindowMoves, TestUiApplication)
#include "tst_orbwindowmoves.moc"
