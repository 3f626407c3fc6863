// Dialogs under a real window manager: owned by the window they block, kept above it whatever the
// user does to that window, and giving the keyboard back when they close.
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "styles/orbstyle.h"
#include "support/keycatcher.h"
#include "support/otherprogram.h"
#include "support/realinput.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "support/windowmanager.h"
#include "widgets/orbbutton.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"

namespace {

OrbDialog *makeDialog(QWidget *parent)
{
    auto *dialog = new OrbDialog(1, OrbWindow::WindowParams(), parent);
    auto *layout = new QVBoxLayout(dialog->contentWidget());
    layout->addWidget(new QLabel(QStringLiteral("Apply the changes to the picture?")));
    dialog->setTitle(QStringLiteral("Question"));
    dialog->resize(360, 180);
    return dialog;
}

bool isManaged(quint32 window)
{
    return WindowManager::clientStacking().contains(window);
}

} // namespace

class TestOrbWindowStacking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAreOwnedByTheWindowTheyBlock_data();
    void dialogsAreOwnedByTheWindowTheyBlock();
    void blockedWindowStaysUnderItsDialog_data();
    void blockedWindowStaysUnderItsDialog();
    void clickOnTheBlockedWindowLeavesTheKeysWithTheDialog();
    void fileChooserGivesTheDialogBack();
    void keyboardGoesBackWhenTheBoxCloses();
    void dialogComesBackWithItsWindow_data();
    void dialogComesBackWithItsWindow();
    void dialogEndedWhileMinimisedReturns_data();
    void dialogEndedWhileMinimisedReturns();
    void eachWindowGivesWayToItsOwnDialog_data();
    void eachWindowGivesWayToItsOwnDialog();
    void dialogOverAnApplicationModalOneTakesTheKeyboard_data();
    void dialogOverAnApplicationModalOneTakesTheKeyboard();

private:
    // The main window's content, where its keys arrive.
    KeyCatcher *m_content = nullptr;
    QPointer<OrbWindow> m_window;
};

void TestOrbWindowStacking::initTestCase()
{
    QVERIFY2(WindowManager::waitUntilReady(), "no window manager took the screen");
}

void TestOrbWindowStacking::init()
{
    m_window = new OrbWindow(OrbWindow::WindowParams(0x1f));
    m_window->setTitle(QStringLiteral("Picture"));
    m_content = new KeyCatcher(m_window->centralWidget());
    auto *layout = new QVBoxLayout(m_window->centralWidget());
    layout->addWidget(m_content);
    m_window->setGeometry(100, 100, 1000, 700);
    TestUi::installMainWindow(m_window);
    QVERIFY(WindowManager::showActive(m_window));
    m_content->setFocus();
}

void TestOrbWindowStacking::cleanup()
{
    TestUi::installMainWindow(nullptr);
    QTRY_VERIFY(!m_window);
}

void TestOrbWindowStacking::dialogsAreOwnedByTheWindowTheyBlock_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("dialog over its parent") << QStringLiteral("parent");
    QTest::newRow("dialog without a parent") << QStringLiteral("no parent");
    QTest::newRow("message box over a dialog") << QStringLiteral("box over dialog");
}

