// Tips and notifications under a real window manager: shown over the window the user works in,
// they never take its keyboard, and no task list shows them.
#include <QImage>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/maintoolbar.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "core/settingsprovider.h"
#include "dialogs/errortip.h"
#include "dialogs/hotkeyinputwidget.h"
#include "dialogs/settingsmainpage.h"
#include "document/document.h"
#include "support/dialoganswer.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/windowmanager.h"
#include "widgets/orbbutton.h"
#include "widgets/widgettip.h"
#include "windows/orbdialog.h"
#include "windows/orbnotificationmanager.h"

namespace {

// The visible notification window, null when none shows.
QWidget *shownNotification()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() &&
            window->objectName().startsWith(QLatin1String("OrbNotificationWindow_")))
            return window;
    }
    return nullptr;
}

// A task list shows the windows the manager lists, unless they ask to be skipped.
bool hasTaskListEntry(quint32 window)
{
    return WindowManager::clientStacking().contains(window) &&
           !WindowManager::states(window).contains("_NET_WM_STATE_SKIP_TASKBAR");
}

// What the window manager made of a tip over a window with the keyboard, seen while it showed.
struct Seen
{
    quint32 active = 0;
    quint32 focus = 0;
    QByteArray type;
    bool taskListEntry = true;
};

Seen look(const QWidget *tip)
{
    WindowManager::sync();
    Seen seen;
    seen.active = WindowManager::activeWindow();
    seen.focus = WindowManager::inputFocus();
    seen.type = WindowManager::windowTypes(WindowManager::xid(tip)).value(0);
    seen.taskListEntry = hasTaskListEntry(WindowManager::xid(tip));
    return seen;
}

void saveScreen(const QString &name)
{
    saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                   QStringLiteral("tipfocus-%1-%2").arg(WindowManager::name(), name));
}

} // namespace

class TestTipFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void mainWindowKeepsTheKeyboard_data();
    void mainWindowKeepsTheKeyboard();
    void settingsKeepTheKeyboardUnderTheErrorTip();

private:
    MainWindow *mainWindow() const;
    Document *document() const { return Application::instance()->document(); }

    QTemporaryDir m_dir;
    SettingsProvider *m_settings = nullptr;
};

