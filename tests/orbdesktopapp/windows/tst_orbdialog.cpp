// Window-modal dialogs with indexed footer buttons, and the veil over the window they block.
#include "windows/orbdialog.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "orbapplication.h"
#include "support/keycatcher.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "support/windowmanager.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindowblockedoverlay.h"
#include "windows/orbwindowframe.h"

class TestOrbDialog : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void execLifetimes_data();
    void execLifetimes();
    void execFromMousePress();
    void buttonsAndDefault();
    void deferredShowForHiddenParent();
    void keyboardReturnsToTheBlockedWindow_data();
    void keyboardReturnsToTheBlockedWindow();
    void blockedWindowGivesWayToItsDialog_data();
    void blockedWindowGivesWayToItsDialog();
    void footerWithoutBoxLayout();
    void overlayFollowsBlocking();
    void overlayBurst_data();
    void overlayBurst();
    void screenshot();
};

namespace {

// Yes ends the dialog with 1 and is the default, so Return gives 1. No ends it with 2. Results and
// execLifetimes rely on these numbers.
OrbDialog *makeDialog(QWidget *parent)
{
    auto *dialog = new OrbDialog(1, OrbWindow::WindowParams(), parent);
    auto *layout = new QVBoxLayout(dialog->contentWidget());
    layout->addWidget(new QLabel(QStringLiteral("Save the changes to the picture?")));
    for (const QString &text : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        auto *button = new OrbButton(11);
        button->setText(text);
        dialog->addButton(text == QLatin1String("Yes") ? 1 : 2, button,
                          text == QLatin1String("Yes"));
    }
    dialog->setTitle(QStringLiteral("Question"));
    return dialog;
}

// Counts the times the window became the active one.
class ActivationCounter : public QObject
{
public:
    // The filter only counts and returns false, so the window still gets every event.
    explicit ActivationCounter(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        activations += event->type() == QEvent::WindowActivate ? 1 : 0;
        return false;
    }
    int activations = 0;
};

// The overlay has no meta-object of its own, so findChild<> by type would take any child widget.
OrbWindowBlockedOverlay *overlayOf(const OrbWindow &window)
{
    return static_cast<OrbWindowBlockedOverlay *>(
            window.findChild<QWidget *>(QStringLiteral("OrbWindowBlockedOverlay")));
}

} // namespace

void TestOrbDialog::results_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // The title-bar close, Escape and hiding from code all end exec with 0.
    QTest::newRow("footer button") << QStringLiteral("no") << 2;
    QTest::newRow("title-bar close") << QStringLiteral("close") << 0;
    QTest::newRow("return: default") << QStringLiteral("return") << 1;
    QTest::newRow("escape") << QStringLiteral("escape") << 0;
    QTest::newRow("hidden from code") << QStringLiteral("hide") << 0;
}

void TestOrbDialog::results()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    // The QPointer lets the test check that ending the dialog did not delete it.
    QPointer<OrbDialog> dialog = makeDialog(&parent);
    bool pointerArrived = true;
    // A zero-delay timer runs only once exec's event loop is running. With the dialog as context,
    // it is dropped if the dialog is gone.
    QTimer::singleShot(0, dialog, [&] {
        if (action == QLatin1String("no"))
            pointerArrived = clickLikeUser(dialog->button(2));
        else if (action == QLatin1String("return"))
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (action == QLatin1String("close"))
            pointerArrived = clickLikeUser(dialog->titleBar()->button(OrbTitleBar::Close));
        // Hidden from code, or no click landed and nothing else would end the dialog.
        if (action == QLatin1String("hide") || !pointerArrived)
            dialog->hide();
    });
    // Blocks until the dialog ends, then gives the ending button's id, or 0.
    const int code = dialog->exec(OrbWindow::CenteredOnParent);
    QVERIFY(pointerArrived);
    QCOMPARE(code, result);
    QVERIFY(dialog);
    delete dialog;
}