void TestOrbWindowStacking::dialogsAreOwnedByTheWindowTheyBlock()
{
    QFETCH(QString, kind);

    std::unique_ptr<OrbDialog> dialog(
            makeDialog(kind == QLatin1String("no parent") ? nullptr : m_window));
    dialog->open(OrbWindow::CenteredOnParent);
    std::unique_ptr<OrbMessageBox> box;
    OrbDialog *top = dialog.get();
    QWidget *owner = m_window;
    if (kind == QLatin1String("box over dialog")) {
        QTRY_VERIFY(isManaged(WindowManager::xid(dialog.get())));
        box = std::make_unique<OrbMessageBox>(dialog.get());
        box->setMessage(QStringLiteral("The file is damaged."));
        box->open(OrbWindow::CenteredOnParent);
        top = box.get();
        owner = dialog.get();
    }
    QTRY_VERIFY(isManaged(WindowManager::xid(top)));

    QCOMPARE(WindowManager::transientFor(WindowManager::xid(top)), WindowManager::xid(owner));
    const QByteArrayList types = WindowManager::windowTypes(WindowManager::xid(top));
    QVERIFY2(!types.isEmpty() && types.first() == "_NET_WM_WINDOW_TYPE_DIALOG", types.join(' '));
    QVERIFY(WindowManager::states(WindowManager::xid(top)).contains("_NET_WM_STATE_MODAL"));
    // Frameless as before: the manager adds no frame of its own.
    QTRY_COMPARE(WindowManager::frameExtents(WindowManager::xid(top)),
                 QVector<quint32>({0, 0, 0, 0}));
    QVector<quint32> order = {WindowManager::xid(m_window)};
    if (owner != m_window)
        order.append(WindowManager::xid(owner));
    order.append(WindowManager::xid(top));
    QTRY_VERIFY(WindowManager::stackedInOrder(order));
}

void TestOrbWindowStacking::blockedWindowStaysUnderItsDialog_data()
{
    QTest::addColumn<QString>("action");
    // The dialog has no parent of its own: the main window owns it.
    QTest::addColumn<bool>("parentless");
    // A message box stands over the dialog.
    QTest::addColumn<bool>("boxOverDialog");

    QTest::newRow("click on the window") << QStringLiteral("click") << false << false;
    QTest::newRow("click on its title bar") << QStringLiteral("title bar") << false << false;
    QTest::newRow("Alt+Tab") << QStringLiteral("Alt+Tab") << false << false;
    QTest::newRow("hand-over") << QStringLiteral("hand-over") << false << false;
    QTest::newRow("click, dialog without parent") << QStringLiteral("click") << true << false;
    QTest::newRow("hand-over, dialog without parent")
            << QStringLiteral("hand-over") << true << false;
    QTest::newRow("click, box over a dialog") << QStringLiteral("click") << false << true;
    QTest::newRow("Alt+Tab, box over a dialog") << QStringLiteral("Alt+Tab") << false << true;
}

void TestOrbWindowStacking::blockedWindowStaysUnderItsDialog()
{
    QFETCH(QString, action);
    QFETCH(bool, parentless);
    QFETCH(bool, boxOverDialog);

    std::unique_ptr<OrbDialog> dialog(makeDialog(parentless ? nullptr : m_window.data()));
    dialog->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    std::unique_ptr<OrbMessageBox> box;
    QWidget *top = dialog.get();
    if (boxOverDialog) {
        box = std::make_unique<OrbMessageBox>(dialog.get());
        box->setMessage(QStringLiteral("The file is damaged."));
        box->open(OrbWindow::CenteredOnParent);
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        top = box.get();
    }
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(top));

    // Another program comes over the middle of the window and the dialog, and takes the keyboard.
    OtherProgram other(QRect(450, 300, 500, 400));
    QVERIFY(other.activate());
    QTRY_VERIFY(WindowManager::stackedInOrder(
            {WindowManager::xid(m_window), WindowManager::xid(top), other.window()}));

    if (action == QLatin1String("click")) {
        RealInput::click(m_window->mapToGlobal(QPoint(150, 600)));
    } else if (action == QLatin1String("title bar")) {
        OrbTitleBar *bar = m_window->titleBar();
        RealInput::click(bar->mapToGlobal(QPoint(bar->width() / 4, bar->height() / 2)));
    } else if (action == QLatin1String("Alt+Tab")) {
        RealInput::switchWindow();
    } else {
        auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance());
        emit app->messageReceived(QString());
    }

    QVector<quint32> ours = {WindowManager::xid(m_window)};
    if (boxOverDialog)
        ours.append(WindowManager::xid(dialog.get()));
    ours.append(WindowManager::xid(top));
    const QHash<quint32, QString> names = {
            {other.window(), QStringLiteral("other")},
            {WindowManager::xid(m_window), QStringLiteral("window")},
            {WindowManager::xid(dialog.get()), QStringLiteral("dialog")},
            {WindowManager::xid(top), QStringLiteral("top")}};
    // The window comes forward with its dialogs above it.
    const QVector<quint32> forward = QVector<quint32>{other.window()} + ours;
    if (action == QLatin1String("hand-over")) {
        // Whether a program the user did not pick may take the keyboard from the one he works in
        // is the manager's choice (openbox refuses); the blocked window never gets it.
        QVERIFY(WindowManager::sync());
        // The blocked window may have the keyboard on the way, until the program hands it on.
        const auto settled = [&] {
            const quint32 active = WindowManager::activeWindow();
            return active == WindowManager::xid(top) || active == other.window();
        };
        QTRY_VERIFY2(WindowManager::stackedInOrder(forward) && settled(),
                     qPrintable(WindowManager::describeStacking(names)));
        return;
    }
    // The user picked it: the top dialog has the keyboard.
    QTRY_VERIFY2(WindowManager::stackedInOrder(forward) &&
                         WindowManager::activeWindow() == WindowManager::xid(top),
                 qPrintable(WindowManager::describeStacking(names)));
    QTRY_VERIFY(top->isActiveWindow());
}