void TestTipFocus::initTestCase()
{
    QVERIFY2(WindowManager::waitUntilReady(), "no window manager took the screen");
    QVERIFY(m_dir.isValid());
    m_settings = new SettingsProvider(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
    const QString photo = m_dir.filePath(QStringLiteral("harbour.png"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    QVERIFY(picture.save(photo));

    Ui::instance()->initMainWindow();
    MainWindow *window = mainWindow();
    QVERIFY(window);
    window->setGeometry(60, 60, 1400, 865);
    QVERIFY(WindowManager::showActive(window));
    Application::instance()->open(photo);
    QTRY_COMPARE(window->pages()->currentWidget(), static_cast<QWidget *>(window->editorPage()));
}

void TestTipFocus::cleanupTestCase()
{
    delete OrbUi::instance();
    OrbApplication::instance()->setSettings(nullptr);
}

void TestTipFocus::init()
{
    // The user picks the window in the task bar: whatever a case before left, the keyboard is
    // the window's.
    MainWindow *main = mainWindow();
    WindowManager::activate(WindowManager::xid(main));
    QTRY_COMPARE(WindowManager::activeWindow(), WindowManager::xid(main));
    QTRY_COMPARE(WindowManager::inputFocus(), WindowManager::xid(main));
}

MainWindow *TestTipFocus::mainWindow() const
{
    return qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
}

void TestTipFocus::mainWindowKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("type");

    QTest::newRow("toolbar tip") << "tip" << QByteArray("_NET_WM_WINDOW_TYPE_TOOLTIP");
    QTest::newRow("notification") << "notification"
                                  << QByteArray("_NET_WM_WINDOW_TYPE_NOTIFICATION");
}

void TestTipFocus::mainWindowKeepsTheKeyboard()
{
    QFETCH(QString, shown);
    QFETCH(QByteArray, type);

    MainWindow *main = mainWindow();
    auto *toolbar = main->editorPage()->findChild<MainToolBar *>();
    OrbButton *select = toolbar->buttonByTool(Enums::Tool::Select);
    QVERIFY(select);
    document()->setTool(Enums::Tool::Select);
    toolbar->setTool(Enums::Tool::Select);

    std::function<QWidget *()> window;
    if (shown == QLatin1String("tip")) {
        // The pointer comes from the canvas and rests on the button.
        RealInput::moveTo(main->mapToGlobal(QPoint(main->width() / 2, main->height() / 2)));
        RealInput::moveTo(RealInput::centreOf(select));
        window = [] {
            WidgetTip *tip = WidgetTip::currentTip();
            return tip && tip->isVisible() ? tip : nullptr;
        };
    } else {
        Ui::instance()->notificationManager()->showNotification(
                QStringLiteral("Saved"), QStringLiteral("harbour.png was saved."), 60);
        window = shownNotification;
    }
    QTRY_VERIFY(window());
    QTRY_VERIFY(WindowManager::isViewable(WindowManager::xid(window())));
    const Seen seen = look(window());
    saveScreen(shown);

    QCOMPARE(seen.active, WindowManager::xid(main));
    QCOMPARE(seen.focus, WindowManager::xid(main));
    QCOMPARE(seen.type, type);
    QVERIFY(!seen.taskListEntry);
    // The tool's key reaches the window while the tip shows.
    RealInput::chord({'v'});
    QTRY_COMPARE(document()->tool(), Enums::Tool::Hand);
    QVERIFY(window());

    if (QWidget *notification = shownNotification())
        notification->close();
    delete WidgetTip::currentTip();
}

void TestTipFocus::settingsKeepTheKeyboardUnderTheErrorTip()
{
    bool tipShown = false;
    Seen seen;
    quint32 settingsWindow = 0;
    bool closedByEscape = false;
    answerWhenShown(QStringLiteral("SettingsDialog"), 0, [&](OrbDialog *dialog) {
        settingsWindow = WindowManager::xid(dialog);
        if (!QTest::qWaitFor([&] { return WindowManager::activeWindow() == settingsWindow; }))
            return;
        emit dialog->findChild<SettingsMainPage *>()->hotEditClicked();
        // The page goes where the title bar was once the layouts have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        HotkeyInputWidget *newField = nullptr;
        for (HotkeyInputWidget *field : dialog->findChildren<HotkeyInputWidget *>()) {
            if (field->keySequenceText() == QLatin1String("Ctrl+N"))
                newField = field;
        }
        if (!newField || !QTest::qWaitFor([newField] { return newField->isVisible(); }))
            return;
        // Open's keys on the New command.
        RealInput::click(RealInput::centreOf(newField));
        RealInput::chord({RealInput::keyControl, 'o'});
        tipShown = QTest::qWaitFor([] {
            ErrorTip *tip = ErrorTip::currentTip();
            return tip && tip->isVisible() && WindowManager::isViewable(WindowManager::xid(tip));
        });
        if (!tipShown)
            return;
        seen = look(ErrorTip::currentTip());
        saveScreen(QStringLiteral("errortip"));
        RealInput::chord({RealInput::keyEscape});
        closedByEscape = QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
    });
    Ui::instance()->showSettings();

    QVERIFY(settingsWindow);
    QVERIFY(tipShown);
    QCOMPARE(seen.active, settingsWindow);
    QCOMPARE(seen.focus, settingsWindow);
    QCOMPARE(seen.type, QByteArray("_NET_WM_WINDOW_TYPE_TOOLTIP"));
    QVERIFY(!seen.taskListEntry);
    // Escape reached the settings, which closed.
    QVERIFY(closedByEscape);
}

LUMOGRAPH_TEST_MAIN_APP(TestTipFocus, Application)
#include "tst_tipfocus.moc"