void TestOrbDialog::execLifetimes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("alive");
    // A second exec on a running dialog returns 0 without waiting. The outer exec still gets 2
    // from the later click.
    QTest::newRow("nested exec") << QStringLiteral("nested") << 2 << true;
    QTest::newRow("delete on close") << QStringLiteral("deleteOnClose") << 2 << false;
    QTest::newRow("deleted by a button handler") << QStringLiteral("deleteInHandler") << 0 << false;
    QTest::newRow("deleted while shown") << QStringLiteral("deleteShown") << 0 << false;
}

void TestOrbDialog::execLifetimes()
{
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(bool, alive);
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    // exec is called through raw. The QPointer only tells afterwards whether the dialog still
    // exists.
    OrbDialog *raw = makeDialog(&parent);
    QPointer<OrbDialog> dialog = raw;
    if (scenario == QLatin1String("deleteOnClose"))
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (scenario == QLatin1String("deleteInHandler"))
        connect(static_cast<OrbButton *>(dialog->button(2)), &OrbButton::clicked, this,
                [dialog] { delete dialog; });
    int nested = -1;
    bool visibleWhileExecuting = false;
    bool pointerArrived = true;
    QTimer::singleShot(0, dialog, [&] {
        // Shows that exec made the dialog visible before its loop ran this timer.
        visibleWhileExecuting = dialog->isVisible();
        if (scenario == QLatin1String("deleteShown")) {
            // Deleting the shown dialog ends exec with 0 without any click.
            delete dialog;
            return;
        }
        if (scenario == QLatin1String("nested"))
            nested = dialog->exec();
        pointerArrived = clickLikeUser(dialog->button(2));
        if (!pointerArrived)
            dialog->hide();
    });
    const int code = raw->exec(OrbWindow::CenteredOnParent);
    QVERIFY(pointerArrived);
    QCOMPARE(code, result);
    QVERIFY(visibleWhileExecuting);
    QCOMPARE(!dialog.isNull(), alive);
    if (scenario == QLatin1String("nested")) {
        QCOMPARE(nested, 0);
        QVERIFY(!dialog->isVisible());
    }
    // After the deleting scenarios the pointer is null, and deleting null does nothing.
    delete dialog;
}

namespace {

// Runs a dialog from its press handler, as the dialogs' callers are told not to.
class PressToExec : public QWidget
{
public:
    using QWidget::QWidget;
    OrbDialog *dialog = nullptr;
    int result = -1;

protected:
    // exec blocks inside the press handler while the mouse button is still down.
    void mousePressEvent(QMouseEvent *) override { result = dialog->exec(); }
};

} // namespace

void TestOrbDialog::execFromMousePress()
{
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 700, 500);
    auto *target = new PressToExec(parent.centralWidget());
    target->setGeometry(10, 10, 100, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    std::unique_ptr<OrbDialog> dialog(makeDialog(&parent));
    target->dialog = dialog.get();
    // QTest fails if an ignored message never comes, so the dialog must print all three warnings.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^There are pressed mouse buttons")));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Please dont exec dialogs")));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Because mouseRelease can go")));
    // Escape is queued so the exec inside the press handler ends and mousePress returns.
    QTimer::singleShot(0, dialog.get(), [&] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    QWindow *window = parent.windowHandle();
    // The target's own point (50, 50), mapped into the window that receives the press.
    const QPoint at = target->mapTo(&parent, QPoint(50, 50));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // The result is already known before the release is sent.
    QCOMPARE(target->result, 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    // After the release, no button may stay recorded as pressed.
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
}

void TestOrbDialog::buttonsAndDefault()
{
    OrbDialog dialog(1);
    // Default is requested twice, but the first button asking stays the default.
    QWidget *first = dialog.addButton(5, new OrbButton(11), true);
    dialog.addButton(6, new OrbButton(11), true);
    // The fourth argument puts the button at the front. Default buttons sit after the stretch, so
    // their index is above 1.
    QWidget *front = dialog.addButton(7, new OrbButton(11), false, true);
    QCOMPARE(dialog.defaultButton(), first);
    QCOMPARE(dialog.footerLayout()->indexOf(front), 0);
    QVERIFY(dialog.footerLayout()->indexOf(first) > 1); // right of the stretch
    // An id that was never added gives null.
    QCOMPARE(dialog.button(99), nullptr);

    // Without a default, Return does not end the dialog; 100 Returns and Escapes are harmless.
    OrbDialog plain(1);
    plain.addButton(1, new OrbButton(11));
    // open returns at once, so the key loops below run against the shown dialog.
    plain.open(OrbWindow::NoChange);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&plain, Qt::Key_Return);
    QVERIFY(plain.isVisible());
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&plain, Qt::Key_Escape);
    QVERIFY(!plain.isVisible());
}