void TestOrbWindowStacking::clickOnTheBlockedWindowLeavesTheKeysWithTheDialog()
{
    std::unique_ptr<OrbDialog> dialog(makeDialog(m_window));
    auto *name = new QLineEdit(dialog->contentWidget());
    dialog->contentWidget()->layout()->addWidget(name);
    name->setFocus();
    dialog->open(OrbWindow::CenteredOnParent);
    QTRY_VERIFY(dialog->isActiveWindow() &&
                WindowManager::activeWindow() == WindowManager::xid(dialog.get()));
    qRegisterMetaType<QWindow *>();
    QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);

    // The user clicks the window the dialog blocks, then types on.
    RealInput::click(m_window->mapToGlobal(QPoint(150, 600)));
    QVERIFY(WindowManager::sync());
    RealInput::chord({'z'});
    QTRY_COMPARE(name->text(), QStringLiteral("z"));
    QVERIFY(m_content->keys.isEmpty());
    // Not even on the way did the blocked window have the keyboard.
    QCOMPARE(WindowManager::activeWindow(), WindowManager::xid(dialog.get()));
    for (const QList<QVariant> &change : qAsConst(focusChanges))
        QVERIFY(change.first().value<QWindow *>() != m_window->windowHandle());
}

void TestOrbWindowStacking::fileChooserGivesTheDialogBack()
{
    std::unique_ptr<OrbDialog> dialog(makeDialog(m_window));
    dialog->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(dialog.get()));

    // The chooser opens over the active window; the user closes it with Escape.
    QPointer<QFileDialog> chooser;
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        shown = QTest::qWaitFor([&] {
            chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return chooser && chooser->isVisible() &&
                   WindowManager::activeWindow() == WindowManager::xid(chooser);
        });
        if (shown)
            RealInput::chord({RealInput::keyEscape});
        if (chooser && chooser->isVisible())
            chooser->reject();
    });
    QVERIFY(OrbUi::instance()
                    ->getExistingDirectory(QStringLiteral("Folder"), QDir::tempPath())
                    .isEmpty());
    QVERIFY(shown);

    QTRY_VERIFY(WindowManager::stackedInOrder(
                        {WindowManager::xid(m_window), WindowManager::xid(dialog.get())}) &&
                WindowManager::activeWindow() == WindowManager::xid(dialog.get()));
    QTRY_VERIFY(dialog->isActiveWindow());
}

void TestOrbWindowStacking::keyboardGoesBackWhenTheBoxCloses()
{
    // The user answers with Escape, then types on: the key reaches the window without a click.
    OrbMessageBox box(m_window);
    box.setMessage(QStringLiteral("The file is damaged."));
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        answered = QTest::qWaitFor([&] {
            return box.isActiveWindow() &&
                   WindowManager::activeWindow() == WindowManager::xid(&box);
        });
        RealInput::chord({RealInput::keyEscape});
        if (box.isVisible())
            box.hide();
    });
    QCOMPARE(box.exec(OrbWindow::CenteredOnParent), 0);
    QVERIFY(answered);

    // The window manager hands the keyboard back on its own time, with no click.
    QTRY_VERIFY(WindowManager::activeWindow() == WindowManager::xid(m_window) &&
                m_window->isActiveWindow());
    RealInput::chord({'z'});
    QTRY_COMPARE(m_content->keys, QList<int>({Qt::Key_Z}));
}

void TestOrbWindowStacking::dialogComesBackWithItsWindow_data()
{
    QTest::addColumn<bool>("fromDialog");

    // A task bar's button, xdotool windowminimize.
    QTest::newRow("window minimised") << false;
    // Iconify from the dialog's own window menu: openbox takes the owner along, xfwm4 minimises
    // the dialog alone.
    QTest::newRow("dialog minimised") << true;
}

void TestOrbWindowStacking::dialogComesBackWithItsWindow()
{
    QFETCH(bool, fromDialog);

    std::unique_ptr<OrbDialog> dialog(makeDialog(m_window));
    auto *name = new QLineEdit(dialog->contentWidget());
    dialog->contentWidget()->layout()->addWidget(name);
    name->setFocus();
    dialog->addButton(2, new OrbButton(OrbStyle::WT_Button_Push), true);
    const QHash<quint32, QString> names = {
            {WindowManager::xid(m_window), QStringLiteral("window")},
            {WindowManager::xid(dialog.get()), QStringLiteral("dialog")}};
    bool typed = false;
    bool gone = false;
    bool withWindow = false;
    bool back = false;
    bool waited = false;
    QString state;
    // A dialog still waiting on a later turn of the loop, after what should have ended it, is
    // ended there; the later turn's look goes with the test when it is still queued then.
    QObject laterTurn;
    const auto endOnALaterTurn = [&](const std::function<void()> &answer) {
        QTimer::singleShot(0, &laterTurn, [&, answer] {
            answer();
            if (QTest::qWaitFor([&] { return !dialog->isVisible(); }))
                return;
            waited = true;
            dialog->done(-1);
        });
    };
    QTimer::singleShot(0, this, [&] {
        typed = QTest::qWaitFor([&] {
            return dialog->isActiveWindow() &&
                   WindowManager::activeWindow() == WindowManager::xid(dialog.get());
        });
        RealInput::chord({'a'});
        RealInput::chord({'b'});
        typed = typed && QTest::qWaitFor([name] { return name->text() == QLatin1String("ab"); }) &&
                WindowManager::sync();

        WindowManager::minimize(
                WindowManager::xid(fromDialog ? static_cast<QWidget *>(dialog.get()) : m_window));
        gone = QTest::qWaitFor([&] {
            return dialog->isMinimized() &&
                   !WindowManager::isViewable(WindowManager::xid(dialog.get()));
        });
        // Whatever the manager does with the owner, it has done.
        gone = gone && WindowManager::sync();
        withWindow = m_window->isMinimized();
        if (!withWindow) {
            // Given up: the loop has ended by the later turn.
            endOnALaterTurn([] {});
            return;
        }
        // Brought back as a task bar does it.
        WindowManager::activate(WindowManager::xid(m_window));
        back = QTest::qWaitFor([&] {
            return !m_window->isMinimized() &&
                   WindowManager::isViewable(WindowManager::xid(dialog.get())) &&
                   WindowManager::stackedInOrder(
                           {WindowManager::xid(m_window), WindowManager::xid(dialog.get())}) &&
                   WindowManager::activeWindow() == WindowManager::xid(dialog.get()) &&
                   dialog->isActiveWindow();
        });
        if (!back)
            state = WindowManager::describeStacking(names);
        // Answered on a later turn of the loop: a dialog that stopped waiting has returned by
        // then.
        endOnALaterTurn([] { RealInput::chord({RealInput::keyReturn}); });
    });
    const int result = dialog->exec(OrbWindow::CenteredOnParent);

    QVERIFY(typed);
    QVERIFY(gone);
    QVERIFY2(!waited, "The dialog went on waiting after its answer");
    if (!withWindow) {
        // Minimised by itself while the window stays: the dialog is given up.
        QVERIFY(fromDialog);
        QCOMPARE(result, 0);
        return;
    }
    QVERIFY2(back, qPrintable(state));
    QCOMPARE(name->text(), QStringLiteral("ab"));
    QCOMPARE(result, 2);
}