void TestOrbDialog::deferredShowForHiddenParent()
{
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(200, 200, 600, 400);
    std::unique_ptr<OrbDialog> dialog(makeDialog(&parent));
    // The parent is hidden, so the show is deferred. When it happens, the dialog ends up centred
    // on the parent although CursorPos was asked.
    dialog->open(OrbWindow::CursorPos);
    QVERIFY(!dialog->isVisible());
    parent.show();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->geometry().center(), parent.geometry().center());
    // Hiding cancels a deferred show.
    parent.hide();
    dialog->hide();
    dialog->open(OrbWindow::NoChange);
    // Hiding after open must cancel the pending show. The later parent show and event processing
    // must not bring the dialog back.
    dialog->setVisible(false);
    parent.show();
    QCoreApplication::processEvents();
    QVERIFY(!dialog->isVisible());
}

void TestOrbDialog::keyboardReturnsToTheBlockedWindow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("footer button") << QStringLiteral("no");
    QTest::newRow("hidden from code") << QStringLiteral("hide");
}

void TestOrbDialog::keyboardReturnsToTheBlockedWindow()
{
    QFETCH(QString, answer);
    // No window manager here gives the keyboard back when the box goes; typing on after the
    // answer must not need a click on the window first.
    OrbWindow parent(OrbWindow::TitleBar);
    // KeyCatcher records presses in keys and releases in released; pressed() gives a printable
    // list for failure messages.
    auto *content = new KeyCatcher(parent.centralWidget());
    auto *layout = new QVBoxLayout(parent.centralWidget());
    layout->addWidget(content);
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    parent.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    content->setFocus();
    std::unique_ptr<OrbDialog> dialog(makeDialog(&parent));
    bool pointerArrived = true;
    QTimer::singleShot(0, dialog.get(), [&] {
        // The keys go to the dialog, as the X server and the program see it.
        if (!QTest::qWaitFor([&] {
                // Both the X server's input focus and Qt's active window must be the dialog. If
                // that never happens, the dialog is hidden so exec returns, and the key checks
                // later fail.
                return WindowManager::inputFocus() == dialog->winId() && dialog->isActiveWindow();
            })) {
            dialog->hide();
            return;
        }
        if (answer == QLatin1String("escape"))
            RealInput::chord({0xff1b});
        else if (answer == QLatin1String("no"))
            pointerArrived = clickLikeUser(dialog->button(2));
        // Hidden here if the answer did not end it, so exec always returns.
        if (dialog->isVisible())
            dialog->hide();
    });
    dialog->exec(OrbWindow::CenteredOnParent);
    QVERIFY(pointerArrived);

    // Away from both windows: the key goes where the keyboard is, not where the pointer is.
    RealInput::moveTo(QPoint(2, 2));
    RealInput::chord({'z'});
    // Once the key is up, any repeat of it has come too.
    QTRY_VERIFY2(content->released.contains(Qt::Key_Z), qPrintable(content->pressed()));
    // Exactly one Z must arrive, with no repeat and nothing else typed into the content.
    QVERIFY2(content->keys == QList<int>({Qt::Key_Z}), qPrintable(content->pressed()));
    QVERIFY(parent.isActiveWindow());
}

void TestOrbDialog::blockedWindowGivesWayToItsDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("click on the window") << QStringLiteral("click");
    // As a second start of the program brings the window forward.
    QTest::newRow("window shown again") << QStringLiteral("show");
}

void TestOrbDialog::blockedWindowGivesWayToItsDialog()
{
    QFETCH(QString, action);
    // Without a window manager the program alone keeps the dialog above the window it blocks.
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    parent.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    std::unique_ptr<OrbDialog> dialog(makeDialog(&parent));
    dialog->open(OrbWindow::CenteredOnParent);
    // The X input focus is compared as a window id with the dialog's native window.
    QTRY_COMPARE(WindowManager::inputFocus(), quint32(dialog->winId()));
    QTRY_VERIFY(dialog->isActiveWindow());
    // A higher index in the root stacking list counts as above here. A dialog missing from the
    // list gives -1, so it does not count as above.
    const auto dialogAbove = [&] {
        const QVector<quint32> stacking = WindowManager::rootStacking();
        return stacking.indexOf(quint32(dialog->winId())) >
               stacking.indexOf(quint32(parent.winId()));
    };
    // Installed only after the dialog is active, so only activations caused by the action are
    // counted.
    ActivationCounter parentActivations(&parent);

    if (action == QLatin1String("click")) {
        // The window has come over its dialog, as nothing but the program stacks them here. It is
        // looked at before the program handles another event, as the program puts the dialog back
        // on top whenever it learns of the change.
        parent.raise();
        WindowManager::reachServer();
        QVERIFY(!dialogAbove());
        // Clicks 20 px in from the parent's bottom-left corner, a spot the centred dialog leaves
        // free.
        RealInput::click(parent.mapToGlobal(QPoint(20, parent.height() - 20)));
    } else {
        // Shows an already shown window again, then waits until the parent has been activated.
        OrbWindow::showWithStrategy(&parent, OrbWindow::NoChange);
        QTRY_VERIFY(parentActivations.activations > 0);
    }

    QTRY_VERIFY(dialogAbove() && WindowManager::inputFocus() == dialog->winId());
    QTRY_VERIFY(dialog->isActiveWindow());
    // The click goes to the dialog at once: the blocked window never has the keyboard.
    if (action == QLatin1String("click"))
        QCOMPARE(parentActivations.activations, 0);
}

void TestOrbDialog::footerWithoutBoxLayout()
{
    OrbDialog dialog(1);
    // Replaces the footer's box layout with a grid.
    delete dialog.footer()->layout();
    new QGridLayout(dialog.footer());
    // footerLayout gives null when the footer's layout is not a box layout.
    QCOMPARE(dialog.footerLayout(), nullptr);
    auto *button = new OrbButton(11);
    // Without a box layout, addButton refuses and registers nothing under id 1. The test still
    // owns the button and deletes it.
    QCOMPARE(dialog.addButton(1, button), nullptr);
    QCOMPARE(dialog.button(1), nullptr);
    delete button;
}

void TestOrbDialog::overlayFollowsBlocking()
{
    OrbWindow window(OrbWindow::TitleBar);
    window.setGeometry(100, 100, 500, 400);
    // Enabling creates the veil, found by name, hidden until the window is blocked.
    window.setBlockedOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *overlay = overlayOf(window);
    QVERIFY(overlay);
    QVERIFY(!overlay->isVisible());
    // Created after the veil, to check that the veil is raised above later children too.
    auto *lateChild = new QLabel(QStringLiteral("created after the veil"), window.centralWidget());
    lateChild->show();

    std::unique_ptr<OrbDialog> dialog(makeDialog(&window));
    QElapsedTimer fading;
    fading.start();
    dialog->open(OrbWindow::CenteredOnParent);
    QTRY_VERIFY(overlay->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(overlay->progress(), 1.0, 1000);
    // The fade-in to progress 1.0 must take at least 100 ms and end within one second.
    QVERIFY(fading.elapsed() >= 100);
    // Raised above every other child of the window.
    QCOMPARE(window.childAt(lateChild->mapTo(&window, QPoint(2, 2))), overlay);
    QCOMPARE(overlay->geometry(), window.rect());
    // The window may not shrink to 0x0, so the veil is compared with whatever size the window
    // takes.
    window.resize(0, 0);
    QTRY_COMPARE(overlay->size(), window.size());
    window.resize(520, 410);
    QTRY_COMPARE(overlay->size(), QSize(520, 410));

    fading.restart();
    dialog->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 1500);
    // The fade-out must take at least 250 ms and must end hidden, with progress back to 0.
    QVERIFY(fading.elapsed() >= 250);
    QCOMPARE(overlay->progress(), 0.0);
    window.setBlockedOverlayEnabled(false);
    // Disabling removes the veil. The check waits, since the removal may happen later.
    QTRY_VERIFY(!overlayOf(window));
}