void TestOrbWindowStacking::dialogEndedWhileMinimisedReturns_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("expected");

    QTest::newRow("done") << QStringLiteral("done") << 2;
    QTest::newRow("close") << QStringLiteral("close") << 0;
    QTest::newRow("hide") << QStringLiteral("hide") << 0;
}

void TestOrbWindowStacking::dialogEndedWhileMinimisedReturns()
{
    QFETCH(QString, end);
    QFETCH(int, expected);

    std::unique_ptr<OrbDialog> dialog(makeDialog(m_window));
    bool gone = false;
    bool returned = false;
    bool waited = false;
    // The later turn's look goes with the test when it is still queued then.
    QObject laterTurn;
    QTimer::singleShot(0, this, [&] {
        const bool settled =
                QTest::qWaitFor([&] {
                    return dialog->isActiveWindow() &&
                           WindowManager::activeWindow() == WindowManager::xid(dialog.get());
                }) &&
                WindowManager::sync();
        WindowManager::minimize(WindowManager::xid(m_window));
        gone = settled && QTest::qWaitFor([&] {
                   return m_window->isMinimized() && dialog->isMinimized() &&
                          !WindowManager::isViewable(WindowManager::xid(dialog.get()));
               });
        // The program ends the dialog while both are minimised, as a dialog that ends itself
        // does.
        if (end == QLatin1String("done"))
            dialog->done(2);
        else if (end == QLatin1String("close"))
            dialog->close();
        else
            dialog->hide();
        // A dialog that ended has returned by a later turn of the loop; one still waiting is
        // deleted, which ends its exec.
        QTimer::singleShot(0, &laterTurn, [&] {
            if (returned)
                return;
            waited = true;
            dialog.reset();
        });
    });
    const int result = dialog->exec(OrbWindow::CenteredOnParent);
    returned = true;

    QVERIFY(gone);
    QVERIFY2(!waited, "exec went on waiting for a dialog the program had ended");
    QCOMPARE(result, expected);
}

void TestOrbWindowStacking::eachWindowGivesWayToItsOwnDialog_data()
{
    QTest::addColumn<bool>("clickFirst");

    QTest::newRow("window whose dialog came first") << true;
    QTest::newRow("window whose dialog came last") << false;
}

void TestOrbWindowStacking::eachWindowGivesWayToItsOwnDialog()
{
    QFETCH(bool, clickFirst);

    // A second window of the program, as the service window, beside the main window.
    OrbWindow second(OrbWindow::WindowParams(0x1f));
    second.setTitle(QStringLiteral("Service"));
    second.setGeometry(1150, 100, 600, 500);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    std::unique_ptr<OrbDialog> firstDialog(makeDialog(m_window));
    firstDialog->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(firstDialog.get()));
    std::unique_ptr<OrbDialog> secondDialog(makeDialog(&second));
    secondDialog->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(secondDialog.get()));
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(secondDialog.get()));

    QWidget *clicked = clickFirst ? static_cast<QWidget *>(m_window) : &second;
    OrbDialog *expected = clickFirst ? firstDialog.get() : secondDialog.get();
    if (!clickFirst) {
        // The other window has the keyboard before the click.
        RealInput::click(m_window->mapToGlobal(QPoint(150, 600)));
        QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(firstDialog.get()));
    }
    RealInput::click(clicked->mapToGlobal(QPoint(60, clicked->height() - 60)));

    const QHash<quint32, QString> names = {
            {WindowManager::xid(m_window), QStringLiteral("first window")},
            {WindowManager::xid(&second), QStringLiteral("second window")},
            {WindowManager::xid(firstDialog.get()), QStringLiteral("first dialog")},
            {WindowManager::xid(secondDialog.get()), QStringLiteral("second dialog")}};
    QTRY_VERIFY2(WindowManager::activeWindow() == WindowManager::xid(expected) &&
                         expected->isActiveWindow(),
                 qPrintable(WindowManager::describeStacking(names)));
    QVERIFY(WindowManager::stackedInOrder(
            {WindowManager::xid(clicked), WindowManager::xid(expected)}));
}