void TestOrbDialog::overlayBurst_data()
{
    QTest::addColumn<bool>("endBlocked");
    QTest::newRow("ends unblocked") << false;
    QTest::newRow("ends blocked") << true;
}

void TestOrbDialog::overlayBurst()
{
    QFETCH(bool, endBlocked);
    OrbWindow window(OrbWindow::TitleBar);
    window.setGeometry(100, 100, 300, 200);
    window.setBlockedOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *overlay = overlayOf(window);
    // One hundred blocked and unblocked pairs, with events processed between them so a fade can
    // start, are sent. The veil must still end up matching the last event.
    for (int i = 0; i < 100; ++i) {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(&window, &blocked);
        QCoreApplication::processEvents();
        QEvent unblocked(QEvent::WindowUnblocked);
        QCoreApplication::sendEvent(&window, &unblocked);
    }
    if (endBlocked) {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(&window, &blocked);
        // A final block must reach full progress and stay visible.
        QTRY_COMPARE(overlay->progress(), 1.0);
        QVERIFY(overlay->isVisible());
    } else {
        // Ending unblocked must leave the veil hidden at progress 0.
        QTRY_VERIFY(!overlay->isVisible());
        QCOMPARE(overlay->progress(), 0.0);
    }
}
void TestOrbDialog::screenshot()
{
    // The dialog over the window it blocks, the veil fully faded in.
    OrbWindow window(OrbWindow::TitleBar);
    window.setTitle(QStringLiteral("Picture"));
    window.setGeometry(100, 100, 560, 380);
    window.setBlockedOverlayEnabled(true);
    auto *layout = new QVBoxLayout(window.centralWidget());
    layout->addWidget(new QLabel(QStringLiteral("Window content under the veil")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::unique_ptr<OrbDialog> dialog(makeDialog(&window));
    dialog->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_COMPARE(overlayOf(window)->progress(), 1.0);
    QCOMPARE(dialog->geometry().center(), window.geometry().center());

    const double dpr = window.devicePixelRatioF();
    QImage shot(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(dpr);
    window.render(&shot);
    // The colour 5 px in from the left and about 5 device pixels up from the bottom is sampled
    // before the dialog is drawn over it.
    const QColor under = shot.pixelColor(qRound(5 * dpr), qRound(window.height() * dpr) - 5);
    QPainter painter(&shot);
    // Both geometries are in screen coordinates, so their difference places the dialog within the
    // window image.
    dialog->render(&painter, dialog->geometry().topLeft() - window.geometry().topLeft());
    painter.end();
    // The veil darkens the window: its corner is darker than the plain background.
    QImage plain(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(dpr);
    // The veil is hidden so that the same corner can be read without it.
    overlayOf(window)->QWidget::setVisible(false);
    window.render(&plain);
    // The veiled corner must be darker than the plain one.
    QVERIFY(under.lightness() <
            plain.pixelColor(qRound(5 * dpr), qRound(window.height() * dpr) - 5).lightness());
    saveScreenshot(shot, QStringLiteral("dialog-over-blocked-window"));
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbDialog, OrbApplication)
#include "tst_orbdialog.moc"