void TestOrbWindowStacking::dialogOverAnApplicationModalOneTakesTheKeyboard_data()
{
    // The question is asked by a dialog of the window, else by the program without a parent.
    QTest::addColumn<bool>("askedByDialog");

    QTest::newRow("question of a dialog") << true;
    QTest::newRow("question without a parent") << false;
}

void TestOrbWindowStacking::dialogOverAnApplicationModalOneTakesTheKeyboard()
{
    QFETCH(bool, askedByDialog);

    std::unique_ptr<OrbDialog> asking;
    if (askedByDialog) {
        asking.reset(makeDialog(m_window));
        asking->open(OrbWindow::CenteredOnParent);
        QVERIFY(QTest::qWaitForWindowActive(asking.get()));
    }
    // The question blocks every window.
    std::unique_ptr<OrbDialog> question(makeDialog(asking.get()));
    question->setWindowModality(Qt::ApplicationModal);
    question->open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowActive(question.get()));
    // Then the window asks one of its own: it stands above the question and blocks it in turn.
    std::unique_ptr<OrbDialog> dialog(makeDialog(m_window));
    dialog->open(OrbWindow::CenteredOnParent);
    QHash<quint32, QString> names = {
            {WindowManager::xid(m_window), QStringLiteral("window")},
            {WindowManager::xid(question.get()), QStringLiteral("question")},
            {WindowManager::xid(dialog.get()), QStringLiteral("dialog")}};
    // Where the keys go. Qt hands the keyboard of a window blocked by a window-modal dialog to
    // the window the dialog blocks, behind the manager's back, and the program hands it on to
    // the dialog; a busy manager can read those changes late and name the blocked window active
    // for a while, with the keyboard on the dialog all along.
    const auto dialogHasTheKeyboard = [&] {
        return WindowManager::inputFocus() == WindowManager::xid(dialog.get()) &&
               dialog->isActiveWindow();
    };
    const auto describe = [&] {
        const quint32 focus = WindowManager::inputFocus();
        return WindowManager::describeStacking(names) + QStringLiteral("; keyboard on ") +
               names.value(focus, QString::number(focus));
    };
    // The manager names the dialog active too, as task bars and its own focus moves go by its
    // answer. A busy one takes seconds over both: the dialog gets the keyboard through it as well.
    const int busyManagerMs = 15000;
    const auto managerNamesTheDialog = [&] {
        return WindowManager::activeWindow() == WindowManager::xid(dialog.get());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(dialogHasTheKeyboard(), qPrintable(describe()), busyManagerMs);
    QTRY_VERIFY2_WITH_TIMEOUT(managerNamesTheDialog(), qPrintable(describe()), busyManagerMs);

    // Another program takes the keyboard; the user clicks the window.
    OtherProgram other(QRect(450, 300, 500, 400));
    QVERIFY(other.activate());
    names.insert(other.window(), QStringLiteral("other"));
    RealInput::click(m_window->mapToGlobal(QPoint(150, 600)));

    QTRY_VERIFY2_WITH_TIMEOUT(dialogHasTheKeyboard(), qPrintable(describe()), busyManagerMs);
    QTRY_VERIFY2_WITH_TIMEOUT(managerNamesTheDialog(), qPrintable(describe()), busyManagerMs);
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbWindowStacking, TestUiApplication)
#include "tst_orbwindowstacking.moc"
